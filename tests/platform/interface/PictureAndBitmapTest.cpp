// Pictures record and replay drawing; bitmaps that accept views are drawn into directly.

#include "InterfaceTestSupport.h"

#include <Bitmap.h>
#include <Picture.h>

#include <cstring>

namespace {

// The window stays locked by the test thread through each test body, so its drawing calls and
// pixel reads aren't interleaved with an update from the window's thread.
class PictureTest : public WindowTest {
protected:
	void
	SetUp() override
	{
		WindowTest::SetUp();
		fView = new RecordingView(BRect(0, 0, 99, 79), "canvas");
		fWindow->AddChild(fView);
		Show();
		// Taken after Show, because the window's thread needs the lock to run the first update
		// that Show waits for.
		fWindow->Lock();
	}

	void
	TearDown() override
	{
		// Gives back the lock taken in SetUp; the base TearDown then takes its own before it quits
		// the window.
		fWindow->Unlock();
		WindowTest::TearDown();
	}

	RecordingView* fView = nullptr;
};

// Reads a pixel of a B_RGB32 bitmap (memory B, G, R, x).
rgb_color
BitmapPixel(const BBitmap& bitmap, int32 x, int32 y)
{
	// Rows are stepped by BytesPerRow rather than width times 4, since a row may be padded. The
	// fourth byte is not read.
	const uint8* pixel = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow() + x * 4;
	return make_color(pixel[2], pixel[1], pixel[0]);
}

}  // namespace

TEST_F(PictureTest, RecordingDrawsNothingAndPlaybackDrawsAtTheOffset)
{
	BPicture picture;
	fView->SetHighColor(kRed);
	fView->BeginPicture(&picture);
	// Rectangles include their right and bottom edges, so this is 4 x 4 pixels. Played at (20, 10)
	// it covers (20, 10) - (23, 13), and the line at y 5 lands on y 15.
	fView->FillRect(BRect(0, 0, 3, 3));
	fView->SetHighColor(kBlue);
	fView->StrokeLine(BPoint(0, 5), BPoint(3, 5));
	EXPECT_EQ(&picture, fView->EndPicture());
	// Both places would be coloured if recording also drew on the screen.
	EXPECT_COLOR(kWhite, Pixel(0, 0));
	EXPECT_COLOR(kWhite, Pixel(0, 5));
	EXPECT_FALSE(picture.IsEmpty());

	// Played in another state: it starts from the state it was recorded in, and leaves the view's own.
	fView->SetHighColor(kGreen);
	fView->DrawPicture(&picture, BPoint(20, 10));
	EXPECT_COLOR(kRed, Pixel(20, 10));
	EXPECT_COLOR(kRed, Pixel(23, 13));
	EXPECT_COLOR(kWhite, Pixel(24, 13));
	EXPECT_COLOR(kBlue, Pixel(23, 15));
	EXPECT_COLOR(kWhite, Pixel(0, 0));
	// The recording sets red and blue on playback, yet the green chosen before it must still be in
	// force.
	EXPECT_COLOR(kGreen, fView->HighColor());

	// At the pen, when no point is given.
	fView->MovePenTo(BPoint(50, 50));
	fView->DrawPicture(&picture);
	EXPECT_COLOR(kRed, Pixel(51, 51));
}

TEST_F(PictureTest, BeginClearsAppendKeepsAndCopiesAreIndependent)
{
	BPicture picture;
	fView->SetHighColor(kRed);
	fView->BeginPicture(&picture);
	fView->FillRect(BRect(0, 0, 1, 1));
	fView->EndPicture();

	// Appending keeps the red square at x 0..1 and adds a blue one at x 4..5.
	fView->AppendToPicture(&picture);
	fView->SetHighColor(kBlue);
	fView->FillRect(BRect(4, 0, 5, 1));
	fView->EndPicture();

	// Copied before the next BeginPicture empties the source, so the copy must go on holding the
	// red and blue squares.
	BPicture* copy = new BPicture(picture);
	fView->BeginPicture(&picture);
	// No colour is set here: the blue chosen during the append is still the view's high colour,
	// hence the blue expected at (8, 40).
	fView->FillRect(BRect(8, 0, 9, 1));
	fView->EndPicture();

	fView->DrawPicture(copy, BPoint(0, 20));
	EXPECT_COLOR(kRed, Pixel(0, 20));
	EXPECT_COLOR(kBlue, Pixel(4, 20));
	EXPECT_COLOR(kWhite, Pixel(8, 20));
	delete copy;

	fView->DrawPicture(&picture, BPoint(0, 40));
	EXPECT_COLOR(kWhite, Pixel(0, 40));
	EXPECT_COLOR(kWhite, Pixel(4, 40));
	EXPECT_COLOR(kBlue, Pixel(8, 40));

	BPicture assigned;
	assigned = picture;
	EXPECT_EQ(picture.CountOperations(), assigned.CountOperations());
}

