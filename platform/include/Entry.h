#pragma once

// Entries of the file system.

#include <SupportDefs.h>

// A reference to an entry: device, directory inode and leaf name. The name is owned (freed by the destructor).
struct entry_ref {
	entry_ref();
	entry_ref(dev_t device, ino_t directory, const char* name);
	entry_ref(const entry_ref& other);
	~entry_ref();

	status_t set_name(const char* name);

	bool operator==(const entry_ref& other) const;
	bool operator!=(const entry_ref& other) const;
	entry_ref& operator=(const entry_ref& other);

	dev_t device;
	ino_t directory;
	char* name;
};

// BEntry and the rest of the storage kit's entry classes are declared below by the storage area.

// ---- Entries (the storage kit) ----
//
// A BEntry names one entry of the file system by its directory and leaf name. The directory must exist; the
// leaf need not (Exists() tells). With traverse, a leaf that is a symbolic link is followed to what it points
// at, as often as it takes.

#include <StorageDefs.h>

#include <sys/stat.h>

class BDirectory;
class BPath;

class BEntry {
public:
	BEntry();
	BEntry(const char* path, bool traverse = false);
	BEntry(const entry_ref* ref, bool traverse = false);
	BEntry(const BDirectory* dir, const char* path, bool traverse = false);
	BEntry(const BEntry& entry);
	virtual ~BEntry();

	// B_OK, or why the last SetTo failed (B_NO_INIT before any).
	status_t InitCheck() const;

	status_t SetTo(const char* path, bool traverse = false);
	status_t SetTo(const entry_ref* ref, bool traverse = false);
	status_t SetTo(const BDirectory* dir, const char* path, bool traverse = false);
	void Unset();

	bool Exists() const;
	// What the entry itself is (a link is neither a file nor a directory).
	bool IsFile() const;
	bool IsDirectory() const;
	bool IsSymLink() const;
	status_t GetStat(struct stat* info) const;

	status_t GetRef(entry_ref* ref) const;
	status_t GetPath(BPath* path) const;
	status_t GetParent(BEntry* entry) const;
	status_t GetParent(BDirectory* dir) const;
	// buffer must hold B_FILE_NAME_LENGTH bytes.
	status_t GetName(char* buffer) const;

	status_t Remove();

	bool operator==(const BEntry& other) const;
	bool operator!=(const BEntry& other) const;
	BEntry& operator=(const BEntry& other);

private:
	status_t SetToPath(const char* path, bool traverse);
	// The whole path of the entry: "/" for the root.
	const char* FullPath() const;

	char* fDirectory;  // canonical path of the directory, NULL while not initialised
	char* fName;       // the leaf; "." for the root itself
	char* fPath;       // fDirectory joined with fName
	status_t fStatus;
};

// The ref of the entry a path names (its directory must exist).
status_t get_ref_for_path(const char* path, entry_ref* ref);
