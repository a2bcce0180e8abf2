// Scroll bars and scroll views without a window: value clamping, the range and its hook, and the geometry a
// scroll view builds around its target.

#include <ScrollBar.h>
#include <ScrollView.h>
#include <View.h>

#include <gtest/gtest.h>

#include "widgets/ScrollBarParts.h"

#include <math.h>
#include <vector>

namespace {

// A vertical bar of 15 by 200 pixels that keeps each value handed to its hook, in order, so a test
// can check both how often the hook ran and what it was told.
class RecordingBar : public BScrollBar {
public:
	RecordingBar(float min, float max, BView* target = NULL) :
		BScrollBar(BRect(0, 0, 14, 199), "bar", target, min, max, B_VERTICAL)
	{
	}

	void
	ValueChanged(float value) override
	{
		values.push_back(value);
		// The base hook still runs, so recording doesn't replace the bar's own handling of the new
		// value.
		BScrollBar::ValueChanged(value);
	}

	std::vector<float> values;
};

TEST(ScrollBarValue, StartsAtZeroAndClampsToTheRange)
{
	RecordingBar bar(10, 20);
	EXPECT_EQ(0.0f, bar.Value());  // even outside the range
	EXPECT_TRUE(bar.values.empty());

	struct Case {
		float set;
		float expected;
	};
	// The pairs cover a value inside the range, one beyond each end, both ends themselves, and
	// NaN. NaN compares false with every number, so a clamp made of plain comparisons could let it
	// through; the bar has to turn it into the minimum, 10.
	const Case cases[] = {{15, 15}, {25, 20}, {5, 10}, {10, 10}, {20, 20}, {NAN, 10}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.set);
		// The record grows over all the cases, so each one is measured against the count just
		// before its own call.
		size_t before = bar.values.size();
		bar.SetValue(c.set);
		EXPECT_EQ(c.expected, bar.Value());
		// ValueChanged every time, even when the value stays.
		ASSERT_EQ(before + 1, bar.values.size());
		EXPECT_EQ(c.expected, bar.values.back());
	}
}

TEST(ScrollBarValue, SetRangeClampsTheValueAndReportsIt)
{
	RecordingBar bar(0, 100);
	bar.SetValue(80);
	// Drops the report of 80, so that the comparison below sees only what SetRange itself reports.
	bar.values.clear();

	bar.SetRange(0, 50);
	float min, max;
	bar.GetRange(&min, &max);
	EXPECT_EQ(0.0f, min);
	EXPECT_EQ(50.0f, max);
	EXPECT_EQ(50.0f, bar.Value());
	EXPECT_EQ(std::vector<float>{50.0f}, bar.values);

	// The value 50 now lies below the range, so this clamps upwards, where the call before clamped
	// downwards.
	bar.SetRange(60, 70);
	EXPECT_EQ(60.0f, bar.Value());
	// With equal ends there is nowhere to scroll to, and the thumb's rectangle becomes invalid. A
	// later range with some length brings it back.
	bar.SetRange(0, 0);  // disabled
	EXPECT_EQ(0.0f, bar.Value());
	EXPECT_FALSE(widgets::ScrollBarParts::Thumb(bar).IsValid());
	bar.SetRange(0, 100);
	EXPECT_TRUE(widgets::ScrollBarParts::Thumb(bar).IsValid());
}

TEST(ScrollBarValue, ProportionStepsAndThumb)
{
	RecordingBar bar(0, 100);
	float smallStep, bigStep;
	bar.GetSteps(&smallStep, &bigStep);
	EXPECT_EQ(1.0f, smallStep);
	EXPECT_EQ(10.0f, bigStep);
	bar.SetSteps(4, 40);
	bar.GetSteps(&smallStep, &bigStep);
	EXPECT_EQ(4.0f, smallStep);
	EXPECT_EQ(40.0f, bigStep);

	// Each pair is the proportion set and the one read back: values are held between 0 and 1, and
	// NaN counts as 0.
	const float proportions[][2] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
	for (const auto& p : proportions) {
		bar.SetProportion(p[0]);
		EXPECT_EQ(p[1], bar.Proportion());
	}

	// The thumb's length is the proportion of the trough; it travels from the trough's start to its end.
	bar.SetProportion(0.25f);
	BRect trough = widgets::ScrollBarParts::Trough(bar);
	// A BRect's height is bottom minus top, one less than the pixels it covers, hence the 1 added
	// here and for the thumb.
	float troughPixels = trough.Height() + 1;
	BRect thumb = widgets::ScrollBarParts::Thumb(bar);
	// The length is rounded to the nearest whole pixel, halves upwards: a trough of 170 pixels
	// would give 42.5 and so a thumb of 43. The value is still 0, so the thumb sits at the
	// trough's start.
	EXPECT_EQ(floorf(troughPixels * 0.25f + 0.5f), thumb.Height() + 1);
	EXPECT_EQ(trough.top, thumb.top);
	bar.SetValue(100);
	EXPECT_EQ(trough.bottom, widgets::ScrollBarParts::Thumb(bar).bottom);
	EXPECT_EQ(B_VERTICAL, bar.Orientation());
}

// A target that notes each scroll view that announces itself, so a test can tell that this
// happened exactly once.
class ScrolledView : public BView {
public:
	ScrolledView(BRect frame, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP) :
		BView(frame, "target", mode, B_WILL_DRAW)
	{
	}
	void
	TargetedByScrollView(BScrollView* scrollView) override
	{
		scrollViews.push_back(scrollView);
		BView::TargetedByScrollView(scrollView);
	}
	std::vector<BScrollView*> scrollViews;
};

