// CLVListItem: cell geometry (ItemColumnFrame and the cells DrawItem hands out), the expander arrow's
// rectangle and pixels, the part of the row right of the last column, Update and ExpanderShift.
//
// The columns are E (expander, x 0-20), A (shifted, the end of the shifted run) and B, in a hierarchical list
// 300 wide whose rows are 16 high (17 pixel rows).

#include "HeaderTestSupport.h"

#include <Region.h>

namespace {

using namespace headertest;

// The expander arrow grids: '.' transparent, '#' outline (index 0x00), '+' fill (index 0x12).
const char* const kRightArrowGrid[11] = {"...#........", "...##.......", "...#+#......", "...#++#.....", "...#+++#....",
	"...#++++#...", "...#+++#....", "...#++#.....", "...#+#......", "...##.......", "...#........"};
// Both grids are 11 rows of 12 characters, and the twelfth column is transparent in each. That is
// why the pixel test below compares at most 11 columns.
const char* const kDownArrowGrid[11] = {"............", "............", "............", "###########.", ".#+++++++#..",
	"..#+++++#...", "...#+++#....", "....#+#.....", ".....#......", "............", "............"};

// Every character other than '#' and '+' gives the transparent index, so a mistyped grid character
// counts as transparent.
uint8
GridIndex(char c)
{
	return c == '#' ? 0x00 : c == '+' ? 0x12 : 0xFF;
}

TEST(CLVListItemArrowData, MatchesTheGrids)
{
	for (int32 row = 0; row < 11; row++) {
		for (int32 column = 0; column < 12; column++) {
			SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
			// The arrow data is one byte per pixel, row after row, 12 to a row: row 3, column 11
			// is byte 47.
			EXPECT_EQ(GridIndex(kRightArrowGrid[row][column]), CLVRightArrowData[row * 12 + column]);
			EXPECT_EQ(GridIndex(kDownArrowGrid[row][column]), CLVDownArrowData[row * 12 + column]);
		}
	}
}

class RowTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		// A column starts one pixel after the end of the one before it. Widths 20, 100 and 50
		// therefore give E 0-20, A 21-121 and B 122-172, and leave 173-300 as the rest of the row.
		lw.reset(new ListWindow(true, 300, 150));
		expander = new CLVColumn(NULL, 20, CLV_EXPANDER_COLUMN, 20);
		a = new CLVColumn("A", 100, 0, 4);
		b = new CLVColumn("B", 50, 0, 4);
		ASSERT_TRUE(lw->list->AddColumn(expander));
		ASSERT_TRUE(lw->list->AddColumn(a));
		ASSERT_TRUE(lw->list->AddColumn(b));
	}

	void
	TearDown() override
	{
		// A test can end with the window locked or unlocked, so the lock is taken here just when
		// it is missing.
		if (!lw->window->IsLocked())
			lw->window->Lock();
		// The items belong to rows, which outlives the window. Emptying the list first leaves it
		// no pointers to them when it is destroyed.
		lw->list->MakeEmpty();
		lw.reset();
	}

	// A row at the end of the list; it is visible when the rows before it that lead to it are expanded.
	RecordingItem*
	AddRow(uint32 level, bool superitem, bool expanded = false, float height = 16)
	{
		// rows owns the item; the list gets a plain pointer. Anything added another way must also
		// go into rows, or it leaks.
		rows.emplace_back(new RecordingItem(level, superitem, expanded, height));
		lw->list->AddItem(rows.back().get());
		return rows.back().get();
	}

	BRect
	Frame(RecordingItem* item)
	{
		return lw->Locked([&] { return lw->list->ItemFrame(lw->list->IndexOf(item)); });
	}

	std::vector<CellCall>
	DrawComplete(RecordingItem* item)
	{
		// DrawItem is called directly, without waiting for a window update. Clearing the record
		// first limits the result to this one call, which also leaves the item's arrow rectangle
		// set for ButtonRect to read. Once the window has been shown, the caller must hold its
		// lock.
		item->calls.clear();
		item->DrawItem(lw->list, Frame(item), true);
		return item->calls;
	}

	void
	ExpectCalls(const std::vector<CellCall>& expected, const std::vector<CellCall>& actual)
	{
		// Stops this helper on a count mismatch, before the loop could index past the shorter
		// vector.
		ASSERT_EQ(expected.size(), actual.size());
		for (size_t i = 0; i < expected.size(); i++) {
			SCOPED_TRACE(i);
			EXPECT_EQ(expected[i].columnIndex, actual[i].columnIndex);
			EXPECT_RECT(expected[i].rect, actual[i].rect);
		}
	}

	BRect
	Cell(float left, float right, BRect row) const
	{
		return BRect(left, row.top, right, row.bottom);
	}

	std::unique_ptr<ListWindow> lw;
	CLVColumn* expander = NULL;
	CLVColumn* a = NULL;
	CLVColumn* b = NULL;
	std::vector<std::unique_ptr<RecordingItem>> rows;
};

