// How the gallery writes numbers, counts and cells, and its memory estimate.

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>

#include "GalleryItem.h"
#include "MemoryBudget.h"
#include "TreeScanner.h"
#include "Wording.h"

namespace {

using namespace gallery;

TEST(Wording, GroupsThousandsAndCountsInTheSingularForOne)
{
	EXPECT_EQ(Grouped(0), "0");
	EXPECT_EQ(Grouped(999), "999");
	EXPECT_EQ(Grouped(1000), "1,000");
	EXPECT_EQ(Grouped(20000000), "20,000,000");
	EXPECT_EQ(Grouped(-1234567), "-1,234,567");
	EXPECT_EQ(Grouped(INT64_MIN), "-9,223,372,036,854,775,808");

	EXPECT_EQ(Counted(0, "folder"), "0 folders");
	EXPECT_EQ(Counted(1, "folder"), "1 folder");
	EXPECT_EQ(Counted(1, "entry", "entries"), "1 entry");
	EXPECT_EQ(Counted(12345, "entry", "entries"), "12,345 entries");

	EXPECT_EQ(Bytes(1), "1 byte");
	EXPECT_EQ(Bytes(980), "980 bytes");
	EXPECT_EQ(Bytes(1536), "1.5 KB");
	EXPECT_EQ(Bytes(uint64_t(25) << 30), "25 GB");
}

TEST(Wording, TreeSummaryNamesOnlyTheKindsThereAre)
{
	TreeStats stats;
	stats.folders = 1;
	stats.files = 1;
	EXPECT_EQ(TreeSummary(2, stats), "2 entries: 1 folder, 1 file");
	stats.folders = 900;
	stats.files = 10700;
	stats.links = 1;
	stats.others = 2;
	stats.unreadable = 3;
	EXPECT_EQ(
		TreeSummary(11603, stats), "11,603 entries: 900 folders, 10,700 files, 1 link, 2 other entries, 3 unreadable");
}

// Cells of values that could not be read show a dash, never an empty cell; an empty folder gets no arrow.
TEST(GalleryItem, UnknownValuesShowADashAndEmptyFoldersNoArrow)
{
	TreeEntry folder;
	folder.name = "full";
	folder.kind = "folder";
	folder.type = EntryType::kFolder;
	folder.level = 1;
	folder.children = 3;
	folder.modified = 0;  // a real time: the first second of 1970
	TreeEntry empty = folder;
	empty.children = 0;
	TreeEntry unreadable = folder;
	unreadable.unreadable = true;
	unreadable.modified = kUnknownTime;

	GalleryItem full(folder, false);
	GalleryItem nothing(empty, false);
	GalleryItem locked(unreadable, false);
	EXPECT_TRUE(full.IsSuperItem());
	EXPECT_FALSE(nothing.IsSuperItem());
	EXPECT_FALSE(locked.IsSuperItem());
	EXPECT_EQ(std::string(full.GetColumnContentText(kSizeColumn)), "0 bytes");
	EXPECT_EQ(std::string(full.GetColumnContentText(kModifiedColumn)).substr(0, 2), "19");
	EXPECT_EQ(std::string(locked.GetColumnContentText(kSizeColumn)), "\u2013");
	EXPECT_EQ(std::string(locked.GetColumnContentText(kModifiedColumn)), "\u2013");

	// Every row has its kind's icon in a bitmap cell, one bitmap shared by the rows of a kind.
	TreeEntry file = folder;
	file.type = EntryType::kFile;
	GalleryItem aFile(file, false);
	ASSERT_NE(full.GetColumnContentBitmap(kIconColumn), nullptr);
	ASSERT_NE(aFile.GetColumnContentBitmap(kIconColumn), nullptr);
	EXPECT_EQ(full.GetColumnContentBitmap(kIconColumn), nothing.GetColumnContentBitmap(kIconColumn));
	EXPECT_NE(full.GetColumnContentBitmap(kIconColumn), aFile.GetColumnContentBitmap(kIconColumn));
}

TEST(MemoryBudget, RefusesWhatNeedsMoreThanNineTenthsOfTheFreeMemory)
{
	const int64_t gigabyte = int64_t(1) << 30;
	std::string error;
	EXPECT_TRUE(FitsInMemory(1000000, 22 * gigabyte, &error));
	EXPECT_TRUE(FitsInMemory(20000000, -1, &error));  // unknown: nothing to go by
	const int64_t needed = EstimatedBytes(1000000);
	EXPECT_TRUE(FitsInMemory(1000000, needed / 9 * 10 + 10, &error));
	EXPECT_FALSE(FitsInMemory(1000000, needed, &error));

	error.clear();
	EXPECT_FALSE(FitsInMemory(20000000, 22 * gigabyte, &error));
	EXPECT_EQ(error.rfind("20,000,000 entries need about 26 GB of memory, and 22 GB are free here; about ", 0), 0u)
		<< error;
	EXPECT_NE(error.find(" would fit"), std::string::npos) << error;
}

}  // namespace
