/*
 * Names a place in the file system as a canonical directory, a leaf name and the full path joined
 * from both. The SetTo variants all lead to SetToPath, which resolves the directory and, when
 * asked to traverse, follows links at the leaf. The directory has to exist but the leaf need not,
 * so an entry can be valid before its file is created. Later calls use the stored strings and ask
 * the file system afresh, and fStatus must be B_OK before those strings are used.
 */
#include <Entry.h>

#include "storage/PathNames.h"
#include "storage/RefRegistry.h"

#include <Directory.h>
#include <Path.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

char*
Copy(const std::string& text)
{
	// The copy comes from malloc, which is why the entry releases its strings with free.
	return strdup(text.c_str());
}

// The canonical path of an existing directory.
status_t
CanonicalDirectory(const std::string& path, std::string* canonical)
{
	char resolved[PATH_MAX];
	// realpath resolves every link and dot in the directory part and fails when any piece of it is
	// missing.
	if (realpath(path.c_str(), resolved) == NULL)
		return storage::StatusFromErrno(errno);
	struct stat info;
	if (stat(resolved, &info) != 0)
		return storage::StatusFromErrno(errno);
	if (!S_ISDIR(info.st_mode))
		return B_NOT_A_DIRECTORY;
	*canonical = resolved;
	return B_OK;
}

}  // namespace

BEntry::BEntry() :
	fDirectory(NULL),
	fName(NULL),
	fPath(NULL),
	fStatus(B_NO_INIT)
{
}

BEntry::BEntry(const char* path, bool traverse) :
	BEntry()
{
	SetTo(path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse) :
	BEntry()
{
	SetTo(ref, traverse);
}

BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse) :
	BEntry()
{
	SetTo(dir, path, traverse);
}

BEntry::BEntry(const BEntry& entry) :
	BEntry()
{
	*this = entry;
}

BEntry::~BEntry()
{
	Unset();
}

status_t
BEntry::InitCheck() const
{
	return fStatus;
}

void
BEntry::Unset()
{
	// The pointers are NULL until set, and free accepts NULL, so this works in any state. Clearing
	// them afterwards keeps a second call from freeing twice.
	free(fDirectory);
	free(fName);
	free(fPath);
	fDirectory = fName = fPath = NULL;
	fStatus = B_NO_INIT;
}

status_t
BEntry::SetTo(const char* path, bool traverse)
{
	Unset();
	fStatus = SetToPath(path, traverse);
	if (fStatus != B_OK) {
		free(fDirectory);
		free(fName);
		free(fPath);
		fDirectory = fName = fPath = NULL;
	}
	return fStatus;
}

status_t
BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	Unset();
	if (ref == NULL) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	std::string path;
	status_t status = storage::PathOf(*ref, &path);
	if (status != B_OK) {
		fStatus = status;
		return fStatus;
	}
	// From here the reference is handled as a plain path, and that call sets fStatus.
	return SetTo(path.c_str(), traverse);
}

status_t
BEntry::SetTo(const BDirectory* dir, const char* path, bool traverse)
{
	Unset();
	if (dir == NULL || path == NULL) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	// An absolute path does not need the directory, so dir is not even checked for being
	// initialized.
	if (path[0] == '/')
		return SetTo(path, traverse);
	BEntry directory;
	BPath base;
	status_t status = dir->GetEntry(&directory);
	if (status == B_OK)
		status = directory.GetPath(&base);
	if (status == B_OK)
		status = base.Append(path);
	if (status != B_OK) {
		fStatus = status;
		return fStatus;
	}
	return SetTo(base.Path(), traverse);
}

status_t
BEntry::SetToPath(const char* path, bool traverse)
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (path[0] == '\0')
		return B_ENTRY_NOT_FOUND;

	std::string full = storage::Normalize(path);
	// Each round resolves one link at the leaf. Links in the directory part are already handled by
	// CanonicalDirectory.
	for (int links = 0;; links++) {
		std::string directory, leaf;
		storage::Split(full, &directory, &leaf);
		if (leaf.empty())
			leaf = ".";  // the root names itself
		if (leaf.size() >= B_FILE_NAME_LENGTH)
			return B_NAME_TOO_LONG;

		std::string canonical;
		status_t status = CanonicalDirectory(directory, &canonical);
		if (status != B_OK)
			return status;
		// For the root, the directory alone is the whole path, so no "/." gets appended.
		std::string whole = leaf == "." ? canonical : storage::Join(canonical, leaf);

		struct stat info;
		// A failing lstat only means there is no link to follow. A missing leaf, including the
		// missing target of a dangling link, is therefore accepted below.
		bool isLink = lstat(whole.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
		if (!traverse || !isLink) {
			fDirectory = Copy(canonical);
			fName = Copy(leaf);
			fPath = Copy(whole);
			return B_OK;
		}
		// Ends link cycles: B_MAX_SYMLINKS links may be followed, and one more gives an error.
		if (links >= B_MAX_SYMLINKS)
			return B_LINK_LIMIT;

		char target[PATH_MAX];
		// readlink does not terminate the text, so one byte is held back for the zero added below.
		ssize_t length = readlink(whole.c_str(), target, sizeof(target) - 1);
		if (length < 0)
			return storage::StatusFromErrno(errno);
		target[length] = '\0';
		// A relative target counts from the directory holding the link: in /a, a link to b/c leads
		// to /a/b/c.
		full = storage::Normalize(target[0] == '/' ? std::string(target) : storage::Join(canonical, target));
	}
}

