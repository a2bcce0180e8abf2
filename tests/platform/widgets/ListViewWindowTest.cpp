// The list view and its scroll view in a shown window, driven as a user drives them: clicks, modifier clicks,
// double clicks, keys, and scroll-bar presses; plus the link between a bar and the view it scrolls.

#include "ColorCompare.h"
#include <ListView.h>
#include <Message.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>

#include <host/Clock.h>
#include <host/Driver.h>

#include "WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include "widgets/ScrollBarParts.h"

#include <memory>
#include <vector>

using widgetstest::RecordingLooper;
using widgetstest::RowItem;


namespace {

const uint32 kInvoked = 'invk';
const uint32 kSelected = 'sele';
const float kRowHeight = 15;  // 16 pixel rows
const int32 kRows = 30;

class ListWindowTest : public testing::Test {
protected:
	void
	Make(list_view_type type)
	{
		widgetstest::EnsureApplication();
		// Held presses repeat on the platform clock; here it only moves when a test advances it.
		if (clock == NULL)
			clock = std::make_unique<host::VirtualClockScope>();
		window = new BWindow(BRect(100, 100, 340, 300), "list test", B_TITLED_WINDOW, 0);
		// 160 pixel rows visible: ten rows.
		list = new BListView(BRect(0, 0, 199, 159), "list", type);
		for (int32 i = 0; i < kRows; i++) {
			items.push_back(std::make_unique<RowItem>(kRowHeight, (int)i));
			list->AddItem(items.back().get());
		}
		scrollView = new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true, B_NO_BORDER);
		window->AddChild(scrollView);
		bar = scrollView->ScrollBar(B_VERTICAL);

		recorder = new RecordingLooper();
		recorder->Run();
		list->SetInvocationMessage(new BMessage(kInvoked));
		list->SetSelectionMessage(new BMessage(kSelected));
		list->SetTarget(recorder);

		driver = std::make_unique<host::Driver>(window);
		driver->ShowAndWait();
	}

	void
	TearDown() override
	{
		host::Driver::SetModifiers(0);
		if (driver != NULL && host::Driver::Buttons() != 0)
			driver->MouseUp();
		// Lets any repeat thread of a press see the release and end.
		host::Advance(1000000);
		if (window != NULL) {
			if (!window->IsLocked())
				window->Lock();
			window->Quit();
		}
		if (recorder != NULL) {
			recorder->Lock();
			recorder->Quit();
		}
		host::Settle();
		items.clear();
		clock.reset();
	}

	BPoint
	RowPoint(int32 index)
	{
		window->Lock();
		BRect frame = list->ItemFrame(index);
		window->Unlock();
		return BPoint(20, (frame.top + frame.bottom) / 2);
	}

	void
	Click(int32 index, int32 clicks = 1)
	{
		driver->Click(list, RowPoint(index), B_PRIMARY_MOUSE_BUTTON, clicks);
		host::Settle();
	}

	std::vector<int32>
	Selection()
	{
		window->Lock();
		std::vector<int32> indices;
		for (int32 n = 0; list->CurrentSelection(n) >= 0; n++)
			indices.push_back(list->CurrentSelection(n));
		window->Unlock();
		return indices;
	}

	std::vector<BMessage>
	MessagesOf(uint32 what)
	{
		host::Settle();
		std::vector<BMessage> found;
		for (const BMessage& message : recorder->Messages())
			if (message.what == what)
				found.push_back(message);
		return found;
	}

	std::vector<int32>
	Indices(const BMessage& message)
	{
		std::vector<int32> indices;
		int32 index;
		for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
			indices.push_back(index);
		return indices;
	}

	// With the window locked.
	void
	AppendRows(std::vector<std::unique_ptr<RowItem>>* rows, int count)
	{
		for (int i = 0; i < count; i++) {
			rows->push_back(std::make_unique<RowItem>(kRowHeight));
			list->AddItem(rows->back().get());
		}
	}

	float
	BoundsTop()
	{
		window->Lock();
		float top = list->Bounds().top;
		window->Unlock();
		return top;
	}

	BWindow* window = NULL;
	BListView* list = NULL;
	BScrollView* scrollView = NULL;
	BScrollBar* bar = NULL;
	RecordingLooper* recorder = NULL;
	std::unique_ptr<host::VirtualClockScope> clock;
	std::unique_ptr<host::Driver> driver;
	std::vector<std::unique_ptr<RowItem>> items;
};

