// BStatusBar: what Update and Reset keep and change, messages from other threads, the height set on
// attaching, and the fill of the bar in pixels.

#include "WindowFixture.h"

#include <AppDefs.h>
#include <StatusBar.h>

#include <cmath>
#include <string>

namespace {

std::string
Str(const char* text)
{
	return text != NULL ? text : "(null)";
}

TEST(StatusBarTest, UpdateAndReset)
{
	BStatusBar bar(BRect(0, 0, 100, 10), "bar", "Copying", "files");
	EXPECT_EQ(0, bar.CurrentValue());
	EXPECT_EQ(100, bar.MaxValue());
	EXPECT_EQ(16, bar.BarHeight());
	EXPECT_EQ(make_color(50, 150, 255), bar.BarColor());
	EXPECT_EQ(nullptr, bar.Text());
	EXPECT_EQ(nullptr, bar.TrailingText());

	struct Step {
		float delta;
		const char* text;
		const char* trailing;
		float value;
		const char* expectText;
		const char* expectTrailing;
	};
	const Step steps[] = {
		{10, "one", "of ten", 10, "one", "of ten"}, {5, NULL, NULL, 15, "one", "of ten"},  // NULL keeps the texts
		{0, "two", NULL, 15, "two", "of ten"}, {-20, NULL, "", 0, "two", ""},              // never below 0
		{250, NULL, NULL, 100, "two", ""},                                                 // never above the maximum
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.delta);
		bar.Update(step.delta, step.text, step.trailing);
		EXPECT_EQ(step.value, bar.CurrentValue());
		EXPECT_EQ(Str(step.expectText), Str(bar.Text()));
		EXPECT_EQ(Str(step.expectTrailing), Str(bar.TrailingText()));
	}

	bar.SetMaxValue(400);
	bar.SetText("kept?");
	bar.Reset("Moving", NULL);
	EXPECT_EQ(0, bar.CurrentValue());
	EXPECT_EQ(100, bar.MaxValue());
	EXPECT_EQ(nullptr, bar.Text());
	EXPECT_EQ(nullptr, bar.TrailingText());
	EXPECT_STREQ("Moving", bar.Label());
	EXPECT_EQ(nullptr, bar.TrailingLabel());

	bar.SetMaxValue(0);  // refused: the maximum stays above the fixed minimum
	EXPECT_EQ(100, bar.MaxValue());
	const char* original = "changes later";
	char copy[32];
	strcpy(copy, original);
	bar.SetTrailingText(copy);
	copy[0] = 'X';
	EXPECT_STREQ(original, bar.TrailingText());
}

class StatusBarWindowTest : public WindowFixture {};

TEST_F(StatusBarWindowTest, HeightOnAttachAndFilledPixels)
{
	BStatusBar* bar = new BStatusBar(BRect(10, 10, 211, 500), "bar", "Label", "trail");
	bar->SetMaxValue(200);
	bar->Update(50);
	Show(bar);

	fWindow->Lock();
	BRect frame = bar->Frame();
	BRect box = bar->BarFrame();
	fWindow->Unlock();
	EXPECT_EQ(10, frame.left);
	EXPECT_EQ(211, frame.right);
	EXPECT_EQ(box.bottom, frame.Height());  // the height comes from the texts and the bar, not the frame
	EXPECT_LT(frame.Height(), 60);
	EXPECT_EQ(15, box.Height());  // 16 pixels

	// The inside of the bevel is 200 pixels wide: a quarter of it is filled.
	const rgb_color barColor = make_color(50, 150, 255);
	float y = floorf((box.top + box.bottom) / 2);
	EXPECT_EQ(barColor, fDriver->PixelAt(bar, BPoint(1, y)));
	EXPECT_EQ(barColor, fDriver->PixelAt(bar, BPoint(50, y)));
	EXPECT_NE(barColor, fDriver->PixelAt(bar, BPoint(51, y)));
	EXPECT_NE(barColor, fDriver->PixelAt(bar, BPoint(200, y)));
	EXPECT_NE(barColor, fDriver->PixelAt(bar, BPoint(0, y)));  // the bevel

	// An update from another thread, as a message.
	BMessage update(B_UPDATE_STATUS_BAR);
	update.AddFloat("delta", 150);
	update.AddString("text", "done");
	BMessenger(bar).SendMessage(&update);
	host::Settle();
	EXPECT_EQ(barColor, fDriver->PixelAt(bar, BPoint(200, y)));
	fWindow->Lock();
	EXPECT_EQ(200, bar->CurrentValue());
	EXPECT_STREQ("done", bar->Text());
	bar->SetBarHeight(20);
	EXPECT_EQ(19, bar->BarFrame().Height());
	EXPECT_EQ(bar->BarFrame().bottom, bar->Frame().Height());
	fWindow->Unlock();
}

// Draw paints every pixel of the bounds, the background of the text line included, so whatever was there
// before (here red, painted straight into the window) is gone.
TEST_F(StatusBarWindowTest, DrawPaintsItsWholeBounds)
{
	BStatusBar* bar = new BStatusBar(BRect(10, 10, 211, 500), "bar", "Label", "trail");
	bar->Update(30, "text");
	Show(bar);

	const rgb_color red = make_color(255, 0, 0);
	fWindow->Lock();
	BRect bounds = bar->Bounds();
	rgb_color background = bar->ViewColor();
	bar->SetHighColor(red);
	bar->FillRect(bounds);
	bar->Draw(bounds);
	fWindow->Unlock();

	int32 redPixels = 0;
	for (float y = bounds.top; y <= bounds.bottom; y++) {
		for (float x = bounds.left; x <= bounds.right; x++) {
			if (fDriver->PixelAt(bar, BPoint(x, y)) == red)
				redPixels++;
		}
	}
	EXPECT_EQ(0, redPixels);
	// Between the label and the trailing text the line shows the background.
	EXPECT_EQ(background, fDriver->PixelAt(bar, BPoint(bounds.Width() / 2, 1)));
}

}  // namespace
