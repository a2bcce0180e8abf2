// Drawing through a view lands at the right window pixels: fills, strokes, copies, clipping, text, bitmaps,
// line arrays and the drawing state.

#include "InterfaceTestSupport.h"

#include <Bitmap.h>
#include <Region.h>
#include <host/TestFont.h>

#include <cstring>

namespace {

// A shown window with one white view at (10, 10) - (89, 69); tests draw into it outside Draw while holding
// the lock, which lands in the framebuffer at once.
class DrawingTest : public WindowTest {
protected:
	// The view joins the window before Show() and the lock is taken last, so a test body starts
	// with the view on screen and its own thread holding the window lock.
	void
	SetUp() override
	{
		WindowTest::SetUp();
		fView = new RecordingView(BRect(10, 10, 89, 69), "canvas");
		fWindow->AddChild(fView);
		Show();
		fWindow->Lock();
	}

	// Gives back the lock from SetUp() before the base class takes the window down. A test that
	// unlocks to let the window's thread run must lock again before it ends, or this Unlock() has
	// no Lock() to match.
	void
	TearDown() override
	{
		fWindow->Unlock();
		WindowTest::TearDown();
	}

	// A pixel in the view's coordinates.
	rgb_color
	At(float x, float y)
	{
		return fDriver->PixelAt(fView, BPoint(x, y));
	}

	// Both edges of the area count, as in a BRect: BRect(0, 0, 2, 3) visits 3 x 4 = 12 pixels. An
	// area whose right is less than its left, or bottom less than its top, visits none and gives
	// 0.
	int32
	CountPixels(BRect area, rgb_color color)
	{
		int32 count = 0;
		for (float y = area.top; y <= area.bottom; y++) {
			for (float x = area.left; x <= area.right; x++) {
				if (SameColor(color, At(x, y)))
					count++;
			}
		}
		return count;
	}

	RecordingView* fView = nullptr;
};

}  // namespace

TEST_F(DrawingTest, FillRectCoversItsRightAndBottomEdges)
{
	fView->SetHighColor(kRed);
	fView->FillRect(BRect(0, 0, 2, 3));
	// Counting over an area larger than the fill also catches red that spills past its edges.
	EXPECT_EQ(12, CountPixels(BRect(0, 0, 10, 10), kRed));
	EXPECT_COLOR(kRed, At(2, 3));
	EXPECT_COLOR(kWhite, At(3, 3));
	EXPECT_COLOR(kWhite, At(2, 4));
	// In window coordinates the view starts at (10, 10).
	EXPECT_COLOR(kRed, Pixel(10, 10));
	EXPECT_COLOR(kWhite, Pixel(9, 10));

	// B_SOLID_LOW paints in the low colour, which is still white, so the red high colour must not
	// show up.
	fView->FillRect(BRect(20, 20, 23, 21), B_SOLID_LOW);
	EXPECT_EQ(0, CountPixels(BRect(20, 20, 23, 21), kRed));
}

TEST_F(DrawingTest, StrokeLineDrawsBothEndsAndMovesThePen)
{
	fView->SetHighColor(kBlack);
	fView->StrokeLine(BPoint(0, 0), BPoint(4, 2));
	// The line is wider than it is high, so it has one pixel in each of the columns 0 to 4.
	EXPECT_EQ(5, CountPixels(BRect(0, 0, 6, 4), kBlack));
	EXPECT_COLOR(kBlack, At(0, 0));
	EXPECT_COLOR(kBlack, At(4, 2));
	EXPECT_EQ(BPoint(4, 2), fView->PenLocation());

	// The one-point form starts at the pen.
	fView->StrokeLine(BPoint(4, 6));
	// The pen stood at (4, 2), so the line fills rows 2 to 6 of column 4; its first pixel was
	// black already.
	EXPECT_EQ(5, CountPixels(BRect(4, 2, 4, 6), kBlack));

	fView->SetPenSize(3);
	// From x = 20 to 30 there are 11 points, and the brush reaches one pixel past either end: 13
	// columns of 3 rows.
	fView->StrokeLine(BPoint(20, 20), BPoint(30, 20));
	// A square brush of three pixels centred on every point of the line.
	EXPECT_EQ(13 * 3, CountPixels(BRect(18, 17, 32, 23), kBlack));
	// A pen size of 0 still gives a line one pixel thick, hence 11 pixels for 11 points.
	fView->SetPenSize(0);
	fView->StrokeLine(BPoint(20, 30), BPoint(30, 30));
	EXPECT_EQ(11, CountPixels(BRect(18, 27, 32, 33), kBlack));
}

