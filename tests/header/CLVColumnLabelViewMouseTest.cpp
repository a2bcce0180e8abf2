// CLVColumnLabelView with the mouse, driven as a user on a real window with the virtual clock: each gesture is a
// press, watcher samples 50 ms apart and a release. Checked are the widths, the display order, the sort keys,
// what a list subclass hears, the pixels mid-gesture and what a drag step invalidates.
//
// Header rows 0 to 17; labels are drawn with their glyphs on rows 2 to 11, so row 15 carries nothing blue but the
// vertical lines of a drag outline.
//
// Test ideas not written: a header scrolled sideways with the list (the header shares the list's coordinates,
// so nothing in the interaction depends on the scroll position).

#include "HeaderTestSupport.h"

#include "MouseWatcher.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>

#include <host/KernelTesting.h>

#include <functional>
#include <utility>

namespace {

using namespace headertest;

const bigtime_t kSample = 50000;
const float kLabelY = 9;
const float kOutlineProbeY = 15;

struct ColumnSpec {
	const char* label;
	float width;
	uint32 flags;
	float minWidth;
};

// A0-50, B51-111, C112-152, D153-183; C cannot be dragged, D cannot sort.
const std::vector<ColumnSpec> kFourColumns = {
	{"A", 50, CLV_SORTABLE, 10},
	{"B", 60, CLV_SORTABLE, 10},
	{"C", 40, CLV_SORTABLE | CLV_FIXED_POSITION, 10},
	{"D", 30, 0, 10},
};

enum StepKind {
	kPressStep,
	kSecondaryPressStep,
	kMoveStep,
	kSecondButtonStep,
	kReleaseStep,
	kChangeColumnsStep
};

struct Step {
	StepKind kind;
	float x;
	float y;
};

Step
Press(float x)
{
	return {kPressStep, x, kLabelY};
}
Step
PressSecondaryOnly(float x)
{
	return {kSecondaryPressStep, x, kLabelY};
}
Step
Move(float x, float y = kLabelY)
{
	return {kMoveStep, x, y};
}
Step
SecondButton()
{
	return {kSecondButtonStep, 0, 0};
}
Step
Release()
{
	return {kReleaseStep, 0, 0};
}
Step
ChangeColumns()
{
	return {kChangeColumnsStep, 0, 0};
}

typedef std::vector<std::pair<int32, CLVSortMode>> Keys;

class HeaderMouseTest : public ::testing::Test {
protected:
	void
	TearDown() override
	{
		Close();
	}

	void
	Open(const std::vector<ColumnSpec>& specs, bool hierarchical = false)
	{
		Close();
		lw.reset(new ListWindow(hierarchical, 300, 120));
		columns.clear();
		for (const ColumnSpec& spec : specs) {
			CLVColumn* column = new CLVColumn(spec.label, spec.width, spec.flags, spec.minWidth);
			EXPECT_TRUE(lw->list->AddColumn(column));
			columns.push_back(column);
		}
		lw->Show();
		lw->list->ClearRecords();
	}

	// Releases everything and lets any watcher see it and end before the window goes.
	void
	Close()
	{
		if (!lw)
			return;
		host::Driver::SetModifiers(0);
		if (host::Driver::Buttons() != 0)
			lw->driver.MouseUp();
		Sample();
		lw.reset();
	}

	CLVColumnLabelView*
	Header() const
	{
		return lw->Header();
	}

	// One watcher pass: it samples the pointer and posts; the window handles the message and redraws.
	void
	Sample()
	{
		host::Advance(kSample);
		host::Settle();
	}

	void
	Run(const Step& step)
	{
		switch (step.kind) {
			case kPressStep:
				lw->driver.MouseDown(Header(), BPoint(step.x, step.y));
				host::Settle();
				break;
			case kSecondaryPressStep:
				lw->driver.MouseDown(Header(), BPoint(step.x, step.y), B_SECONDARY_MOUSE_BUTTON);
				host::Settle();
				break;
			case kMoveStep:
				lw->driver.MouseMoveTo(Header(), BPoint(step.x, step.y));
				Sample();
				break;
			case kSecondButtonStep:
				lw->driver.MouseDown(lw->driver.Pointer(), B_SECONDARY_MOUSE_BUTTON);
				Sample();
				break;
			case kReleaseStep:
				lw->driver.MouseUp();
				Sample();
				break;
			case kChangeColumnsStep:
				lw->window->Lock();
				lw->list->AddColumn(new CLVColumn("E", 20, CLV_SORTABLE, 10));
				lw->window->Unlock();
				host::Settle();
				break;
		}
	}

	void
	Run(const std::vector<Step>& steps)
	{
		for (const Step& step : steps)
			Run(step);
	}

	void
	SetKeys(const std::vector<int32>& keys)
	{
		lw->window->Lock();
		for (size_t i = 0; i < keys.size(); i++) {
			if (i == 0)
				lw->list->SetSortKey(keys[i]);
			else
				lw->list->AddSortKey(keys[i]);
		}
		lw->window->Unlock();
		host::Settle();
		lw->list->ClearRecords();
	}

