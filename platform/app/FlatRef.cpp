/*
 * Packs an entry_ref into a byte buffer and reads it back, using memcpy because the buffer need
 * not be aligned.
 */
#include "app/FlatRef.h"

#include <string.h>

namespace {

const ssize_t kHeaderSize = sizeof(int32) + sizeof(int64);

}  // namespace

ssize_t
FlatRefSize(const entry_ref& ref)
{
	// A name "abc" takes 12 + 4 = 16 bytes with its NUL.
	return kHeaderSize + (ref.name != NULL ? (ssize_t)strlen(ref.name) + 1 : 0);
}

status_t
FlattenRef(const entry_ref& ref, void* buffer, ssize_t size)
{
	if (buffer == NULL || size < FlatRefSize(ref))
		return B_BAD_VALUE;
	char* bytes = static_cast<char*>(buffer);
	int32 device = (int32)ref.device;
	int64 directory = (int64)ref.directory;
	memcpy(bytes, &device, sizeof(device));
	memcpy(bytes + sizeof(device), &directory, sizeof(directory));
	if (ref.name != NULL)
		memcpy(bytes + kHeaderSize, ref.name, strlen(ref.name) + 1);
	return B_OK;
}

status_t
UnflattenRef(const void* data, ssize_t size, entry_ref* ref)
{
	if (data == NULL || ref == NULL || size < kHeaderSize)
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(data);
	const char* name = NULL;
	// Exactly 12 bytes mean a NULL name, while 13 ending in a NUL mean an empty one. Bytes after
	// the first NUL are ignored.
	if (size > kHeaderSize) {
		name = bytes + kHeaderSize;
		if (memchr(name, '\0', size - kHeaderSize) == NULL)
			return B_BAD_VALUE;
	}
	int32 device;
	int64 directory;
	memcpy(&device, bytes, sizeof(device));
	memcpy(&directory, bytes + sizeof(device), sizeof(directory));
	// The name is set first because only this step can still fail, and then ref keeps its old
	// values.
	if (ref->set_name(name) != B_OK)
		return B_NO_MEMORY;
	ref->device = (dev_t)device;
	ref->directory = (ino_t)directory;
	return B_OK;
}
