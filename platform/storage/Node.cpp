/*
 * Keeps a file system node as a path and a status; fPath is set only while fStatus is B_OK. The
 * SetTo forms pass through BEntry and BPath into SetToExisting, where lstat checks that something
 * is there, so a symbolic link counts as itself and not as its target. Nothing is held open:
 * GetStat asks by path again and can fail after InitCheck said B_OK.
 */
#include <Node.h>

#include "storage/PathNames.h"

#include <Entry.h>
#include <Path.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

BNode::BNode() :
	fPath(NULL),
	fStatus(B_NO_INIT)
{
}

BNode::BNode(const entry_ref* ref) :
	BNode()
{
	BNode::SetTo(ref);
}

BNode::BNode(const BEntry* entry) :
	BNode()
{
	BNode::SetTo(entry);
}

BNode::BNode(const char* path) :
	BNode()
{
	BNode::SetTo(path);
}

BNode::BNode(const BNode& node) :
	BNode()
{
	*this = node;
}

BNode::~BNode()
{
	Unset();
}

status_t
BNode::InitCheck() const
{
	return fStatus;
}

void
BNode::Unset()
{
	free(fPath);
	fPath = NULL;
	fStatus = B_NO_INIT;
}

status_t
BNode::SetToExisting(const char* path)
{
	Unset();
	if (path == NULL) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	struct stat info;
	if (lstat(path, &info) != 0) {
		fStatus = storage::StatusFromErrno(errno);
		return fStatus;
	}
	fPath = strdup(path);
	fStatus = B_OK;
	return fStatus;
}

status_t
BNode::SetTo(const entry_ref* ref)
{
	BEntry entry(ref);
	return SetTo(&entry);
}

status_t
BNode::SetTo(const BEntry* entry)
{
	Unset();
	BPath path;
	if (entry == NULL || entry->InitCheck() != B_OK) {
		fStatus = entry == NULL ? B_BAD_VALUE : entry->InitCheck();
		return fStatus;
	}
	entry->GetPath(&path);
	return SetToExisting(path.Path());
}

status_t
BNode::SetTo(const char* path)
{
	BEntry entry(path);
	return SetTo(&entry);
}

status_t
BNode::GetStat(struct stat* info) const
{
	// Whatever error InitCheck holds, a node without a path answers B_NO_INIT here.
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (info == NULL)
		return B_BAD_VALUE;
	return lstat(fPath, info) == 0 ? B_OK : storage::StatusFromErrno(errno);
}

status_t
BNode::Fail(status_t status)
{
	// Unset comes first because it resets fStatus to B_NO_INIT and would wipe the given status.
	Unset();
	fStatus = status;
	return status;
}

BNode&
BNode::operator=(const BNode& node)
{
	if (this == &node)
		return *this;
	Unset();
	fStatus = node.fStatus;
	if (node.fPath != NULL)
		fPath = strdup(node.fPath);
	return *this;
}
