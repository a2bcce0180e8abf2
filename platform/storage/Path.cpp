/*
 * Holds an absolute, normalised path as text together with a status. Texts, refs, entries and
 * directories are all reduced to a string that Set normalises, checks for length and copies into
 * fName. A failed SetTo leaves no path and its error in InitCheck, whereas Append refuses bad
 * input without touching the path. The flat form is the entry's ref, not the text, so it has to be
 * resolved again when read.
 */
#include <Path.h>

#include "app/FlatRef.h"
#include "storage/PathNames.h"
#include "storage/RefRegistry.h"

#include <Directory.h>
#include <Entry.h>

#include <cstdlib>
#include <cstring>
#include <string>


BPath::BPath() :
	fName(NULL),
	fStatus(B_NO_INIT)
{
}

BPath::BPath(const BPath& path) :
	BPath()
{
	*this = path;
}

BPath::BPath(const entry_ref* ref) :
	BPath()
{
	SetTo(ref);
}

BPath::BPath(const BEntry* entry) :
	BPath()
{
	SetTo(entry);
}

BPath::BPath(const char* dir, const char* leaf, bool normalize) :
	BPath()
{
	SetTo(dir, leaf, normalize);
}

BPath::BPath(const BDirectory* dir, const char* leaf, bool normalize) :
	BPath()
{
	SetTo(dir, leaf, normalize);
}

BPath::~BPath()
{
	Unset();
}

status_t
BPath::InitCheck() const
{
	return fStatus;
}

void
BPath::Unset()
{
	free(fName);
	fName = NULL;
	fStatus = B_NO_INIT;
}

// Takes relative paths too, despite the parameter's name: Normalize starts them at the current
// directory.
status_t
BPath::Set(const char* absolutePath)
{
	std::string normalized = storage::Normalize(absolutePath);
	// The size leaves out the terminating null, so exactly B_PATH_NAME_LENGTH characters is
	// already too long.
	if (normalized.size() >= B_PATH_NAME_LENGTH) {
		Unset();
		fStatus = B_NAME_TOO_LONG;
		return fStatus;
	}
	char* copy = strdup(normalized.c_str());
	free(fName);
	fName = copy;
	fStatus = B_OK;
	return fStatus;
}

status_t
BPath::SetTo(const entry_ref* ref)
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
	return Set(path.c_str());
}

status_t
BPath::SetTo(const BEntry* entry)
{
	Unset();
	if (entry == NULL) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	status_t status = entry->GetPath(this);
	if (status != B_OK)
		fStatus = status;
	return fStatus;
}

// The normalize argument changes nothing, as Set normalises in every case: "/a/b/" with "../c"
// becomes "/a/b/../c" and then "/a/c".
status_t
BPath::SetTo(const char* path, const char* leaf, bool /*normalize*/)
{
	if (path == NULL || path[0] == '\0' || (leaf != NULL && leaf[0] == '/')) {
		Unset();
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	// Copied before Set frees fName, so path may be this object's own Path().
	std::string whole = path;
	if (leaf != NULL && leaf[0] != '\0')
		whole = storage::Join(storage::Normalize(path), leaf);
	return Set(whole.c_str());
}

status_t
BPath::SetTo(const BDirectory* dir, const char* leaf, bool normalize)
{
	BEntry entry;
	status_t status = dir == NULL ? B_BAD_VALUE : dir->GetEntry(&entry);
	BPath base;
	if (status == B_OK)
		status = entry.GetPath(&base);
	if (status != B_OK) {
		Unset();
		fStatus = status;
		return fStatus;
	}
	return SetTo(base.Path(), leaf, normalize);
}

status_t
BPath::Append(const char* path, bool /*normalize*/)
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL || path[0] == '/')
		return B_BAD_VALUE;
	if (path[0] == '\0')
		return B_OK;
	std::string whole = storage::Join(fName, path);
	// Checked ahead of Set, which would drop the present path on a name too long.
	if (storage::Normalize(whole).size() >= B_PATH_NAME_LENGTH)
		return B_NAME_TOO_LONG;
	return Set(whole.c_str());
}

const char*
BPath::Path() const
{
	return fName;
}

const char*
BPath::Leaf() const
{
	if (fName == NULL)
		return NULL;
	// A normalised path has at least its leading slash, so strrchr finds one; "/" gives an empty
	// leaf. The result points into fName and lasts until the path changes.
	return strrchr(fName, '/') + 1;
}

status_t
BPath::GetParent(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (strcmp(fName, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	std::string directory, leaf;
	storage::Split(fName, &directory, &leaf);
	// The parent is a string of its own by now, so path may be this object.
	return path->Set(directory.c_str());
}

bool
BPath::operator==(const BPath& other) const
{
	if (fName == NULL || other.fName == NULL)
		return fName == other.fName;
	return strcmp(fName, other.fName) == 0;
}

bool
BPath::operator==(const char* path) const
{
	if (fName == NULL || path == NULL)
		return fName == NULL && path == NULL;
	// The argument is compared as it stands, without normalising: "/a/" does not equal a stored
	// "/a".
	return strcmp(fName, path) == 0;
}

bool
BPath::operator!=(const BPath& other) const
{
	return !(*this == other);
}

bool
BPath::operator!=(const char* path) const
{
	return !(*this == path);
}

BPath&
BPath::operator=(const BPath& other)
{
	if (this == &other)
		return *this;
	Unset();
	// The status is copied as well, so a copy of a failed path reports the same error.
	fStatus = other.fStatus;
	if (other.fName != NULL)
		fName = strdup(other.fName);
	return *this;
}

BPath&
BPath::operator=(const char* path)
{
	if (path == NULL)
		Unset();
	else
		SetTo(path);
	return *this;
}

bool
BPath::IsFixedSize() const
{
	return false;
}

type_code
BPath::TypeCode() const
{
	return B_REF_TYPE;
}

bool
BPath::AllowsTypeCode(type_code code) const
{
	return code == B_REF_TYPE;
}

ssize_t
BPath::FlattenedSize() const
{
	if (fStatus != B_OK)
		return 0;
	entry_ref ref;
	if (get_ref_for_path(fName, &ref) != B_OK)
		return 0;
	return FlatRefSize(ref);
}

status_t
BPath::Flatten(void* buffer, ssize_t size) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	entry_ref ref;
	status_t status = get_ref_for_path(fName, &ref);
	if (status != B_OK)
		return status;
	return FlattenRef(ref, buffer, size);
}

status_t
BPath::Unflatten(type_code code, const void* buffer, ssize_t size)
{
	if (code != B_REF_TYPE || buffer == NULL)
		return B_BAD_VALUE;
	entry_ref ref;
	// Bad data leaves the present path alone; once the ref is read, SetTo clears the path even if
	// the ref does not resolve.
	status_t status = UnflattenRef(buffer, size, &ref);
	if (status != B_OK)
		return status;
	return SetTo(&ref);
}