TEST(ScrollViewGeometry, FrameIsBuiltAroundTheTarget)
{
	struct Case {
		border_style border;
		bool horizontal;
		bool vertical;
		float borderSize;
	};
	const Case cases[] = {
		{B_NO_BORDER, false, false, 0},
		{B_PLAIN_BORDER, true, false, 1},
		{B_FANCY_BORDER, false, true, 2},
		{B_FANCY_BORDER, true, true, 2},
		{B_NO_BORDER, true, true, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "border " << c.border << " h " << c.horizontal << " v " << c.vertical);
		// The target covers 101 x 51 pixels at (20, 30).
		ScrolledView* target = new ScrolledView(BRect(20, 30, 120, 80));
		// The scroll view deletes its children when it goes at the end of each round, so the
		// target is made with new and nothing here deletes it or the bars.
		BScrollView scrollView("scroll", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, c.horizontal, c.vertical, c.border);
		float b = c.borderSize;
		BRect frame = scrollView.Frame();
		EXPECT_EQ(20 - b, frame.left);
		EXPECT_EQ(30 - b, frame.top);
		// A bar adds its 15 pixels only on its own side. With a fancy border and both bars the
		// frame runs from (18, 28) to (137, 97).
		EXPECT_EQ(120 + b + (c.vertical ? 15 : 0), frame.right);
		EXPECT_EQ(80 + b + (c.horizontal ? 15 : 0), frame.bottom);
		// The target keeps its size, but its frame is now in the scroll view's coordinates, just
		// inside the border.
		EXPECT_EQ(BRect(b, b, b + 100, b + 50), target->Frame());
		EXPECT_EQ(&scrollView, target->Parent());
		EXPECT_EQ(target, scrollView.Target());
		EXPECT_EQ(c.border, scrollView.Border());
		ASSERT_EQ(1u, target->scrollViews.size());
		EXPECT_EQ(&scrollView, target->scrollViews[0]);

		BScrollBar* horizontal = scrollView.ScrollBar(B_HORIZONTAL);
		BScrollBar* vertical = scrollView.ScrollBar(B_VERTICAL);
		EXPECT_EQ(c.horizontal, horizontal != NULL);
		EXPECT_EQ(c.vertical, vertical != NULL);
		for (BScrollBar* bar : {horizontal, vertical}) {
			if (bar == NULL)
				continue;
			float min, max;
			bar->GetRange(&min, &max);
			EXPECT_EQ(0.0f, min);
			EXPECT_EQ(1000.0f, max);
			EXPECT_EQ(target, bar->Target());
			EXPECT_EQ(&scrollView, bar->Parent());
			EXPECT_EQ(bar, target->ScrollBar(bar->Orientation()));
		}
		if (horizontal != NULL) {
			// The bar starts on the row after the target's last one, b + 50, and covers 15 rows.
			EXPECT_EQ(BRect(b, b + 51, b + 100, b + 65), horizontal->Frame());
		}
		if (vertical != NULL) {
			EXPECT_EQ(BRect(b + 101, b, b + 115, b + 50), vertical->Frame());
		}
	}
}

TEST(ScrollViewGeometry, SetBorderKeepsTheFrameAndRefitsTheInside)
{
	ScrolledView* target = new ScrolledView(BRect(0, 0, 100, 50));
	BScrollView scrollView("scroll", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, true, true, B_FANCY_BORDER);
	BRect frame = scrollView.Frame();
	scrollView.SetBorder(B_PLAIN_BORDER);
	EXPECT_EQ(B_PLAIN_BORDER, scrollView.Border());
	EXPECT_EQ(frame, scrollView.Frame());
	// The frame stays 120 by 70 pixels, as the fancy border made it. Taking off two border pixels
	// and a 15 pixel bar leaves 103 by 53 for the target, which grows by the room the thinner
	// border frees.
	EXPECT_EQ(BRect(1, 1, 103, 53), target->Frame());
	EXPECT_EQ(BRect(104, 1, 118, 53), scrollView.ScrollBar(B_VERTICAL)->Frame());
	EXPECT_EQ(BRect(1, 54, 103, 68), scrollView.ScrollBar(B_HORIZONTAL)->Frame());
}

TEST(ScrollBarTarget, RetargetingAndTheTargetGoing)
{
	// Made with new because the test deletes it while the bar still points to it.
	BView* first = new BView(BRect(0, 0, 50, 50), "first", B_FOLLOW_NONE, 0);
	BView second(BRect(0, 0, 50, 50), "second", B_FOLLOW_NONE, 0);
	RecordingBar bar(0, 100, first);
	EXPECT_EQ(first, bar.Target());
	EXPECT_EQ(&bar, first->ScrollBar(B_VERTICAL));
	// The link runs both ways, so a change of target must also clear the old view's pointer to the
	// bar.
	bar.SetTarget(&second);
	EXPECT_EQ(NULL, first->ScrollBar(B_VERTICAL));
	EXPECT_EQ(&bar, second.ScrollBar(B_VERTICAL));
	bar.SetTarget(first);

	// A second vertical bar on the same view takes its place; the first lets go of the view.
	RecordingBar* replacement = new RecordingBar(0, 100, first);
	EXPECT_EQ(replacement, first->ScrollBar(B_VERTICAL));
	EXPECT_EQ(NULL, bar.Target());
	// A bar that goes away must leave no pointer to itself in its target.
	delete replacement;
	EXPECT_EQ(NULL, first->ScrollBar(B_VERTICAL));

	bar.SetTarget(first);
	delete first;
	EXPECT_EQ(NULL, bar.Target());
	bar.SetValue(30);  // no target to scroll: still fine
	EXPECT_EQ(30.0f, bar.Value());
}

}  // namespace
