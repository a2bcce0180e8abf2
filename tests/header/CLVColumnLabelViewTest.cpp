// CLVColumnLabelView: the header's pixels (raised cells, merged cells across shown and hidden columns, the open
// area, the underlined sort key, the pressed, resized and dragged states) and the drag-group records.
//
// Header rows 0 to 17 (label font ascent 9.6, descent 2.2). Columns of widths 50 and 60 span 0-50 and 51-111.
//
// The mouse interaction has its own suite, CLVColumnLabelViewMouseTest.cpp.

#include "HeaderTestSupport.h"

namespace {

using namespace headertest;

// Exposes the column's protected state so a test can change it behind the header's back. These
// writes only store a value, so the test must afterwards invalidate the header or call
// UpdateDragGroups itself.
class OpenColumn : public CLVColumn {
public:
	using CLVColumn::CLVColumn;
	void
	SetFlagsDirectly(uint32 flags)
	{
		fFlags = flags;
	}
	void
	SetSortModeDirectly(CLVSortMode mode)
	{
		fSortMode = mode;
	}
	float
	BeginX() const
	{
		return fBeginX;
	}
	float
	EndX() const
	{
		return fEndX;
	}
};

// A second header over the same list, whose interaction state a test can set.
class StateHeader : public CLVColumnLabelView {
public:
	StateHeader(BRect frame, ColumnListView* list) :
		CLVColumnLabelView(frame, list, &LabelFont())
	{
	}

	// Sets the state of a mouse press without any mouse events: a plain press, or a border drag
	// when resizing is true. Dragging is cleared because the two states exclude each other here.
	// Nothing is invalidated, so call it with the window locked and follow it with Redraw.
	void
	SetPressed(CLVColumn* column, bool resizing)
	{
		fActiveColumn = column;
		fResizing = resizing;
		fDragging = false;
	}

	// Puts the header in mid-drag. The groups must already be built and groupIndex must be in
	// range, since the group is dereferenced for its width. The outline fields are left alone;
	// drawing has to work them out from this state.
	void
	SetDragging(
		CLVColumn* column, int32 groupIndex, float mouseX, float grabOffset, bool mayMoveLeft, bool mayMoveRight)
	{
		fActiveColumn = column;
		fResizing = false;
		fDragging = true;
		fDraggedGroupIndex = groupIndex;
		const CLVDragGroup* group = Group(groupIndex);
		// Edges are inclusive, so a column of width 60 spanning 51 to 111 gives 60 here, not 61.
		fDragGroupWidth = group->endX - group->beginX;
		fLastMousePos = BPoint(mouseX, 5);
		fDragGrabOffset = grabOffset;
		// An index of -1 means there is no group to swap with on that side, which is how a blocked
		// direction is expressed.
		fGroupBeforeIndex = mayMoveLeft ? groupIndex - 1 : -1;
		fGroupAfterIndex = mayMoveRight ? groupIndex + 1 : -1;
	}

	int32
	CountGroups() const
	{
		return fDragGroups.CountItems();
	}
	const CLVDragGroup*
	Group(int32 index) const
	{
		return static_cast<const CLVDragGroup*>(fDragGroups.ItemAt(index));
	}
	float
	OutlineLeft() const
	{
		return fOutlineLeft;
	}
	float
	OutlineRight() const
	{
		return fOutlineRight;
	}
};

class HeaderDrawTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		lw.reset(new ListWindow(false, 300, 120));
	}

	void
	TearDown() override
	{
		lw.reset();
	}

	// The minimum width of 4 is below the widths used in this suite, so columns keep the width
	// they are given. The check is EXPECT because a fatal ASSERT cannot be used in a function that
	// returns a value.
	OpenColumn*
	Add(const char* label, float width, uint32 flags)
	{
		OpenColumn* column = new OpenColumn(label, width, flags, 4);
		EXPECT_TRUE(lw->list->AddColumn(column));
		return column;
	}

	// Adds a header with settable state below the list, over the same columns.
	StateHeader*
	AddStateHeader()
	{
		// The frame is inclusive, so 140 to 157 gives rows 0 to 17, as in the list's own header.
		// Add the columns first: the drag groups are built here from what the list holds.
		stateHeader = new StateHeader(BRect(0, 140, 300, 157), lw->list);
		lw->window->AddChild(stateHeader);
		stateHeader->UpdateDragGroups();
		return stateHeader;
	}

	// Invalidate only queues the drawing. The lock is released before Settle because the window's
	// own thread needs it to draw.
	void
	Redraw(BView* view)
	{
		lw->window->Lock();
		view->Invalidate();
		lw->window->Unlock();
		lw->Settle();
	}

	rgb_color
	Pixel(float x, float y) const
	{
		return lw->HeaderPixel(x, y);
	}
	rgb_color
	StatePixel(float x, float y) const
	{
		return lw->driver.PixelAt(stateHeader, BPoint(x, y));
	}

	std::unique_ptr<ListWindow> lw;
	// Stays NULL until AddStateHeader runs, so StatePixel is usable only after that. The window
	// holds it as a child view.
	StateHeader* stateHeader = NULL;
};

