// BetterScrollView: ranges, proportions and scroll-back against a data rectangle; the corner's colour as the
// window shows it; no redraw when nothing changes; the layout-kit side.
//
// The target is 199 x 99 (200 x 100 pixels) at the scroll view's origin, no border, so the vertical bar sits at
// x 200..214, the horizontal bar at y 100..114 and the corner at (200, 100)..(214, 114).

#include "ColorCompare.h"
#include <gtest/gtest.h>

#include <ScrollBar.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <string>
#include <vector>

#include "BetterScrollView.h"
#include "ScrollViewCorner.h"
#include "TestApplication.h"

namespace {

const BRect kTargetFrame(0, 0, 199, 99);
const BPoint kCornerCentre(207, 107);  // in the scroll view's coordinates

class ProbedScrollView : public BetterScrollView {
public:
	ProbedScrollView(BView* target, bool horizontal, bool vertical, bool corner) :
		BetterScrollView(
			"scroll", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_FRAME_EVENTS, horizontal, vertical, corner, B_NO_BORDER)
	{
	}

	ScrollViewCorner*
	Corner() const
	{
		return fScrollViewCorner;
	}

	void
	FrameMoved(BPoint where) override
	{
		frameEvents.push_back("moved");
		BetterScrollView::FrameMoved(where);
	}
	void
	FrameResized(float width, float height) override
	{
		frameEvents.push_back("resized");
		BetterScrollView::FrameResized(width, height);
	}