TEST_F(DrawingTest, CopyBitsMovesRealPixels)
{
	fView->SetHighColor(kRed);
	fView->FillRect(BRect(0, 0, 1, 0));
	fView->SetHighColor(kBlue);
	fView->FillRect(BRect(0, 1, 1, 1));
	// Both rectangles are 2 x 2, so nothing is scaled, and the two differently coloured rows show
	// that their order is kept.
	fView->CopyBits(BRect(0, 0, 1, 1), BRect(30, 20, 31, 21));

	EXPECT_COLOR(kRed, At(30, 20));
	EXPECT_COLOR(kRed, At(31, 20));
	EXPECT_COLOR(kBlue, At(30, 21));
	EXPECT_COLOR(kBlue, At(31, 21));
	EXPECT_COLOR(kWhite, At(32, 21));
	// The source stays as it was.
	EXPECT_COLOR(kRed, At(0, 0));
}

TEST_F(DrawingTest, CopyBitsInvalidatesWhereTheSourceWasOffScreen)
{
	// Showing the window may already have drawn the view, so the check below is relative to the
	// count so far.
	size_t drawsBefore = fView->draws.size();
	// Half of the source lies left of the view.
	fView->CopyBits(BRect(-10, 0, 9, 9), BRect(40, 30, 59, 39));
	// The window's thread needs the lock to run the update. The test lets go, waits until
	// everything is idle, and locks again before it reads what the hook recorded.
	fWindow->Unlock();
	host::Settle();
	fWindow->Lock();
	ASSERT_EQ(drawsBefore + 1, fView->draws.size());
	// Source columns -10 to -1 have no pixels to copy. They map to columns 40 to 49 of the
	// destination, so that half alone is left for Draw.
	EXPECT_EQ(BRect(40, 30, 49, 39), fView->draws.back());
}

TEST_F(DrawingTest, ConstrainedClippingProtectsEverythingOutside)
{
	BRegion constraint(BRect(0, 0, 9, 9));
	fView->ConstrainClippingRegion(&constraint);
	BRegion clip;
	fView->GetClippingRegion(&clip);
	EXPECT_EQ(BRect(0, 0, 9, 9), clip.Frame());

	fView->SetHighColor(kRed);
	// The fill asks for the whole view of 80 x 60, yet only the 10 x 10 pixels of the constraint
	// may turn red.
	fView->FillRect(fView->Bounds());
	EXPECT_EQ(100, CountPixels(fView->Bounds(), kRed));
	EXPECT_COLOR(kWhite, At(10, 5));

	// A wider constraint never reaches past the view.
	BRegion wide(BRect(-50, -50, 500, 500));
	// The clip is the constraint cut to the view, so (-50, -50) - (500, 500) reads back as the
	// view's bounds.
	fView->ConstrainClippingRegion(&wide);
	fView->GetClippingRegion(&clip);
	EXPECT_EQ(fView->Bounds(), clip.Frame());
	EXPECT_COLOR(kWhite, Pixel(5, 5));

	// NULL lifts the constraint, and the same fill now reaches all 4800 pixels.
	fView->ConstrainClippingRegion(NULL);
	fView->FillRect(fView->Bounds());
	EXPECT_EQ(80 * 60, CountPixels(fView->Bounds(), kRed));
}