	std::vector<int32>
	Order() const
	{
		lw->window->Lock();
		int32* order = lw->list->DisplayOrder();
		std::vector<int32> result(order, order + lw->list->CountColumns());
		delete[] order;
		lw->window->Unlock();
		return result;
	}

	Keys
	SortKeys() const
	{
		lw->window->Lock();
		std::vector<int32> keys(lw->list->CountColumns());
		std::vector<CLVSortMode> modes(keys.size());
		const int32 count = lw->list->Sorting(keys.data(), modes.data());
		lw->window->Unlock();
		Keys result;
		for (int32 i = 0; i < count; i++)
			result.push_back({keys[i], modes[i]});
		return result;
	}

	std::vector<float>
	Widths() const
	{
		std::vector<float> widths;
		for (const CLVColumn* column : columns)
			widths.push_back(column->Width());
		return widths;
	}

	rgb_color
	Pixel(float x, float y) const
	{
		return lw->HeaderPixel(x, y);
	}

	// The x of every blue pixel on a header row.
	std::vector<float>
	BlueOnRow(float y) const
	{
		std::vector<float> xs;
		const float right = lw->Locked([&] { return Header()->Bounds().right; });
		for (float x = 0; x <= right; x++) {
			if (SameColor(kBlue, Pixel(x, y)))
				xs.push_back(x);
		}
		return xs;
	}

	std::string
	Shot(const char* name) const
	{
		return ::testing::TempDir() + name;
	}

	host::VirtualClockScope clock;
	std::unique_ptr<ListWindow> lw;
	std::vector<CLVColumn*> columns;
};

// Every transition of the header's state table that a user can cause, each as one gesture on four columns.
TEST_F(HeaderMouseTest, GesturesEndInWidthsOrderAndSortKeys)
{
	const std::vector<float> kWidths = {50, 60, 40, 30};
	const std::vector<int32> kOrder = {0, 1, 2, 3};
	const std::vector<std::vector<int32>> kNoOrders;
	const std::vector<std::string> kNoCalls;
	struct Case {
		const char* name;
		std::vector<int32> presetKeys;
		bool shift;
		std::vector<Step> steps;
		std::vector<float> widths;
		std::vector<int32> order;
		Keys keys;
		std::vector<std::string> sortCalls;
		std::vector<std::vector<int32>> orderNotifications;
	} cases[] = {
		{"a click makes the column the sort key", {}, false, {Press(25), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_ASCENDING}}, {"SetSortKey 0"}, kNoOrders},
		{"a click on the primary key reverses it", {0}, false, {Press(25), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_DESCENDING}}, {"SetSortMode 0 1"}, kNoOrders},
		{"a click on a secondary key makes it the only key", {0, 1}, false, {Press(80), Release()}, kWidths, kOrder,
			{{1, CLV_SORT_ASCENDING}}, {"SetSortKey 1"}, kNoOrders},
		{"a Shift-click adds a key", {0}, true, {Press(80), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_ASCENDING}, {1, CLV_SORT_ASCENDING}}, {"AddSortKey 1"}, kNoOrders},
		{"a Shift-click on a secondary key reverses it", {0, 1}, true, {Press(80), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_ASCENDING}, {1, CLV_SORT_DESCENDING}}, {"SetSortMode 1 1"}, kNoOrders},
		{"a Shift-click on the primary key reverses it", {0, 1}, true, {Press(25), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_DESCENDING}, {1, CLV_SORT_ASCENDING}}, {"SetSortMode 0 1"}, kNoOrders},
		{"a click on a column without CLV_SORTABLE sorts nothing", {0}, false, {Press(168), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_ASCENDING}}, kNoCalls, kNoOrders},
		{"a press with another button alone does nothing", {}, false, {PressSecondaryOnly(25), Release()}, kWidths,
			kOrder, {}, kNoCalls, kNoOrders},
		{"2 pixels right is still a click", {}, false, {Press(25), Move(27), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_ASCENDING}}, {"SetSortKey 0"}, kNoOrders},
		{"2 pixels left is still a click", {}, false, {Press(25), Move(23), Release()}, kWidths, kOrder,
			{{0, CLV_SORT_ASCENDING}}, {"SetSortKey 0"}, kNoOrders},
		{"moving only vertically is still a click", {}, false,
			{Press(25), Move(25, 16), Move(25, 80), Move(25, 2), Release()}, kWidths, kOrder, {{0, CLV_SORT_ASCENDING}},
			{"SetSortKey 0"}, kNoOrders},
		{"3 pixels start a drag, whose release does not sort", {}, false, {Press(25), Move(28), Release()}, kWidths,
			kOrder, {}, kNoCalls, kNoOrders},
		{"3 pixels on a CLV_FIXED_POSITION group give the press up", {}, false,
			{Press(130), Move(127), Move(40), Release()}, kWidths, kOrder, {}, kNoCalls, kNoOrders},
		{"a drag jumps behind the next group once the pointer is past its snap limit", {}, false,
			{Press(25), Move(61), Move(62), Release()}, kWidths, {1, 0, 2, 3}, {}, kNoCalls, {{1, 0, 2, 3}}},
		{"a drag jumps in front of the group before", {}, false, {Press(80), Move(50), Move(49), Release()}, kWidths,
			{1, 0, 2, 3}, {}, kNoCalls, {{1, 0, 2, 3}}},
		{"a CLV_FIXED_POSITION group can be passed", {}, false, {Press(168), Move(142), Move(141), Release()}, kWidths,
			{0, 1, 3, 2}, {}, kNoCalls, {{0, 1, 3, 2}}},
		{"a drag back and forth swaps twice", {}, false, {Press(25), Move(62), Move(20), Release()}, kWidths, kOrder,
			{}, kNoCalls, {{1, 0, 2, 3}, {0, 1, 2, 3}}},
		{"a resize from the column's last pixels follows the pointer", {}, false, {Press(49), Move(70), Release()},
			{71, 60, 40, 30}, kOrder, {}, kNoCalls, kNoOrders},
		{"a resize from the next column's first pixels keeps the grab offset", {}, false,
			{Press(52), Move(80), Release()}, {78, 60, 40, 30}, kOrder, {}, kNoCalls, kNoOrders},
		{"a resize stops at the minimum width", {}, false, {Press(49), Move(1), Release()}, {10, 60, 40, 30}, kOrder,
			{}, kNoCalls, kNoOrders},
		{"a second button ends a press without sorting", {}, false, {Press(25), SecondButton(), Release()}, kWidths,
			kOrder, {}, kNoCalls, kNoOrders},
		{"a second button ends a resize, keeping its width", {}, false,
			{Press(49), Move(70), SecondButton(), Move(90), Release()}, {71, 60, 40, 30}, kOrder, {}, kNoCalls,
			kNoOrders},
		{"a second button ends a drag, keeping the order reached", {}, false,
			{Press(25), Move(62), SecondButton(), Move(170), Release()}, kWidths, {1, 0, 2, 3}, {}, kNoCalls,
			{{1, 0, 2, 3}}},
		{"a new press during a gesture starts over", {}, false, {Press(25), Press(80), Release()}, kWidths, kOrder,
			{{1, CLV_SORT_ASCENDING}}, {"SetSortKey 1"}, kNoOrders},
		{"a change of the columns ends a press", {}, false, {Press(25), ChangeColumns(), Release()}, kWidths,
			{0, 1, 2, 3, 4}, {}, kNoCalls, kNoOrders},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Open(kFourColumns);
		SetKeys(c.presetKeys);
		host::Driver::SetModifiers(c.shift ? B_SHIFT_KEY : 0);
		Run(c.steps);
		EXPECT_EQ(c.widths, Widths());
		EXPECT_EQ(c.order, Order());
		EXPECT_EQ(c.keys, SortKeys());
		EXPECT_EQ(c.sortCalls, lw->list->sortCalls);
		EXPECT_EQ(c.sortCalls.empty(), lw->list->sortingChangedCount == 0);
		EXPECT_EQ(c.orderNotifications, lw->list->displayOrders);
		// Whatever the gesture, the header is idle afterwards: nothing stays blue.
		EXPECT_TRUE(BlueOnRow(kLabelY).empty());
		Close();
	}
}