TEST_F(ListWindowTest, ClickSelectsTheRowAndDeselectsTheOther)
{
	Make(B_SINGLE_SELECTION_LIST);
	window->Lock();
	list->Select(0);
	window->Unlock();
	host::Settle();
	recorder->Clear();

	Click(1);
	EXPECT_EQ((std::vector<int32>{1}), Selection());
	EXPECT_FALSE(items[0]->IsSelected());
	std::vector<BMessage> selections = MessagesOf(kSelected);
	ASSERT_EQ(1u, selections.size());
	EXPECT_EQ((std::vector<int32>{1}), Indices(selections[0]));
	void* source = NULL;
	EXPECT_EQ(B_OK, selections[0].FindPointer("source", &source));
	EXPECT_EQ(list, source);
	EXPECT_TRUE(MessagesOf(kInvoked).empty());

	// Modifier clicks do not extend a single-selection list.
	host::Driver::SetModifiers(B_SHIFT_KEY);
	Click(3);
	EXPECT_EQ((std::vector<int32>{3}), Selection());
}

TEST_F(ListWindowTest, ShiftExtendsAndOptionTogglesInAMultipleSelectionList)
{
	Make(B_MULTIPLE_SELECTION_LIST);
	Click(1);
	host::Driver::SetModifiers(B_SHIFT_KEY);
	Click(4);
	EXPECT_EQ((std::vector<int32>{1, 2, 3, 4}), Selection());

	host::Driver::SetModifiers(B_OPTION_KEY);
	Click(6);
	EXPECT_EQ((std::vector<int32>{1, 2, 3, 4, 6}), Selection());
	Click(2);
	EXPECT_EQ((std::vector<int32>{1, 3, 4, 6}), Selection());

	// A plain click replaces the whole selection.
	host::Driver::SetModifiers(0);
	Click(8);
	EXPECT_EQ((std::vector<int32>{8}), Selection());
}

TEST_F(ListWindowTest, DraggingAPressMovesTheSelection)
{
	for (list_view_type type : {B_SINGLE_SELECTION_LIST, B_MULTIPLE_SELECTION_LIST}) {
		SCOPED_TRACE(type == B_SINGLE_SELECTION_LIST ? "single" : "multiple");
		if (window != NULL) {
			TearDown();
			window = NULL;
			recorder = NULL;
			driver.reset();
		}
		Make(type);
		driver->MouseDown(list, RowPoint(1));
		driver->MouseMoveTo(list, RowPoint(3));
		driver->MouseMoveTo(list, RowPoint(4));
		driver->MouseUp(list, RowPoint(4));
		host::Settle();
		if (type == B_SINGLE_SELECTION_LIST)
			EXPECT_EQ((std::vector<int32>{4}), Selection());
		else
			EXPECT_EQ((std::vector<int32>{1, 2, 3, 4}), Selection());
		// Moves after the release select nothing more.
		driver->MouseMoveTo(list, RowPoint(6));
		host::Settle();
		EXPECT_FALSE(items[6]->IsSelected());
	}
}

TEST_F(ListWindowTest, DoubleClickInvokesWithTheSelection)
{
	Make(B_SINGLE_SELECTION_LIST);
	Click(2);
	EXPECT_TRUE(MessagesOf(kInvoked).empty());
	Click(2, 2);

	std::vector<BMessage> invocations = MessagesOf(kInvoked);
	ASSERT_EQ(1u, invocations.size());
	EXPECT_EQ((std::vector<int32>{2}), Indices(invocations[0]));
	int64 when = 0;
	EXPECT_EQ(B_OK, invocations[0].FindInt64("when", &when));
	EXPECT_GT(when, 0);
	void* source = NULL;
	EXPECT_EQ(B_OK, invocations[0].FindPointer("source", &source));
	EXPECT_EQ(list, source);
	// Only the first click changed the selection.
	EXPECT_EQ(1u, MessagesOf(kSelected).size());
}

