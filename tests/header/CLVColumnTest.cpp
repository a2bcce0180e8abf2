// CLVColumn: construction rules, the free column's setters, TruncateText, DrawColumnHeader in pixels, and the
// attached behaviour of SetWidth and SetShown (moved pixels, the exact invalidations, the notifications).
//
// Test ideas not written: SetSortMode on an attached column (a list-view sort path), the destructor of an
// attached column (covered with the list view's own teardown).

#include "GetTruncatedString.h"
#include "HeaderTestSupport.h"

#include <Font.h>

#include <string.h>

namespace {

using namespace headertest;

// Opens the members a subclass may use.
class OpenColumn : public CLVColumn {
public:
	using CLVColumn::CLVColumn;
	using CLVColumn::TruncateText;

	float
	MinWidth() const
	{
		return fMinWidth;
	}
	bool
	IndentShifted() const
	{
		return fIndentShifted;
	}
	const char*
	Truncated() const
	{
		return fTruncatedLabel;
	}
	BRect
	LastLabelRect() const
	{
		return fLastLabelRect;
	}
	void
	SetLastLabelRect(BRect rect)
	{
		fLastLabelRect = rect;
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

TEST(CLVColumnTest, ConstructionRules)
{
	struct Case {
		const char* name;
		const char* label;
		float width;
		uint32 flags;
		float minWidth;
		bool keepsLabel;
		float expectedWidth;
		uint32 expectedFlags;
		float expectedMinWidth;
	} cases[] = {
		{"plain", "Name", 80, CLV_SORTABLE, 10, true, 80, CLV_SORTABLE, 10},
		{"minimum 0 becomes 4", "Name", 50, 0, 0, true, 50, 0, 4},
		{"width raised to the minimum", "Name", 2, 0, 10, true, 10, 0, 10},
		{"width below 4 with no minimum", "Name", 1, 0, -3, true, 4, 0, 4},
		{"expander with every flag", "Dropped", 300, 0x0FFF, 50, false, 20, (0x0FFF & 0x00AA) | 0x0144, 20},
		{"expander alone", NULL, 5, CLV_EXPANDER_COLUMN, 1, false, 20, 0x0144, 20},
		{"no label", NULL, 30, CLV_TRUNCATE_LABEL, 4, false, 30, CLV_TRUNCATE_LABEL, 4},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		OpenColumn column(c.label, c.width, c.flags, c.minWidth);
		if (c.keepsLabel) {
			ASSERT_NE(nullptr, column.GetLabel());
			EXPECT_STREQ(c.label, column.GetLabel());
			EXPECT_NE(c.label, column.GetLabel());
		} else {
			EXPECT_EQ(nullptr, column.GetLabel());
			EXPECT_EQ(nullptr, column.Truncated());
		}
		EXPECT_EQ(c.expectedWidth, column.Width());
		EXPECT_EQ(c.expectedFlags, column.Flags());
		EXPECT_EQ(c.expectedMinWidth, column.MinWidth());
		EXPECT_EQ(CLV_SORT_NONE, column.SortMode());
		EXPECT_FALSE(column.IndentShifted());
		EXPECT_EQ(nullptr, column.GetParent());
		EXPECT_EQ(nullptr, column.GetHeaderView());
		EXPECT_RECT(kNoRect, column.LastLabelRect());
	}
}

TEST(CLVColumnTest, ExpanderDropsTheFlagsItCannotHonour)
{
	const uint32 dropped[] = {
		CLV_SORTABLE, CLV_PIN_TO_END, CLV_PASS_INDENT, CLV_TRUNCATE_LABEL, CLV_REPORT_WIDTH_TO_ITEMS};
	const uint32 kept[] = {CLV_FIXED_POSITION, CLV_PIN_TO_START, CLV_INVISIBLE, CLV_MOVE_WITH_RIGHT};
	for (uint32 flag : dropped) {
		SCOPED_TRACE(flag);
		EXPECT_EQ(0x0144u, CLVColumn(NULL, 20, CLV_EXPANDER_COLUMN | flag, 20).Flags());
	}
	for (uint32 flag : kept) {
		SCOPED_TRACE(flag);
		EXPECT_EQ(0x0144u | flag, CLVColumn(NULL, 20, CLV_EXPANDER_COLUMN | flag, 20).Flags());
	}
}

TEST(CLVColumnTest, FreeColumnSettersChangeOnlyTheColumn)
{
	CLVColumn column("Size", 60, 0, 12);
	column.SetWidth(3);
	EXPECT_EQ(12, column.Width());
	column.SetWidth(500);
	EXPECT_EQ(500, column.Width());

	EXPECT_TRUE(column.IsShown());
	column.SetShown(false);
	EXPECT_FALSE(column.IsShown());
	EXPECT_EQ((uint32)CLV_INVISIBLE, column.Flags());
	column.SetShown(true);
	EXPECT_TRUE(column.IsShown());
	EXPECT_EQ(0u, column.Flags());

	column.SetSortMode(CLV_SORT_DESCENDING);
	EXPECT_EQ(CLV_SORT_DESCENDING, column.SortMode());
}

TEST(CLVColumnTest, ConstructorTruncatesTheLabelForTheWidth)
{
	// The label gets the width minus 15 pixels of margin.
	const float room = be_plain_font->StringWidth("Colu...");
	OpenColumn column("Column", room + 15.0f, CLV_TRUNCATE_LABEL, 4);
	EXPECT_STREQ("Colu...", column.Truncated());
	EXPECT_STREQ("Column", column.GetLabel());
}

TEST(CLVColumnTest, TruncateTextReportsOnlyAChangedTailOfADrawnLabel)
{
	const float roomForAll = be_plain_font->StringWidth("Description") + 15.0f;
	const float roomForDescr = be_plain_font->StringWidth("Descr...") + 15.0f;
	const float roomForDe = be_plain_font->StringWidth("De...") + 15.0f;

	OpenColumn column("Description", roomForAll, CLV_TRUNCATE_LABEL, 4);
	EXPECT_STREQ("Description", column.Truncated());

	// Never drawn: the text changes but there is nothing on screen to redraw.
	EXPECT_RECT(kNoRect, column.TruncateText(roomForDescr));
	EXPECT_STREQ("Descr...", column.Truncated());

	const BRect drawn(11, 1, 109, 16);
	column.SetLastLabelRect(drawn);
	EXPECT_RECT(kNoRect, column.TruncateText(roomForDescr));
	EXPECT_STREQ("Descr...", column.Truncated());

	// "Descr..." to "De...": the first two characters stay, the rest of the cell is redrawn.
	const BRect tail = column.TruncateText(roomForDe);
	EXPECT_STREQ("De...", column.Truncated());
	BRect expected = drawn;
	expected.left += 8.0f + be_plain_font->StringWidth("De");
	EXPECT_RECT(expected, tail);

	OpenColumn unlabelled(NULL, 50, CLV_TRUNCATE_LABEL, 4);
	unlabelled.SetLastLabelRect(drawn);
	EXPECT_RECT(kNoRect, unlabelled.TruncateText(10));
}

// A view that draws one column's label into a fixed interior rectangle.
class LabelCanvas : public BView {
public:
	LabelCanvas(BRect frame) :
		BView(frame, "canvas", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
	{
		SetViewColor(kBackground);
		SetLowColor(kBackground);
		SetFont(&LabelFont());
	}
};

class DrawColumnHeaderTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		EnsureApplication();
		window = new BWindow(BRect(40, 40, 240, 100), "label", B_TITLED_WINDOW, 0);
		canvas = new LabelCanvas(BRect(0, 0, 200, 60));
		window->AddChild(canvas);
		driver.reset(new host::Driver(window));
		driver->ShowAndWait();
	}

	void
	TearDown() override
	{
		window->Lock();
		window->Quit();
		host::Settle();
	}

	void
	Draw(CLVColumn& column, bool sortKey, bool highlight)
	{
		window->Lock();
		canvas->Invalidate();
		window->Unlock();
		host::Settle();
		window->Lock();
		column.DrawColumnHeader(canvas, kInterior, sortKey, highlight, 10.0f);
		window->Unlock();
	}

	rgb_color
	Pixel(float x, float y)
	{
		return driver->PixelAt(canvas, BPoint(x, y));
	}

	// The interior of a cell from x 20 to 120 in a header 18 rows high.
	const BRect kInterior = BRect(21, 1, 119, 16);
	BWindow* window = NULL;
	LabelCanvas* canvas = NULL;
	std::unique_ptr<host::Driver> driver;
};

TEST_F(DrawColumnHeaderTest, LabelSitsOnItsBaselineInTheStateColour)
{
	// Baseline at top + 1 + ascent = 12 (the pen), so the glyph boxes end on row 11; the text starts at
	// left + 8 = 29 and "AB" is 12 pixels wide. The underline runs from left + 7 to left + 7 + 12 on row 14.
	struct Case {
		const char* name;
		bool sortKey;
		bool highlight;
		rgb_color text;
	} cases[] = {
		{"plain", false, false, kBlack},
		{"pressed", false, true, kBlue},
		{"sort key", true, false, kBlack},
		{"pressed sort key", true, true, kBlue},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		OpenColumn column("AB", 100, 0, 4);
		Draw(column, c.sortKey, c.highlight);
		EXPECT_COLOR(c.text, Pixel(29, 11));
		EXPECT_COLOR(c.text, Pixel(29, 5));
		EXPECT_COLOR(c.text, Pixel(35, 11));
		EXPECT_COLOR(kBackground, Pixel(28, 11));
		EXPECT_COLOR(kBackground, Pixel(29, 12));
		EXPECT_COLOR(kBackground, Pixel(29, 1));
		EXPECT_RECT(kInterior, column.LastLabelRect());

		const rgb_color underline = c.sortKey ? c.text : kBackground;
		EXPECT_COLOR(underline, Pixel(28, 14));
		EXPECT_COLOR(underline, Pixel(40, 14));
		EXPECT_COLOR(kBackground, Pixel(27, 14));
		EXPECT_COLOR(kBackground, Pixel(41, 14));
		EXPECT_COLOR(kBackground, Pixel(34, 13));
		EXPECT_COLOR(kBackground, Pixel(34, 15));
	}
}

TEST_F(DrawColumnHeaderTest, TruncatedLabelIsDrawnWhenAsked)
{
	// 15 + width of "Co..." in the plain font leaves "Co..." in the truncated label; the header draws it, and
	// its underline is as long as that text in the view's font (5 bytes of 6 pixels).
	OpenColumn column("Column", be_plain_font->StringWidth("Co...") + 15.0f, CLV_TRUNCATE_LABEL, 4);
	ASSERT_STREQ("Co...", column.Truncated());
	Draw(column, true, false);
	EXPECT_COLOR(kBlack, Pixel(28 + 30, 14));
	EXPECT_COLOR(kBackground, Pixel(28 + 31, 14));
	// The third byte is a full stop box, the sixth byte would be 'u' of the full label: nothing there.
	EXPECT_COLOR(kBlack, Pixel(29 + 12, 11));
	EXPECT_COLOR(kBackground, Pixel(29 + 30, 11));
}

TEST_F(DrawColumnHeaderTest, NoTextDrawsNothing)
{
	OpenColumn expander(NULL, 20, CLV_EXPANDER_COLUMN, 20);
	const BRect earlier(5, 5, 6, 6);
	expander.SetLastLabelRect(earlier);
	Draw(expander, true, true);
	int32 drawnPixels = 0;
	for (float x = kInterior.left; x <= kInterior.right; x += 1) {
		for (float y = kInterior.top; y <= kInterior.bottom; y += 1)
			drawnPixels += SameColor(kBackground, Pixel(x, y)) ? 0 : 1;
	}
	EXPECT_EQ(0, drawnPixels);
	EXPECT_RECT(earlier, expander.LastLabelRect());
}

// Columns A, B, C of widths 50, 60, 40 (x 0-50, 51-111, 112-152) in a 300 wide list with three filled rows.
class AttachedColumnTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		lw.reset(new ListWindow(false));
		a = new OpenColumn("A", 50, 0, 4);
		b = new OpenColumn("B", 60, 0, 4);
		c = new OpenColumn("C", 40, 0, 4);
		ASSERT_TRUE(lw->list->AddColumn(a));
		ASSERT_TRUE(lw->list->AddColumn(b));
		ASSERT_TRUE(lw->list->AddColumn(c));
		for (auto& item : items) {
			item.reset(new RecordingItem(0, false, false, 16));
			lw->list->AddItem(item.get());
		}
		lw->Show();
		headerBounds = BRect(0, 0, 300, 17);
		lw->window->Lock();
		listBounds = lw->list->Bounds();
		lw->window->Unlock();
	}