TEST_F(DrawingTest, AConstraintSetInDrawLastsForThatUpdateOnly)
{
	fView->drawing = [](BView* v, BRect) {
		BRegion region(BRect(0, 0, 4, 4));
		v->ConstrainClippingRegion(&region);
		BRegion clip;
		v->GetClippingRegion(&clip);
		// The hook reports through the colour it fills with: green if the clip read back equals
		// the constraint, red if not.
		v->SetHighColor(clip.Frame() == BRect(0, 0, 4, 4) ? kGreen : kRed);
		v->FillRect(v->Bounds());
	};
	fView->Invalidate();
	fWindow->Unlock();
	host::Settle();
	fWindow->Lock();
	EXPECT_COLOR(kGreen, At(4, 4));
	EXPECT_COLOR(kWhite, At(5, 5));

	// The square at (20, 20) lies outside the 5 x 5 constraint of the hook, so blue there proves
	// that the constraint ended with the update.
	fView->SetHighColor(kBlue);
	fView->FillRect(BRect(20, 20, 21, 21));
	EXPECT_COLOR(kBlue, At(21, 21));
}

TEST_F(DrawingTest, GetClippingRegionDuringAnUpdateIsTheAreaUpdated)
{
	// Written by the hook in the window's thread; the test reads it only after Settle() and with
	// the lock held again.
	BRect seen;
	fView->drawing = [&seen](BView* v, BRect) {
		BRegion clip;
		v->GetClippingRegion(&clip);
		seen = clip.Frame();
	};
	// An area smaller than the view, so that the result can't be confused with the view's bounds.
	fView->Invalidate(BRect(3, 4, 7, 9));
	fWindow->Unlock();
	host::Settle();
	fWindow->Lock();
	EXPECT_EQ(BRect(3, 4, 7, 9), seen);
}

TEST_F(DrawingTest, DrawStringPutsTheBaselineAboveThePenAndAdvancesIt)
{
	// Glyph boxes: each byte fills columns x .. x + 4 from 8 rows above the baseline down to it.
	BFont font = host::TestFont(8, 2, 0, 6);
	fView->SetFont(&font);
	// Each character advances by 6, so two of them measure 12.
	EXPECT_FLOAT_EQ(12.0f, fView->StringWidth("AB"));
	font_height height;
	fView->GetFontHeight(&height);
	EXPECT_FLOAT_EQ(8.0f, height.ascent);

	fView->SetHighColor(kBlack);
	fView->DrawString("AB", BPoint(10, 30));
	EXPECT_EQ(BPoint(22, 30), fView->PenLocation());
	// With the baseline at 30 the glyph rows are 22 to 29, and row 30 itself stays white. Column
	// 15 is the gap between the 5 pixels of a box and its advance of 6; the second glyph starts at
	// 16.
	EXPECT_COLOR(kBlack, At(10, 29));
	EXPECT_COLOR(kBlack, At(14, 22));
	EXPECT_COLOR(kWhite, At(10, 30));
	EXPECT_COLOR(kWhite, At(15, 25));
	EXPECT_COLOR(kBlack, At(16, 25));

	// Without a point it continues at the pen; the length form stops where told.
	fView->DrawString("CDE", 1);
	// Only the C is drawn: the pen goes from 22 to 28, and column 28, where the D would start,
	// stays white.
	EXPECT_EQ(BPoint(28, 30), fView->PenLocation());
	EXPECT_COLOR(kBlack, At(22, 29));
	EXPECT_COLOR(kWhite, At(28, 29));

	// The first field is added after each character that is not a space, so each A takes 6 + 2 =
	// 8: the second starts at 18 and the pen ends at 26.
	escapement_delta delta = {2, 0};
	fView->DrawString("AA", BPoint(10, 50), &delta);
	EXPECT_EQ(BPoint(26, 50), fView->PenLocation());
	EXPECT_COLOR(kBlack, At(18, 49));
	// The spacing goes after each character as text is read everywhere: a sequence cut short is one
	// character, and the letter after it another.
	fView->DrawString("A\xe2\x82"
					  "B",
		BPoint(10, 50), &delta);
	// All four bytes advance by 6, but the spacing of 2 is added for three characters only, which
	// gives 10 + 24 + 6 = 40. The literal is split before the B because B is a hex digit and would
	// otherwise become part of the \x82 escape.
	EXPECT_EQ(BPoint(10 + 4 * 6 + 3 * 2, 50), fView->PenLocation());
}

