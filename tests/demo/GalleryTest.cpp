// The gallery program: a whole run on a small tree (pictures, index, every step effective), its refusals
// (missing tree, output path that is a file, bad command lines), and the scanner it is built on (outline
// order, folder totals, links not followed, unreadable folders kept).

#include <gtest/gtest.h>

#include <png.h>

#include <dirent.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Gallery.h"
#include "TreeScanner.h"

namespace {

using gallery::EntryType;
using gallery::TreeEntry;
using gallery::TreeScanner;

// A folder under /tmp for one test, removed with everything in it afterwards.
class TempFolder {
public:
	TempFolder()
	{
		char name[] = "/tmp/gallery-test-XXXXXX";
		fPath = mkdtemp(name) != NULL ? name : "";
	}
	~TempFolder()
	{
		if (!fPath.empty())
			(void)system(("chmod -R u+rwx '" + fPath + "' && rm -rf '" + fPath + "'").c_str());
	}
	const std::string& Path() const { return fPath; }

	void MakeFolder(const std::string& relative) const { mkdir((fPath + "/" + relative).c_str(), 0755); }
	void MakeFile(const std::string& relative, size_t bytes) const
	{
		std::ofstream(fPath + "/" + relative) << std::string(bytes, 'x');
	}
	void MakeLink(const std::string& relative, const std::string& target) const
	{
		ASSERT_EQ(symlink(target.c_str(), (fPath + "/" + relative).c_str()), 0);
	}

private:
	std::string fPath;
};

// root/ a.txt (10)  b.cpp (2000)  loop -> .  src/ (x.h (300)  deep/ (z.md (40)))  empty/
void MakeSmallTree(const TempFolder& tree)
{
	tree.MakeFile("a.txt", 10);
	tree.MakeFile("b.cpp", 2000);
	tree.MakeLink("loop", ".");
	tree.MakeFolder("src");
	tree.MakeFile("src/x.h", 300);
	tree.MakeFolder("src/deep");
	tree.MakeFile("src/deep/z.md", 40);
	tree.MakeFolder("empty");
}

int RunGallery(const std::vector<std::string>& arguments, std::string* out, std::string* err)
{
	std::vector<const char*> argv{"colonnade_gallery"};
	for (const std::string& argument : arguments)
		argv.push_back(argument.c_str());
	std::ostringstream outStream;
	std::ostringstream errStream;
	const int status = gallery::GalleryMain(int(argv.size()), argv.data(), outStream, errStream);
	*out = outStream.str();
	*err = errStream.str();
	return status;
}

std::vector<std::string> PngFiles(const std::string& folder)
{
	std::vector<std::string> names;
	if (DIR* directory = opendir(folder.c_str())) {
		while (struct dirent* entry = readdir(directory)) {
			const std::string name = entry->d_name;
			if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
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

bool ReadPicture(const std::string& path, Picture* picture)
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

std::string ReadFile(const std::string& path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

bool Exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}

TEST(Gallery, WritesAPictureOfEveryStepAndAnIndexThatNamesThem)
{
	TempFolder tree;
	TempFolder output;
	MakeSmallTree(tree);
	const std::string outFolder = output.Path() + "/pictures/run";  // made with its parent

	std::string out, err;
	ASSERT_EQ(RunGallery({tree.Path(), "--out", outFolder}, &out, &err), 0) << err;
	EXPECT_NE(out.find(outFolder), std::string::npos) << out;
	EXPECT_EQ(err.find("did not do what it should"), std::string::npos) << err;

	// Every step took its picture: none was left out for want of something to act on.
	const std::vector<std::string> pictures = PngFiles(outFolder);
	const std::vector<std::string> expected = {"01-initial.png", "02-sorted-by-name.png", "03-sorted-by-kind.png",
		"04-then-by-size.png", "05-size-reversed.png", "06-folder-opened.png", "07-folder-closed.png",
		"08-levels-raised.png", "09-name-wider.png", "10-size-before-kind.png", "11-kind-hidden.png",
		"12-kind-shown.png", "13-file-panel.png", "14-folder-chosen.png"};
	ASSERT_EQ(pictures, expected);
	const std::string index = ReadFile(outFolder + "/index.html");
	ASSERT_FALSE(index.empty());

	Picture previous;
	size_t lastPlace = 0;
	for (size_t i = 0; i < pictures.size(); i++) {
		SCOPED_TRACE(pictures[i]);
		// In order, each with a caption.
		const size_t place = index.find("src=\"" + pictures[i] + "\"");
		ASSERT_NE(place, std::string::npos);
		EXPECT_GT(place, lastPlace);
		lastPlace = place;
		const size_t caption = index.find("<figcaption>", place);
		ASSERT_NE(caption, std::string::npos);
		EXPECT_NE(index[caption + 12], '<');

		Picture picture;
		ASSERT_TRUE(ReadPicture(outFolder + "/" + pictures[i], &picture));
		// The gallery's window, or the file panel's for the step that shows it.
		const bool panel = pictures[i].find("file-panel") != std::string::npos;
		EXPECT_EQ(picture.width, panel ? picture.width : 800);
		EXPECT_EQ(picture.height, panel ? picture.height : 600);
		EXPECT_GT(picture.width * picture.height, 0);
		if (i > 0) {
			EXPECT_NE(picture.rgba, previous.rgba) << "same picture as " << pictures[i - 1];
		}
		previous = std::move(picture);
	}
}

TEST(Gallery, RefusesAMissingTreeAndAnOutputPathThatIsAFile)
{
	TempFolder scratch;
	const std::string missingOut = scratch.Path() + "/never-made";
	std::string out, err;
	EXPECT_EQ(RunGallery({scratch.Path() + "/no-such-tree", "--out", missingOut}, &out, &err), 1);
	EXPECT_NE(err.find("cannot read " + scratch.Path() + "/no-such-tree"), std::string::npos) << err;
	EXPECT_FALSE(Exists(missingOut));

	scratch.MakeFile("a-file", 5);
	const std::string file = scratch.Path() + "/a-file";
	EXPECT_EQ(RunGallery({scratch.Path(), "--out", file}, &out, &err), 1);
	EXPECT_NE(err.find("is not a folder"), std::string::npos) << err;
	EXPECT_EQ(ReadFile(file), "xxxxx");

	EXPECT_EQ(RunGallery({scratch.Path(), "--out", file + "/below"}, &out, &err), 1);
	EXPECT_FALSE(Exists(file + "/below"));
}

TEST(Gallery, BadCommandLinesGetStatusTwoAndAMessage)
{
	const std::vector<std::vector<std::string>> cases = {
		{"--out"}, {"--synthetic", "0"}, {"--synthetic", "12x"}, {"--frobnicate"}, {"/tmp", "/usr"},
		{"/tmp", "--synthetic", "5"}};
	for (const auto& arguments : cases) {
		SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
		std::string out, err;
		EXPECT_EQ(RunGallery(arguments, &out, &err), 2);
		EXPECT_EQ(err.rfind("gallery: ", 0), 0u) << err;
		EXPECT_NE(err.find("usage:"), std::string::npos);
	}
}

TEST(TreeScanner, ListsFoldersBeforeTheirContentsWithTotalsAndDoesNotFollowLinks)
{
	TempFolder tree;
	MakeSmallTree(tree);
	std::vector<TreeEntry> entries;
	std::string error;
	ASSERT_TRUE(TreeScanner().Scan(tree.Path(), &entries, &error)) << error;
	ASSERT_EQ(entries.size(), 9u);  // the root, five entries in it, three below src

	EXPECT_EQ(entries[0].level, 0u);
	for (size_t i = 1; i < entries.size(); i++) {
		SCOPED_TRACE(entries[i].name);
		EXPECT_GE(entries[i].level, 1u);
		EXPECT_LE(entries[i].level, entries[i - 1].level + 1);
		if (entries[i].level == entries[i - 1].level + 1) {
			EXPECT_EQ(entries[i - 1].type, EntryType::kFolder);
		}
	}
	auto find = [&](const std::string& name) {
		return *std::find_if(entries.begin(), entries.end(), [&](const TreeEntry& e) { return e.name == name; });
	};
	EXPECT_EQ(find("loop").type, EntryType::kSymlink);
	EXPECT_EQ(find("loop").kind, "symbolic link");
	EXPECT_EQ(find("deep").size, 40u);
	EXPECT_EQ(find("src").size, 340u);
	EXPECT_EQ(find("src").children, 2u);
	EXPECT_EQ(find("empty").size, 0u);
	EXPECT_EQ(find("b.cpp").kind, "C++ source");
	EXPECT_EQ(entries[0].size, 10u + 2000u + find("loop").size + find("src").size);
}

// A scanner for which one folder cannot be listed, as if its permissions forbade it (they do not stop the
// superuser, who often runs these tests).
class LockedFolderScanner : public TreeScanner {
public:
	explicit LockedFolderScanner(const std::string& locked) : fLocked(locked) {}

protected:
	bool ListFolder(const std::string& path, std::vector<std::string>* names, int* error) override
	{
		if (path == fLocked) {
			*error = EACCES;
			return false;
		}
		return TreeScanner::ListFolder(path, names, error);
	}

private:
	std::string fLocked;
};

TEST(TreeScanner, KeepsAnUnreadableFolderAndSkipsItsContents)
{
	TempFolder tree;
	MakeSmallTree(tree);
	std::vector<TreeEntry> entries;
	std::string error;
	ASSERT_TRUE(LockedFolderScanner(tree.Path() + "/src").Scan(tree.Path(), &entries, &error)) << error;
	ASSERT_EQ(entries.size(), 6u);
	auto src = std::find_if(entries.begin(), entries.end(), [](const TreeEntry& e) { return e.name == "src"; });
	ASSERT_NE(src, entries.end());
	EXPECT_EQ(src->kind, "folder (unreadable)");
	EXPECT_TRUE(src->unreadable);
	EXPECT_EQ(TreeScanner::Summarize(entries).unreadable, 1);

	// The root itself is another matter: nothing to show.
	EXPECT_FALSE(LockedFolderScanner(tree.Path()).Scan(tree.Path(), &entries, &error));
	EXPECT_NE(error.find("cannot list " + tree.Path()), std::string::npos) << error;
}

TEST(TreeScanner, MadeUpTreesHaveExactlyTheEntriesAskedForInOutlineOrder)
{
	for (int64_t count : {1, 2, 1000, 50000}) {
		SCOPED_TRACE(count);
		std::vector<TreeEntry> entries;
		TreeScanner::Synthesize(count, &entries);
		ASSERT_EQ(int64_t(entries.size()), count);
		EXPECT_EQ(entries[0].level, 0u);
		uint64_t total = 0;
		for (size_t i = 1; i < entries.size(); i++) {
			ASSERT_GE(entries[i].level, 1u);
			ASSERT_LE(entries[i].level, entries[i - 1].level + 1);
			if (entries[i].level == 1)
				total += entries[i].size;
		}
		EXPECT_EQ(entries[0].size, total);
	}
}

}  // namespace