TEST_F(ListWindowTest, KeysMoveTheSelectionAndScrollItIntoView)
{
	Make(B_SINGLE_SELECTION_LIST);
	Click(0);
	struct Case {
		const char* key;
		int32 selected;
	};
	const Case cases[] = {
		{"\x1f", 1},           // down
		{"\x1f", 2},           // down
		{"\x1e", 1},           // up
		{"\x0c", 11},          // page down: the row a visible height (160) below row 1's top
		{"\x04", kRows - 1},   // end
		{"\x1f", kRows - 1},   // down at the end stays
		{"\x0b", kRows - 11},  // page up
		{"\x01", 0},           // home
		{"\x1e", 0},           // up at the top stays
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "key " << (int)(uint8)c.key[0] << " to " << c.selected);
		driver->KeyDown(c.key);
		driver->KeyUp(c.key);
		host::Settle();
		EXPECT_EQ((std::vector<int32>{c.selected}), Selection());
		window->Lock();
		BRect frame = list->ItemFrame(c.selected);
		BRect bounds = list->Bounds();
		window->Unlock();
		EXPECT_GE(frame.top, bounds.top);
		EXPECT_LE(frame.bottom, bounds.bottom);
	}

	driver->KeyDown("\n");
	driver->KeyDown(" ");
	std::vector<BMessage> invocations = MessagesOf(kInvoked);
	ASSERT_EQ(2u, invocations.size());
	EXPECT_EQ((std::vector<int32>{0}), Indices(invocations[1]));
}

TEST_F(ListWindowTest, BarAndListScrollEachOther)
{
	Make(B_SINGLE_SELECTION_LIST);
	ASSERT_NE(nullptr, bar);
	window->Lock();
	// 30 rows of 16 pixels, 160 visible.
	float min, max;
	bar->GetRange(&min, &max);
	EXPECT_EQ(0.0f, min);
	EXPECT_EQ(480.0f - 160.0f, max);
	EXPECT_FLOAT_EQ(160.0f / 480.0f, bar->Proportion());
	float smallStep, bigStep;
	bar->GetSteps(&smallStep, &bigStep);
	EXPECT_EQ(16.0f, smallStep);
	EXPECT_EQ(159.0f, bigStep);

	list->ScrollTo(BPoint(0, 100));
	EXPECT_EQ(100.0f, bar->Value());
	bar->SetValue(48);
	EXPECT_EQ(48.0f, list->Bounds().top);
	// Past the range, the bar brings the list back.
	list->ScrollTo(BPoint(0, 1000));
	EXPECT_EQ(320.0f, bar->Value());
	EXPECT_EQ(320.0f, list->Bounds().top);

	// The range follows the rows as they come and go; a list that fits disables the bar.
	std::vector<std::unique_ptr<RowItem>> more;
	for (int i = 0; i < 10; i++) {
		more.push_back(std::make_unique<RowItem>(kRowHeight));
		list->AddItem(more.back().get(), 0);
	}
	bar->GetRange(&min, &max);
	EXPECT_EQ(640.0f - 160.0f, max);
	list->RemoveItems(0, 35);
	bar->GetRange(&min, &max);
	EXPECT_EQ(0.0f, max);
	EXPECT_EQ(0.0f, list->Bounds().top);
	EXPECT_EQ(1.0f, bar->Proportion());
	list->MakeEmpty();
	window->Unlock();
}

// The bar takes the range of rows added below the view once, before it is next read or the window next draws:
// here nothing reads it, and the rows are out of view, so only the window's update can bring it up to date.
TEST_F(ListWindowTest, RowsAddedOutOfViewRedrawTheBarAtTheNextUpdate)
{
	Make(B_SINGLE_SELECTION_LIST);
	ASSERT_NE(nullptr, bar);
	window->Lock();
	const BRect thumb = widgets::ScrollBarParts::Thumb(*bar);  // a third of the trough: 30 rows, 10 shown
	window->Unlock();
	const BPoint inThumbsTail(7, thumb.bottom - 3);
	const rgb_color before = driver->PixelAt(bar, inThumbsTail);

	std::vector<std::unique_ptr<RowItem>> more;
	window->Lock();
	AppendRows(&more, 90);
	window->Unlock();
	host::Settle();
	// A tenth of the trough now: where the thumb ended, the trough shows.
	EXPECT_FALSE(SameColor(before, driver->PixelAt(bar, inThumbsTail)));

	window->Lock();
	EXPECT_LT(widgets::ScrollBarParts::Thumb(*bar).bottom, inThumbsTail.y);
	float min, max;
	bar->GetRange(&min, &max);
	EXPECT_EQ(1920.0f - 160.0f, max);
	for (auto& item : more)
		list->RemoveItem(item.get());
	window->Unlock();
}