	void
	TearDown() override
	{
		host::EnableInvalidationLog(false);
		lw.reset();
	}

	// Runs change with the window locked and the invalidation log recording.
	template <typename Change>
	void
	Logged(Change change)
	{
		lw->window->Lock();
		host::ClearInvalidationLog();
		host::EnableInvalidationLog(true);
		change();
		host::EnableInvalidationLog(false);
	}

	void
	ExpectLog(const BView* view, const std::vector<BRect>& expected)
	{
		const std::vector<BRect> logged = host::InvalidationsOf(view);
		ASSERT_EQ(expected.size(), logged.size()) << (view == lw->Header() ? "header" : "list");
		for (size_t i = 0; i < expected.size(); i++) {
			SCOPED_TRACE(i);
			EXPECT_RECT(expected[i], logged[i]);
		}
	}

	BRect
	HeaderStrip(float left, float right) const
	{
		return BRect(left, headerBounds.top, right, headerBounds.bottom);
	}
	BRect
	ListStrip(float left, float right) const
	{
		return BRect(left, listBounds.top, right, listBounds.bottom);
	}

	std::unique_ptr<ListWindow> lw;
	OpenColumn* a = NULL;
	OpenColumn* b = NULL;
	OpenColumn* c = NULL;
	std::unique_ptr<RecordingItem> items[3];
	BRect headerBounds;
	BRect listBounds;
};

