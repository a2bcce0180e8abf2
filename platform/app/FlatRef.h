#pragma once

// The flattened form of an entry_ref, as stored in B_REF_TYPE message fields:
//     int32 device, int64 directory (both in host byte order, unaligned), then the name with its NUL.
// A ref whose name is NULL flattens to the 12 bytes of device and directory alone.
// BPath::Unflatten(B_REF_TYPE, ...) parses this through UnflattenRef.

#include <Entry.h>
#include <SupportDefs.h>

ssize_t FlatRefSize(const entry_ref& ref);
// B_BAD_VALUE if size is smaller than FlatRefSize(ref).
status_t FlattenRef(const entry_ref& ref, void* buffer, ssize_t size);
// B_BAD_VALUE if the data is too short or the name has no terminating NUL within size.
status_t UnflattenRef(const void* data, ssize_t size, entry_ref* ref);
