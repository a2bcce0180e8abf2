/*
 * Turns entry refs into paths and back through a process-wide map from directory numbers to paths.
 * MakeRef records a directory as it makes a ref; PathOf looks it up through DirectoryOf and adds
 * the leaf. Entries are overwritten but not removed, so each lookup checks the path against the
 * file system again.
 */
#include "storage/RefRegistry.h"

#include "storage/PathNames.h"

#include <Entry.h>
#include <Errors.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace storage {

namespace {

// Flattened refs keep 32 bits of the device, so the key does too.
using Key = std::pair<uint32, uint64>;

Key
KeyOf(dev_t device, ino_t directory)
{
	return Key((uint32)device, (uint64)directory);
}

struct Registry {
	std::mutex lock;
	std::map<Key, std::string> paths;
};

Registry&
TheRegistry()
{
	static Registry* registry = new Registry;  // outlives every static that may still resolve refs
	return *registry;
}

}  // namespace

void
RememberDirectory(dev_t device, ino_t directory, const std::string& path)
{
	Registry& registry = TheRegistry();
	std::lock_guard<std::mutex> guard(registry.lock);
	// The last path recorded for a directory wins, so making a ref after a move replaces the old
	// path.
	registry.paths[KeyOf(device, directory)] = path;
}

status_t
MakeRef(const std::string& directoryPath, const std::string& leaf, entry_ref* ref)
{
	struct stat info;
	if (stat(directoryPath.c_str(), &info) != 0)
		return StatusFromErrno(errno);
	if (!S_ISDIR(info.st_mode))
		return B_NOT_A_DIRECTORY;
	RememberDirectory(info.st_dev, info.st_ino, directoryPath);
	ref->device = info.st_dev;
	ref->directory = info.st_ino;
	return ref->set_name(leaf.c_str());
}

status_t
DirectoryOf(dev_t device, ino_t directory, std::string* path)
{
	std::string candidate;
	{
		// The path is copied out and the lock released before stat, so a slow file system does not
		// hold up other threads.
		Registry& registry = TheRegistry();
		std::lock_guard<std::mutex> guard(registry.lock);
		auto found = registry.paths.find(KeyOf(device, directory));
		if (found == registry.paths.end())
			return B_ENTRY_NOT_FOUND;
		candidate = found->second;
	}
	struct stat info;
	if (stat(candidate.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)
		|| KeyOf(info.st_dev, info.st_ino) != KeyOf(device, directory))
		return B_ENTRY_NOT_FOUND;
	*path = candidate;
	return B_OK;
}

status_t
PathOf(const entry_ref& ref, std::string* path)
{
	// An empty name would make Join return the directory itself.
	if (ref.name == NULL || ref.name[0] == '\0')
		return B_BAD_VALUE;
	std::string directory;
	status_t status = DirectoryOf(ref.device, ref.directory, &directory);
	if (status != B_OK)
		return status;
	*path = Normalize(Join(directory, ref.name));
	return B_OK;
}

}  // namespace storage
