// The light row: entries up to the column set, copies of the texts, drawing like the easy item, and the
// redraw of the other cells when a column's width changes.

#include "ItemTestSupport.h"

#include <string.h>
#include <vector>

using namespace itemtest;

TEST(StringItem, EntriesUpToTheColumnSetAndOwnCopies)
{
	// A writable array, so that changing its first letter after the call shows whether the item
	// kept the pointer or its own copy.
	char text[] = "three";
	CLVStringItem item;
	item.SetColumnContent(3, text);
	text[0] = 'X';
	// Setting column 3 first leaves 0 to 2 without content; they must read as NULL, as must
	// indexes past the end or below zero.
	for (int column = 0; column < 3; column++)
		EXPECT_EQ(NULL, item.GetColumnContentText(column)) << column;
	EXPECT_STREQ("three", item.GetColumnContentText(3));
	EXPECT_EQ(NULL, item.GetColumnContentText(4));
	EXPECT_EQ(NULL, item.GetColumnContentText(-1));

	item.SetColumnContent(3, "replaced");
	EXPECT_STREQ("replaced", item.GetColumnContentText(3));
	// An empty text reads back as NULL, not as "", so callers can't tell it from a cell never set.
	item.SetColumnContent(3, "");
	EXPECT_EQ(NULL, item.GetColumnContentText(3));
}


namespace {

class StringItemInList : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.Locked([&] {
			// Only A carries the report flag. At 60 wide each, with a pixel between, the cells
			// start at x = 0, 61 and 122.
			a = new CLVColumn("A", 60, CLV_REPORT_WIDTH_TO_ITEMS, 10);
			b = new CLVColumn("B", 60, 0, 10);
			c = new CLVColumn("C", 60, 0, 10);
			w.list->AddColumn(a);
			w.list->AddColumn(b);
			w.list->AddColumn(c);
			// The row lives in the full list only when the view is hierarchical: use one, so the
			// width notification reaches it.
			item = new CLVStringItem(0, false, false, 16);
			item->SetColumnContent(0, "first");
			item->SetColumnContent(1, "second");
			item->SetColumnContent(2, "third");
			w.list->AddItem(item);
		});
		w.Show();
	}
	void
	TearDown() override
	{
		// The list view doesn't delete its rows, so the row is taken out before the test deletes
		// it; the columns stay with the list.
		w.Locked([&] { w.list->RemoveItem(item); });
		delete item;
	}

	ListWindow w{true};
	CLVColumn* a = NULL;
	CLVColumn* b = NULL;
	CLVColumn* c = NULL;
	CLVStringItem* item = NULL;
};

}  // namespace


TEST_F(StringItemInList, ColumnZeroDrawsItsTextLikeAnyOther)
{
	BRect cell;
	w.Locked([&] { cell = item->ItemColumnFrame(0, w.list); });
	bool ink = false;
	// Black text on white: one pixel with red below 128 is proof enough, and the scan stops there.
	for (float x = cell.left; x <= cell.right && !ink; x++)
		for (float y = cell.top; y <= cell.bottom && !ink; y++)
			ink = w.Pixel(x, y).red < 128;
	EXPECT_TRUE(ink);
}


TEST_F(StringItemInList, WidthChangeRedrawsTheOtherCellsAtTheirNewPlaceNeverTheResizedOne)
{
	BRect cellB, cellC, cellA;
	w.Locked([&] {
		cellA = item->ItemColumnFrame(0, w.list);
		cellB = item->ItemColumnFrame(1, w.list);
		cellC = item->ItemColumnFrame(2, w.list);
	});
	host::EnableInvalidationLog();
	host::ClearInvalidationLog();
	// Called on the row directly, so the columns themselves keep their old places and the row has
	// to work out the shift.
	w.Locked([&] { item->ColumnWidthChanged(0, 80, w.list); });
	std::vector<BRect> logged = host::InvalidationsOf(w.list);
	host::EnableInvalidationLog(false);

	const float delta = 80 - cellA.Width();
	// With A going from 60 to 80, delta is 20: B's cell is expected at 81 and C's at 142, logged
	// in that order.
	std::vector<BRect> expected = {cellB.OffsetByCopy(delta, 0), cellC.OffsetByCopy(delta, 0)};
	EXPECT_EQ(expected.size(), logged.size());
	for (size_t i = 0; i < expected.size() && i < logged.size(); i++)
		EXPECT_TRUE(expected[i] == logged[i]) << i;
	for (const BRect& r : logged)
		EXPECT_FALSE(r == cellA);
}


TEST_F(StringItemInList, FrameChangeRedrawsOnlyAMovedCell)
{
	BRect cellB;
	w.Locked([&] { cellB = item->ItemColumnFrame(1, w.list); });
	host::EnableInvalidationLog();
	host::ClearInvalidationLog();
	w.Locked([&] {
		// The first call passes the frame the cell already has and must log nothing; the second,
		// 10 pixels to the right, must log that new frame.
		item->FrameChanged(1, cellB, w.list);
		item->FrameChanged(1, cellB.OffsetByCopy(10, 0), w.list);
	});
	std::vector<BRect> logged = host::InvalidationsOf(w.list);
	host::EnableInvalidationLog(false);
	// Fatal on a mismatch, because the next line reads the first entry.
	ASSERT_EQ(1u, logged.size());
	EXPECT_TRUE(logged[0] == cellB.OffsetByCopy(10, 0));
}
