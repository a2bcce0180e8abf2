// The scanner the gallery is built on: outline order, folder totals, links not followed, unreadable folders
// kept, made-up trees.

#include <gtest/gtest.h>

#include <errno.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GalleryTesting.h"
#include "TreeScanner.h"

namespace {

using gallery::EntryType;
using gallery::TreeEntry;
using gallery::TreeScanner;
using gallery_testing::MakeSmallTree;
using gallery_testing::TempFolder;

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

	// Links are not counted as files, and the root is a folder like the others.
	const gallery::TreeStats stats = TreeScanner::Summarize(entries);
	EXPECT_EQ(stats.folders, 4);
	EXPECT_EQ(stats.files, 4);
	EXPECT_EQ(stats.links, 1);
	EXPECT_EQ(stats.others, 0);
	EXPECT_TRUE(TreeScanner::HasEntries(tree.Path() + "/src"));
	EXPECT_FALSE(TreeScanner::HasEntries(tree.Path() + "/empty"));
	EXPECT_FALSE(TreeScanner::HasEntries(tree.Path() + "/a.txt"));
}

// A scanner for which one folder cannot be listed, as if its permissions forbade it (they do not stop the
// superuser, who often runs these tests).
class LockedFolderScanner : public TreeScanner {
public:
	explicit LockedFolderScanner(const std::string& locked) :
		fLocked(locked)
	{
	}

protected:
	bool
	ListFolder(const std::string& path, std::vector<std::string>* names, int* error) override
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