// A hidden column takes no width, so the open area starts at 0 instead of after a cell. Its light
// left line owns the bottom corner, which is why the dark bottom line starts at x 1.
TEST_F(HeaderDrawTest, WithoutShownColumnsOnlyTheOpenAreaFromZero)
{
	Add("Hidden", 50, CLV_INVISIBLE);
	lw->Show();
	EXPECT_COLOR(kLight, Pixel(0, 0));
	EXPECT_COLOR(kLight, Pixel(300, 0));
	EXPECT_COLOR(kLight, Pixel(0, 9));
	EXPECT_COLOR(kLight, Pixel(0, 17));
	EXPECT_COLOR(kDark, Pixel(1, 17));
	EXPECT_COLOR(kDark, Pixel(300, 17));
	EXPECT_COLOR(kBackground, Pixel(300, 9));
	EXPECT_COLOR(kBackground, Pixel(150, 9));
}

// A cell ends at its start plus its width, and the next starts one pixel later: 0 + 50 = 50, then
// 51 + 60 = 111, then the open area at 112. In the corners the vertical lines win over the bottom
// line, and the dark right edge wins over the light top.
TEST_F(HeaderDrawTest, RaisedCellsAndTheOpenArea)
{
	Add("A", 50, 0);
	Add("B", 60, 0);
	lw->Show();
	EXPECT_TRUE(lw->driver.WriteViewPNG(lw->Header(), (::testing::TempDir() + "header-cells.png").c_str()));
	struct Probe {
		const char* name;
		float x;
		float y;
		rgb_color expected;
	} probes[] = {
		{"A top", 0, 0, kLight},
		{"A top end", 49, 0, kLight},
		{"A right edge at the top", 50, 0, kDark},
		{"A right edge", 50, 9, kDark},
		{"A right edge at the bottom", 50, 17, kDark},
		{"A left edge", 0, 9, kLight},
		{"A left edge at the bottom", 0, 17, kLight},
		{"A bottom", 1, 17, kDark},
		{"A bottom end", 49, 17, kDark},
		{"A interior", 40, 9, kBackground},
		{"B left edge", 51, 9, kLight},
		{"B top", 110, 0, kLight},
		{"B right edge", 111, 9, kDark},
		{"open area top", 112, 0, kLight},
		{"open area left edge", 112, 9, kLight},
		{"open area left edge at the bottom", 112, 17, kLight},
		{"open area bottom", 113, 17, kDark},
		{"open area bottom end", 300, 17, kDark},
		{"open area has no right edge", 300, 9, kBackground},
	};
	for (const Probe& probe : probes) {
		SCOPED_TRACE(probe.name);
		EXPECT_COLOR(probe.expected, Pixel(probe.x, probe.y));
	}
}