TEST_F(AttachedColumnTest, WideningMovesThePixelsRightOfTheColumn)
{
	ASSERT_EQ(51, b->BeginX());
	ASSERT_COLOR(kLight, lw->HeaderPixel(51, 8));
	ASSERT_COLOR(RecordingItem::ColumnColor(1), lw->ListPixel(60, 5));

	Logged([&] { a->SetWidth(70); });
	// Copied at once: B's left edge and cells and C's right edge moved 20 pixels right.
	EXPECT_COLOR(kLight, lw->HeaderPixel(71, 8));
	EXPECT_COLOR(kDark, lw->HeaderPixel(172, 8));
	EXPECT_COLOR(RecordingItem::ColumnColor(1), lw->ListPixel(80, 5));
	EXPECT_COLOR(RecordingItem::ColumnColor(2), lw->ListPixel(170, 40));
	ExpectLog(lw->Header(), {HeaderStrip(51, 70), HeaderStrip(50, 50)});
	ExpectLog(lw->list, {ListStrip(51, 70)});
	EXPECT_EQ(71, b->BeginX());
	EXPECT_EQ(172, c->EndX());
	ASSERT_EQ(1u, lw->list->widthChanges.size());
	EXPECT_EQ(0, lw->list->widthChanges[0].columnIndex);
	EXPECT_EQ(70, lw->list->widthChanges[0].width);
	lw->window->Unlock();

	lw->Settle();
	EXPECT_COLOR(kDark, lw->HeaderPixel(70, 8));
	EXPECT_COLOR(kBackground, lw->HeaderPixel(50, 8));
	EXPECT_COLOR(RecordingItem::ColumnColor(0), lw->ListPixel(60, 5));
}

