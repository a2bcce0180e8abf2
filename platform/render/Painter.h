#pragma once

// Draws into a Surface. Coordinates given to the primitives are local: the origin (a surface position) is
// added first, then they become pixels by the rules of render/Geometry.h, then only pixels inside the clip
// region (surface coordinates, never larger than the surface) are touched.
//
// Pixel rules: integer coordinates are pixel centres. FillRect covers every pixel the rectangle encloses or
// crosses, edges at .5 rounding inwards, so FillRect(BRect(0, 0, 2, 3)) covers 3 x 4 pixels. A one-pixel
// stroke touches only pixels the fill would cover. A line draws both end points. Pen sizes up to 1 (0
// included) are one pixel; a wider pen is a square brush of round(penSize) pixels centred on the line.
//
// Colours come from a pattern (8 x 8 bits, aligned to the surface's pixel grid: bit (x & 7) of row (y & 7)):
// a set bit takes the high colour, a clear bit the low colour, and the Paint's mode combines that colour with
// the destination:
//   B_OP_COPY      the colour replaces the destination (its alpha too)
//   B_OP_OVER      high replaces the destination; low leaves it
//   B_OP_ERASE     high bits become the low colour; low bits leave it
//   B_OP_INVERT    high bits invert the destination's red, green and blue; low bits leave it
//   B_OP_SELECT    high bits swap the high and low colours where the destination is one of them
//   B_OP_ALPHA     the colour is blended by its alpha (B_PIXEL_ALPHA) or the high colour's (B_CONSTANT_ALPHA)
//   B_OP_ADD, B_OP_SUBTRACT, B_OP_BLEND   per channel sum (saturated), difference (floored), average
//   B_OP_MIN, B_OP_MAX   the darker or the lighter of the two colours (by red + green + blue)
// Bitmaps take their pixels' colours in place of the pattern's: every mode but B_OP_COPY leaves the
// destination under transparent pixels (B_TRANSPARENT_MAGIC_CMAP8, B_TRANSPARENT_MAGIC_RGBA32, and B_RGBA32
// pixels of alpha 0); B_OP_OVER, B_OP_ERASE, B_OP_INVERT and B_OP_SELECT treat every other pixel as "high".
//
// Text: antialiased glyphs, each pixel's coverage blending the high colour over the destination (in every
// mode but B_OP_ERASE, which blends the low colour, and B_OP_INVERT, which inverts pixels at least half
// covered; B_OP_ALPHA also scales coverage by the high colour's alpha).
//
// A Painter is cheap to keep and reuse; primitives allocate nothing once its scratch buffers have grown. Not
// thread-safe: one Painter per drawing thread (the window's lock guards it).

#include <Bitmap.h>
#include <Font.h>
#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>
#include <Region.h>

#include "render/Surface.h"

#include <vector>

namespace render {

// How a primitive colours its pixels.
struct Paint {
	rgb_color high = {0, 0, 0, 255};
	rgb_color low = {255, 255, 255, 255};
	drawing_mode mode = B_OP_COPY;
	source_alpha alphaSource = B_PIXEL_ALPHA;
	alpha_function alphaFunction = B_ALPHA_OVERLAY;
};

// Raw pixels for DrawPixels: rows top-down of bytesPerRow bytes, width x height pixels of space (any of
// B_CMAP8, B_RGB32, B_RGBA32, B_RGB24, B_RGB16, B_RGB15, B_RGBA15, B_GRAY8, B_GRAY1). colorMap is used for B_CMAP8
// (NULL means system_colors()).
struct PixelSource {
	const void* bits = nullptr;
	int32 width = 0;
	int32 height = 0;
	int32 bytesPerRow = 0;
	color_space space = B_NO_COLOR_SPACE;
	const color_map* colorMap = nullptr;
};

class Painter {
public:
	Painter();
	explicit Painter(Surface* target);

	// A new target; the clip becomes the whole surface and the origin (0, 0).
	void SetTarget(Surface* target);
	Surface*
	Target() const
	{
		return fTarget;
	}

	// The region drawing may touch, in surface coordinates; copied and cut to the surface. NULL (or no call)
	// means the whole surface. Call again after the target surface is resized.
	void SetClip(const BRegion* clip);
	const BRegion&
	Clip() const
	{
		return fClip;
	}

