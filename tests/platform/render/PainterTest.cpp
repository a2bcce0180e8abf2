/*
 * Draws shapes, lines, bitmaps and pixel copies with a Painter on small surfaces and compares the
 * result pixel by pixel. The fixture gives each of its tests a white 12 x 10 surface and a painter
 * bound to it, and helpers turn a surface into text rows, count its ink or find the ink's bounds.
 * Several tests draw in B_OP_INVERT, where a pixel touched twice turns white again, to show that
 * none is painted more than once. Drawn pixels stay on the surface between calls, so the
 * table-driven tests refill it before each case.
 */
#include "PainterTestSupport.h"

#include <Bitmap.h>
#include <Font.h>

#include "render/Geometry.h"

#include <cstring>

using namespace rendertest;
using render::Paint;
using render::Painter;
using render::Surface;

namespace {

class PainterTest : public ::testing::Test {
protected:
	PainterTest() :
		surface(12, 10, kWhite),
		painter(&surface)
	{
	}

	// Must be declared before painter, which is constructed with its address: members are built in
	// this order and destroyed in reverse.
	Surface surface;
	Painter painter;
};

TEST_F(PainterTest, HorizontalLineDrawsBothEndPointsAndNothingElse)
{
	painter.StrokeLine(BPoint(2, 3), BPoint(8, 3), 1, B_SOLID_HIGH, Solid(kBlack));
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++) {
			bool expected = y == 3 && x >= 2 && x <= 8;
			EXPECT_EQ(surface.ColorAt(x, y) == kBlack, expected) << "pixel " << x << "," << y;
		}
	}
}

TEST_F(PainterTest, LinesOfPenSizeZeroAndOneAreTheSame)
{
	// One flat line, one steep line running right to left, and a vertical one drawn upwards.
	const BPoint ends[][2] = {
		{BPoint(1, 1), BPoint(10, 6)}, {BPoint(9, 0), BPoint(2, 8)}, {BPoint(4, 9), BPoint(4, 1)}};
	for (const auto& line : ends) {
		Surface zero(12, 10, kWhite);
		Surface one(12, 10, kWhite);
		Painter(&zero).StrokeLine(line[0], line[1], 0, B_SOLID_HIGH, Solid(kBlack));
		Painter(&one).StrokeLine(line[0], line[1], 1, B_SOLID_HIGH, Solid(kBlack));
		EXPECT_EQ(Picture(zero), Picture(one));
		// Both end points and one pixel per step of the longer axis.
		EXPECT_EQ(zero.ColorAt((int32)line[0].x, (int32)line[0].y), kBlack);
		EXPECT_EQ(zero.ColorAt((int32)line[1].x, (int32)line[1].y), kBlack);
		// From (1, 1) to (10, 6) the longer axis takes 9 steps, which makes 10 pixels; from (4, 9)
		// to (4, 1) it is 8 steps and 9 pixels.
		int32 steps = (int32)std::max(std::fabs(line[1].x - line[0].x), std::fabs(line[1].y - line[0].y));
		EXPECT_EQ(CountInk(zero), steps + 1);
	}
}

TEST_F(PainterTest, WidePenDrawsEachPixelOnceInInvertMode)
{
	// Inverting twice would restore white: a pixel drawn twice shows up as a hole.
	painter.StrokeLine(BPoint(2, 2), BPoint(9, 7), 3, B_SOLID_HIGH, Solid(kBlack, B_OP_INVERT));
	EXPECT_EQ(surface.ColorAt(2, 2), kBlack);
	EXPECT_EQ(surface.ColorAt(9, 7), kBlack);
	EXPECT_EQ(surface.ColorAt(5, 5), kBlack);
	for (int32 y = 0; y < surface.Height(); y++) {
		std::string row;
		for (int32 x = 0; x < surface.Width(); x++)
			row += surface.ColorAt(x, y) == kBlack ? '#' : '.';
		// Every row's ink is one run: no holes.
		size_t first = row.find('#');
		if (first != std::string::npos) {
			// The first white after the ink must come right behind the last ink. This needs a
			// white pixel to the right of the ink: if a row's ink reached column 11, find() would
			// return npos and the check would fail.
			EXPECT_EQ(row.find('.', first), row.find_last_of('#') + 1) << row;
		}
	}
}

