#pragma once

// A node of the file system (file, directory or link), reached through the entry that names it. The host
// keeps the entry's path, not an open descriptor.

#include <SupportDefs.h>

#include <sys/stat.h>

class BEntry;
struct entry_ref;

class BNode {
public:
	BNode();
	BNode(const entry_ref* ref);
	BNode(const BEntry* entry);
	BNode(const char* path);
	BNode(const BNode& node);
	virtual ~BNode();

	// B_OK, or why the last SetTo failed (B_NO_INIT before any): the node must exist.
	status_t InitCheck() const;

	virtual status_t SetTo(const entry_ref* ref);
	virtual status_t SetTo(const BEntry* entry);
	virtual status_t SetTo(const char* path);
	void Unset();

	// The node's own status (a link is not followed).
	status_t GetStat(struct stat* info) const;

	BNode& operator=(const BNode& node);

protected:
	// The path of the node, NULL while not initialised.
	const char*
	NodePath() const
	{
		return fPath;
	}
	status_t SetToExisting(const char* path);
	// Leaves the node uninitialised with status as its InitCheck().
	status_t Fail(status_t status);

private:
	char* fPath;
	status_t fStatus;
};
