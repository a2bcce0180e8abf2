#pragma once

// The folder the gallery writes into. The gallery keeps a list there of the files it wrote
// (gallery-manifest.txt), so that a later run replaces exactly those and never a file of the user's; a folder
// with other files in it and no such list is not the gallery's, and is refused.

#include <string>

namespace gallery {

class OutputFolder {
public:
	// The list's name in the folder.
	static const char* const kManifestName;

	// Makes the folder and the folders above it if missing (as mkdir -p), then removes the files an earlier
	// run listed and starts a new list. False with a message, and nothing removed, when the path or a parent
	// is not a folder, the folder cannot be made or written, or it holds entries and no list.
	bool Prepare(const std::string& path, std::string* error);

	// The folder's absolute path, once prepared.
	const std::string&
	Path() const
	{
		return fPath;
	}
	std::string
	PathOf(const std::string& leaf) const
	{
		return fPath + "/" + leaf;
	}

	// Puts a file in the list before it is written, so that a run stopped halfway leaves it listed.
	bool Record(const std::string& leaf, std::string* error);

private:
	bool MakeFolders(const std::string& path, std::string* error);
	bool RemoveListedFiles(std::string* error);
	bool StartList(std::string* error);

	std::string fPath;
};

}  // namespace gallery