struct FillCase {
	BRect rect;
	clipping_rect pixels;  // expected covered pixels; empty when none
};

TEST_F(PainterTest, FillRectCoversEveryPixelItCrossesWithHalvesRoundingInwards)
{
	// Edges go to the nearest pixel and halves go inwards, up at left and top, down at right and
	// bottom: 0.5 to 2.5 covers 1 to 2, while 0.3 to 2.7 covers 0 to 3. What lies outside is cut
	// to columns 0 to 11 and rows 0 to 9. The 1e20 case has edges far beyond the range of int32,
	// which must still fill the whole surface.
	const FillCase cases[] = {
		{BRect(0, 0, 2, 3), {0, 0, 2, 3}},
		{BRect(3, 3, 3, 3), {3, 3, 3, 3}},
		{BRect(0.5f, 0.5f, 2.5f, 3.5f), {1, 1, 2, 3}},
		{BRect(0.3f, 1.2f, 2.7f, 3.6f), {0, 1, 3, 4}},
		{BRect(2, 2, 1, 4), {0, 0, -1, -1}},
		{BRect(-5, -5, 3, 2), {0, 0, 3, 2}},
		{BRect(9, 8, 40, 40), {9, 8, 11, 9}},
		{BRect(-1e20f, -1e20f, 1e20f, 1e20f), {0, 0, 11, 9}},
	};
	for (const FillCase& c : cases) {
		SCOPED_TRACE(testing::Message() << "rect " << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
										<< c.rect.bottom);
		surface.Fill(kWhite);
		painter.FillRect(c.rect, B_SOLID_HIGH, Solid(kBlack));
		// For the inverted rect nothing is drawn, and InkBounds() has to return the table's empty
		// value 0, 0, -1, -1.
		clipping_rect ink = InkBounds(surface);
		EXPECT_EQ(ink.left, c.pixels.left);
		EXPECT_EQ(ink.top, c.pixels.top);
		EXPECT_EQ(ink.right, c.pixels.right);
		EXPECT_EQ(ink.bottom, c.pixels.bottom);
		int32 area =
			render::IsEmpty(c.pixels) ? 0 : (c.pixels.right - c.pixels.left + 1) * (c.pixels.bottom - c.pixels.top + 1);
		// Bounds alone would not reveal holes, so the ink must also fill the area: {1, 1, 2, 3}
		// gives 2 * 3 = 6 pixels.
		EXPECT_EQ(CountInk(surface), area);
	}
}

TEST_F(PainterTest, StrokeRectIsTheOutermostRingOfTheFill)
{
	painter.StrokeRect(BRect(1, 1, 5, 4), 1, B_SOLID_HIGH, Solid(kBlack));
	EXPECT_EQ(Picture(surface),
		"............\n"
		".#####......\n"
		".#...#......\n"
		".#...#......\n"
		".#####......\n"
		"............\n"
		"............\n"
		"............\n"
		"............\n"
		"............\n");
	// Each pixel once: an inverted stroke has no holes at the corners.
	surface.Fill(kWhite);
	painter.StrokeRect(BRect(1, 1, 5, 4), 0, B_SOLID_HIGH, Solid(kBlack, B_OP_INVERT));
	// The ring is 5 wide and 4 high: two full rows of 5 plus two side pixels in each of the 2 rows
	// between, 10 + 4 = 14. Pen size 0 draws it as size 1 does.
	EXPECT_EQ(CountInk(surface), 14);
	EXPECT_EQ(surface.ColorAt(5, 4), kBlack);
}

