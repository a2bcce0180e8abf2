// MStatusBar: empty texts after its labels at construction; layout moves, resizes and repaints at once.

#include "ColorCompare.h"
#include <gtest/gtest.h>

#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include "MStatusBar.h"
#include "TestApplication.h"

namespace {

TEST(MStatusBar, StartsWithBothLabelsAndEmptyTexts)
{
	MStatusBar bar(BRect(0, 0, 200, 30), "status", "Copying", "of 10");
	EXPECT_STREQ(bar.Label(), "Copying");
	EXPECT_STREQ(bar.TrailingLabel(), "of 10");
	EXPECT_STREQ(bar.Text(), "");
	EXPECT_STREQ(bar.TrailingText(), "");
	EXPECT_TRUE(bar.Flags() & B_FULL_UPDATE_ON_RESIZE);
	EXPECT_STREQ(EMPTY_STRING, "");
}

TEST(MStatusBar, LayoutMovesResizesAndRepaintsAtOnce)
{
	BWindow* window = new BWindow(BRect(100, 100, 499, 299), "status", B_TITLED_WINDOW, 0);
	MStatusBar* bar = new MStatusBar(BRect(0, 0, 100, 30), "status", "Copying", "of 10");
	window->AddChild(bar);
	host::Driver driver(window);
	driver.ShowAndWait();

	// The labels are drawn above the bar, one at each end.
	window->Lock();
	const BRect labels(0, 0, bar->Bounds().right, bar->BarFrame().top - 1);
	window->Unlock();
	auto darkPixels = [&](float left, float right) {
		int count = 0;
		for (float y = labels.top; y <= labels.bottom; y++)
			for (float x = left; x <= right; x++)
				count += driver.PixelAt(bar, BPoint(x, y)).red < 100;
		return count;
	};
	EXPECT_GT(darkPixels(0, labels.right / 3), 0) << "the label";
	EXPECT_GT(darkPixels(labels.right * 2 / 3, labels.right), 0) << "the trailing label";

	window->Lock();
	bar->Update(100);  // a full bar: its colour covers the whole bar
	window->Unlock();
	host::Settle();

	window->Lock();
	const BRect frame(50, 80, 350, 130);
	EXPECT_TRUE(bar->layout(frame) == frame);
	EXPECT_TRUE(bar->Frame() == frame);
	// Still locked, nothing has settled: the new area is already painted.
	const BRect barFrame = bar->BarFrame();
	const BPoint farRight(barFrame.right - 2, (barFrame.top + barFrame.bottom) / 2);
	EXPECT_TRUE(SameColor(driver.PixelAt(bar, farRight), bar->BarColor()));
	window->Quit();
}

}  // namespace
