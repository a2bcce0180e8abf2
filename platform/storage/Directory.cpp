/*
 * Opens a directory as a node and answers questions about what lies in it. References and paths
 * are first turned into a BEntry that follows symbolic links, and the SetTo taking an entry then
 * does the work for all of them. The queries check InitCheck first and work from NodePath.
 */
#include <Directory.h>

#include "storage/PathNames.h"

#include <Entry.h>
#include <Path.h>

#include <cstring>
#include <dirent.h>

BDirectory::BDirectory()
{
}

BDirectory::BDirectory(const entry_ref* ref)
{
	SetTo(ref);
}

BDirectory::BDirectory(const BEntry* entry)
{
	SetTo(entry);
}

BDirectory::BDirectory(const char* path)
{
	SetTo(path);
}

BDirectory::~BDirectory()
{
}

status_t
BDirectory::SetTo(const entry_ref* ref)
{
	// Traversing means a link to a directory opens the directory it points to.
	BEntry entry(ref, true);
	return SetTo(&entry);
}

status_t
BDirectory::SetTo(const BEntry* entry)
{
	status_t status = BNode::SetTo(entry);
	if (status != B_OK)
		return status;
	struct stat info;
	GetStat(&info);
	if (!S_ISDIR(info.st_mode)) {
		return Fail(B_NOT_A_DIRECTORY);
	}
	return B_OK;
}

status_t
BDirectory::SetTo(const char* path)
{
	BEntry entry(path, true);
	return SetTo(&entry);
}

status_t
BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	return entry->SetTo(NodePath());
}

bool
BDirectory::IsRootDirectory() const
{
	return InitCheck() == B_OK && strcmp(NodePath(), "/") == 0;
}

bool
BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	if (InitCheck() != B_OK || path == NULL)
		return false;
	// An absolute path is taken as it is, a relative one is appended to this directory.
	BPath full(path[0] == '/' ? path : NodePath(), path[0] == '/' ? NULL : path);
	if (full.InitCheck() != B_OK)
		return false;
	std::string base = NodePath();
	std::string candidate = full.Path();
	// The slash keeps siblings out: for base /a/b, /a/b/c is below but /a/bc is not. The root
	// already ends in a slash, so there everything but itself is below.
	bool below = base == "/" ? candidate != "/" : candidate.compare(0, base.size() + 1, base + "/") == 0;
	if (!below)
		return false;
	struct stat info;
	// lstat looks at the entry itself, so a link is matched as a link, whatever it points to.
	if (lstat(candidate.c_str(), &info) != 0)
		return false;
	// Whatever is neither directory nor link, such as a socket or a pipe, counts as a file.
	int32 flavor = S_ISDIR(info.st_mode) ? B_DIRECTORY_NODE : S_ISLNK(info.st_mode) ? B_SYMLINK_NODE : B_FILE_NODE;
	return (flavor & nodeFlags) != 0;
}

int32
BDirectory::CountEntries() const
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	DIR* dir = opendir(NodePath());
	if (dir == NULL)
		return 0;
	int32 count = 0;
	while (struct dirent* item = readdir(dir)) {
		if (strcmp(item->d_name, ".") != 0 && strcmp(item->d_name, "..") != 0)
			count++;
	}
	closedir(dir);
	return count;
}