TEST_F(PainterTest, DrawingStaysInsideTheClipRegion)
{
	// Columns 4 and 5 separate the two rects, so clipping to the region's bounding frame alone
	// would not pass.
	BRegion clip(BRect(1, 1, 3, 3));
	clip.Include(BRect(6, 2, 9, 8));
	painter.SetClip(&clip);
	painter.FillRect(BRect(0, 0, 11, 9), B_SOLID_HIGH, Solid(kBlack));
	// The fill has already blackened the whole clip, so this line and the ellipse can change the
	// picture only by drawing outside it.
	painter.StrokeLine(BPoint(0, 5), BPoint(11, 5), 1, B_SOLID_HIGH, Solid(kBlack));
	painter.FillEllipse(BRect(0, 0, 11, 9), B_SOLID_HIGH, Solid(kBlack));
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++)
			EXPECT_EQ(surface.ColorAt(x, y) == kBlack, clip.Contains(x, y)) << "pixel " << x << "," << y;
	}
}

TEST_F(PainterTest, OriginMovesLocalCoordinates)
{
	painter.SetOrigin(BPoint(5, 4));
	// Local (0, 0) to (1, 1) plus the origin (5, 4) gives surface pixels (5, 4) to (6, 5).
	painter.FillRect(BRect(0, 0, 1, 1), B_SOLID_HIGH, Solid(kBlack));
	clipping_rect ink = InkBounds(surface);
	EXPECT_EQ(ink.left, 5);
	EXPECT_EQ(ink.top, 4);
	EXPECT_EQ(ink.right, 6);
	EXPECT_EQ(ink.bottom, 5);
}

TEST_F(PainterTest, CopyRectMovesPixelsEvenWhenSourceAndDestinationOverlap)
{
	// A small picture: a diagonal and a corner mark.
	painter.StrokeLine(BPoint(1, 1), BPoint(4, 4), 1, B_SOLID_HIGH, Solid(kBlack));
	painter.FillRect(BRect(1, 4, 1, 4), B_SOLID_HIGH, Solid(kRed));
	// The copy overwrites part of its own source, so the expected pixels have to come from a
	// snapshot taken before it.
	Surface before(12, 10);
	memcpy(before.Bits(), surface.Bits(), (size_t)surface.BytesPerRow() * surface.Height());

	// Source and destination share columns 3 to 5 and rows 2 to 5. Copying row by row from the top
	// would overwrite source rows before they are read.
	painter.CopyRect(BRect(0, 0, 5, 5), BRect(3, 2, 8, 7));
	for (int32 y = 0; y <= 5; y++) {
		for (int32 x = 0; x <= 5; x++)
			EXPECT_EQ(surface.PixelAt(x + 3, y + 2), before.PixelAt(x, y)) << "pixel " << x << "," << y;
	}
	// Source pixels outside the destination are left as they were.
	EXPECT_EQ(surface.ColorAt(1, 1), kBlack);
	EXPECT_EQ(surface.ColorAt(1, 4), kRed);

	// Copying the other way round (destination before the source) works as well.
	memcpy(before.Bits(), surface.Bits(), (size_t)surface.BytesPerRow() * surface.Height());
	// The pixels now move by (-2, -1), so here a copy from the bottom row up would be the one to
	// destroy its source.
	painter.CopyRect(BRect(3, 2, 8, 7), BRect(1, 1, 6, 6));
	for (int32 y = 0; y <= 5; y++) {
		for (int32 x = 0; x <= 5; x++)
			EXPECT_EQ(surface.PixelAt(x + 1, y + 1), before.PixelAt(x + 3, y + 2)) << "pixel " << x << "," << y;
	}
}

TEST_F(PainterTest, CopyRectChangesOnlyClippedDestinationPixels)
{
	painter.FillRect(BRect(0, 0, 3, 3), B_SOLID_HIGH, Solid(kBlack));
	BRegion clip(BRect(6, 0, 7, 9));
	painter.SetClip(&clip);
	// The destination spans columns 5 to 8, of which the clip lets 6 and 7 through. The source in
	// columns 0 to 3 lies outside the clip and is read all the same.
	painter.CopyRect(BRect(0, 0, 3, 3), BRect(5, 0, 8, 3));
	EXPECT_EQ(surface.ColorAt(5, 0), kWhite);
	EXPECT_EQ(surface.ColorAt(6, 0), kBlack);
	EXPECT_EQ(surface.ColorAt(7, 3), kBlack);
	EXPECT_EQ(surface.ColorAt(8, 3), kWhite);
	EXPECT_EQ(surface.ColorAt(0, 0), kBlack);
}

