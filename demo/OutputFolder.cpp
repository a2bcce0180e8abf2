/*
 * Makes the output folder ready and keeps the list of the files written there. Prepare has to come
 * first: it sets fPath, from which PathOf and so Record build their paths, then removes what the
 * old list names and starts a new one. Record adds a line per file and closes the list each time,
 * so a name is not left in a buffer if the run stops.
 */
#include "OutputFolder.h"

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "TreeScanner.h"

namespace gallery {

const char* const OutputFolder::kManifestName = "gallery-manifest.txt";

namespace {

const char* const kManifestHeading =
	"# The files colonnade_gallery wrote into this folder; its next run here removes them and writes new ones.\n";

bool
IsFolder(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat does not follow links, so even a dangling link of that name counts as present.
bool
Exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}


// A name the list may hold: a plain file name inside the folder, never a path out of it.
bool
IsLeafName(const std::string& name)
{
	return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace


bool
OutputFolder::Prepare(const std::string& path, std::string* error)
{
	if (!MakeFolders(path, error))
		return false;
	char resolved[PATH_MAX];
	// realpath needs an existing folder, so it comes after MakeFolders. An absolute path stays
	// right if the working directory changes.
	fPath = realpath(path.c_str(), resolved) != NULL ? std::string(resolved) : path;
	if (access(fPath.c_str(), W_OK) != 0) {
		*error = "cannot write into the output folder " + fPath + ": " + strerror(errno);
		return false;
	}
	if (Exists(PathOf(kManifestName))) {
		if (!RemoveListedFiles(error))
			return false;
	} else if (TreeScanner::HasEntries(fPath)) {
		*error = "the output folder " + fPath
			+ " holds files the gallery did not write; give an empty or new "
			  "folder with --out (the gallery replaces only what it wrote, as listed in its "
			+ kManifestName + ")";
		return false;
	}
	// The old list is overwritten only now, because RemoveListedFiles had to read its names first.
	return StartList(error);
}


bool
OutputFolder::Record(const std::string& leaf, std::string* error)
{
	std::ofstream list(PathOf(kManifestName), std::ios::out | std::ios::app);
	list << leaf << "\n";
	list.close();
	if (!list) {
		*error = "cannot write " + PathOf(kManifestName);
		return false;
	}
	return true;
}


bool
OutputFolder::MakeFolders(const std::string& path, std::string* error)
{
	// Makes each prefix in turn: a/b/c gives a, then a/b, then a/b/c. A leading slash gives an
	// empty prefix, which is skipped.
	size_t start = 0;
	while (start <= path.size()) {
		size_t slash = path.find('/', start);
		if (slash == std::string::npos)
			slash = path.size();
		const std::string partial = path.substr(0, slash);
		start = slash + 1;
		if (partial.empty() || partial == "." || partial == "..")
			continue;
		// EEXIST is no failure, but the name may belong to a file, hence the IsFolder test below.
		// That test follows links, so a link to a folder will do.
		if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
			*error = "cannot make the output folder " + partial + ": " + strerror(errno);
			return false;
		}
		if (!IsFolder(partial)) {
			*error = "the output path " + partial + " is not a folder";
			return false;
		}
	}
	return true;
}


// Only regular files are removed: a name the user has since made a folder or a link is left as it is.
bool
OutputFolder::RemoveListedFiles(std::string* error)
{
	std::ifstream list(PathOf(kManifestName));
	if (!list) {
		*error = "cannot read " + PathOf(kManifestName);
		return false;
	}
	std::string name;
	while (std::getline(list, name)) {
		// The # test passes over the heading; the others keep removal inside the folder and spare
		// the list itself.
		if (name.empty() || name[0] == '#' || !IsLeafName(name) || name == kManifestName)
			continue;
		struct stat info;
		const std::string file = PathOf(name);
		if (lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))
			unlink(file.c_str());
	}
	return true;
}


bool
OutputFolder::StartList(std::string* error)
{
	std::ofstream list(PathOf(kManifestName), std::ios::out | std::ios::trunc);
	list << kManifestHeading;
	list.close();
	if (!list) {
		*error = "cannot write " + PathOf(kManifestName);
		return false;
	}
	return true;
}

}  // namespace gallery
