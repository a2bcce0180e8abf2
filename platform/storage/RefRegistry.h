#pragma once

// entry_refs name an entry by (device, directory inode, leaf name); Linux cannot open a directory by its
// inode, so the process remembers the path of every directory a ref has been made in, and refs resolve back
// through that memory. A remembered path is checked against the inode before it is trusted (the directory may
// have been moved or removed since).

#include <SupportDefs.h>

#include <string>

struct entry_ref;

namespace storage {

// The ref of an entry whose directory exists: directoryPath must be the canonical path of that directory.
// Remembers the directory. B_OK, or the status of the failed stat.
status_t MakeRef(const std::string& directoryPath, const std::string& leaf, entry_ref* ref);

// The path of a ref's directory; B_ENTRY_NOT_FOUND when it was never seen or is no longer there.
status_t DirectoryOf(dev_t device, ino_t directory, std::string* path);

// The full normalised path of the entry a ref names (the leaf "." names the directory itself).
status_t PathOf(const entry_ref& ref, std::string* path);

// The key a ref's numbers are remembered under: a flattened ref keeps the device in 32 bits.
void RememberDirectory(dev_t device, ino_t directory, const std::string& path);

}  // namespace storage