struct ModeCase {
	const char* name;
	drawing_mode mode;
	const pattern* pat;
	rgb_color high;
	rgb_color expected;
};

TEST_F(PainterTest, DrawingModesCombineSourceAndDestination)
{
	const rgb_color destination = {100, 150, 200, 255};
	const rgb_color low = {10, 20, 30, 255};
	// Add stops at 255 (100 + 200) and subtract at 0 (100 - 200); invert gives 255 - 100 = 155.
	// Min and max take one whole colour instead of mixing components: min of (0, 0, 255) and (100,
	// 150, 200) keeps blue 255, not 200. Erase paints the low colour although the pattern is solid
	// high. For select, the high colour equals the destination, which is why it is replaced by
	// low.
	const ModeCase cases[] = {
		{"copy high", B_OP_COPY, &B_SOLID_HIGH, {1, 2, 3, 255}, {1, 2, 3, 255}},
		{"copy low", B_OP_COPY, &B_SOLID_LOW, {1, 2, 3, 255}, low},
		{"over high", B_OP_OVER, &B_SOLID_HIGH, {1, 2, 3, 255}, {1, 2, 3, 255}},
		{"over low keeps", B_OP_OVER, &B_SOLID_LOW, {1, 2, 3, 255}, destination},
		{"erase", B_OP_ERASE, &B_SOLID_HIGH, {1, 2, 3, 255}, low},
		{"invert", B_OP_INVERT, &B_SOLID_HIGH, {1, 2, 3, 255}, {155, 105, 55, 255}},
		{"alpha half", B_OP_ALPHA, &B_SOLID_HIGH, {200, 50, 0, 128}, {150, 100, 100, 255}},
		{"add", B_OP_ADD, &B_SOLID_HIGH, {200, 50, 0, 255}, {255, 200, 200, 255}},
		{"subtract", B_OP_SUBTRACT, &B_SOLID_HIGH, {200, 50, 0, 255}, {0, 100, 200, 255}},
		{"blend", B_OP_BLEND, &B_SOLID_HIGH, {200, 50, 0, 255}, {150, 100, 100, 255}},
		{"min", B_OP_MIN, &B_SOLID_HIGH, {0, 0, 255, 255}, {0, 0, 255, 255}},
		{"max", B_OP_MAX, &B_SOLID_HIGH, {0, 0, 255, 255}, destination},
		{"select high", B_OP_SELECT, &B_SOLID_HIGH, destination, low},
	};
	for (const ModeCase& c : cases) {
		SCOPED_TRACE(c.name);
		surface.Fill(destination);
		Paint paint = Solid(c.high, c.mode);
		paint.low = low;
		painter.FillRect(BRect(2, 2, 4, 4), *c.pat, paint);
		rgb_color got = surface.ColorAt(3, 3);
		// The tolerance of 1 leaves room for rounding: half alpha gives (200 * 128 + 100 * 127) /
		// 255 = 150.2 for red.
		EXPECT_NEAR(got.red, c.expected.red, 1);
		EXPECT_NEAR(got.green, c.expected.green, 1);
		EXPECT_NEAR(got.blue, c.expected.blue, 1);
		// The surface stays opaque: even the source with alpha 128 leaves 255 here.
		EXPECT_EQ(got.alpha, c.expected.alpha);
		EXPECT_EQ(surface.ColorAt(1, 1), destination);
	}
}