TEST_F(DrawingTest, Cmap8BitmapInOverModeKeepsTheDestinationUnderTransparentPixels)
{
	BBitmap bitmap(BRect(0, 0, 3, 0), B_CMAP8);
	const uint8 row[4] = {0x00, B_TRANSPARENT_MAGIC_CMAP8, 0x3f, B_TRANSPARENT_MAGIC_CMAP8};
	memcpy(bitmap.Bits(), row, sizeof(row));

	fView->SetHighColor(kBlue);
	// Two rows of blue: row 0 takes the bitmap in B_OP_OVER, row 1 takes it in B_OP_COPY.
	fView->FillRect(BRect(0, 0, 3, 1));
	fView->SetDrawingMode(B_OP_OVER);
	fView->DrawBitmap(&bitmap, BPoint(0, 0));
	EXPECT_COLOR(kBlack, At(0, 0));
	EXPECT_COLOR(kBlue, At(1, 0));
	EXPECT_COLOR(kWhite, At(2, 0));
	EXPECT_COLOR(kBlue, At(3, 0));

	// In B_OP_COPY the transparent index is drawn like any other.
	fView->SetDrawingMode(B_OP_COPY);
	fView->DrawBitmap(&bitmap, BPoint(0, 1));
	// Row 1 was blue before the copy, so any other colour here shows that the index was painted.
	EXPECT_FALSE(SameColor(kBlue, At(1, 1)));
}

TEST_F(DrawingTest, DrawBitmapFormsPlaceAndScale)
{
	// 2 x 2: red, green / blue, black (B_RGB32 memory is B, G, R, x).
	BBitmap bitmap(BRect(0, 0, 1, 1), B_RGB32);
	uint8* bits = static_cast<uint8*>(bitmap.Bits());
	const uint8 pixels[2][8] = {{0, 0, 255, 255, 0, 255, 0, 255}, {255, 0, 0, 255, 0, 0, 0, 255}};
	// A row in the bitmap may be longer than its 8 bytes of pixels, so each one is placed by
	// BytesPerRow().
	for (int y = 0; y < 2; y++)
		memcpy(bits + y * bitmap.BytesPerRow(), pixels[y], 8);

	fView->MovePenTo(BPoint(5, 5));
	// Without a place given, the bitmap's left top corner goes to the pen, here (5, 5).
	fView->DrawBitmap(&bitmap);
	EXPECT_COLOR(kRed, At(5, 5));
	EXPECT_COLOR(kBlack, At(6, 6));

	// No Sync() stands between this call and the check, so the pixels must be there when it
	// returns.
	fView->DrawBitmapAsync(&bitmap, BPoint(20, 5));
	EXPECT_COLOR(kGreen, At(21, 5));

	// 2 x 2 pixels spread over 4 x 4, so each source pixel covers a 2 x 2 block: red ends at
	// column 31 and green begins at column 32.
	fView->DrawBitmap(&bitmap, BRect(30, 30, 33, 33));
	EXPECT_COLOR(kRed, At(31, 31));
	EXPECT_COLOR(kGreen, At(32, 31));
	EXPECT_COLOR(kBlue, At(30, 33));
	EXPECT_COLOR(kBlack, At(33, 33));

	// The right column alone, doubled.
	fView->DrawBitmap(&bitmap, BRect(1, 0, 1, 1), BRect(50, 50, 51, 53));
	// The source is one column of two pixels drawn into 2 x 4: rows 50 and 51 are green, rows 52
	// and 53 black.
	EXPECT_COLOR(kGreen, At(51, 51));
	EXPECT_COLOR(kBlack, At(50, 52));
	EXPECT_COLOR(kWhite, At(52, 52));
}