// Where a press lands. A0-50, hidden H, T51-55 (4 pixels), B56-116 (CLV_FIXED_WIDTH), C117-157. Each press is
// tried as a click (does it sort?) and as a drag of 20 pixels (does a width grow by 20?).
TEST_F(HeaderMouseTest, PressesTakeACellABorderOrNothing)
{
	const std::vector<ColumnSpec> layout = {
		{"A", 50, CLV_SORTABLE, 4},
		{"H", 30, CLV_SORTABLE | CLV_INVISIBLE, 4},
		{"T", 4, CLV_SORTABLE, 4},
		{"B", 60, CLV_SORTABLE | CLV_FIXED_WIDTH, 4},
		{"C", 40, CLV_SORTABLE, 4},
	};
	const int32 kNone = -1;
	struct Case {
		const char* name;
		float x;
		int32 resized;
		int32 clicked;
	} cases[] = {
		{"the first pixel of the first column", 0, kNone, kNone},
		{"the third pixel of the first column", 2, kNone, kNone},
		{"the fourth pixel of the first column", 3, kNone, 0},
		{"the last cell pixel", 47, kNone, 0},
		{"the third pixel left of a border", 48, 0, kNone},
		{"the border", 50, 0, kNone},
		{"the first pixel of the next shown column", 51, 0, kNone},
		{"the third pixel of the next shown column", 53, 0, kNone},
		{"the fourth pixel of a 4-pixel column", 54, 2, kNone},
		{"the border of a 4-pixel column", 55, 2, kNone},
		{"the third pixel after a 4-pixel column", 58, 2, kNone},
		{"the cell of a CLV_FIXED_WIDTH column", 80, kNone, 3},
		{"the last pixels of a CLV_FIXED_WIDTH column", 114, kNone, kNone},
		{"the first pixels after a CLV_FIXED_WIDTH column", 119, kNone, kNone},
		{"the border of the last column", 157, 4, kNone},
		{"right of the last column", 158, kNone, kNone},
		{"far right of the last column", 290, kNone, kNone},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Open(layout);
		const std::vector<float> before = Widths();

		Run({Press(c.x), Release()});
		std::vector<std::string> expectedCalls;
		if (c.clicked != kNone)
			expectedCalls.push_back("SetSortKey " + std::to_string(c.clicked));
		EXPECT_EQ(expectedCalls, lw->list->sortCalls);

		Run({Press(c.x), Move(c.x + 20), Release()});
		std::vector<float> expectedWidths = before;
		if (c.resized != kNone)
			expectedWidths[(size_t)c.resized] += 20;
		EXPECT_EQ(expectedWidths, Widths());
		Close();
	}
}