TEST_F(AttachedColumnTest, NarrowingInvalidatesTheRightEndAndTheNewBorder)
{
	Logged([&] { a->SetWidth(40); });
	EXPECT_COLOR(kLight, lw->HeaderPixel(41, 8));
	EXPECT_COLOR(kDark, lw->HeaderPixel(142, 8));
	EXPECT_COLOR(RecordingItem::ColumnColor(1), lw->ListPixel(42, 5));
	ExpectLog(lw->Header(), {HeaderStrip(291, 300), HeaderStrip(40, 40)});
	ExpectLog(lw->list, {ListStrip(291, 300)});
	lw->window->Unlock();
}

TEST_F(AttachedColumnTest, TruncatedLabelRedrawsItsChangedTail)
{
	lw->window->Lock();
	OpenColumn* d = new OpenColumn("Description", 120, CLV_TRUNCATE_LABEL, 4);
	ASSERT_TRUE(lw->list->AddColumn(d));
	lw->window->Unlock();
	lw->Settle();
	// D spans 153 to 273; its label was drawn in the interior.
	ASSERT_RECT(BRect(154, 1, 272, 16), d->LastLabelRect());

	char before[16];
	char after[16];
	GetTruncatedString("Description", before, 120 - 15);
	GetTruncatedString("Description", after, 60 - 15);
	ASSERT_STRNE(before, after);
	int32 common = 0;
	while (before[common] == after[common])
		common++;

	Logged([&] { d->SetWidth(60); });
	ExpectLog(lw->Header(),
		{BRect(154 + 8 + be_plain_font->StringWidth(before, common), 1, 272, 16), HeaderStrip(241, 300),
			HeaderStrip(213, 213)});
	EXPECT_RECT(BRect(154, 1, 212, 16), d->LastLabelRect());
	EXPECT_STREQ(after, d->Truncated());
	lw->window->Unlock();
}