// Rows appended where the view shows them are drawn at the next update; those appended below it are not.
TEST_F(ListWindowTest, AppendedRowsInViewAreDrawnAndThoseBelowAreNot)
{
	Make(B_SINGLE_SELECTION_LIST);
	window->Lock();
	list->RemoveItems(5, kRows - 5);  // five rows of the ten the view shows
	window->Unlock();
	host::Settle();

	std::vector<std::unique_ptr<RowItem>> more;
	window->Lock();
	AppendRows(&more, 1);
	window->Unlock();
	host::Settle();
	window->Lock();
	EXPECT_EQ(1, more[0]->drawCalls);
	EXPECT_EQ(list->ItemFrame(5), more[0]->lastFrame);
	AppendRows(&more, 9);  // rows 6 to 9 in view, 10 to 14 below it
	window->Unlock();
	host::Settle();
	window->Lock();
	EXPECT_EQ(1, more[0]->drawCalls);  // the rows above the new ones are not drawn again
	for (int32 i = 1; i < 10; i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(i + 5 < 10 ? 1 : 0, more[(size_t)i]->drawCalls);
	}
	for (auto& item : more)
		list->RemoveItem(item.get());
	window->Unlock();
}

// A list and its bar that leave the window before the bar caught up leave nothing for the window's update.
TEST_F(ListWindowTest, AScrollViewRemovedWhileItsBarIsBehindLeavesNothingBehind)
{
	Make(B_SINGLE_SELECTION_LIST);
	std::vector<std::unique_ptr<RowItem>> more;
	window->Lock();
	AppendRows(&more, 10);
	scrollView->RemoveSelf();
	delete scrollView;
	scrollView = NULL;
	list = NULL;
	bar = NULL;
	window->Unlock();
	host::Settle();
	window->Lock();
	EXPECT_EQ(NULL, window->FindView("list"));
	window->Unlock();
}

TEST_F(ListWindowTest, PressesOnTheBarScrollTheList)
{
	Make(B_SINGLE_SELECTION_LIST);
	window->Lock();
	BRect increment = widgets::ScrollBarParts::IncrementArrow(*bar);
	BRect decrement = widgets::ScrollBarParts::DecrementArrow(*bar);
	BRect thumb = widgets::ScrollBarParts::Thumb(*bar);
	BRect trough = widgets::ScrollBarParts::Trough(*bar);
	window->Unlock();
	BPoint incrementCenter((increment.left + increment.right) / 2, (increment.top + increment.bottom) / 2);

	driver->Click(bar, incrementCenter);
	host::Settle();
	EXPECT_EQ(16.0f, BoundsTop());  // one small step: a row
	driver->Click(bar, BPoint(7, (decrement.top + decrement.bottom) / 2));
	host::Settle();
	EXPECT_EQ(0.0f, BoundsTop());

	// Below the thumb: a page.
	driver->Click(bar, BPoint(7, trough.bottom - 2));
	host::Settle();
	EXPECT_EQ(159.0f, BoundsTop());
	driver->Click(bar, BPoint(7, trough.top + 1));
	host::Settle();
	EXPECT_EQ(0.0f, BoundsTop());

	// Dragging the thumb down by the whole travel scrolls to the end, and back.
	float travel = (trough.Height() + 1) - (thumb.Height() + 1);
	BPoint grab(7, thumb.top + 3);
	driver->MouseDown(bar, grab);
	driver->MouseMoveTo(bar, BPoint(7, grab.y + travel / 2));
	host::Settle();
	EXPECT_NEAR(160.0f, BoundsTop(), 2.0f);
	driver->MouseMoveTo(bar, BPoint(7, grab.y + travel + 30));
	driver->MouseUp(bar, BPoint(7, grab.y + travel + 30));
	host::Settle();
	EXPECT_EQ(320.0f, BoundsTop());
}