TEST_F(PainterTest, PatternBitsPickHighOrLowAndOverKeepsLowBits)
{
	Paint paint = Solid(kBlack, B_OP_OVER);
	paint.low = kRed;
	surface.Fill(kWhite);
	painter.FillRect(BRect(0, 0, 3, 1), B_MIXED_COLORS, paint);
	// A row of the picture is 12 characters and a newline, so 26 characters are the first two
	// rows. The gaps in columns 0 to 3 are low bits, which B_OP_OVER leaves white.
	EXPECT_EQ(Picture(surface).substr(0, 26), "#.#.........\n.#.#........\n");
	paint.mode = B_OP_COPY;
	painter.FillRect(BRect(0, 0, 3, 1), B_MIXED_COLORS, paint);
	// In copy mode the low bits are painted too, so the pixel that stayed white above is now red.
	EXPECT_EQ(surface.ColorAt(1, 0), kRed);
	EXPECT_EQ(surface.ColorAt(0, 0), kBlack);
}

TEST_F(PainterTest, TrianglesAndPolygonsCoverTheirCornersAndEdges)
{
	// A right-pointing arrow of the kind scroll arrows use.
	painter.FillTriangle(BPoint(2, 1), BPoint(6, 5), BPoint(2, 9), B_SOLID_HIGH, Solid(kBlack));
	EXPECT_EQ(Picture(surface),
		"............\n"
		"..#.........\n"
		"..##........\n"
		"..###.......\n"
		"..####......\n"
		"..#####.....\n"
		"..####......\n"
		"..###.......\n"
		"..##........\n"
		"..#.........\n");
	// A rectangle as a polygon covers what FillRect covers.
	Surface polygon(12, 10, kWhite);
	Surface rect(12, 10, kWhite);
	const BPoint corners[] = {BPoint(1, 2), BPoint(7, 2), BPoint(7, 6), BPoint(1, 6)};
	Painter(&polygon).FillPolygon(corners, 4, B_SOLID_HIGH, Solid(kBlack));
	Painter(&rect).FillRect(BRect(1, 2, 7, 6), B_SOLID_HIGH, Solid(kBlack));
	EXPECT_EQ(Picture(polygon), Picture(rect));
	// Its one-pixel outline is StrokeRect's.
	Surface outline(12, 10, kWhite);
	Surface stroked(12, 10, kWhite);
	// The true joins the last corner to the first. Inverting would leave a white hole at a corner
	// painted by both of its edges.
	Painter(&outline).StrokePolygon(corners, 4, true, 1, B_SOLID_HIGH, Solid(kBlack, B_OP_INVERT));
	Painter(&stroked).StrokeRect(BRect(1, 2, 7, 6), 1, B_SOLID_HIGH, Solid(kBlack));
	EXPECT_EQ(Picture(outline), Picture(stroked));
}

TEST_F(PainterTest, EllipseTouchesItsRectAtTheMiddleOfEachSide)
{
	painter.FillEllipse(BRect(1, 1, 9, 7), B_SOLID_HIGH, Solid(kBlack));
	clipping_rect ink = InkBounds(surface);
	EXPECT_EQ(ink.left, 1);
	EXPECT_EQ(ink.top, 1);
	EXPECT_EQ(ink.right, 9);
	EXPECT_EQ(ink.bottom, 7);
	// The middles of the sides are at x = (1 + 9) / 2 = 5 and y = (1 + 7) / 2 = 4; the rect's
	// corner (1, 1) stays outside the curve.
	EXPECT_EQ(surface.ColorAt(1, 4), kBlack);
	EXPECT_EQ(surface.ColorAt(5, 1), kBlack);
	EXPECT_EQ(surface.ColorAt(1, 1), kWhite);
	// The stroke is a ring: the centre stays, the sides are drawn.
	surface.Fill(kWhite);
	painter.StrokeEllipse(BRect(1, 1, 9, 7), 1, B_SOLID_HIGH, Solid(kBlack));
	EXPECT_EQ(surface.ColorAt(5, 4), kWhite);
	EXPECT_EQ(surface.ColorAt(1, 4), kBlack);
	EXPECT_EQ(surface.ColorAt(9, 4), kBlack);
	EXPECT_EQ(surface.ColorAt(5, 7), kBlack);
}