// Drags that pinning holds back or lets through, groups that move as one, hidden groups and fast pointers. The
// outline is checked mid-gesture: row 15 holds exactly its two vertical lines. With nothing left to pass on a
// side, the outline stays at the group's place on that side.
TEST_F(HeaderMouseTest, DragsFollowPinningAndGroups)
{
	const uint32 S = CLV_SORTABLE;
	struct Case {
		const char* name;
		std::vector<ColumnSpec> layout;
		float pressX;
		std::vector<float> moves;
		std::vector<int32> order;
		std::vector<std::vector<int32>> notifications;
		float outlineLeft;
		float outlineRight;
	} cases[] = {
		{"no group passes a CLV_PIN_TO_START group in front",
			{{"A", 50, CLV_PIN_TO_START, 4}, {"B", 60, S, 4}, {"C", 40, S, 4}}, 80, {40}, {0, 1, 2}, {}, 51, 111},
		{"a group made only of CLV_PIN_TO_START columns may",
			{{"A", 50, CLV_PIN_TO_START, 4}, {"B", 60, CLV_PIN_TO_START, 4}, {"C", 40, S, 4}}, 80, {40}, {1, 0, 2},
			{{1, 0, 2}}, 11, 71},
		{"a group only partly pinned to the start may not",
			{{"A", 50, CLV_PIN_TO_START, 4}, {"B", 60, CLV_PIN_TO_START | CLV_MOVE_WITH_RIGHT, 4}, {"C", 40, S, 4}}, 80,
			{40}, {0, 1, 2}, {}, 51, 152},
		{"a CLV_PIN_TO_START group does not move behind an unpinned one",
			{{"A", 50, CLV_PIN_TO_START, 4}, {"B", 60, S, 4}, {"C", 40, S, 4}}, 25, {100}, {0, 1, 2}, {}, 0, 50},
		{"no group passes a CLV_PIN_TO_END group behind",
			{{"A", 50, S, 4}, {"B", 60, S, 4}, {"C", 40, CLV_PIN_TO_END, 4}}, 80, {150}, {0, 1, 2}, {}, 51, 111},
		{"a CLV_PIN_TO_END group does not move in front of an unpinned one",
			{{"A", 50, S, 4}, {"B", 60, S, 4}, {"C", 40, CLV_PIN_TO_END, 4}}, 130, {60}, {0, 1, 2}, {}, 112, 152},
		{"groups made only of CLV_PIN_TO_END columns pass each other",
			{{"A", 50, S, 4}, {"B", 60, CLV_PIN_TO_END, 4}, {"C", 40, CLV_PIN_TO_END, 4}}, 80, {150}, {0, 2, 1},
			{{0, 2, 1}}, 92, 152},
		{"a CLV_MOVE_WITH_RIGHT pair moves as one, grabbed by its second column",
			{{"A", 50, S, 4}, {"B", 60, CLV_MOVE_WITH_RIGHT, 4}, {"C", 40, S, 4}, {"D", 30, S, 4}}, 130, {160},
			{0, 3, 1, 2}, {{0, 3, 1, 2}}, 81, 182},
		{"a hidden group is no neighbour and stays behind the group it followed",
			{{"A", 50, S, 4}, {"H", 30, CLV_INVISIBLE, 4}, {"B", 60, S, 4}}, 80, {30}, {2, 0, 1}, {{2, 0, 1}}, 1, 61},
		{"a fast pointer passes several groups in one sample",
			{{"A", 50, S, 4}, {"B", 60, S, 4}, {"C", 40, S, 4}, {"D", 30, S, 4}}, 25, {170}, {1, 2, 3, 0},
			{{1, 0, 2, 3}, {1, 2, 0, 3}, {1, 2, 3, 0}}, 133, 183},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Open(c.layout);
		Run(Press(c.pressX));
		for (float x : c.moves)
			Run(Move(x));
		EXPECT_EQ(c.order, Order());
		EXPECT_EQ(c.notifications, lw->list->displayOrders);
		EXPECT_EQ((std::vector<float>{c.outlineLeft, c.outlineRight}), BlueOnRow(kOutlineProbeY));

		Run(Release());
		EXPECT_EQ(c.order, Order());
		EXPECT_EQ(c.notifications.size(), lw->list->displayOrders.size());
		EXPECT_TRUE(lw->list->sortCalls.empty());
		EXPECT_TRUE(BlueOnRow(kOutlineProbeY).empty());
		Close();
	}
}

