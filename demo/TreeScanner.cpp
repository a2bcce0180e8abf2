/*
 * Turns a directory tree into a flat list in outline order, where a folder comes right before
 * everything below it and level gives the depth. Scan walks the disk with a stack of frames and
 * reports progress on the way, while Synthesize makes up a tree of a given size. Both end in
 * ComputeFolderTotals, which relies on that order to sum sizes and counts. Describe and FileKind
 * work on single entries, and Summarize counts over a finished list.
 */
#include "TreeScanner.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

namespace gallery {

namespace {

const int64_t kProgressEvery = 2048;

}  // namespace


// The folder is read completely and closed before any of its entries is looked at, so a scan holds one open
// directory at a time however deep the tree is.
bool
TreeScanner::ListFolder(const std::string& path, std::vector<std::string>* names, int* error)
{
	DIR* directory = opendir(path.c_str());
	if (directory == NULL) {
		*error = errno;
		return false;
	}
	names->clear();
	// readdir returns NULL both at the end and on an error, and only the error sets errno, so it
	// must be zero before the loop.
	errno = 0;
	while (struct dirent* entry = readdir(directory)) {
		const char* name = entry->d_name;
		if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
			continue;
		names->emplace_back(name);
	}
	// Kept before closedir, which may change errno.
	const int readError = errno;
	closedir(directory);
	if (readError != 0) {
		*error = readError;
		return false;
	}
	return true;
}


namespace {

std::string
Lowered(const std::string& text)
{
	std::string lowered(text);
	// Only ASCII letters change, whatever the locale, so UTF-8 names stay intact.
	for (char& c : lowered) {
		if (c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
	}
	return lowered;
}

std::string
LastComponent(const std::string& path)
{
	std::string trimmed(path);
	// Trailing slashes go first, so /a/b/ gives b; the size test keeps the root folder as /.
	while (trimmed.size() > 1 && trimmed.back() == '/')
		trimmed.pop_back();
	const size_t slash = trimmed.find_last_of('/');
	if (slash == std::string::npos || trimmed.size() == 1)
		return trimmed;
	return trimmed.substr(slash + 1);
}

// Fills what lstat tells about an entry.
void
Describe(const struct stat& info, TreeEntry* entry)
{
	entry->size = uint64_t(info.st_size);
	entry->modified = int64_t(info.st_mtime);
	entry->executable = (info.st_mode & 0111) != 0;
	if (S_ISDIR(info.st_mode)) {
		entry->type = EntryType::kFolder;
		// The directory's own size on disk is dropped; ComputeFolderTotals puts the sum of its
		// contents here.
		entry->size = 0;
		entry->kind = "folder";
	} else if (S_ISLNK(info.st_mode)) {
		entry->type = EntryType::kSymlink;
		entry->kind = "symbolic link";
	} else if (S_ISREG(info.st_mode)) {
		entry->type = EntryType::kFile;
		// Reads entry->name, so the name must be set before Describe is called.
		entry->kind = TreeScanner::FileKind(entry->name, entry->executable);
	} else {
		entry->type = EntryType::kOther;
		entry->size = 0;
		if (S_ISFIFO(info.st_mode))
			entry->kind = "pipe";
		else if (S_ISSOCK(info.st_mode))
			entry->kind = "socket";
		else
			entry->kind = "device";
	}
}

// One folder being walked: its listing and how far the walk got.
struct Frame {
	std::vector<std::string> names;
	size_t next = 0;
	std::string prefix;  // the folder's path followed by '/'
	std::pair<dev_t, ino_t> identity;
};

// A small deterministic generator (64-bit linear congruential), so that a made-up tree is the same every time.
class Random {
public:
	explicit Random(uint64_t seed) :
		fState(seed)
	{
	}
	uint32_t
	Next()
	{
		fState = fState * 6364136223846793005ULL + 1442695040888963407ULL;
		// Keeps the upper 31 bits, because the low bits of such a generator repeat after short
		// periods.
		return uint32_t(fState >> 33);
	}
	uint32_t
	Below(uint32_t limit)
	{
		// Gives 0 to limit - 1; limit must not be 0.
		return Next() % limit;
	}

private:
	uint64_t fState;
};

}  // namespace


void
TreeScanner::Report(const ScanProgress& progress)
{
	if (fProgress)
		fProgress(progress);
}


bool
TreeScanner::Scan(const std::string& path, std::vector<TreeEntry>* entries, std::string* error)
{
	entries->clear();
	struct stat info;
	// An empty path never reaches stat, so errno would be stale; ENOENT stands in for it. stat
	// follows links, so the root itself may be a link to a folder.
	if (path.empty() || stat(path.c_str(), &info) != 0) {
		*error = "cannot read " + path + ": " + strerror(path.empty() ? ENOENT : errno);
		return false;
	}
	if (!S_ISDIR(info.st_mode)) {
		*error = path + " is not a folder";
		return false;
	}

	std::vector<Frame> stack(1);
	int listingError = 0;
	if (!ListFolder(path, &stack[0].names, &listingError)) {
		*error = "cannot list " + path + ": " + strerror(listingError);
		return false;
	}
	stack[0].prefix = path.back() == '/' ? path : path + "/";
	stack[0].identity = {info.st_dev, info.st_ino};

	TreeEntry root;
	char resolved[PATH_MAX];
	// The resolved path gives a real name even when path is "." or ends in "..".
	root.name = LastComponent(realpath(path.c_str(), resolved) != NULL ? std::string(resolved) : path);
	Describe(info, &root);
	entries->push_back(std::move(root));

	// Folders on the way from the root to the one being walked: a folder that is its own ancestor (a bind
	// mount, a broken file system) is shown once and not entered again.
	std::set<std::pair<dev_t, ino_t>> ancestors;
	ancestors.insert(stack[0].identity);

	ScanProgress progress;
	progress.entries = 1;
	// Counts all names in the root, so topLevelDone must also go up for those that are skipped or
	// not entered.
	progress.topLevelTotal = int32_t(stack[0].names.size());
	Report(progress);

	while (!stack.empty()) {
		if (stack.back().next == stack.back().names.size()) {
			// The set holds only the folders now open, so the same folder may still be listed
			// again in another branch.
			ancestors.erase(stack.back().identity);
			stack.pop_back();
			// One frame left means that a folder directly in the root has just been finished.
			if (stack.size() == 1) {
				progress.topLevelDone++;
				Report(progress);
			}
			continue;
		}
		// Valid only until the push_back below, which may move the frames; nothing uses it after
		// that.
		Frame& frame = stack.back();
		TreeEntry entry;
		entry.name = std::move(frame.names[frame.next++]);
		// The root is level 0 and one frame is open while its names are walked, so they get level
		// 1.
		entry.level = uint32_t(stack.size());
		const std::string fullPath = frame.prefix + entry.name;

		std::vector<std::string> childNames;
		bool enter = false;
		struct stat entryInfo;
		// lstat does not follow links, so a link to a folder is listed as a link and not walked.
		if (lstat(fullPath.c_str(), &entryInfo) != 0) {
			entry.unreadable = true;
			entry.type = EntryType::kOther;
			entry.kind = "unreadable";
		} else {
			Describe(entryInfo, &entry);
			// Asked before ListFolder, so a skipped folder is not even read, and neither it nor
			// its contents get an entry.
			if (fSkip && fSkip(fullPath, entry)) {
				if (stack.size() == 1) {
					progress.topLevelDone++;
					Report(progress);
				}
				continue;
			}
			if (entry.type == EntryType::kFolder) {
				const std::pair<dev_t, ino_t> identity(entryInfo.st_dev, entryInfo.st_ino);
				if (ancestors.count(identity) != 0) {
					entry.unreadable = true;
					// Summarize counts loops by comparing this exact text, so the two must change
					// together.
					entry.kind = "folder (loop, skipped)";
				} else if (!ListFolder(fullPath, &childNames, &listingError)) {
					entry.unreadable = true;
					entry.kind = "folder (unreadable)";
				} else
					enter = true;
			}
		}
		entries->push_back(std::move(entry));
		progress.entries++;
		if (progress.entries % kProgressEvery == 0)
			Report(progress);

		if (enter) {
			Frame child;
			child.names = std::move(childNames);
			child.prefix = fullPath + "/";
			child.identity = {entryInfo.st_dev, entryInfo.st_ino};
			ancestors.insert(child.identity);
			stack.push_back(std::move(child));
		} else if (stack.size() == 1) {
			progress.topLevelDone++;
			Report(progress);
		}
	}

	// Totals come before the last report, so they are in place when finished is seen.
	ComputeFolderTotals(entries);
	progress.finished = true;
	Report(progress);
	return true;
}


// Folders of random sizes and files with realistic names, sizes and dates, down to eight levels.
void
TreeScanner::Synthesize(int64_t count, std::vector<TreeEntry>* entries)
{
	static const char* const kFolderWords[] = {"src", "docs", "assets", "build", "tests", "lib", "data", "images",
		"notes", "archive", "tools", "config", "reports", "music", "drafts", "old"};
	static const char* const kFileWords[] = {"main", "readme", "report", "index", "photo", "summary", "notes", "budget",
		"draft", "view", "list", "column", "setup", "track", "letter", "invoice", "plan", "log"};
	static const char* const kExtensions[] = {
		".cpp", ".h", ".txt", ".md", ".png", ".jpg", ".html", ".sh", ".json", ".pdf", ".mp3", ".o", ""};
	const uint32_t kMaxLevel = 8;
	const int64_t kStartTime = 1577836800;  // 2020-01-01
	const int64_t kTimeSpan = 5 * 365 * 86400;

	entries->clear();
	if (count < 1)
		count = 1;
	entries->reserve(size_t(count));
	Random random(20240501);

	TreeEntry root;
	root.name = "synthetic";
	root.kind = "folder";
	root.type = EntryType::kFolder;
	root.modified = kStartTime + kTimeSpan;
	entries->push_back(root);

	struct OpenFolder {
		uint32_t children;
		uint32_t target;
	};
	// The open folders from the root down; a new entry's level is their number. The root's huge
	// target keeps it open to the end, so there is always a parent.
	std::vector<OpenFolder> open{{0, UINT32_MAX}};
	for (int64_t i = 1; i < count; i++) {
		// One folder may fill up its parent as well, hence a loop.
		while (open.size() > 1 && open.back().children >= open.back().target)
			open.pop_back();
		open.back().children++;

		TreeEntry entry;
		entry.level = uint32_t(open.size());
		entry.modified = kStartTime + int64_t(random.Below(uint32_t(kTimeSpan)));
		char name[64];
		// From level 8 on only files are made; above that, about 8 in 100 entries are folders.
		const bool folder = entry.level < kMaxLevel && random.Below(100) < 8;
		if (folder) {
			// The limits 16, 18 and 13 in these draws are the lengths of the word tables and must
			// follow them.
			snprintf(name, sizeof(name), "%s-%u", kFolderWords[random.Below(16)], random.Below(1000));
			entry.type = EntryType::kFolder;
			entry.kind = "folder";
			// The folder takes 4 to 60 children, unless count runs out first.
			open.push_back({0, 4 + random.Below(57)});
		} else {
			const char* extension = kExtensions[random.Below(13)];
			snprintf(name, sizeof(name), "%s-%u%s", kFileWords[random.Below(18)], random.Below(10000), extension);
			entry.type = EntryType::kFile;
			// Sizes spread over many orders of magnitude, as on a real disk.
			const uint32_t magnitude = random.Below(24);
			// Magnitude 10 gives 1,024 to 2,047 bytes; from 20 up, the random part stays below
			// 1,048,576.
			entry.size = (uint64_t(1) << magnitude) + random.Below(1u << std::min<uint32_t>(magnitude, 20));
			entry.executable = extension[0] == '\0' && random.Below(2) == 0;
		}
		entry.name = name;
		if (!folder)
			entry.kind = FileKind(entry.name, entry.executable);
		entries->push_back(std::move(entry));
	}
	ComputeFolderTotals(entries);
}


// One pass from the end: when a folder is reached, everything below it has been seen and summed one level
// deeper. Each level's running total is cleared once its folder has taken it.
void
TreeScanner::ComputeFolderTotals(std::vector<TreeEntry>* entries)
{
	uint32_t maxLevel = 0;
	for (const TreeEntry& entry : *entries)
		maxLevel = std::max(maxLevel, entry.level);
	// A folder at the deepest level still reads the slot one deeper, hence two more than maxLevel.
	std::vector<uint64_t> sizes(size_t(maxLevel) + 2, 0);
	std::vector<uint32_t> counts(size_t(maxLevel) + 2, 0);
	// Take a root holding folder A with a 10-byte file, then a 5-byte file. From the end, level 1
	// gets 5, level 2 gets 10, A takes the 10 and raises level 1 to 15, and the root takes 15 with
	// 2 children. Only direct children are counted, while sizes include everything below.
	for (size_t i = entries->size(); i-- > 0;) {
		TreeEntry& entry = (*entries)[i];
		if (entry.type == EntryType::kFolder) {
			entry.size = sizes[entry.level + 1];
			entry.children = counts[entry.level + 1];
			sizes[entry.level + 1] = 0;
			counts[entry.level + 1] = 0;
		}
		sizes[entry.level] += entry.size;
		counts[entry.level]++;
	}
}


TreeStats
TreeScanner::Summarize(const std::vector<TreeEntry>& entries)
{
	TreeStats stats;
	for (const TreeEntry& entry : entries) {
		switch (entry.type) {
			case EntryType::kFolder:
				stats.folders++;
				break;
			case EntryType::kFile:
				stats.files++;
				break;
			case EntryType::kSymlink:
				stats.links++;
				break;
			case EntryType::kOther:
				stats.others++;
				break;
		}
		// Counted on top of the type, so an unreadable folder is in both numbers.
		if (entry.unreadable)
			stats.unreadable++;
		if (entry.kind == "folder (loop, skipped)")
			stats.loops++;
		stats.maxLevel = std::max(stats.maxLevel, entry.level);
	}
	return stats;
}


bool
TreeScanner::HasEntries(const std::string& path)
{
	DIR* directory = opendir(path.c_str());
	if (directory == NULL)
		return false;
	bool found = false;
	while (struct dirent* entry = readdir(directory)) {
		const char* name = entry->d_name;
		// One name other than . and .. settles it, so a large folder is not read to its end.
		if (!(name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))) {
			found = true;
			break;
		}
	}
	closedir(directory);
	return found;
}


std::string
TreeScanner::FileKind(const std::string& name, bool executable)
{
	static const std::pair<const char*, const char*> kByExtension[] = {{".cpp", "C++ source"}, {".cc", "C++ source"},
		{".cxx", "C++ source"}, {".c", "C source"}, {".h", "C/C++ header"}, {".hpp", "C/C++ header"}, {".txt", "text"},
		{".md", "Markdown text"}, {".png", "PNG image"}, {".jpg", "JPEG image"}, {".jpeg", "JPEG image"},
		{".gif", "GIF image"}, {".svg", "SVG image"}, {".html", "HTML page"}, {".css", "style sheet"},
		{".sh", "shell script"}, {".py", "Python script"}, {".cmake", "CMake script"}, {".json", "JSON data"},
		{".xml", "XML data"}, {".yml", "YAML data"}, {".yaml", "YAML data"}, {".pdf", "PDF document"},
		{".mp3", "MP3 audio"}, {".o", "object file"}, {".a", "static library"}, {".so", "shared library"},
		{".in", "template"}, {".log", "log"}, {".tar", "archive"}, {".gz", "compressed file"}, {".zip", "archive"}};
	const std::string lowered = Lowered(name);
	// Whole names are tried before extensions, or this one would come out as "text".
	if (lowered == "cmakelists.txt")
		return "CMake script";
	if (lowered == "makefile")
		return "makefile";
	const size_t dot = lowered.find_last_of('.');
	// A dot at the start makes a hidden name, not an extension, so .png alone is no image. Only
	// the last dot counts: a.tar.gz is a "compressed file".
	if (dot != std::string::npos && dot > 0) {
		const std::string extension = lowered.substr(dot);
		for (const auto& known : kByExtension) {
			if (extension == known.first)
				return known.second;
		}
	}
	// The executable bit matters only when no extension matched: an executable run.sh stays a
	// "shell script".
	return executable ? "program" : "file";
}

}  // namespace gallery