const char*
BEntry::FullPath() const
{
	return fPath;
}

bool
BEntry::Exists() const
{
	struct stat info;
	// lstat does not follow links, so a dangling link still exists as an entry.
	return fStatus == B_OK && lstat(fPath, &info) == 0;
}

status_t
BEntry::GetStat(struct stat* info) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (info == NULL)
		return B_BAD_VALUE;
	// Describes a link itself, not its target. IsFile, IsDirectory and IsSymLink build on this, so
	// a link to a directory is only a link to them.
	if (lstat(fPath, info) != 0)
		return storage::StatusFromErrno(errno);
	return B_OK;
}

bool
BEntry::IsFile() const
{
	struct stat info;
	return GetStat(&info) == B_OK && S_ISREG(info.st_mode);
}

bool
BEntry::IsDirectory() const
{
	struct stat info;
	return GetStat(&info) == B_OK && S_ISDIR(info.st_mode);
}

bool
BEntry::IsSymLink() const
{
	struct stat info;
	return GetStat(&info) == B_OK && S_ISLNK(info.st_mode);
}

status_t
BEntry::GetRef(entry_ref* ref) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (ref == NULL)
		return B_BAD_VALUE;
	if (strcmp(fName, ".") == 0) {
		// The root: its own directory is itself.
		return storage::MakeRef(fDirectory, ".", ref);
	}
	return storage::MakeRef(fDirectory, fName, ref);
}

status_t
BEntry::GetPath(BPath* path) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (path == NULL)
		return B_BAD_VALUE;
	return path->SetTo(fPath);
}

status_t
BEntry::GetParent(BEntry* entry) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (entry == NULL)
		return B_BAD_VALUE;
	// The root is its own stored directory, so without this check it would be returned as its own
	// parent.
	if (strcmp(fPath, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	return entry->SetTo(fDirectory);
}

status_t
BEntry::GetParent(BDirectory* dir) const
{
	if (dir == NULL)
		return B_BAD_VALUE;
	BEntry parent;
	status_t status = GetParent(&parent);
	if (status != B_OK)
		return status;
	return dir->SetTo(&parent);
}

status_t
BEntry::GetName(char* buffer) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (buffer == NULL)
		return B_BAD_VALUE;
	// The root is stored under the name ".", but callers get "/".
	const char* name = strcmp(fPath, "/") == 0 ? "/" : fName;
	strncpy(buffer, name, B_FILE_NAME_LENGTH - 1);
	// strncpy leaves out the zero when the name fills the space. The buffer must hold
	// B_FILE_NAME_LENGTH bytes.
	buffer[B_FILE_NAME_LENGTH - 1] = '\0';
	return B_OK;
}

status_t
BEntry::Remove()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	// A link to a directory goes to unlink, so the link goes and its target stays. rmdir refuses a
	// directory that is not empty. The entry keeps its path either way.
	int result = IsDirectory() ? rmdir(fPath) : unlink(fPath);
	return result == 0 ? B_OK : storage::StatusFromErrno(errno);
}

bool
BEntry::operator==(const BEntry& other) const
{
	// Two entries without a valid path are equal whatever their error codes, while a valid and an
	// invalid one differ.
	if (fStatus != B_OK || other.fStatus != B_OK)
		return fStatus != B_OK && other.fStatus != B_OK;
	return strcmp(fPath, other.fPath) == 0;
}

bool
BEntry::operator!=(const BEntry& other) const
{
	return !(*this == other);
}

BEntry&
BEntry::operator=(const BEntry& other)
{
	// Without this check, Unset would free the very strings about to be copied.
	if (this == &other)
		return *this;
	Unset();
	fStatus = other.fStatus;
	// Other states carry no strings, so only the status is taken over.
	if (other.fStatus == B_OK) {
		fDirectory = strdup(other.fDirectory);
		fName = strdup(other.fName);
		fPath = strdup(other.fPath);
	}
	return *this;
}

status_t
get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == NULL || ref == NULL)
		return B_BAD_VALUE;
	BEntry entry(path);
	status_t status = entry.InitCheck();
	if (status != B_OK)
		return status;
	return entry.GetRef(ref);
}