TEST_F(HeaderDrawTest, JoinedCellsMergeOnlyAcrossHiddenColumnsThatJoinToo)
{
	struct Case {
		const char* name;
		bool hiddenBetween;
		uint32 hiddenFlags;
		bool lastShown;
		bool merged;
	} cases[] = {
		{"adjacent", false, 0, false, true},
		{"hidden joining column between", true, CLV_JOIN_HEADER_RIGHT, false, true},
		{"hidden plain column between", true, 0, false, false},
		{"nothing shown to the right", false, 0, true, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Each case needs its own list, or the columns of the previous case would still be there.
		lw.reset(new ListWindow(false, 300, 120));
		Add("A", 50, CLV_JOIN_HEADER_RIGHT);
		if (c.hiddenBetween)
			Add("H", 30, CLV_INVISIBLE | c.hiddenFlags);
		// With B hidden, x 51 is the left edge of the open area. It is light like a cell's edge,
		// so this case can share the unmerged expectations.
		Add("B", 60, c.lastShown ? CLV_INVISIBLE : 0);
		lw->Show();
		// Merging removes both lines of the seam, A's dark right edge at 50 and B's light left
		// edge at 51, while the top and bottom lines run straight through.
		if (c.merged) {
			EXPECT_COLOR(kLight, Pixel(50, 0));
			EXPECT_COLOR(kBackground, Pixel(50, 9));
			EXPECT_COLOR(kDark, Pixel(50, 17));
			EXPECT_COLOR(kBackground, Pixel(51, 9));
			EXPECT_COLOR(kDark, Pixel(51, 17));
			EXPECT_COLOR(kDark, Pixel(111, 9));
		} else {
			EXPECT_COLOR(kDark, Pixel(50, 0));
			EXPECT_COLOR(kDark, Pixel(50, 9));
			EXPECT_COLOR(kLight, Pixel(51, 9));
			EXPECT_COLOR(kLight, Pixel(51, 17));
		}
	}
}

TEST_F(HeaderDrawTest, APartialUpdateStillCarriesTheMergeState)
{
	OpenColumn* a = Add("A", 50, 0);
	Add("B", 60, 0);
	lw->Show();
	ASSERT_COLOR(kLight, Pixel(51, 9));

	// Only B's cell is redrawn; it must still know that A now merges into it.
	lw->window->Lock();
	a->SetFlagsDirectly(CLV_JOIN_HEADER_RIGHT);
	// The rectangle starts at 51, so A's right edge at 50 stays outside the update. It keeps its
	// old dark pixel below, although a full redraw would open it.
	lw->Header()->Invalidate(BRect(51, 0, 111, 17));
	lw->window->Unlock();
	lw->Settle();
	EXPECT_COLOR(kBackground, Pixel(51, 9));
	EXPECT_COLOR(kDark, Pixel(51, 17));
	EXPECT_COLOR(kDark, Pixel(50, 9));
}

TEST_F(HeaderDrawTest, SortKeyLabelIsUnderlinedUnlessItsModeIsNone)
{
	// Interior from x 1; the label starts at 9 with its glyphs ending on row 11; the underline runs from 8 to
	// 8 + 6 on row 14.
	OpenColumn* a = Add("A", 50, CLV_SORTABLE);
	Add("B", 60, CLV_SORTABLE);
	lw->Show();
	EXPECT_COLOR(kBlack, Pixel(9, 11));
	EXPECT_COLOR(kBackground, Pixel(8, 14));

	lw->window->Lock();
	lw->list->SetSortKey(0);
	lw->window->Unlock();
	Redraw(lw->Header());
	// Selecting the key must have given A a real sort mode; otherwise setting the mode to none
	// below would change nothing and prove nothing.
	ASSERT_NE(CLV_SORT_NONE, a->SortMode());
	EXPECT_COLOR(kBlack, Pixel(8, 14));
	EXPECT_COLOR(kBlack, Pixel(14, 14));
	EXPECT_COLOR(kBackground, Pixel(7, 14));
	EXPECT_COLOR(kBackground, Pixel(15, 14));
	// B's interior starts at 52, so its underline would start at 59. This shows that only the key
	// column is underlined.
	EXPECT_COLOR(kBackground, Pixel(59, 14));

	lw->window->Lock();
	a->SetSortModeDirectly(CLV_SORT_NONE);
	lw->window->Unlock();
	Redraw(lw->Header());
	// A is still the sort key here; the mode alone removes the line.
	EXPECT_COLOR(kBackground, Pixel(8, 14));
	EXPECT_COLOR(kBackground, Pixel(14, 14));
}

TEST_F(HeaderDrawTest, PressedAndResizedColumns)
{
	OpenColumn* a = Add("A", 50, CLV_JOIN_HEADER_RIGHT);
	Add("B", 60, 0);
	StateHeader* header = AddStateHeader();
	lw->Show();

	lw->window->Lock();
	header->SetPressed(a, false);
	lw->window->Unlock();
	Redraw(header);
	// A plain press recolours the label only, and the seam to B stays open. Resizing does the
	// reverse: the label goes back to black and the border closes.
	EXPECT_COLOR(kBlue, StatePixel(9, 11));
	EXPECT_COLOR(kBackground, StatePixel(50, 9));

	// A merged cell being resized is drawn closed, with a blue border; B still has no left line.
	lw->window->Lock();
	header->SetPressed(a, true);
	lw->window->Unlock();
	Redraw(header);
	EXPECT_COLOR(kBlack, StatePixel(9, 11));
	EXPECT_COLOR(kLight, StatePixel(49, 0));
	EXPECT_COLOR(kBlue, StatePixel(50, 0));
	EXPECT_COLOR(kBlue, StatePixel(50, 9));
	EXPECT_COLOR(kBlue, StatePixel(50, 17));
	EXPECT_COLOR(kDark, StatePixel(49, 17));
	// B's left side still follows A's join flag, so x 51 shows background in the middle and the
	// dark bottom line, not a light edge.
	EXPECT_COLOR(kBackground, StatePixel(51, 9));
	EXPECT_COLOR(kDark, StatePixel(51, 17));
}

// The free outline starts at the mouse position minus the grab offset: 40 - 10 = 30, or 80 - 10 =
// 70. When that side is blocked it stays at B's own start, 51.
TEST_F(HeaderDrawTest, DragOutlineStaysHomeInABlockedDirection)
{
	Add("A", 50, 0);
	OpenColumn* b = Add("B", 60, 0);
	Add("C", 40, 0);
	StateHeader* header = AddStateHeader();
	lw->Show();
	// No column moves with its right neighbour, so each is a group of its own and index 1 below is
	// B.
	ASSERT_EQ(3, header->CountGroups());

	struct Case {
		const char* name;
		float mouseX;
		bool mayMoveLeft;
		bool mayMoveRight;
		float expectedLeft;
	} cases[] = {
		{"left, allowed", 40, true, true, 30},
		{"left, blocked", 40, false, true, 51},
		{"right, allowed", 80, true, true, 70},
		{"right, blocked", 80, true, false, 51},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		lw->window->Lock();
		header->SetDragging(b, 1, c.mouseX, 10, c.mayMoveLeft, c.mayMoveRight);
		lw->window->Unlock();
		Redraw(header);
		const float left = c.expectedLeft;
		const float right = left + 60;
		// SetDragging never writes these two, so the values come from the redraw.
		EXPECT_EQ(left, header->OutlineLeft());
		EXPECT_EQ(right, header->OutlineRight());
		EXPECT_COLOR(kBlue, StatePixel(left, 0));
		EXPECT_COLOR(kBlue, StatePixel(right, 0));
		EXPECT_COLOR(kBlue, StatePixel(left, 9));
		EXPECT_COLOR(kBlue, StatePixel(right, 9));
		EXPECT_COLOR(kBlue, StatePixel(left + 20, 17));
		// Only a frame is drawn. Three pixels inside it is clear of the labels in all four
		// positions.
		EXPECT_COLOR(kBackground, StatePixel(left + 3, 9));
	}
}

// A column with CLV_MOVE_WITH_RIGHT shares a group with the next one, even when it is hidden.
// Hidden columns add no width but still count for the pin and fixed flags.
TEST_F(HeaderDrawTest, DragGroupsFollowMoveWithRight)
{
	OpenColumn* a = Add("A", 50, CLV_MOVE_WITH_RIGHT | CLV_PIN_TO_START);
	OpenColumn* b = Add("B", 60, CLV_PIN_TO_START);
	Add("C", 30, CLV_INVISIBLE | CLV_MOVE_WITH_RIGHT | CLV_FIXED_POSITION | CLV_PIN_TO_END);
	OpenColumn* d = Add("D", 40, CLV_PIN_TO_END | CLV_SORTABLE);
	OpenColumn* e = Add("E", 20, 0);
	Add("F", 20, CLV_INVISIBLE);
	StateHeader* header = AddStateHeader();

	struct Expected {
		int32 first;
		int32 last;
		float beginX;
		float endX;
		CLVColumn* lastShown;
		bool allStart;
		bool allEnd;
		bool anyShown;
		uint32 combined;
	} expected[] = {
		{0, 1, 0, 111, b, true, false, true, CLV_PIN_TO_START},
		{2, 3, 112, 152, d, false, true, true, CLV_FIXED_POSITION | CLV_PIN_TO_END},
		{4, 4, 153, 173, e, false, false, true, 0},
		{5, 5, -1, -1, NULL, false, false, false, 0},
	};
	// A and B, C and D, E, and F make four groups. C is hidden, so the second group starts at D's
	// 112, yet it takes the fixed flag from C. F has nothing shown, so its edges are -1 and it has
	// no last shown column.
	ASSERT_EQ(4, header->CountGroups());
	for (int32 i = 0; i < 4; i++) {
		SCOPED_TRACE(i);
		const CLVDragGroup* group = header->Group(i);
		EXPECT_EQ(expected[i].first, group->firstIndex);
		EXPECT_EQ(expected[i].last, group->lastIndex);
		EXPECT_EQ(expected[i].beginX, group->beginX);
		EXPECT_EQ(expected[i].endX, group->endX);
		EXPECT_EQ(expected[i].lastShown, group->lastShownColumn);
		EXPECT_EQ(expected[i].allStart, group->allPinnedToStart);
		EXPECT_EQ(expected[i].allEnd, group->allPinnedToEnd);
		EXPECT_EQ(expected[i].anyShown, group->anyShown);
		EXPECT_EQ(expected[i].combined, group->combinedFlags);
	}

	// Rebuilt after a change: A no longer moves with B, so there is one group more.
	a->SetFlagsDirectly(CLV_PIN_TO_START);
	header->UpdateDragGroups();
	// The rebuild replaces the old records instead of adding to them, giving five groups and not
	// nine. A now ends its own group at 50, so B's starts at 51.
	ASSERT_EQ(5, header->CountGroups());
	EXPECT_EQ(0, header->Group(0)->lastIndex);
	EXPECT_EQ(a, header->Group(0)->lastShownColumn);
	EXPECT_EQ(51, header->Group(1)->beginX);
	EXPECT_EQ(b, header->Group(1)->lastShownColumn);
}

}  // namespace