TEST_F(ListWindowTest, AHeldPressRepeatsWhileThePointerStaysOnIt)
{
	Make(B_SINGLE_SELECTION_LIST);
	window->Lock();
	BRect increment = widgets::ScrollBarParts::IncrementArrow(*bar);
	BRect trough = widgets::ScrollBarParts::Trough(*bar);
	window->Unlock();
	BPoint onArrow((increment.left + increment.right) / 2, (increment.top + increment.bottom) / 2);

	driver->MouseDown(bar, onArrow);
	host::Settle();
	EXPECT_EQ(16.0f, BoundsTop());
	host::Advance(299999);
	EXPECT_EQ(16.0f, BoundsTop());
	host::Advance(1);  // 300 ms: the first repeat
	EXPECT_EQ(32.0f, BoundsTop());
	host::Advance(100000);
	EXPECT_EQ(48.0f, BoundsTop());
	driver->MouseMoveTo(bar, BPoint(onArrow.x, trough.top + 2));  // off the arrow: no steps
	host::Advance(200000);
	EXPECT_EQ(48.0f, BoundsTop());
	driver->MouseMoveTo(bar, onArrow);
	host::Advance(100000);
	EXPECT_EQ(64.0f, BoundsTop());
	driver->MouseUp(bar, onArrow);
	host::Advance(500000);
	EXPECT_EQ(64.0f, BoundsTop());

	// In the trough the steps stop once the thumb has reached the pointer.
	bar->LockLooper();
	bar->SetValue(0);
	bar->UnlockLooper();
	BPoint inTrough(7, trough.top + 60);
	driver->MouseDown(bar, inTrough);
	host::Advance(2000000);
	window->Lock();
	BRect thumb = widgets::ScrollBarParts::Thumb(*bar);
	float value = bar->Value();
	window->Unlock();
	EXPECT_LE(thumb.top, inTrough.y);
	EXPECT_GT(value, 0.0f);
	EXPECT_LT(value, 320.0f);
	driver->MouseUp(bar, inTrough);
}

TEST_F(ListWindowTest, AttachingUpdatesEveryItemAndLaterAdditions)
{
	Make(B_SINGLE_SELECTION_LIST);
	for (auto& item : items)
		EXPECT_GE(item->updates, 1);
	window->Lock();
	RowItem added(kRowHeight, 0, false);
	list->AddItem(&added);
	EXPECT_EQ(1, added.updates);
	font_height metrics;
	list->GetFontHeight(&metrics);
	EXPECT_EQ(ceilf(metrics.ascent) + ceilf(metrics.descent) + ceilf(metrics.leading), added.Height());
	EXPECT_EQ(list->Bounds().Width(), added.Width());
	list->RemoveItem(&added);
	window->Unlock();
}

// Each row added is updated with the font the view has then, and takes that font's height: after the font
// changes, rows added later follow the new one (the faces and sizes give heights that differ from one case
// to the next).
TEST_F(ListWindowTest, AddedRowsTakeTheHeightOfTheViewsFontOfTheirTime)
{
	Make(B_SINGLE_SELECTION_LIST);
	window->Lock();
	struct FontCase {
		const BFont* font;
		float size;
	};
	const FontCase cases[] = {{be_plain_font, 10}, {be_plain_font, 17}, {be_bold_font, 12}, {be_fixed_font, 20},
		{be_plain_font, 10}, {be_plain_font, 13.5f}};
	float previous = -1;
	for (const FontCase& c : cases) {
		BFont font(c.font);
		font.SetSize(c.size);
		list->SetFont(&font);
		font_height metrics;
		font.GetHeight(&metrics);
		const float expected = ceilf(metrics.ascent) + ceilf(metrics.descent) + ceilf(metrics.leading);
		SCOPED_TRACE(testing::Message() << "size " << c.size << " height " << expected);
		ASSERT_NE(previous, expected);
		previous = expected;
		for (int row = 0; row < 2; row++) {
			RowItem added(kRowHeight, 0, false);
			ASSERT_TRUE(list->AddItem(&added));
			EXPECT_EQ(expected, added.Height());
			EXPECT_TRUE(added.lastFont == font);
			EXPECT_EQ(list->Bounds().Width(), added.Width());
			list->RemoveItem(&added);
		}
	}
	window->Unlock();
}

}  // namespace