	// Where local (0, 0) lies on the surface.
	void
	SetOrigin(BPoint origin)
	{
		fOrigin = origin;
	}
	BPoint
	Origin() const
	{
		return fOrigin;
	}

	void FillRect(BRect rect, const pattern& p, const Paint& paint);
	void StrokeRect(BRect rect, float penSize, const pattern& p, const Paint& paint);
	void InvertRect(BRect rect);
	// Fills the pixels of region (local coordinates, offset by the origin's whole pixels).
	void FillRegion(const BRegion& region, const pattern& p, const Paint& paint);

	void StrokeLine(BPoint from, BPoint to, float penSize, const pattern& p, const Paint& paint);

	// The ellipse inscribed in rect: pixels whose centre lies inside it; its widest row and column reach the
	// rect's pixels at both ends. A stroke is the fill less the ellipse inset by the pen size.
	void FillEllipse(BRect rect, const pattern& p, const Paint& paint);
	void StrokeEllipse(BRect rect, float penSize, const pattern& p, const Paint& paint);

	// Pixels whose centre lies inside the polygon or on its edges (even-odd rule), so a polygon whose corners
	// are pixel centres covers its corners and edges. A stroke draws the edges as lines, each pixel once.
	void FillPolygon(const BPoint* points, int32 count, const pattern& p, const Paint& paint);
	void StrokePolygon(
		const BPoint* points, int32 count, bool closed, float penSize, const pattern& p, const Paint& paint);
	void FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p, const Paint& paint);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, float penSize, const pattern& p, const Paint& paint);

	// Draws the pixels of source rect src (source pixel coordinates) into local rect dst, scaling
	// nearest-neighbour when the sizes differ. Source pixels outside the source are skipped.
	void DrawPixels(const PixelSource& source, BRect src, BRect dst, const Paint& paint);
	// The same for a bitmap; src is in the bitmap's Bounds() coordinates. Invalid bitmaps draw nothing.
	void DrawBitmap(const BBitmap* bitmap, BRect src, BRect dst, const Paint& paint);

	// Copies the surface's pixels of local rect src onto local rect dst (scaled nearest-neighbour when the
	// sizes differ). Safe for overlapping rects; only dst pixels inside the clip change; src is read whatever
	// the clip (pixels off the surface are not copied).
	void CopyRect(BRect src, BRect dst);

	// Draws length bytes of UTF-8 text (stopping at a NUL byte) with the pen at local point pen, as the
	// platform's DrawString does: the baseline lies one pixel above the pen, that is, the lowest row of a
	// glyph without descenders is row round(pen.y) - 1. Glyphs are placed at quarter-pixel precision along
	// the line (test fonts' boxes at whole pixels): a pen at a whole x puts the first glyph's origin on the
	// left edge of column x. Returns the escapement, font.StringWidth(text, length): the pen's new x is pen.x
	// plus it.
	float DrawString(const BFont& font, const char* text, int32 length, BPoint pen, const Paint& paint);

private:
	struct Span {
		int32 left;
		int32 right;
	};

	clipping_rect ToPixels(BRect rect) const;
	// Pixel-space helpers; callers pass surface pixel coordinates.
	void FillPixelRect(const clipping_rect& rect, const pattern& p, const Paint& paint);
	void FillSpan(int32 y, int32 left, int32 right, const pattern& p, const Paint& paint);
	void FillSpans(int32 y, std::vector<Span>& spans, const pattern& p, const Paint& paint);
	void PlotBrush(int32 x, int32 y, int32 brush, const pattern& p, const Paint& paint);
	void LinePixels(
		int32 x0, int32 y0, int32 x1, int32 y1, int32 brush, bool skipLast, const pattern& p, const Paint& paint);
	void DrawPixelsMapped(
		const PixelSource& source, const clipping_rect& src, const clipping_rect& dst, const Paint& paint);
	// The first clip rectangle whose band reaches row y (or CountRects()).
	int32 FirstClipRectAtOrBelow(int32 y) const;

	Surface* fTarget;
	BRegion fClip;
	clipping_rect fClipFrame;
	BPoint fOrigin;

	// Scratch space reused by the primitives.
	std::vector<Span> fSpans;
	std::vector<uint32> fRowBuffer;
	std::vector<uint32> fCopyBuffer;
	std::vector<int32> fColumnMap;
	std::vector<float> fCrossings;
};

}  // namespace render