TEST_F(PictureTest, PicturesKeepTheirOwnCopiesOfBitmapsAndNestedPictures)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 1, 0), B_CMAP8);
	// Two pixels fill two bytes, but a row is padded to four, so the array has the size of the
	// whole row.
	const uint8 row[4] = {0x00, 0x3f, 0, 0};
	memcpy(bitmap->Bits(), row, sizeof(row));

	BPicture inner;
	fView->BeginPicture(&inner);
	fView->DrawBitmap(bitmap, BPoint(0, 0));
	fView->EndPicture();
	// Deleted before anything is played, so the black pixel expected below can come only from data
	// the picture holds itself.
	delete bitmap;

	BPicture outer;
	fView->BeginPicture(&outer);
	// Offsets add up: the inner picture sits at x 10 in the outer one, which is played at x 30, so
	// its first pixel shows at x 40.
	fView->DrawPicture(&inner, BPoint(10, 0));
	fView->SetHighColor(kRed);
	// The clip is the single pixel (0, 5) and is recorded along with the fill. It moves with the
	// playback offset: of the four pixels filled, (30, 35) turns red and (31, 35) stays white.
	BRegion clip(BRect(0, 5, 0, 5));
	fView->ConstrainClippingRegion(&clip);
	fView->FillRect(BRect(0, 5, 3, 5));
	fView->ConstrainClippingRegion(NULL);
	fView->EndPicture();

	fView->DrawPicture(&outer, BPoint(30, 30));
	EXPECT_COLOR(kBlack, Pixel(40, 30));
	EXPECT_COLOR(kWhite, Pixel(41, 30));
	EXPECT_COLOR(kRed, Pixel(30, 35));
	EXPECT_COLOR(kWhite, Pixel(31, 35));
}

TEST(BitmapViews, AViewInABitmapDrawsIntoItsPixels)
{
	BBitmap bitmap(BRect(0, 0, 19, 9), B_RGB32, true);
	ASSERT_TRUE(bitmap.IsValid());
	// White everywhere, so that pixels the view leaves alone can be told from those it paints.
	memset(bitmap.Bits(), 0xff, (size_t)bitmap.BitsLength());
	BView* view = new BView(bitmap.Bounds(), "offscreen", B_FOLLOW_NONE, B_WILL_DRAW);

	ASSERT_TRUE(bitmap.Lock());
	EXPECT_TRUE(bitmap.IsLocked());
	bitmap.AddChild(view);
	EXPECT_EQ(1, bitmap.CountChildren());
	EXPECT_EQ(view, bitmap.ChildAt(0));
	EXPECT_EQ(view, bitmap.FindView("offscreen"));
	ASSERT_NE(nullptr, view->Window());

	view->SetHighColor(kRed);
	view->FillRect(BRect(2, 1, 4, 3));
	view->SetHighColor(kBlue);
	view->StrokeLine(BPoint(0, 9), BPoint(19, 9));
	// Drawing may still be queued; Sync waits until it has reached the bitmap's memory, which is
	// read directly below.
	view->Sync();
	bitmap.Unlock();
	EXPECT_FALSE(bitmap.IsLocked());

	EXPECT_COLOR(kRed, BitmapPixel(bitmap, 2, 1));
	EXPECT_COLOR(kRed, BitmapPixel(bitmap, 4, 3));
	EXPECT_COLOR(kWhite, BitmapPixel(bitmap, 5, 3));
	EXPECT_COLOR(kBlue, BitmapPixel(bitmap, 19, 9));

	// Views of bitmaps do not update by themselves.
	bitmap.Lock();
	view->Invalidate();
	EXPECT_TRUE(bitmap.RemoveChild(view));
	EXPECT_EQ(0, bitmap.CountChildren());
	// Removing handed the view back to the caller; adding it again makes the bitmap its owner once
	// more, so there is no delete here.
	bitmap.AddChild(view);
	bitmap.Unlock();
	// The bitmap deletes the views it still holds.
}

TEST(BitmapViews, ABitmapThatRefusedViewsTakesNone)
{
	BBitmap bitmap(BRect(0, 0, 3, 3), B_RGB32);
	// On the stack, which works because the bitmap refuses the view and so will not delete it.
	BView view(BRect(0, 0, 3, 3), "refused", B_FOLLOW_NONE, 0);
	EXPECT_FALSE(bitmap.Lock());
	bitmap.AddChild(&view);
	EXPECT_EQ(0, bitmap.CountChildren());
	EXPECT_EQ(NULL, view.Window());
	EXPECT_FALSE(bitmap.RemoveChild(&view));
}