// What the user sees mid-gesture: the pressed label, the border being resized and the drag outline in blue.
TEST_F(HeaderMouseTest, PressedLabelResizedBorderAndOutlineAreBlue)
{
	Open(kFourColumns);
	const float labelX = 9;  // A's label starts at its interior's left + 8
	const float labelY = 11;

	Run(Press(25));
	EXPECT_TRUE(lw->driver.WriteWindowPNG(Shot("header-pressed.png").c_str()));
	EXPECT_COLOR(kBlue, Pixel(labelX, labelY));
	Run(Release());
	EXPECT_COLOR(kBlack, Pixel(labelX, labelY));

	Run(Press(49));
	EXPECT_COLOR(kBlue, Pixel(50, kLabelY));
	EXPECT_COLOR(kBlack, Pixel(labelX, labelY));
	Run(Move(70));
	EXPECT_TRUE(lw->driver.WriteWindowPNG(Shot("header-resizing.png").c_str()));
	EXPECT_EQ((std::vector<float>{71}), BlueOnRow(kLabelY));
	EXPECT_COLOR(kBlue, Pixel(71, 0));
	EXPECT_COLOR(kBlue, Pixel(71, 17));
	EXPECT_COLOR(kLight, Pixel(72, kLabelY));
	Run(Release());
	EXPECT_COLOR(kDark, Pixel(71, kLabelY));

	// B (now 72-132) is pressed at 100 and dragged 20 pixels left, not far enough to jump.
	Run(Press(100));
	EXPECT_COLOR(kBlue, Pixel(72 + 9, labelY));
	Run(Move(80));
	EXPECT_TRUE(lw->driver.WriteWindowPNG(Shot("header-dragging.png").c_str()));
	EXPECT_EQ((std::vector<float>{52, 112}), BlueOnRow(kOutlineProbeY));
	EXPECT_COLOR(kBlue, Pixel(52, 0));
	EXPECT_COLOR(kBlue, Pixel(112, 0));
	EXPECT_COLOR(kBlue, Pixel(80, 17));
	Run(Release());
	EXPECT_TRUE(BlueOnRow(kOutlineProbeY).empty());
	EXPECT_TRUE(BlueOnRow(0).empty());
}

TEST_F(HeaderMouseTest, AbandonedPressRedrawsItsCell)
{
	Open(kFourColumns);
	Run(Press(130));
	EXPECT_COLOR(kBlue, Pixel(112 + 9, 11));
	Run(Move(126));
	EXPECT_COLOR(kBlack, Pixel(112 + 9, 11));
	EXPECT_TRUE(BlueOnRow(0).empty());
	EXPECT_TRUE(BlueOnRow(kOutlineProbeY).empty());
}

// A drag step redraws the two swapped groups and the lines of the old and the new outline, nothing else.
TEST_F(HeaderMouseTest, DragStepInvalidatesTheSwappedSpanAndTheOutlineLines)
{
	Open(kFourColumns);
	const BRect listBounds = lw->Locked([&] { return lw->list->Bounds(); });
	host::EnableInvalidationLog();
	host::ClearInvalidationLog();

	// A grabbed at 25 and moved to 40: the first outline, 15 to 65; nothing jumps.
	Run(Press(25));
	host::ClearInvalidationLog();
	Run(Move(40));
	const std::vector<BRect> first = {
		BRect(15, 1, 15, 16), BRect(65, 1, 65, 16), BRect(15, 0, 65, 0), BRect(15, 17, 65, 17)};
	EXPECT_EQ(first.size(), host::InvalidationsOf(Header()).size());
	for (size_t i = 0; i < first.size() && i < host::InvalidationsOf(Header()).size(); i++)
		EXPECT_RECT(first[i], host::InvalidationsOf(Header())[i]);
	EXPECT_TRUE(host::InvalidationsOf(lw->list).empty());

	// To 62: A jumps behind B; the span 0-111 is redrawn in both views, then the outline moves to 37-87.
	host::ClearInvalidationLog();
	Run(Move(62));
	const std::vector<BRect> jump = {BRect(0, 0, 111, 17), BRect(15, 1, 15, 16), BRect(37, 1, 37, 16),
		BRect(87, 1, 87, 16), BRect(65, 1, 65, 16), BRect(15, 0, 87, 0), BRect(15, 17, 87, 17)};
	const std::vector<BRect> header = host::InvalidationsOf(Header());
	ASSERT_EQ(jump.size(), header.size());
	for (size_t i = 0; i < jump.size(); i++)
		EXPECT_RECT(jump[i], header[i]);
	const std::vector<BRect> list = host::InvalidationsOf(lw->list);
	ASSERT_EQ(1u, list.size());
	EXPECT_RECT(BRect(0, listBounds.top, 111, listBounds.bottom), list[0]);

	// A vertical move changes nothing.
	host::ClearInvalidationLog();
	Run(Move(62, 4));
	EXPECT_TRUE(host::InvalidationsOf(Header()).empty());
	EXPECT_TRUE(host::InvalidationsOf(lw->list).empty());

	// The release erases the outline drawn last and redraws the label.
	host::ClearInvalidationLog();
	Run(Release());
	const std::vector<BRect> release = {
		BRect(37, 1, 37, 16), BRect(87, 1, 87, 16), BRect(37, 0, 87, 0), BRect(37, 17, 87, 17), BRect(62, 1, 110, 16)};
	const std::vector<BRect> released = host::InvalidationsOf(Header());
	ASSERT_EQ(release.size(), released.size());
	for (size_t i = 0; i < release.size(); i++)
		EXPECT_RECT(release[i], released[i]);
	host::EnableInvalidationLog(false);
}

