#pragma once

// A directory of the file system.

#include <Node.h>
#include <StorageDefs.h>

class BEntry;
struct entry_ref;

class BDirectory : public BNode {
public:
	BDirectory();
	BDirectory(const entry_ref* ref);
	BDirectory(const BEntry* entry);
	BDirectory(const char* path);
	virtual ~BDirectory();

	// The node must be a directory (B_NOT_A_DIRECTORY otherwise).
	status_t SetTo(const entry_ref* ref) override;
	status_t SetTo(const BEntry* entry) override;
	status_t SetTo(const char* path) override;

	status_t GetEntry(BEntry* entry) const;
	bool IsRootDirectory() const;
	// Whether the directory holds an entry at path (relative to it, or absolute below it) of one of the kinds
	// nodeFlags names.
	bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
	// The number of entries, not counting "." and "..".
	int32 CountEntries() const;
};
