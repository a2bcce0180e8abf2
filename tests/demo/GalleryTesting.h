#pragma once

// What the gallery's tests share: a scratch folder, a small tree on disk, running the program's main routine,
// and reading what it wrote.

#include <png.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Gallery.h"
#include "GalleryRun.h"
#include "TempDirectory.h"

namespace gallery_testing {

// A fresh folder for one test, with files of a given size.
class TempFolder : public TempDirectory {
public:
	void
	MakeFile(const std::string& relative, size_t bytes) const
	{
		std::ofstream(Path() + "/" + relative) << std::string(bytes, 'x');
	}
};

// root/ a.txt (10)  b.cpp (2000)  loop -> .  src/ (x.h (300)  deep/ (z.md (40)))  empty/
inline void
MakeSmallTree(const TempFolder& tree)
{
	tree.MakeFile("a.txt", 10);
	tree.MakeFile("b.cpp", 2000);
	tree.Link("loop", ".");
	tree.Directory("src");
	tree.MakeFile("src/x.h", 300);
	tree.Directory("src/deep");
	tree.MakeFile("src/deep/z.md", 40);
	tree.Directory("empty");
}

struct RunResult {
	int status = -1;
	std::string out;
	std::string err;
};

inline RunResult
RunGallery(
	const std::vector<std::string>& arguments, gallery::RunEnvironment environment = gallery::RunEnvironment::Default())
{
	std::vector<const char*> argv{"colonnade_gallery"};
	for (const std::string& argument : arguments)
		argv.push_back(argument.c_str());
	std::ostringstream out;
	std::ostringstream err;
	RunResult result;
	result.status = gallery::GalleryMain(int(argv.size()), argv.data(), out, err, std::move(environment));
	result.out = out.str();
	result.err = err.str();
	return result;
}

// The names in a folder that end in suffix, sorted; all names for an empty suffix.
inline std::vector<std::string>
FilesIn(const std::string& folder, const std::string& suffix = std::string())
{
	std::vector<std::string> names;
	if (DIR* directory = opendir(folder.c_str())) {
		while (struct dirent* entry = readdir(directory)) {
			const std::string name = entry->d_name;
			if (name == "." || name == "..")
				continue;
			if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
				names.push_back(name);
		}
		closedir(directory);
	}
	std::sort(names.begin(), names.end());
	return names;
}

struct Picture {
	int width = 0;
	int height = 0;
	std::vector<unsigned char> rgba;
};

inline bool
ReadPicture(const std::string& path, Picture* picture)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return false;
	image.format = PNG_FORMAT_RGBA;
	picture->rgba.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, NULL, picture->rgba.data(), 0, NULL)) {
		png_image_free(&image);
		return false;
	}
	picture->width = int(image.width);
	picture->height = int(image.height);
	return true;
}

inline std::string
ReadFile(const std::string& path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

inline bool
Exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}

}  // namespace gallery_testing