// The swapped span reaches one pixel further in the header when its last cell is merged with the next, and
// further in the list over the indentation-shifted columns that follow the expander column.
TEST_F(HeaderMouseTest, SwappedSpanCoversMergedEdgesAndIndentedCells)
{
	struct Case {
		const char* name;
		std::vector<ColumnSpec> layout;
		float pressX;
		float moveX;
		std::vector<int32> order;
		BRect headerSpan;
		float listRight;
	} cases[] = {
		// X0-40, E41-61, A62-122, B123-163. A jumps in front of E; B follows E afterwards and is shifted. The
		// expander column joins its header cell to the right, so the header span also takes one pixel more (as
		// in the next case).
		{"the span ends in the expander column",
			{{"X", 40, 0, 4}, {"E", 20, CLV_EXPANDER_COLUMN, 20}, {"A", 60, 0, 4}, {"B", 40, 0, 4}}, 90, 60,
			{0, 2, 1, 3}, BRect(41, 0, 123, 17), 163},
		// E jumps in front of X, which passes the indentation on to A but not beyond.
		{"the span ends in a shifted column that passes the indentation on",
			{{"X", 40, CLV_PASS_INDENT, 4}, {"E", 20, CLV_EXPANDER_COLUMN, 20}, {"A", 60, 0, 4}, {"B", 40, 0, 4}}, 50,
			19, {1, 0, 2, 3}, BRect(0, 0, 62, 17), 122},
		// A0-50 merged with B51-111: A jumps behind B.
		{"the dragged group's last cell is merged with the next",
			{{"A", 50, CLV_JOIN_HEADER_RIGHT, 4}, {"B", 60, 0, 4}, {"C", 40, 0, 4}}, 25, 62, {1, 0, 2},
			BRect(0, 0, 112, 17), 111},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Open(c.layout, true);
		const BRect listBounds = lw->Locked([&] { return lw->list->Bounds(); });
		Run(Press(c.pressX));
		host::EnableInvalidationLog();
		host::ClearInvalidationLog();
		Run(Move(c.moveX));
		EXPECT_EQ(c.order, Order());
		const std::vector<BRect> header = host::InvalidationsOf(Header());
		ASSERT_FALSE(header.empty());
		EXPECT_RECT(c.headerSpan, header[0]);
		const std::vector<BRect> list = host::InvalidationsOf(lw->list);
		ASSERT_EQ(1u, list.size());
		EXPECT_RECT(BRect(c.headerSpan.left, listBounds.top, c.listRight, listBounds.bottom), list[0]);
		host::EnableInvalidationLog(false);
		Close();
	}
}

// A click whose release is queued before the header sees the press (the driver's Click, a fast click on a busy
// window) is a click: it sorts as a slow one does. A fast click of another button is still ignored.
TEST_F(HeaderMouseTest, FastClickWithItsReleaseQueuedSorts)
{
	Open(kFourColumns);
	lw->driver.Click(Header(), BPoint(25, kLabelY));
	Sample();
	host::Driver::SetModifiers(B_SHIFT_KEY);
	lw->driver.Click(Header(), BPoint(80, kLabelY));
	Sample();
	host::Driver::SetModifiers(0);
	lw->driver.Click(Header(), BPoint(80, kLabelY), B_SECONDARY_MOUSE_BUTTON);
	Sample();
	EXPECT_EQ((std::vector<std::string>{"SetSortKey 0", "AddSortKey 1"}), lw->list->sortCalls);
	EXPECT_EQ((Keys{{0, CLV_SORT_ASCENDING}, {1, CLV_SORT_ASCENDING}}), SortKeys());
	EXPECT_TRUE(BlueOnRow(kLabelY).empty()) << "no label stays highlighted";
}