TEST_F(DrawingTest, LineArraysDrawAtTheEndAndLeaveTheStateAlone)
{
	fView->SetHighColor(kBlue);
	fView->MovePenTo(BPoint(7, 7));
	fView->BeginLineArray(2);
	fView->AddLine(BPoint(0, 0), BPoint(9, 0), kRed);
	fView->AddLine(BPoint(0, 2), BPoint(9, 2), kGreen);
	fView->AddLine(BPoint(0, 4), BPoint(9, 4), kBlack);  // past the count: dropped
	// The lines are only collected so far; nothing reaches the window before EndLineArray().
	EXPECT_COLOR(kWhite, At(0, 0));
	fView->EndLineArray();

	EXPECT_EQ(10, CountPixels(BRect(0, 0, 9, 0), kRed));
	EXPECT_EQ(10, CountPixels(BRect(0, 2, 9, 2), kGreen));
	EXPECT_EQ(0, CountPixels(BRect(0, 4, 9, 4), kBlack));
	EXPECT_COLOR(kBlue, fView->HighColor());
	EXPECT_EQ(BPoint(7, 7), fView->PenLocation());
}

TEST_F(DrawingTest, PushAndPopStateRestoreTheWholeState)
{
	// These are the values a new view starts with, and PopState() must bring the same ones back
	// below.
	EXPECT_COLOR(kBlack, fView->HighColor());
	EXPECT_COLOR(kWhite, fView->LowColor());
	EXPECT_EQ(B_OP_COPY, fView->DrawingMode());
	EXPECT_FLOAT_EQ(1.0f, fView->PenSize());

	fView->PushState();
	fView->SetHighColor(kRed);
	fView->SetLowColor(kGreen);
	fView->SetDrawingMode(B_OP_OVER);
	fView->SetPenSize(4);
	fView->MovePenTo(BPoint(3, 3));
	BRegion constraint(BRect(0, 0, 1, 1));
	fView->ConstrainClippingRegion(&constraint);
	fView->PopState();

	EXPECT_COLOR(kBlack, fView->HighColor());
	EXPECT_COLOR(kWhite, fView->LowColor());
	EXPECT_EQ(B_OP_COPY, fView->DrawingMode());
	EXPECT_FLOAT_EQ(1.0f, fView->PenSize());
	EXPECT_EQ(BPoint(0, 0), fView->PenLocation());
	// The pixel (5, 5) lies outside the constraint set after PushState(), so it can turn black
	// only if PopState() dropped the constraint as well.
	fView->FillRect(BRect(5, 5, 5, 5));
	EXPECT_COLOR(kBlack, At(5, 5));
}

TEST_F(DrawingTest, ShapesAndModesReachThePainter)
{
	fView->SetHighColor(kRed);
	// The slanted side runs along x + y = 10: (2, 2) is inside it, (9, 9) beyond it.
	fView->FillTriangle(BPoint(0, 0), BPoint(10, 0), BPoint(0, 10));
	EXPECT_COLOR(kRed, At(2, 2));
	EXPECT_COLOR(kWhite, At(9, 9));

	fView->SetHighColor(kBlue);
	// The corner of the enclosing rectangle, (20, 20), is not part of the ellipse and stays white.
	fView->FillEllipse(BRect(20, 20, 30, 30));
	EXPECT_COLOR(kBlue, At(25, 25));
	EXPECT_COLOR(kWhite, At(20, 20));

	fView->StrokeRect(BRect(40, 40, 45, 45));
	EXPECT_COLOR(kBlue, At(40, 42));
	EXPECT_COLOR(kWhite, At(42, 42));

	// B_OP_OVER with the low half of a pattern leaves the destination.
	fView->SetDrawingMode(B_OP_OVER);
	fView->SetHighColor(kGreen);
	// The triangle left (1, 1) red. B_OP_OVER skips the low pixels of the pattern, while B_OP_COPY
	// further down paints them in white.
	fView->FillRect(BRect(0, 0, 3, 3), B_SOLID_LOW);
	EXPECT_COLOR(kRed, At(1, 1));
	fView->SetDrawingMode(B_OP_COPY);
	fView->FillRect(BRect(0, 0, 3, 3), B_SOLID_LOW);
	EXPECT_COLOR(kWhite, At(1, 1));
}