TEST_F(RowTest, CellsOfLevelZeroAndLevelTwo)
{
	RecordingItem* top = AddRow(0, true, true);
	// Each level shifts by E's width of 20, so level 2 shifts by 40: E's cell ends at 60 instead
	// of 20 and A's starts at 61 instead of 21. A still ends at 121 and B does not move. The row
	// shows because the one before it is expanded.
	RecordingItem* deep = AddRow(2, true);
	const BRect topRow = Frame(top);
	const BRect deepRow = Frame(deep);
	ASSERT_EQ(16, topRow.Height());

	EXPECT_RECT(Cell(0, 20, topRow), top->ItemColumnFrame(0, lw->list));
	EXPECT_RECT(Cell(21, 121, topRow), top->ItemColumnFrame(1, lw->list));
	EXPECT_RECT(Cell(122, 172, topRow), top->ItemColumnFrame(2, lw->list));
	EXPECT_RECT(Cell(0, 60, deepRow), deep->ItemColumnFrame(0, lw->list));
	EXPECT_RECT(Cell(61, 121, deepRow), deep->ItemColumnFrame(1, lw->list));
	EXPECT_RECT(Cell(122, 172, deepRow), deep->ItemColumnFrame(2, lw->list));

	ExpectCalls({{0, Cell(0, 20, topRow)}, {1, Cell(21, 121, topRow)}, {2, Cell(122, 172, topRow)},
					{-1, Cell(173, 300, topRow)}},
		DrawComplete(top));
	EXPECT_RECT(BRect(7, topRow.top + 3, 17, topRow.top + 13), top->ButtonRect());
	EXPECT_RECT(Cell(0, 20, topRow), top->ExpanderCell());

	ExpectCalls({{0, Cell(0, 60, deepRow)}, {1, Cell(61, 121, deepRow)}, {2, Cell(122, 172, deepRow)},
					{-1, Cell(173, 300, deepRow)}},
		DrawComplete(deep));
	// The level 0 arrow spans 7 to 17; the shift of 40 puts this one at 47 to 57.
	EXPECT_RECT(BRect(47, deepRow.top + 3, 57, deepRow.top + 13), deep->ButtonRect());
}

TEST_F(RowTest, AShortRunCutsTheArrowAndDropsTheShiftedCell)
{
	// E's cell would reach 60 but is cut at 50, where the shifted run now ends. A's cell would
	// start at 61, past that end, so it has no rectangle and no draw call. The arrow, 47 to 57,
	// keeps its columns 47 to 50.
	a->SetWidth(29);  // A spans 21 to 50
	RecordingItem* deep = AddRow(2, true);
	const BRect row = Frame(deep);
	EXPECT_RECT(Cell(0, 50, row), deep->ItemColumnFrame(0, lw->list));
	EXPECT_RECT(kNoRect, deep->ItemColumnFrame(1, lw->list));
	ExpectCalls({{0, Cell(0, 50, row)}, {2, Cell(51, 101, row)}, {-1, Cell(102, 300, row)}}, DrawComplete(deep));
	EXPECT_RECT(BRect(47, row.top + 3, 50, row.top + 13), deep->ButtonRect());
}

TEST_F(RowTest, ArrowIsCentredWithTheTopMarginRoundedUp)
{
	const struct {
		float height;
		// Half of what the 11 arrow rows leave free, rounded up. Height 15 is 16 pixel rows, so 5
		// are free and 2.5 becomes 3; height 13 leaves 3 and 1.5 becomes 2.
		float topMargin;
	} cases[] = {{15, 3}, {16, 3}, {20, 5}, {13, 2}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.height);
		RecordingItem* item = AddRow(0, true, false, c.height);
		const BRect row = Frame(item);
		ASSERT_EQ(c.height, row.Height());
		DrawComplete(item);
		EXPECT_EQ(row.top + c.topMargin, item->ButtonRect().top);
		EXPECT_EQ(row.top + c.topMargin + 10, item->ButtonRect().bottom);
	}
}

TEST_F(RowTest, HiddenAndInvisibleCellsAndTheRestOfTheRow)
{
	RecordingItem* top = AddRow(0, true, false);
	// Goes under a collapsed row, so it is hidden, and each of its columns must give kNoRect.
	RecordingItem* under = new RecordingItem(1, false, false, 16);
	rows.emplace_back(under);
	lw->list->AddUnder(under, top);
	const BRect row = Frame(top);

	b->SetShown(false);
	EXPECT_RECT(kNoRect, top->ItemColumnFrame(2, lw->list));
	ExpectCalls({{0, Cell(0, 20, row)}, {1, Cell(21, 121, row)}, {-1, Cell(122, 300, row)}}, DrawComplete(top));
	for (int32 column = 0; column < 3; column++)
		EXPECT_RECT(kNoRect, under->ItemColumnFrame(column, lw->list));

	// With no column shown, the rest of the row is the whole width, drawn as column -1.
	expander->SetShown(false);
	a->SetShown(false);
	ExpectCalls({{-1, Cell(0, 300, row)}}, DrawComplete(top));
}

