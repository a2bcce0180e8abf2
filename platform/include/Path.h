#pragma once

// An absolute path name held as a normalised string: "/a/b/c", no ".", "..", doubled or trailing slashes.
//
// A path need not name an existing entry; relative paths are taken from the current directory. Flattened,
// a path travels as an entry_ref (B_REF_TYPE), so a "refs" field of a message can be read straight into a
// BPath with FindFlat.

#include <Flattenable.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

class BDirectory;
class BEntry;
struct entry_ref;

class BPath : public BFlattenable {
public:
	BPath();
	BPath(const BPath& path);
	BPath(const entry_ref* ref);
	BPath(const BEntry* entry);
	BPath(const char* dir, const char* leaf = NULL, bool normalize = false);
	BPath(const BDirectory* dir, const char* leaf, bool normalize = false);
	virtual ~BPath();

	// B_OK, or why the last SetTo failed (B_NO_INIT before any).
	status_t InitCheck() const;

	// leaf, when given, must be relative and is appended to dir. normalize is accepted for compatibility:
	// paths are always normalised.
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path, const char* leaf = NULL, bool normalize = false);
	status_t SetTo(const BDirectory* dir, const char* leaf, bool normalize = false);
	void Unset();

	// Appends a relative path; an absolute one is B_BAD_VALUE and leaves the path as it was.
	status_t Append(const char* path, bool normalize = false);

	// NULL while not initialised. The leaf of "/" is "".
	const char* Path() const;
	const char* Leaf() const;
	// The directory the path lies in; B_ENTRY_NOT_FOUND for "/".
	status_t GetParent(BPath* path) const;

	bool operator==(const BPath& other) const;
	bool operator==(const char* path) const;
	bool operator!=(const BPath& other) const;
	bool operator!=(const char* path) const;
	BPath& operator=(const BPath& other);
	BPath& operator=(const char* path);

	// BFlattenable: flattened as the entry_ref of the path (its directory must exist).
	bool IsFixedSize() const override;
	type_code TypeCode() const override;
	ssize_t FlattenedSize() const override;
	status_t Flatten(void* buffer, ssize_t size) const override;
	bool AllowsTypeCode(type_code code) const override;
	status_t Unflatten(type_code code, const void* buffer, ssize_t size) override;

private:
	status_t Set(const char* absolutePath);

	char* fName;  // the path, NULL while not initialised
	status_t fStatus;
};