// Every change of the columns against every gesture, the change made between two watcher messages (as another
// thread holding the window's lock would). A, the gesture's column, is pressed, dragged or resized; then the
// change; then the gesture goes on: the press is released, the drag moves far right, the resize moves right.
// A change that leaves A hidden or gone ends the gesture, as does any change the list makes to the set or
// order of columns; a change of visibility or width elsewhere leaves it going on with the columns as they are
// now. An ended gesture sorts nothing, moves nothing, resizes nothing and leaves nothing blue.
TEST_F(HeaderMouseTest, ColumnChangesDuringAGestureEndOrRevalidateIt)
{
	enum Gesture {
		kPressing,
		kDragging,
		kResizing
	};
	const char* gestureNames[] = {"pressed", "dragging", "resizing"};
	// A0-50, B51-111, C112-152, D153-183, and H hidden after them.
	std::vector<ColumnSpec> specs = kFourColumns;
	specs.push_back({"H", 30, CLV_SORTABLE | CLV_INVISIBLE, 10});
	enum {
		A,
		B,
		C,
		D,
		H
	};

	struct Change {
		const char* name;
		std::function<void(ColumnListView*, std::vector<CLVColumn*>&)> make;
		bool goesOn;
	} changes[] = {
		{"hide A", [](ColumnListView*, std::vector<CLVColumn*>& c) { c[A]->SetShown(false); }, false},
		{"hide B", [](ColumnListView*, std::vector<CLVColumn*>& c) { c[B]->SetShown(false); }, true},
		{"show H", [](ColumnListView*, std::vector<CLVColumn*>& c) { c[H]->SetShown(true); }, true},
		{"widen A", [](ColumnListView*, std::vector<CLVColumn*>& c) { c[A]->SetWidth(70); }, true},
		{"narrow B", [](ColumnListView*, std::vector<CLVColumn*>& c) { c[B]->SetWidth(20); }, true},
		{"add a column",
			[](ColumnListView* l, std::vector<CLVColumn*>&) { l->AddColumn(new CLVColumn("E", 20, CLV_SORTABLE, 10)); },
			false},
		{"remove D",
			[](ColumnListView* l, std::vector<CLVColumn*>& c) {
				l->RemoveColumn(c[D]);
				delete c[D];
				c[D] = NULL;
			},
			false},
		{"remove A", [](ColumnListView* l, std::vector<CLVColumn*>& c) { l->RemoveColumn(c[A]); }, false},
		{"reorder",
			[](ColumnListView* l, std::vector<CLVColumn*>&) {
				const int32 order[] = {1, 0, 2, 3, 4};
				l->SetDisplayOrder(order);
			},
			false},
		{"delete A",
			[](ColumnListView*, std::vector<CLVColumn*>& c) {
				delete c[A];
				c[A] = NULL;
			},
			false},
		{"delete B",
			[](ColumnListView*, std::vector<CLVColumn*>& c) {
				delete c[B];
				c[B] = NULL;
			},
			false},
	};
	for (Change& change : changes) {
		for (Gesture gesture : {kPressing, kDragging, kResizing}) {
			SCOPED_TRACE(std::string(change.name) + " while " + gestureNames[gesture]);
			Open(specs);
			std::vector<CLVColumn*> cs = columns;
			CLVColumn* a = cs[A];
			Run(Press(gesture == kResizing ? 49 : 25));
			if (gesture == kDragging)
				Run(Move(40));
			lw->window->Lock();
			change.make(lw->list, cs);
			const float widthAfterChange = cs[A] != NULL ? cs[A]->Width() : -1;
			lw->window->Unlock();
			host::Settle();
			const std::vector<int32> orderAfterChange = Order();
			lw->list->ClearRecords();

			switch (gesture) {
				case kPressing:
					Run(Release());
					EXPECT_EQ(change.goesOn ? std::vector<std::string>{"SetSortKey 0"} : std::vector<std::string>(),
						lw->list->sortCalls);
					break;
				case kDragging:
					Run(Move(175));
					Run(Release());
					EXPECT_EQ(change.goesOn, Order() != orderAfterChange);
					EXPECT_EQ(change.goesOn, !lw->list->displayOrders.empty());
					break;
				case kResizing:
					Run(Move(59));
					Run(Release());
					if (cs[A] != NULL) {
						EXPECT_EQ(change.goesOn ? 60 : widthAfterChange, cs[A]->Width());
					}
					break;
			}
			EXPECT_TRUE(gesture == kPressing || lw->list->sortCalls.empty());
			EXPECT_TRUE(BlueOnRow(kLabelY).empty());
			EXPECT_TRUE(BlueOnRow(kOutlineProbeY).empty());
			// Columns the case took out of the list are the case's to delete.
			if (cs[A] != NULL && a->GetParent() == NULL)
				delete a;
			columns.clear();
		}
	}
}