TEST_F(RowTest, AnExpanderCellOutsideTheRegionKeepsTheLastArrow)
{
	RecordingItem* top = AddRow(0, true);
	lw->Show();
	// Held until TearDown, so that no update by the window's own thread can redraw the row and
	// change its arrow or its record in between.
	lw->window->Lock();
	const BRect row = Frame(top);
	DrawComplete(top);
	const BRect arrow = top->ButtonRect();
	ASSERT_RECT(BRect(7, row.top + 3, 17, row.top + 13), arrow);

	// Only B's part of the row is drawn now; at level 1 the arrow would move had the expander cell been drawn.
	top->SetOutlineLevel(1);
	BRegion region;
	// The region misses E (0-20) and A (21-121) but touches B (122-172). B's cell is still handed
	// out whole, not cut to start at 130.
	region.Set(BRect(130, 0, 300, 100));
	lw->list->ConstrainClippingRegion(&region);
	top->calls.clear();
	top->DrawItem(lw->list, row, false);
	lw->list->ConstrainClippingRegion(NULL);
	EXPECT_RECT(arrow, top->ButtonRect());
	ExpectCalls({{2, Cell(122, 172, row)}, {-1, Cell(173, 300, row)}}, top->calls);
	top->SetOutlineLevel(0);
}

TEST_F(RowTest, ArrowPixelsFollowTheGrids)
{
	RecordingItem* collapsed = AddRow(0, true, false);
	RecordingItem* expanded = AddRow(0, true, true);
	RecordingItem* cut = AddRow(2, true, false);
	lw->Show();

	const rgb_color fill = {144, 144, 144, 255};
	// Transparent arrow pixels must show the colour the item filled its cell with, so this also
	// checks that the arrow is drawn over the cell.
	const rgb_color cellColor = RecordingItem::ColumnColor(0);
	auto expectArrow = [&](RecordingItem* item, const char* const* grid, int32 columns, float left) {
		const BRect row = Frame(item);
		for (int32 y = 0; y < 11; y++) {
			for (int32 x = 0; x < columns; x++) {
				SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
				const char c = grid[y][x];
				const rgb_color expected = c == '#' ? kBlack : c == '+' ? fill : cellColor;
				EXPECT_COLOR(expected, lw->ListPixel(left + x, row.top + 3 + y));
			}
		}
	};
	{
		SCOPED_TRACE("collapsed");
		expectArrow(collapsed, kRightArrowGrid, 11, 7);
	}
	{
		SCOPED_TRACE("expanded");
		expectArrow(expanded, kDownArrowGrid, 11, 7);
	}

	// A short run cuts the level 2 arrow after its fourth column; the rest of the row is B's.
	lw->window->Lock();
	a->SetWidth(29);
	lw->list->Invalidate();
	lw->window->Unlock();
	// Waits after unlocking, since the window needs its lock to draw the invalidated list.
	lw->Settle();
	{
		SCOPED_TRACE("cut");
		expectArrow(cut, kRightArrowGrid, 4, 47);
		const BRect row = Frame(cut);
		EXPECT_COLOR(RecordingItem::ColumnColor(2), lw->ListPixel(51, row.top + 3));
		// Six pixels right of the arrow's left edge less one, this is column 5 of grid row 5, a
		// fill pixel if the arrow were not cut at 50.
		EXPECT_COLOR(RecordingItem::ColumnColor(2), lw->ListPixel(52, row.top + 8));
	}
}

TEST_F(RowTest, UpdateKeepsTheMinimumHeight)
{
	// The label font is 10 + 3 pixels high.
	RecordingItem tall(0, false, false, 20);
	// The item is in no list; Update takes the larger of its minimum height and the font's, here
	// 20 over 13.
	tall.Update(lw->list, &LabelFont());
	EXPECT_EQ(20, tall.Height());
	RecordingItem plain(0, false, false, 0);
	plain.Update(lw->list, &LabelFont());
	EXPECT_EQ(13, plain.Height());
}

TEST_F(RowTest, ExpanderShiftAppliesToTheIndentedColumnsOnly)
{
	// Three levels of 20 pixels make 60 for E and A, the shifted run. B lies after the run and
	// gets 0 at any level.
	RecordingItem item(3, false, false, 16);
	EXPECT_EQ(60, item.ExpanderShift(0, lw->list));
	EXPECT_EQ(60, item.ExpanderShift(1, lw->list));
	EXPECT_EQ(0, item.ExpanderShift(2, lw->list));
	RecordingItem top(0, false, false, 16);
	EXPECT_EQ(0, top.ExpanderShift(0, lw->list));
}

}  // namespace