class BitmapDrawingTest : public PainterTest {
protected:
	// A 4 x 2 B_CMAP8 bitmap: grey 0x13, transparent, black, white / white, transparent, grey 0x13, black.
	BitmapDrawingTest() :
		bitmap(BRect(0, 0, 3, 1), B_CMAP8)
	{
		const uint8 pixels[] = {0x13, 0xff, 0x00, 0x3f, 0x3f, 0xff, 0x13, 0x00};
		uint8* bits = (uint8*)bitmap.Bits();
		memcpy(bits, pixels, 4);
		// The second row starts at BytesPerRow(), not at the width, so the data is placed
		// correctly whatever the row padding.
		memcpy(bits + bitmap.BytesPerRow(), pixels + 4, 4);
	}

	BBitmap bitmap;
};

TEST_F(BitmapDrawingTest, OverKeepsTheDestinationUnderTheTransparentIndex)
{
	surface.Fill(kRed);
	// Both rects are 4 x 2, so nothing is scaled and source pixel (x, y) lands on (x + 2, y + 3).
	painter.DrawBitmap(&bitmap, bitmap.Bounds(), BRect(2, 3, 5, 4), Solid(kBlack, B_OP_OVER));
	const rgb_color grey = {152, 152, 152, 255};
	EXPECT_EQ(surface.ColorAt(2, 3), grey);
	EXPECT_EQ(surface.ColorAt(3, 3), kRed);
	EXPECT_EQ(surface.ColorAt(4, 3), kBlack);
	EXPECT_EQ(surface.ColorAt(5, 3), kWhite);
	EXPECT_EQ(surface.ColorAt(2, 4), kWhite);
	EXPECT_EQ(surface.ColorAt(3, 4), kRed);
	EXPECT_EQ(surface.ColorAt(4, 4), grey);
	EXPECT_EQ(surface.ColorAt(1, 3), kRed);
	EXPECT_EQ(surface.ColorAt(6, 3), kRed);
}

TEST_F(BitmapDrawingTest, CopyDrawsTheTransparentIndexAsItsColour)
{
	surface.Fill(kRed);
	painter.DrawBitmap(&bitmap, bitmap.Bounds(), BRect(0, 0, 3, 1), Solid(kBlack, B_OP_COPY));
	EXPECT_EQ(surface.ColorAt(1, 0).red, B_TRANSPARENT_COLOR.red);
	EXPECT_EQ(surface.ColorAt(1, 0).green, B_TRANSPARENT_COLOR.green);
	EXPECT_EQ(surface.ColorAt(1, 0).blue, B_TRANSPARENT_COLOR.blue);
}

TEST_F(BitmapDrawingTest, ScalingPicksTheNearestSourcePixel)
{
	// Destination column x takes source column 2 + x / 2, rounded down: x = 1 reads column 2 and x
	// = 3 reads column 3. Rows follow y / 2 in the same way.
	painter.DrawBitmap(&bitmap, BRect(2, 0, 3, 1), BRect(0, 0, 3, 3), Solid(kBlack, B_OP_COPY));
	// Source columns 2..3 (black, white / grey, black) doubled in both directions.
	const rgb_color grey = {152, 152, 152, 255};
	EXPECT_EQ(surface.ColorAt(0, 0), kBlack);
	EXPECT_EQ(surface.ColorAt(1, 1), kBlack);
	EXPECT_EQ(surface.ColorAt(2, 0), kWhite);
	EXPECT_EQ(surface.ColorAt(3, 1), kWhite);
	EXPECT_EQ(surface.ColorAt(0, 2), grey);
	EXPECT_EQ(surface.ColorAt(1, 3), grey);
	EXPECT_EQ(surface.ColorAt(3, 3), kBlack);
	EXPECT_EQ(surface.ColorAt(4, 0), kWhite);
}

