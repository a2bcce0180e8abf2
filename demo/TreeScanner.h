#pragma once

// Reads a directory tree into a flat list of entries in outline order (each folder followed by its contents,
// depth first), which is the order the list view takes rows in fastest.

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace gallery {

enum class EntryType : uint8_t {
	kFile,
	kFolder,
	kSymlink,
	kOther  // devices, pipes, sockets
};

// The modification time of an entry that could not be read.
const int64_t kUnknownTime = INT64_MIN;

struct TreeEntry {
	std::string name;
	std::string kind;    // what the Kind column shows
	uint32_t level = 0;  // 0 for the root
	EntryType type = EntryType::kFile;
	bool unreadable = false;  // a folder that could not be listed, or an entry that could not be read
	bool executable = false;
	uint64_t size = 0;                // bytes; for a folder the total of everything under it
	int64_t modified = kUnknownTime;  // seconds since the epoch
	uint32_t children = 0;            // folders: entries directly inside
};

struct ScanProgress {
	int64_t entries = 0;        // entries found so far, the root included
	int32_t topLevelDone = 0;   // entries of the root folder completely scanned
	int32_t topLevelTotal = 0;  // entries of the root folder
	bool finished = false;
};

struct TreeStats {
	int64_t folders = 0;
	int64_t files = 0;   // regular files
	int64_t links = 0;   // symbolic links
	int64_t others = 0;  // devices, pipes, sockets, entries that could not be read
	int64_t unreadable = 0;
	int64_t loops = 0;  // folders skipped because they contain themselves
	uint32_t maxLevel = 0;
};

class TreeScanner {
public:
	using ProgressFunction = std::function<void(const ScanProgress&)>;
	// Decides whether an entry is left out of the tree (path is the entry's full path); the entry as lstat
	// describes it.
	using SkipFunction = std::function<bool(const std::string& path, const TreeEntry& entry)>;

	// Called now and then during a scan (about every 2,000 entries and after each entry of the root folder).
	void
	SetProgressFunction(ProgressFunction function)
	{
		fProgress = std::move(function);
	}
	void
	SetSkipFunction(SkipFunction function)
	{
		fSkip = std::move(function);
	}

	// Scans the folder at path (a link given here is followed; links inside the tree are not). False, with a
	// message in *error, when path is missing, not a folder or cannot be listed. Folders and entries inside
	// the tree that cannot be read are kept, marked unreadable, and skipped.
	bool Scan(const std::string& path, std::vector<TreeEntry>* entries, std::string* error);

	// A made-up tree of exactly count entries (count >= 1), the same for the same count.
	static void Synthesize(int64_t count, std::vector<TreeEntry>* entries);

	// Folder sizes and child counts from the entries below them, and a summary.
	static void ComputeFolderTotals(std::vector<TreeEntry>* entries);
	static TreeStats Summarize(const std::vector<TreeEntry>& entries);

	// Whether the folder at path lists anything but "." and ".."; false also when it cannot be listed.
	static bool HasEntries(const std::string& path);

	// What the Kind column shows for a file of this name.
	static std::string FileKind(const std::string& name, bool executable);

	virtual ~TreeScanner() {}

protected:
	// The names in the folder at path, without "." and ".."; false with errno's value in *error when it
	// cannot be listed.
	virtual bool ListFolder(const std::string& path, std::vector<std::string>* names, int* error);

private:
	void Report(const ScanProgress& progress);

	ProgressFunction fProgress;
	SkipFunction fSkip;
};

}  // namespace gallery