TEST_F(AttachedColumnTest, HiddenOrUnchangedWidthOnlyNotifies)
{
	Logged([&] {
		b->SetWidth(60);
		EXPECT_TRUE(lw->list->widthChanges.empty());
		b->SetShown(false);
	});
	lw->window->Unlock();
	Logged([&] { b->SetWidth(90); });
	EXPECT_TRUE(host::InvalidationsOf(lw->Header()).empty());
	EXPECT_TRUE(host::InvalidationsOf(lw->list).empty());
	ASSERT_EQ(1u, lw->list->widthChanges.size());
	EXPECT_EQ(1, lw->list->widthChanges[0].columnIndex);
	EXPECT_EQ(90, lw->list->widthChanges[0].width);
	EXPECT_EQ(51, c->BeginX());
	EXPECT_EQ(51, b->BeginX());
	lw->window->Unlock();
}

TEST_F(AttachedColumnTest, ShowingAndHidingInvalidateFromTheColumnsPlace)
{
	Logged([&] { b->SetShown(false); });
	ExpectLog(lw->Header(), {HeaderStrip(51, 300)});
	ExpectLog(lw->list, {ListStrip(51, 300)});
	EXPECT_EQ(51, c->BeginX());
	lw->window->Unlock();

	// Showing uses the new place: A has grown meanwhile, so B comes back at 71.
	lw->window->Lock();
	a->SetWidth(70);
	lw->window->Unlock();
	Logged([&] { b->SetShown(true); });
	ExpectLog(lw->Header(), {HeaderStrip(71, 300)});
	ExpectLog(lw->list, {ListStrip(71, 300)});
	EXPECT_EQ(71, b->BeginX());
	EXPECT_EQ(132, c->BeginX());
	lw->window->Unlock();

	Logged([&] { b->SetShown(true); });
	EXPECT_TRUE(host::InvalidationsOf(lw->Header()).empty());
	lw->window->Unlock();
}

TEST(CLVColumnExpanderTest, HidingTheExpanderColumnClearsTheListsExpanderIndex)
{
	// The list view redraws an expanded row's arrow at once in the expander column it knows, so the column
	// index passed to DrawItemColumn shows what the list holds.
	ListWindow lw(true);
	CLVColumn* name = new CLVColumn("Name", 80, 0, 4);
	CLVColumn* expander = new CLVColumn(NULL, 20, CLV_EXPANDER_COLUMN, 20);
	ASSERT_TRUE(lw.list->AddColumn(name));
	ASSERT_TRUE(lw.list->AddColumn(expander));
	RecordingItem row(0, true, false, 16);
	lw.list->AddItem(&row);
	lw.Show();

	auto expanderRedraws = [&] {
		int32 count = 0;
		for (const CellCall& call : row.calls)
			count += call.columnIndex == 1 ? 1 : 0;
		return count;
	};
	lw.window->Lock();
	expander->SetShown(false);
	row.calls.clear();
	lw.list->Expand(&row);
	EXPECT_EQ(0, expanderRedraws());
	lw.list->Collapse(&row);

	expander->SetShown(true);
	row.calls.clear();
	lw.list->Expand(&row);
	EXPECT_EQ(1, expanderRedraws());
	lw.window->Unlock();
	lw.Settle();
	lw.window->Lock();
	lw.list->RemoveItem(&row);
	lw.window->Unlock();
}

}  // namespace