TEST_F(PainterTest, Rgba32PixelsBlendByTheirAlphaAndTransparentOnesAreSkipped)
{
	BBitmap rgba(BRect(0, 0, 2, 0), B_RGBA32);
	uint32* pixels = (uint32*)rgba.Bits();
	pixels[0] = 0x80ff0000;  // red at half alpha
	pixels[1] = 0x000000ff;  // alpha 0
	pixels[2] = B_TRANSPARENT_MAGIC_RGBA32;
	surface.Fill(kWhite);
	painter.DrawBitmap(&rgba, rgba.Bounds(), BRect(0, 0, 2, 0), Solid(kBlack, B_OP_ALPHA));
	// White keeps the share that alpha 128 leaves over: 255 * 127 / 255 = 127. Red is 255 in both
	// colours and so does not change.
	EXPECT_NEAR(surface.ColorAt(0, 0).green, 127, 1);
	EXPECT_EQ(surface.ColorAt(0, 0).red, 255);
	EXPECT_EQ(surface.ColorAt(1, 0), kWhite);
	painter.DrawBitmap(&rgba, rgba.Bounds(), BRect(0, 0, 2, 0), Solid(kBlack, B_OP_OVER));
	// B_OP_OVER leaves the destination alone under both the pixel with alpha 0 and the magic
	// value.
	EXPECT_EQ(surface.ColorAt(1, 0), kWhite);
	EXPECT_EQ(surface.ColorAt(2, 0), kWhite);
}

struct SpaceCase {
	color_space space;
	// One pixel in memory order; spaces with smaller pixels leave the remaining bytes zero.
	uint8 bytes[4];
	rgb_color expected;
};

TEST_F(PainterTest, PixelsOfEveryColourSpaceDrawInTheirColour)
{
	// Blue comes first in memory, so 0x30, 0x20, 0x10 is red 0x10, green 0x20, blue 0x30. The
	// 16-bit spaces are little-endian: 0x00, 0xf8 is 0xf800, all five red bits of B_RGB16, widened
	// to 255. B_RGB32 ignores its fourth byte, so 0x00 there still draws opaque. The set top bit
	// of 0x80 is a black pixel in B_GRAY1. B_CMAP8 index 0x18 is 24 on the grey ramp, 8 * 24 =
	// 192.
	const SpaceCase cases[] = {
		{B_RGB32, {0x30, 0x20, 0x10, 0x00}, {0x10, 0x20, 0x30, 255}},
		{B_RGBA32, {0x30, 0x20, 0x10, 0xff}, {0x10, 0x20, 0x30, 255}},
		{B_RGB24, {0x30, 0x20, 0x10}, {0x10, 0x20, 0x30, 255}},
		{B_RGB16, {0x00, 0xf8}, {255, 0, 0, 255}},
		{B_RGB16, {0xe0, 0x07}, {0, 255, 0, 255}},
		{B_RGB15, {0x1f, 0x00}, {0, 0, 255, 255}},
		{B_GRAY8, {0x80}, {0x80, 0x80, 0x80, 255}},
		{B_GRAY1, {0x80}, {0, 0, 0, 255}},
		{B_CMAP8, {0x18}, {192, 192, 192, 255}},
	};
	for (const SpaceCase& c : cases) {
		SCOPED_TRACE(testing::Message() << "space " << c.space);
		surface.Fill(kWhite);
		render::PixelSource source;
		source.bits = c.bytes;
		source.width = 1;
		source.height = 1;
		source.bytesPerRow = 4;
		source.space = c.space;
		// The single source pixel is stretched over the 2 x 2 pixels from (2, 2) to (3, 3), so (4,
		// 4) must stay white.
		painter.DrawPixels(source, BRect(0, 0, 0, 0), BRect(2, 2, 3, 3), Solid(kBlack, B_OP_COPY));
		EXPECT_EQ(surface.ColorAt(2, 2), c.expected);
		EXPECT_EQ(surface.ColorAt(3, 3), c.expected);
		EXPECT_EQ(surface.ColorAt(4, 4), kWhite);
	}
}