TEST_F(DrawingTest, HiddenAndDetachedViewsDrawNothing)
{
	fView->Hide();
	fView->SetHighColor(kRed);
	fView->FillRect(fView->Bounds());
	// Showing the view again must not bring out the fill made while it was hidden.
	fView->Show();
	EXPECT_COLOR(kWhite, At(5, 5));

	// This view has no window, so its drawing goes nowhere, but the pen still moves with
	// StrokeLine().
	BView loose(BRect(0, 0, 9, 9), "loose", B_FOLLOW_NONE, B_WILL_DRAW);
	loose.SetHighColor(kRed);
	loose.FillRect(loose.Bounds());
	loose.StrokeLine(BPoint(0, 0), BPoint(5, 5));
	EXPECT_EQ(BPoint(5, 5), loose.PenLocation());
	// The region starts with one rectangle, so a count of 0 proves that the call emptied it.
	BRegion clip(BRect(0, 0, 1, 1));
	loose.GetClippingRegion(&clip);
	EXPECT_EQ(0, clip.CountRects());
}

TEST_F(DrawingTest, BadArgumentsDrawNothingAndChangeNothing)
{
	// Red marks a failure here: no call below may leave a pixel of it.
	fView->SetHighColor(kRed);
	fView->AddChild(NULL);
	fView->DrawString(NULL);
	fView->DrawString(NULL, BPoint(1, 1));
	fView->DrawString("abc", -3);
	fView->DrawBitmap(NULL);
	fView->DrawBitmap(NULL, BRect(0, 0, 5, 5));
	fView->DrawPicture(NULL);
	fView->FillRegion(NULL);
	fView->StrokePolygon(NULL, 3);
	fView->FillPolygon(NULL, 3);
	fView->BeginPicture(NULL);
	fView->AppendToPicture(NULL);
	EXPECT_EQ(NULL, fView->EndPicture());
	fView->GetMouse(NULL, NULL);
	fView->GetClippingRegion(NULL);
	fView->GetFont(NULL);
	fView->GetFontHeight(NULL);
	fView->SetFont(NULL);
	// Without BeginLineArray() there is no array to take the line, so both calls must do nothing.
	fView->AddLine(BPoint(0, 0), BPoint(5, 5), kRed);
	fView->EndLineArray();
	// Right is less than left and bottom less than top, so the rectangle holds no pixels, either
	// as a source or as a fill.
	fView->CopyBits(BRect(5, 5, 0, 0), BRect(0, 0, 5, 5));
	fView->FillRect(BRect(5, 5, 0, 0));
	EXPECT_EQ(0, CountPixels(fView->Bounds(), kRed));

	// Coordinates far off the surface are cut, never wrapped.
	fView->FillRect(BRect(-1e30f, -1e30f, -1e29f, -1e29f));
	fView->Invalidate(BRect(-1e30f, -1e30f, 1e30f, 1e30f));
	fView->ScrollTo(BPoint(1e30f, 0));
	// At an origin of 1e30 a float can no longer hold the difference of 79 between left and right.
	// The size must survive the trip anyway, and Bounds() must be exact after the way back.
	fView->ScrollTo(BPoint(0, 0));
	fWindow->Unlock();
	host::Settle();
	fWindow->Lock();
	EXPECT_EQ(BRect(0, 0, 79, 59), fView->Bounds());
	EXPECT_EQ(0, CountPixels(fView->Bounds(), kRed));
}
