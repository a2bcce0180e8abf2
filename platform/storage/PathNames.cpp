/*
 * Path text helpers and the errno mapping that the storage classes share. Normalize works on names
 * alone, so ".." after a symbolic link removes the link's name and does not follow its target.
 */
#include "storage/PathNames.h"

#include <Errors.h>

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace storage {

// "/a/./b//../c/" collects a and b, drops b at "..", then adds c, giving "/a/c". An empty path
// gives the current directory.
std::string
Normalize(const std::string& path)
{
	std::string full = path;
	if (full.empty() || full[0] != '/') {
		char cwd[4096];
		// If the current directory cannot be read, relative paths start at the root.
		std::string base = getcwd(cwd, sizeof(cwd)) != NULL ? cwd : "/";
		full = base + "/" + full;
	}

	std::vector<std::string> parts;
	size_t i = 0;
	while (i < full.size()) {
		size_t slash = full.find('/', i);
		if (slash == std::string::npos)
			slash = full.size();
		std::string part = full.substr(i, slash - i);
		i = slash + 1;
		if (part.empty() || part == ".")
			continue;
		if (part == "..") {
			// At the root there is nothing to take away, so "/.." stays "/".
			if (!parts.empty())
				parts.pop_back();
			continue;
		}
		parts.push_back(part);
	}

	if (parts.empty())
		return "/";
	std::string result;
	for (const std::string& part : parts)
		result += "/" + part;
	return result;
}

// The directory is written before the leaf is read, so it must not be the same string as path.
void
Split(const std::string& path, std::string* directory, std::string* leaf)
{
	size_t slash = path.rfind('/');
	if (slash == std::string::npos) {
		*directory = "/";
		*leaf = path;
		return;
	}
	*directory = slash == 0 ? "/" : path.substr(0, slash);
	*leaf = path.substr(slash + 1);
}

std::string
Join(const std::string& directory, const std::string& leaf)
{
	if (leaf.empty())
		return directory;
	// Only the root ends in a slash once normalised: "/" and "a" give "/a", not "//a".
	if (!directory.empty() && directory.back() == '/')
		return directory + leaf;
	return directory + "/" + leaf;
}

status_t
StatusFromErrno(int error)
{
	switch (error) {
		case 0:
			return B_OK;
		case ENOENT:
			return B_ENTRY_NOT_FOUND;
		case ENOTDIR:
			return B_NOT_A_DIRECTORY;
		case EACCES:
		case EPERM:
			return B_PERMISSION_DENIED;
		case ENAMETOOLONG:
			return B_NAME_TOO_LONG;
		case ELOOP:
			return B_LINK_LIMIT;
		case ENOMEM:
			return B_NO_MEMORY;
		case EEXIST:
			return B_FILE_EXISTS;
		case EISDIR:
			return B_IS_A_DIRECTORY;
		case ENOTEMPTY:
			return B_DIRECTORY_NOT_EMPTY;
		case EMFILE:
		case ENFILE:
			return B_NO_MORE_FDS;
		case EXDEV:
			return B_CROSS_DEVICE_LINK;
		default:
			return B_IO_ERROR;
	}
}

}  // namespace storage