TEST(SurfaceTest, ResizeKeepsTheOverlapAndFillsTheRest)
{
	Surface surface(4, 3, kRed);
	surface.SetPixel(3, 2, kBlack);
	ASSERT_TRUE(surface.Resize(6, 5, kWhite));
	EXPECT_EQ(surface.Width(), 6);
	EXPECT_EQ(surface.Height(), 5);
	EXPECT_EQ(surface.ColorAt(0, 0), kRed);
	EXPECT_EQ(surface.ColorAt(3, 2), kBlack);
	EXPECT_EQ(surface.ColorAt(4, 0), kWhite);
	EXPECT_EQ(surface.ColorAt(0, 3), kWhite);
	// Column 6 is just past the right edge: reading outside the surface gives 0.
	EXPECT_EQ(surface.PixelAt(6, 0), 0u);
	// Shrinking keeps the top left part and uncovers no new pixels, so no fill colour is passed.
	ASSERT_TRUE(surface.Resize(2, 2));
	EXPECT_EQ(surface.ColorAt(1, 1), kRed);

	uint32 memory[4] = {};
	// Uses the caller's array as pixel storage with rows of 8 bytes, so pixel (1, 1) is memory[1 *
	// 2 + 1], the last element.
	Surface wrapped(memory, 2, 2, 8);
	wrapped.SetPixel(1, 1, kRed);
	EXPECT_EQ(memory[3], 0xffff0000u);
	// The array has room for 4 pixels and belongs to the caller, so growing to 3 x 3 is refused.
	EXPECT_FALSE(wrapped.Resize(3, 3));
}

TEST(PainterWithoutTargetTest, BadCallsDrawNothingAndDoNotCrash)
{
	// Without a surface the clip stays empty, and each drawing call has to return without touching
	// memory.
	Painter idle;
	idle.FillRect(BRect(0, 0, 5, 5), B_SOLID_HIGH, Solid(kBlack));
	idle.StrokeLine(BPoint(0, 0), BPoint(5, 5), 1, B_SOLID_HIGH, Solid(kBlack));
	idle.CopyRect(BRect(0, 0, 5, 5), BRect(1, 1, 6, 6));
	EXPECT_EQ(idle.Clip().CountRects(), 0);

	Surface surface(6, 6, kWhite);
	Painter painter(&surface);
	painter.FillPolygon(nullptr, 3, B_SOLID_HIGH, Solid(kBlack));
	// A valid pointer with a count of 0, the reverse of the null pointer with a count of 3 above.
	const BPoint one[] = {BPoint(2, 2)};
	painter.FillPolygon(one, 0, B_SOLID_HIGH, Solid(kBlack));
	painter.DrawBitmap(nullptr, BRect(0, 0, 1, 1), BRect(0, 0, 1, 1), Solid(kBlack));
	// Right 0 is less than left 3, so this bitmap fails its initialization and has no bits to draw
	// from.
	BBitmap invalid(BRect(3, 3, 0, 0), B_CMAP8);
	painter.DrawBitmap(&invalid, BRect(0, 0, 1, 1), BRect(0, 0, 1, 1), Solid(kBlack));
	render::PixelSource empty;
	painter.DrawPixels(empty, BRect(0, 0, 1, 1), BRect(0, 0, 1, 1), Solid(kBlack));
	EXPECT_EQ(painter.DrawString(*be_plain_font, nullptr, 4, BPoint(1, 5), Solid(kBlack)), 0.0f);
	// The source lies wholly outside the 6 x 6 surface, so there is nothing to copy and the
	// destination keeps its white.
	painter.CopyRect(BRect(100, 100, 105, 105), BRect(0, 0, 5, 5));
	EXPECT_EQ(CountInk(surface), 0);

	// A clip outside the surface leaves nothing to draw on.
	BRegion outside(BRect(10, 10, 20, 20));
	painter.SetClip(&outside);
	painter.FillRect(BRect(0, 0, 30, 30), B_SOLID_HIGH, Solid(kBlack));
	EXPECT_EQ(CountInk(surface), 0);
}

}  // namespace