	std::vector<std::string> frameEvents;
};

const rgb_color kActive = {216, 216, 216, 255};
const rgb_color kInactive = {240, 240, 240, 255};
const rgb_color kCornerLine = {152, 152, 152, 255};

class BetterScrollViewTest : public ::testing::Test {
protected:
	void
	Build(bool horizontal = true, bool vertical = true, bool corner = true)
	{
		fWindow = new BWindow(BRect(100, 100, 499, 399), "scroll", B_TITLED_WINDOW, 0);
		fTarget = new BView(kTargetFrame, "target", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		fScrollView = new ProbedScrollView(fTarget, horizontal, vertical, corner);
		fWindow->AddChild(fScrollView);
		fDriver = new host::Driver(fWindow);
		fDriver->ShowAndWait();
		fWindow->Lock();
	}

	void
	TearDown() override
	{
		if (fWindow != NULL) {
			if (!fWindow->IsLocked())
				fWindow->Lock();
			fWindow->Quit();
		}
		delete fDriver;
	}

	// Places the target anywhere: the bars clamp their value to their range and scroll the target with it, so
	// they are given room first (scrolling not allowed, so the target stays).
	void
	ScrollTargetTo(BPoint where)
	{
		fScrollView->SetDataRect(BRect(0, 0, 5000, 5000), false);
		fTarget->ScrollTo(where);
		ASSERT_EQ(fTarget->Bounds().LeftTop(), where);
	}

	// Lets the window draw what is pending, then takes the lock back.
	void
	Redraw()
	{
		fWindow->Unlock();
		host::Settle();
		fWindow->Lock();
	}

	BWindow* fWindow = NULL;
	BView* fTarget = NULL;
	ProbedScrollView* fScrollView = NULL;
	host::Driver* fDriver = NULL;
};

struct BarState {
	float min;
	float max;
	float proportion;
};

void
ExpectBar(BScrollBar* bar, BarState expected)
{
	ASSERT_NE(bar, nullptr);
	float min = -1, max = -1;
	bar->GetRange(&min, &max);
	EXPECT_FLOAT_EQ(min, expected.min);
	EXPECT_FLOAT_EQ(max, expected.max);
	EXPECT_NEAR(bar->Proportion(), expected.proportion, 1e-6);
}

// Each case: where the target is scrolled first, the data, the scrolling choice, and what must follow.
struct RangeCase {
	const char* name;
	BPoint scrolledTo;
	BRect data;
	bool scrollingAllowed;
	BPoint expectedLeftTop;
	BarState horizontal;
	BarState vertical;
	rgb_color corner;
};

TEST_F(BetterScrollViewTest, RangesProportionsAndScrollBack)
{
	const RangeCase cases[] = {
		{"data smaller than the view scrolls back to its start", BPoint(30, 20), BRect(0, 0, 100, 50), true,
			BPoint(0, 0), {0, 0, 1}, {0, 0, 1}, kInactive},
		{"1000 wide in a view 199 wide", BPoint(0, 0), BRect(0, 0, 1000, 50), true, BPoint(0, 0), {0, 801, 0.199f},
			{0, 0, 1}, kActive},
		{"tall data only scrolls vertically", BPoint(0, 0), BRect(0, 0, 150, 396), true, BPoint(0, 0), {0, 0, 1},
			{0, 297, 0.25f}, kActive},
		{"scrolled past the data, scrolling not allowed: stays, range reaches the position", BPoint(900, 0),
			BRect(0, 0, 1000, 50), false, BPoint(900, 0), {0, 900, 199.0f / 1099}, {0, 0, 1}, kActive},
		{"data shrank under the position, scrolling not allowed", BPoint(500, 40), BRect(0, 0, 300, 50), false,
			BPoint(500, 40), {0, 500, 199.0f / 699}, {0, 40, 99.0f / 139}, kActive},
		{"same, scrolling allowed: back to the data's end", BPoint(500, 40), BRect(0, 0, 300, 50), true, BPoint(101, 0),
			{0, 101, 199.0f / 300}, {0, 0, 1}, kActive},
	};
	Build();
	for (const RangeCase& c : cases) {
		SCOPED_TRACE(c.name);
		ScrollTargetTo(c.scrolledTo);
		fScrollView->SetDataRect(c.data, c.scrollingAllowed);

		EXPECT_EQ(fTarget->Bounds().LeftTop(), c.expectedLeftTop);
		ExpectBar(fScrollView->ScrollBar(B_HORIZONTAL), c.horizontal);
		ExpectBar(fScrollView->ScrollBar(B_VERTICAL), c.vertical);
		EXPECT_TRUE(fScrollView->GetDataRect() == c.data);
		Redraw();
		EXPECT_TRUE(SameColorAndAlpha(fDriver->PixelAt(fScrollView, kCornerCentre), c.corner));
	}
}

TEST_F(BetterScrollViewTest, GrowingPastTheDataScrollsBackByTheGap)
{
	Build();
	ScrollTargetTo(BPoint(900, 0));
	fScrollView->SetDataRect(BRect(0, 0, 1000, 50), false);
	ASSERT_EQ(fTarget->Bounds().LeftTop(), BPoint(900, 0));

	fScrollView->ResizeBy(100, 0);  // the target grows to 299 wide
	Redraw();

	EXPECT_FLOAT_EQ(fTarget->Bounds().Width(), 299);
	EXPECT_FLOAT_EQ(fTarget->Bounds().right, 1000) << "data right and visible right coincide";
	ExpectBar(fScrollView->ScrollBar(B_HORIZONTAL), {0, 701, 0.299f});
}

TEST_F(BetterScrollViewTest, WithoutAHorizontalBarNeverScrollsHorizontally)
{
	Build(false, true, false);
	EXPECT_EQ(fScrollView->ScrollBar(B_HORIZONTAL), nullptr);
	fTarget->ScrollTo(BPoint(30, 20));
	fScrollView->SetDataRect(BRect(0, 0, 100, 50), true);
	EXPECT_EQ(fTarget->Bounds().LeftTop(), BPoint(30, 0));
	ExpectBar(fScrollView->ScrollBar(B_VERTICAL), {0, 0, 1});
}

TEST_F(BetterScrollViewTest, CornerIsAskedForOnlyWithBothBars)
{
	Build(false, true, true);
	EXPECT_EQ(fScrollView->Corner(), nullptr);
	fScrollView->SetDataRect(BRect(0, 0, 1000, 1000), true);  // no corner to recolour: must not crash
	ExpectBar(fScrollView->ScrollBar(B_VERTICAL), {0, 901, 0.099f});
}

TEST_F(BetterScrollViewTest, CornerDrawsItsLinesAndStartsGrey)
{
	Build();
	ScrollViewCorner* corner = fScrollView->Corner();
	ASSERT_NE(corner, nullptr);
	EXPECT_TRUE(corner->Frame() == BRect(200, 100, 214, 114));
	EXPECT_TRUE(SameColorAndAlpha(corner->ViewColor(), rgb_color{127, 127, 127, 255}));

	fScrollView->SetDataRect(BRect(0, 0, 10, 10), true);
	Redraw();
	EXPECT_TRUE(SameColorAndAlpha(fDriver->PixelAt(corner, BPoint(0, 14)), kCornerLine));
	EXPECT_TRUE(SameColorAndAlpha(fDriver->PixelAt(corner, BPoint(14, 14)), kCornerLine));
	EXPECT_TRUE(SameColorAndAlpha(fDriver->PixelAt(corner, BPoint(14, 0)), kCornerLine));
	EXPECT_TRUE(SameColorAndAlpha(fDriver->PixelAt(corner, BPoint(13, 13)), kInactive));
	EXPECT_TRUE(SameColorAndAlpha(fDriver->PixelAt(corner, BPoint(0, 0)), kInactive));
}

TEST_F(BetterScrollViewTest, SameDataRectTwiceDoesNotRedrawTheCorner)
{
	Build();
	ScrollViewCorner* corner = fScrollView->Corner();
	ASSERT_NE(corner, nullptr);
	host::EnableInvalidationLog();
	host::ClearInvalidationLog();

	fScrollView->SetDataRect(BRect(0, 0, 1000, 50), true);
	EXPECT_EQ(host::InvalidationsOf(corner).size(), 1u) << "the first change of colour repaints it";
	host::ClearInvalidationLog();
	fScrollView->SetDataRect(BRect(0, 0, 1000, 50), true);
	fScrollView->SetDataRect(BRect(0, 0, 1200, 50), true);  // still scrollable: same colour
	EXPECT_TRUE(host::InvalidationsOf(corner).empty());
	host::EnableInvalidationLog(false);
}

TEST_F(BetterScrollViewTest, LayoutMovesThenResizesAndReturnsTheRect)
{
	Build();
	fScrollView->mpm = minimax(10, 20, 300, 400, 2.0f);
	const minimax prefs = fScrollView->layoutprefs();
	EXPECT_EQ(prefs.mi, BPoint(10, 20));
	EXPECT_EQ(prefs.ma, BPoint(300, 400));
	EXPECT_FLOAT_EQ(prefs.weight, 2.0f);
	EXPECT_EQ(fScrollView->ct_mpm.ma, BPoint(300, 400));

	fScrollView->SetDataRect(BRect(0, 0, 1000, 50), true);
	fScrollView->frameEvents.clear();
	const BRect rect(10, 20, 310, 170);
	EXPECT_TRUE(fScrollView->layout(rect) == rect);
	Redraw();
	EXPECT_TRUE(fScrollView->Frame() == rect);
	EXPECT_EQ(fScrollView->frameEvents, (std::vector<std::string>{"moved", "resized"}));
	// The resize brought the bars up to date: the target is now 285 wide.
	ExpectBar(fScrollView->ScrollBar(B_HORIZONTAL), {0, 715, 0.285f});
}

// Without a target there is nothing to measure: the data rectangle is kept, a resize and a data rectangle leave
// the bars alone, and nothing reads the missing target.
TEST(BetterScrollViewWithoutTarget, KeepsTheRectangleAndLeavesTheBars)
{
	BWindow* window = new BWindow(BRect(100, 100, 499, 399), "no target", B_TITLED_WINDOW, 0);
	BetterScrollView* scrollView = new BetterScrollView(
		"scroll", NULL, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_FRAME_EVENTS, true, true, true, B_NO_BORDER);
	window->AddChild(scrollView);
	host::Driver driver(window);
	driver.ShowAndWait();
	window->Lock();
	scrollView->SetDataRect(BRect(0, 0, 1000, 800), true);
	scrollView->SetDataRect(BRect(0, 0, 10, 10), false);
	EXPECT_TRUE(scrollView->GetDataRect() == BRect(0, 0, 10, 10));
	scrollView->ResizeTo(150, 120);
	window->Unlock();
	host::Settle();
	window->Lock();
	BScrollBar* bar = scrollView->ScrollBar(B_HORIZONTAL);
	if (bar != NULL) {
		float min = -1;
		float max = -1;
		bar->GetRange(&min, &max);
		EXPECT_EQ(0.0f, max - min);
	}
	window->Quit();
}

}  // namespace