// The display-order hook of a list subclass changes the columns in the middle of a jump: hiding the dragged
// column ends the drag (the old records would give it a group with no shown column); hiding another takes the
// groups again and the drag goes on past the rest. Both views are redrawn in full.
TEST_F(HeaderMouseTest, DisplayOrderHookHidingAColumnEndsOrRevalidatesTheDrag)
{
	struct Case {
		const char* name;
		int hidden;
		bool goesOn;
	} cases[] = {
		{"the dragged column", 0, false},
		{"the column passed", 1, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Open(kFourColumns);
		CLVColumn* hidden = columns[(size_t)c.hidden];
		bool done = false;
		lw->list->onDisplayOrderChanged = [&done, hidden] {
			if (!done)
				hidden->SetShown(false);
			done = true;
		};
		Run(Press(25));
		Run(Move(170));  // would pass B, C and D
		Run(Move(185));
		Run(Release());
		lw->list->onDisplayOrderChanged = nullptr;
		EXPECT_FALSE(hidden->IsShown());
		EXPECT_TRUE(lw->list->sortCalls.empty());
		const std::vector<int32> order = Order();
		EXPECT_EQ(c.goesOn ? (std::vector<int32>{1, 2, 3, 0}) : (std::vector<int32>{1, 0, 2, 3}), order);
		EXPECT_TRUE(BlueOnRow(kOutlineProbeY).empty());
		EXPECT_TRUE(BlueOnRow(kLabelY).empty());
	}
}


// A list subclass that hides the column being resized while hearing of its first new width ends the resize
// there: the width reached stays, the next pointer move changes nothing and the border is grey again.
TEST_F(HeaderMouseTest, WidthHookHidingTheResizedColumnEndsTheResize)
{
	Open(kFourColumns);
	CLVColumn* a = columns[0];
	lw->list->onColumnWidthChanged = [a] { a->SetShown(false); };
	Run(Press(49));
	Run(Move(59));
	lw->list->onColumnWidthChanged = nullptr;
	EXPECT_FALSE(a->IsShown());
	EXPECT_EQ(60, a->Width());
	Run(Move(79));
	Run(Release());
	EXPECT_EQ(60, a->Width());
	EXPECT_EQ(1u, lw->list->widthChanges.size());
	EXPECT_TRUE(BlueOnRow(kLabelY).empty());
	EXPECT_TRUE(BlueOnRow(kOutlineProbeY).empty());
}


// A list subclass that takes the dragged column away while hearing of the new order ends the drag there.
TEST_F(HeaderMouseTest, ColumnsTakenAwayDuringAJumpEndTheDrag)
{
	Open(kFourColumns);
	CLVColumn* a = columns[0];
	bool removed = false;
	lw->list->onDisplayOrderChanged = [&removed, a] {
		if (!removed)
			delete a;  // leaves the list through RemoveColumn
		removed = true;
	};
	Run(Press(25));
	Run(Move(170));  // would pass B, C and D
	EXPECT_EQ(1u, lw->list->displayOrders.size());
	EXPECT_EQ((std::vector<int32>{0, 1, 2}), Order());
	Run(Release());
	EXPECT_TRUE(lw->list->sortCalls.empty());
	EXPECT_EQ((std::vector<int32>{0, 1, 2}), Order());
	EXPECT_TRUE(BlueOnRow(kOutlineProbeY).empty());
	lw->list->onDisplayOrderChanged = nullptr;
	columns.erase(columns.begin());
}

// Without a watcher thread there is no gesture: the press is dropped and watcher messages find nothing to do.
TEST_F(HeaderMouseTest, PressWithoutAWatcherIsDropped)
{
	// moveX is where a synthetic watcher move goes: straight down for a cell press (which a release would then
	// turn into a click), sideways for a border press (which would resize).
	struct Case {
		const char* name;
		float x;
		float moveX;
		status_t error;
	} cases[] = {
		{"a cell press, no more threads", 25, 25, B_NO_MORE_THREADS},
		{"a border press, no memory", 49, 69, B_NO_MEMORY},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Open(kFourColumns);
		const int32 threadsBefore = host::CountLiveThreads();
		host::FailNextSpawns(1, c.error);
		Run(Press(c.x));
		EXPECT_EQ(0, host::PendingSpawnFailures());
		EXPECT_EQ(threadsBefore, host::CountLiveThreads());
		EXPECT_TRUE(BlueOnRow(kLabelY).empty());
		EXPECT_COLOR(kBlack, Pixel(9, 11));

		// A move and a release as a watcher would report them: both are dropped.
		BMessage message(MW_MOUSE_MOVED);
		message.AddPoint("where", BPoint(c.moveX, 40));
		message.AddInt32("buttons", B_PRIMARY_MOUSE_BUTTON);
		message.AddInt32("modifiers", 0);
		BMessenger(Header()).SendMessage(&message);
		message.what = MW_MOUSE_UP;
		message.ReplaceInt32("buttons", 0);
		BMessenger(Header()).SendMessage(&message);
		Run(Release());
		EXPECT_TRUE(lw->list->sortCalls.empty());
		EXPECT_EQ((std::vector<float>{50, 60, 40, 30}), Widths());

		// The next press works.
		Run({Press(25), Release()});
		EXPECT_EQ((std::vector<std::string>{"SetSortKey 0"}), lw->list->sortCalls);
		Close();
	}
}

}  // namespace