namespace {

struct ShownWindow {
	explicit ShownWindow(BView* content) :
		window(new BWindow(BRect(100, 100, 400, 340), "widgets", B_TITLED_WINDOW, 0)),
		driver(window)
	{
		window->AddChild(content);
	}
	~ShownWindow()
	{
		if (!window->IsLocked())
			window->Lock();
		window->Quit();
		host::Settle();
	}
	BWindow* window;
	host::Driver driver;
};

TEST(StringItemPixels, SelectedRowsAreShadedAndTextIsDrawn)
{
	widgetstest::EnsureApplication();
	BListView* list = new BListView(BRect(10, 10, 209, 109), "strings");
	BStringItem first("Mmmm Wwww");
	BStringItem second("second");
	list->AddItem(&first);
	list->AddItem(&second);
	ShownWindow shown(list);
	shown.driver.ShowAndWait();

	shown.window->Lock();
	list->Select(1);
	BRect row0 = list->ItemFrame(0);
	BRect row1 = list->ItemFrame(1);
	rgb_color selected = tint_color(list->ViewColor(), B_HIGHLIGHT_BACKGROUND_TINT);
	rgb_color background = list->ViewColor();
	shown.window->Unlock();
	host::Settle();

	EXPECT_TRUE(SameColor(selected, shown.driver.PixelAt(list, BPoint(150, row1.top))));
	EXPECT_TRUE(SameColor(selected, shown.driver.PixelAt(list, BPoint(150, row1.bottom))));
	EXPECT_TRUE(SameColor(background, shown.driver.PixelAt(list, BPoint(150, row0.bottom))));
	// Some pixel of the first row's text is dark.
	int dark = 0;
	for (float x = row0.left; x < row0.left + 60; x++)
		for (float y = row0.top; y <= row0.bottom; y++)
			dark += shown.driver.PixelAt(list, BPoint(x, y)).red < 128 ? 1 : 0;
	EXPECT_GT(dark, 5);

	// Attached without a target, the list invokes its window.
	shown.window->Lock();
	EXPECT_EQ(shown.window, list->Target());
	shown.window->Unlock();

	shown.window->Lock();
	list->MakeEmpty();
	shown.window->Unlock();
}

TEST(ScrollViewInWindow, AFollowAllSidesTargetResizesAndTheBarFollows)
{
	widgetstest::EnsureApplication();
	BListView* list = new BListView(BRect(10, 10, 209, 169), "list", B_SINGLE_SELECTION_LIST, B_FOLLOW_ALL_SIDES);
	std::vector<std::unique_ptr<RowItem>> items;
	for (int i = 0; i < 30; i++) {
		items.push_back(std::make_unique<RowItem>(kRowHeight));
		list->AddItem(items.back().get());
	}
	BScrollView* scrollView = new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, true, true);
	ShownWindow shown(scrollView);
	shown.driver.ShowAndWait();

	shown.window->Lock();
	BScrollBar* vertical = scrollView->ScrollBar(B_VERTICAL);
	BScrollBar* horizontal = scrollView->ScrollBar(B_HORIZONTAL);
	float min, max;
	vertical->GetRange(&min, &max);
	EXPECT_EQ(480.0f - 160.0f, max);
	BRect bounds = scrollView->Bounds();
	shown.window->Unlock();

	// The fancy border is a groove: a grey outer line and a darker inner one at the top left, light ones at
	// the bottom right.
	const rgb_color outerDark = {152, 152, 152, 255};
	const rgb_color innerDark = {96, 96, 96, 255};
	const rgb_color outerLight = {255, 255, 255, 255};
	EXPECT_TRUE(SameColor(outerDark, shown.driver.PixelAt(scrollView, BPoint(0, 40))));
	EXPECT_TRUE(SameColor(innerDark, shown.driver.PixelAt(scrollView, BPoint(40, 1))));
	EXPECT_TRUE(SameColor(outerLight, shown.driver.PixelAt(scrollView, BPoint(bounds.right, 40))));
	EXPECT_TRUE(SameColor(outerLight, shown.driver.PixelAt(scrollView, BPoint(40, bounds.bottom))));

	shown.window->Lock();
	scrollView->ResizeBy(20, 40);
	EXPECT_EQ(BRect(2, 2, 221, 201), list->Frame());
	EXPECT_EQ(BRect(222, 2, 236, 201), vertical->Frame());
	EXPECT_EQ(BRect(2, 202, 221, 216), horizontal->Frame());
	// The list hears of its new size from the window's queue.
	shown.window->Unlock();
	host::Settle();
	shown.window->Lock();
	vertical->GetRange(&min, &max);
	EXPECT_EQ(480.0f - 200.0f, max);

	// Moving the horizontal bar scrolls the list sideways; the list's own scrolling moves the bar.
	horizontal->SetValue(30);
	EXPECT_EQ(30.0f, list->Bounds().left);
	list->ScrollTo(BPoint(10, 0));
	EXPECT_EQ(10.0f, horizontal->Value());
	list->MakeEmpty();
	shown.window->Unlock();
}

}  // namespace
