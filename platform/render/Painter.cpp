/*
 * Draws shapes, bitmaps and text into a 32-bit surface in the drawing mode of a Paint. Float
 * coordinates are moved by the origin and rounded to pixels; shapes then become pixel rectangles
 * and row spans that end in FillPixelRect, while bitmaps, copies and text run their own loops over
 * the clip's rectangles. SetClip keeps the clip within the target, and the loops write to rows
 * without further bounds checks on the strength of that. Scratch buffers are members reused from
 * call to call, so one painter must not draw on two threads at once.
 */
#include "render/Painter.h"

#include "render/ColorMap.h"
#include "render/FontAccess.h"
#include "render/FontEngine.h"
#include "render/Geometry.h"
#include "render/MissingFonts.h"
#include "render/RegionAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {

namespace {

// Slack, in pixels, for edges that ought to meet a pixel centre but miss it by float rounding.
const float kEpsilon = 1e-3f;

// A Paint in the form the pixel loops want it.
struct Ink {
	uint32 high;
	uint32 low;
	drawing_mode mode;
	// Says where B_OP_ALPHA takes its alpha: highAlpha when set, the source pixel's own alpha
	// otherwise.
	bool constantAlpha;
	// When set, blending also computes a new destination alpha; otherwise the destination keeps
	// its alpha.
	bool composite;
	uint8 highAlpha;
};

Ink
MakeInk(const Paint& paint)
{
	Ink ink;
	ink.high = PackColor(paint.high);
	ink.low = PackColor(paint.low);
	ink.mode = paint.mode;
	ink.constantAlpha = paint.alphaSource == B_CONSTANT_ALPHA;
	ink.composite = paint.alphaFunction == B_ALPHA_COMPOSITE;
	ink.highAlpha = paint.high.alpha;
	return ink;
}

inline uint32
Channel(uint32 pixel, int shift)
{
	return (pixel >> shift) & 0xff;
}

// An unweighted sum, 0..765, good only for comparing two pixels in B_OP_MIN and B_OP_MAX.
inline uint32
Brightness(uint32 pixel)
{
	return Channel(pixel, 16) + Channel(pixel, 8) + Channel(pixel, 0);
}

// A weighted mean of two channel values. The weight must be 0..255, or the unsigned 255 - weight
// wraps. Adding 127 rounds to nearest: mixing 200 into 100 by 64 gives 32027 / 255 = 125.
inline uint32
Mix(uint32 destination, uint32 source, uint32 weight)
{
	return (source * weight + destination * (255 - weight) + 127) / 255;
}

// Blends source over destination by alpha (0..255).
inline uint32
Blend(uint32 destination, uint32 source, uint32 alpha, bool composite)
{
	if (alpha == 0)
		return destination;
	if (alpha == 255 && !composite)
		return (destination & 0xff000000u) | (source & 0x00ffffffu);
	if (alpha == 255)
		return (source & 0x00ffffffu) | 0xff000000u;
	uint32 destinationAlpha = destination >> 24;
	if (!composite) {
		return (destinationAlpha << 24) | Mix(Channel(destination, 16), Channel(source, 16), alpha) << 16
			| Mix(Channel(destination, 8), Channel(source, 8), alpha) << 8
			| Mix(Channel(destination, 0), Channel(source, 0), alpha);
	}
	// Non-premultiplied "over": the result's alpha and colour both account for the destination's alpha.
	uint32 remaining = destinationAlpha * (255 - alpha) / 255;
	// With both alphas at 128, remaining is 128 * 127 / 255 = 63 and the result's alpha 191.
	// Remaining is at most 255 - alpha, so the sum fits a byte.
	uint32 outAlpha = alpha + remaining;
	if (outAlpha == 0)
		return 0;
	auto channel = [&](int shift) {
		return (Channel(source, shift) * alpha + Channel(destination, shift) * remaining + outAlpha / 2) / outAlpha;
	};
	return outAlpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// Works on each channel apart, so that a sum or difference is limited to 0..255 and cannot carry
// into the neighbouring channel. The destination's alpha is kept.
inline uint32
Arithmetic(uint32 destination, uint32 source, drawing_mode mode)
{
	auto perChannel = [&](int shift) -> uint32 {
		int32 d = (int32)Channel(destination, shift);
		int32 s = (int32)Channel(source, shift);
		int32 value;
		switch (mode) {
			case B_OP_ADD:
				value = std::min(255, d + s);
				break;
			case B_OP_SUBTRACT:
				value = std::max(0, d - s);
				break;
			default:  // B_OP_BLEND
				value = (d + s) / 2;
				break;
		}
		return (uint32)value << shift;
	};
	return (destination & 0xff000000u) | perChannel(16) | perChannel(8) | perChannel(0);
}

// One pixel: source is the colour chosen for it (pattern high or low, or a bitmap's pixel, which counts as
// high).
inline void
Apply(uint32& destination, uint32 source, bool isHigh, const Ink& ink)
{
	switch (ink.mode) {
		case B_OP_COPY:
			destination = source;
			break;
		case B_OP_OVER:
			if (isHigh)
				destination = source;
			break;
		case B_OP_ERASE:
			if (isHigh)
				destination = ink.low;
			break;
		case B_OP_INVERT:
			if (isHigh)
				destination ^= 0x00ffffffu;
			break;
		case B_OP_SELECT:
			if (isHigh) {
				// Swaps the high and low colours and leaves others alone. Alpha is ignored in the
				// comparison but written with the new colour. The two tests must stay exclusive,
				// or a pixel just turned low would turn back to high.
				uint32 rgb = destination & 0x00ffffffu;
				if (rgb == (ink.high & 0x00ffffffu))
					destination = ink.low;
				else if (rgb == (ink.low & 0x00ffffffu))
					destination = ink.high;
			}
			break;
		case B_OP_ALPHA:
			destination = Blend(destination, source, ink.constantAlpha ? ink.highAlpha : source >> 24, ink.composite);
			break;
		case B_OP_ADD:
		case B_OP_SUBTRACT:
		case B_OP_BLEND:
			destination = Arithmetic(destination, source, ink.mode);
			break;
		case B_OP_MIN:
			if (Brightness(source) < Brightness(destination))
				destination = (destination & 0xff000000u) | (source & 0x00ffffffu);
			break;
		case B_OP_MAX:
			if (Brightness(source) > Brightness(destination))
				destination = (destination & 0xff000000u) | (source & 0x00ffffffu);
			break;
	}
}

// The 8 x 8 pattern repeats from the surface's corner, the top bit of each byte being the leftmost
// column. Fills that touch therefore continue each other's pattern, wherever the origin is.
inline bool
PatternBit(const pattern& p, int32 x, int32 y)
{
	return (p.data[y & 7] >> (7 - (x & 7))) & 1;
}

bool
IsSolid(const pattern& p, uint8 value)
{
	for (uint8 row : p.data) {
		if (row != value)
			return false;
	}
	return true;
}

int32
BrushPixels(float penSize)
{
	// Written as a negation so that NaN also gives one pixel, like sizes of 1 and below. Above
	// that sizes round to nearest: 2.5 gives 3.
	if (!(penSize > 1.0f))
		return 1;
	if (penSize > 10000.0f)
		return 10000;
	return std::max<int32>(1, (int32)std::lround(penSize));
}

// Twice the signed area of the triangle o, a, b: the sign tells to which side the path turns at a,
// and 0 means that the points are in line or coincide.
float
Cross(const BPoint& o, const BPoint& a, const BPoint& b)
{
	return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

// The clip frame starts empty (right < left), so that drawing without a target has no pixels to
// reach.
Painter::Painter() :
	fTarget(nullptr),
	fClipFrame{0, 0, -1, -1},
	fOrigin(0, 0)
{
}

Painter::Painter(Surface* target) :
	Painter()
{
	SetTarget(target);
}

// Resets the origin and the clip, so both have to be set again after a change of target.
void
Painter::SetTarget(Surface* target)
{
	fTarget = target;
	fOrigin = BPoint(0, 0);
	SetClip(nullptr);
}

// The clip is in surface pixels and is not moved by the origin. Each call starts from the whole
// target, so a new clip replaces the previous one instead of narrowing it; null means the whole
// target.
void
Painter::SetClip(const BRegion* clip)
{
	if (fTarget == nullptr || fTarget->Width() == 0 || fTarget->Height() == 0) {
		fClip.MakeEmpty();
	} else {
		fClip.Set(fTarget->Bounds());
		if (clip != nullptr)
			fClip.IntersectWith(clip);
	}
	// The frame serves as the quick test before the clip's rectangles are walked, so it must
	// change together with fClip.
	fClipFrame = fClip.FrameInt();
}

clipping_rect
Painter::ToPixels(BRect rect) const
{
	// The origin is added before rounding, so its fraction counts: 0.3 + 0.4 lands on pixel 1,
	// although each alone rounds to 0.
	rect.left += fOrigin.x;
	rect.right += fOrigin.x;
	rect.top += fOrigin.y;
	rect.bottom += fOrigin.y;
	return PixelsOf(rect);
}

// A binary search for the first clip rectangle whose bottom is at or below row y, or the count
// when there is none. It needs the rectangles ordered by bottom; the callers' loops, which stop at
// the first top past their last row, need them ordered by top as well.
int32
Painter::FirstClipRectAtOrBelow(int32 y) const
{
	const clipping_rect* rects = RegionAccess::Rects(fClip);
	int32 count = fClip.CountRects();
	const clipping_rect* found = std::lower_bound(
		rects, rects + count, y, [](const clipping_rect& rect, int32 row) { return rect.bottom < row; });
	return (int32)(found - rects);
}

// Callers pass surface pixels; the clip is applied here.
void
Painter::FillPixelRect(const clipping_rect& rect, const pattern& p, const Paint& paint)
{
	// Also turns away a rect that is itself empty, so callers may pass spans with right < left.
	if (IsEmpty(Intersection(rect, fClipFrame)))
		return;
	bool solidHigh = IsSolid(p, 0xff);
	bool solidLow = IsSolid(p, 0x00);
	Ink ink = MakeInk(paint);
	// In these modes low pixels leave the destination alone, so an all-low pattern draws nothing.
	if (solidLow
		&& (ink.mode == B_OP_OVER || ink.mode == B_OP_ERASE || ink.mode == B_OP_INVERT || ink.mode == B_OP_SELECT))
		return;

	const clipping_rect* rects = RegionAccess::Rects(fClip);
	int32 count = fClip.CountRects();
	for (int32 i = FirstClipRectAtOrBelow(rect.top); i < count && rects[i].top <= rect.bottom; i++) {
		clipping_rect part = Intersection(rects[i], rect);
		if (IsEmpty(part))
			continue;
		int32 width = part.right - part.left + 1;
		// Fast paths: a solid colour written as it stands.
		if ((solidHigh || solidLow) && (ink.mode == B_OP_COPY || (ink.mode == B_OP_OVER && solidHigh))) {
			uint32 value = solidHigh ? ink.high : ink.low;
			for (int32 y = part.top; y <= part.bottom; y++)
				std::fill_n(fTarget->Row(y) + part.left, width, value);
			continue;
		}
		if (ink.mode == B_OP_COPY || ink.mode == B_OP_OVER) {
			// Patterned copies: each pattern bit picks a colour, and B_OP_OVER skips the low ones.
			bool over = ink.mode == B_OP_OVER;
			for (int32 y = part.top; y <= part.bottom; y++) {
				uint32* row = fTarget->Row(y);
				uint8 bits = p.data[y & 7];
				for (int32 x = part.left; x <= part.right; x++) {
					bool isHigh = (bits >> (7 - (x & 7))) & 1;
					if (isHigh)
						row[x] = ink.high;
					else if (!over)
						row[x] = ink.low;
				}
			}
			continue;
		}
		// The remaining modes depend on what is already in the destination, so they go pixel by
		// pixel through Apply. Each pixel must be visited once: a second visit would undo an
		// inversion or blend twice.
		for (int32 y = part.top; y <= part.bottom; y++) {
			uint32* row = fTarget->Row(y);
			for (int32 x = part.left; x <= part.right; x++) {
				bool isHigh = solidHigh || (!solidLow && PatternBit(p, x, y));
				Apply(row[x], isHigh ? ink.high : ink.low, isHigh, ink);
			}
		}
	}
}

void
Painter::FillSpan(int32 y, int32 left, int32 right, const pattern& p, const Paint& paint)
{
	clipping_rect span = {left, y, right, y};
	FillPixelRect(span, p, paint);
}

// spans: one row's spans in any order, possibly overlapping; each pixel is drawn once.
void
Painter::FillSpans(int32 y, std::vector<Span>& spans, const pattern& p, const Paint& paint)
{
	if (spans.empty())
		return;
	// Sorted by left edge, spans can be joined in one pass: 2..5, 4..9 and 12..13 become 2..9 and
	// 12..13.
	std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
	Span current = spans[0];
	for (size_t i = 1; i < spans.size(); i++) {
		// The + 1 joins spans that merely touch, which saves a fill.
		if (spans[i].left <= current.right + 1) {
			current.right = std::max(current.right, spans[i].right);
		} else {
			// Callers may hand in empty spans (right < left), such as a polygon edge that lies
			// between two pixel centres; they are dropped here.
			if (current.left <= current.right)
				FillSpan(y, current.left, current.right, p, paint);
			current = spans[i];
		}
	}
	if (current.left <= current.right)
		FillSpan(y, current.left, current.right, p, paint);
}

void
Painter::FillRect(BRect rect, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr)
		return;
	clipping_rect pixels = ToPixels(rect);
	if (!IsEmpty(pixels))
		FillPixelRect(pixels, p, paint);
}

// Draws the outline as four bars that do not overlap, so that inverting and blending modes touch
// each pixel once. The top and bottom bars take the corners, the side bars only the rows between.
void
Painter::StrokeRect(BRect rect, float penSize, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr)
		return;
	clipping_rect r = ToPixels(rect);
	if (IsEmpty(r))
		return;
	int32 brush = BrushPixels(penSize);
	// The brush reaches from low to high around the outline's pixels: -1..1 for a brush of 3,
	// -1..2 for 4, the odd pixel going right and down. With a brush of 3, columns 10..20 give
	// outer 9..21 and inner 12..18.
	int32 low = -(brush - 1) / 2;
	int32 high = brush / 2;
	clipping_rect outer = {r.left + low, r.top + low, r.right + high, r.bottom + high};
	// Inside the stroke: what lies between the inner edges of the four bars.
	clipping_rect inner = {r.left + high + 1, r.top + high + 1, r.right + low - 1, r.bottom + low - 1};
	// The bars meet or overlap, so nothing is left open inside; one fill covers it all.
	if (IsEmpty(inner)) {
		FillPixelRect(outer, p, paint);
		return;
	}
	clipping_rect top = {outer.left, outer.top, outer.right, inner.top - 1};
	clipping_rect bottom = {outer.left, inner.bottom + 1, outer.right, outer.bottom};
	clipping_rect left = {outer.left, inner.top, inner.left - 1, inner.bottom};
	clipping_rect right = {inner.right + 1, inner.top, outer.right, inner.bottom};
	FillPixelRect(top, p, paint);
	FillPixelRect(bottom, p, paint);
	FillPixelRect(left, p, paint);
	FillPixelRect(right, p, paint);
}

// Only the mode matters: inversion flips the destination's own colour bits, and the solid pattern
// makes it reach every pixel of the rectangle inside the clip.
void
Painter::InvertRect(BRect rect)
{
	Paint invert;
	invert.mode = B_OP_INVERT;
	FillRect(rect, B_SOLID_HIGH, invert);
}

void
Painter::FillRegion(const BRegion& region, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr)
		return;
	// The region is already in whole pixels, so the origin is rounded once and all its rectangles
	// move by the same amount, leaving no gaps or overlaps between them.
	int32 dx = PixelOf(fOrigin.x);
	int32 dy = PixelOf(fOrigin.y);
	for (int32 i = 0; i < region.CountRects(); i++)
		FillPixelRect(Offset(region.RectAtInt(i), dx, dy), p, paint);
}

void
Painter::PlotBrush(int32 x, int32 y, int32 brush, const pattern& p, const Paint& paint)
{
	// Must give the same reach as in StrokeLine and StrokeRect, so that strokes of one pen size
	// agree.
	int32 low = -(brush - 1) / 2;
	int32 high = brush / 2;
	clipping_rect square = {x + low, y + low, x + high, y + high};
	FillPixelRect(square, p, paint);
}

// A one-pixel Bresenham line between two pixels, both drawn unless skipLast.
void
Painter::LinePixels(
	int32 x0, int32 y0, int32 x1, int32 y1, int32 brush, bool skipLast, const pattern& p, const Paint& paint)
{
	if (y0 == y1 && brush == 1) {
		int32 left = std::min(x0, x1);
		int32 right = std::max(x0, x1);
		// The last pixel is the one at x1, which is the left end when the line runs leftwards.
		if (skipLast) {
			if (x1 >= x0)
				right--;
			else
				left++;
		}
		if (left <= right)
			FillSpan(y0, left, right, p, paint);
		return;
	}
	if (x0 == x1 && brush == 1) {
		int32 top = std::min(y0, y1);
		int32 bottom = std::max(y0, y1);
		if (skipLast) {
			if (y1 >= y0)
				bottom--;
			else
				top++;
		}
		if (top <= bottom) {
			clipping_rect column = {x0, top, x0, bottom};
			FillPixelRect(column, p, paint);
		}
		return;
	}
	// Pixel coordinates reach 2^30 either way, so a difference, and still more its double, needs
	// 64 bits.
	int64 dx = std::abs((int64)x1 - x0);
	int64 dy = -std::abs((int64)y1 - y0);
	int32 stepX = x0 < x1 ? 1 : -1;
	int32 stepY = y0 < y1 ? 1 : -1;
	// The error weighs progress in x against progress in y, and a step may move in both. From (0,
	// 0) to (4, 2), dx is 4, dy is -2 and the error starts at 2; the pixels are (0, 0), (1, 1),
	// (2, 1), (3, 2) and (4, 2).
	int64 error = dx + dy;
	int32 x = x0;
	int32 y = y0;
	while (true) {
		bool last = x == x1 && y == y1;
		if (last && skipLast)
			break;
		if (brush == 1) {
			clipping_rect pixel = {x, y, x, y};
			FillPixelRect(pixel, p, paint);
		} else {
			PlotBrush(x, y, brush, p, paint);
		}
		if (last)
			break;
		int64 doubled = 2 * error;
		if (doubled >= dy) {
			error += dy;
			x += stepX;
		}
		if (doubled <= dx) {
			error += dx;
			y += stepY;
		}
	}
}

void
Painter::StrokeLine(BPoint from, BPoint to, float penSize, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr)
		return;
	int32 x0 = PixelOf(from.x + fOrigin.x);
	int32 y0 = PixelOf(from.y + fOrigin.y);
	int32 x1 = PixelOf(to.x + fOrigin.x);
	int32 y1 = PixelOf(to.y + fOrigin.y);
	int32 brush = BrushPixels(penSize);
	if (brush == 1) {
		LinePixels(x0, y0, x1, y1, 1, false, p, paint);
		return;
	}
	int32 low = -(brush - 1) / 2;
	int32 high = brush / 2;
	// Along an axis the swept brush is a plain rectangle.
	if (x0 == x1 || y0 == y1) {
		clipping_rect bar = {
			std::min(x0, x1) + low, std::min(y0, y1) + low, std::max(x0, x1) + high, std::max(y0, y1) + high};
		FillPixelRect(bar, p, paint);
		return;
	}
	// A square brush swept along the line covers the convex hull of the brush at both ends; fill that hull
	// so that every pixel is drawn once.
	BPoint corners[8];
	int32 n = 0;
	for (int32 end = 0; end < 2; end++) {
		float cx = (float)(end == 0 ? x0 : x1);
		float cy = (float)(end == 0 ? y0 : y1);
		corners[n++] = BPoint(cx + low, cy + low);
		corners[n++] = BPoint(cx + high, cy + low);
		corners[n++] = BPoint(cx + high, cy + high);
		corners[n++] = BPoint(cx + low, cy + high);
	}
	// The hull is built in two passes over the corners, which works only when they are ordered by
	// x and then y.
	std::sort(
		corners, corners + 8, [](const BPoint& a, const BPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
	BPoint hull[16];
	int32 k = 0;
	// First chain, from the leftmost corner to the rightmost. A corner that makes the path go
	// straight or turn the wrong way is dropped, which also removes duplicates.
	for (int32 i = 0; i < 8; i++) {
		while (k >= 2 && Cross(hull[k - 2], hull[k - 1], corners[i]) <= 0)
			k--;
		hull[k++] = corners[i];
	}
	// Second chain, back to the start. Corner 7 already ends the first chain, so this begins at 6,
	// and lowerSize keeps the loop from removing corners of that chain.
	for (int32 i = 6, lowerSize = k + 1; i >= 0; i--) {
		while (k >= lowerSize && Cross(hull[k - 2], hull[k - 1], corners[i]) <= 0)
			k--;
		hull[k++] = corners[i];
	}
	// The hull is in surface pixels: fill it without the origin.
	BPoint origin = fOrigin;
	fOrigin = BPoint(0, 0);
	// The second chain ends on the first corner again, so the last entry is left out; FillPolygon
	// closes the outline itself.
	FillPolygon(hull, k - 1, p, paint);
	fOrigin = origin;
}

// Solves the ellipse's equation for each row and fills the columns whose centres lie within it.
void
Painter::FillEllipse(BRect rect, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr)
		return;
	clipping_rect r = ToPixels(rect);
	if (IsEmpty(r))
		return;
	double cx = (r.left + r.right) / 2.0;
	double cy = (r.top + r.bottom) / 2.0;
	// The extra half pixel takes the radius from the outermost pixel's centre to its edge. Columns
	// 0..9 give centre 4.5 and radius 5; with equal height, row 0 has dy = -0.9 and dx = 2.18, so
	// columns 3..6 are filled.
	double rx = (r.right - r.left) / 2.0 + 0.5;
	double ry = (r.bottom - r.top) / 2.0 + 0.5;
	// Rows outside the clip frame are not computed at all, which bounds the work for huge shapes.
	int32 top = std::max(r.top, fClipFrame.top);
	int32 bottom = std::min(r.bottom, fClipFrame.bottom);
	for (int32 y = top; y <= bottom; y++) {
		double dy = (y - cy) / ry;
		double dx = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
		int32 left = (int32)std::ceil(cx - dx - kEpsilon);
		int32 right = (int32)std::floor(cx + dx + kEpsilon);
		if (left <= right)
			FillSpan(y, left, right, p, paint);
	}
}

void
Painter::StrokeEllipse(BRect rect, float penSize, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr)
		return;
	clipping_rect r = ToPixels(rect);
	if (IsEmpty(r))
		return;
	int32 brush = BrushPixels(penSize);
	double cx = (r.left + r.right) / 2.0;
	double cy = (r.top + r.bottom) / 2.0;
	double rx = (r.right - r.left) / 2.0 + 0.5;
	double ry = (r.bottom - r.top) / 2.0 + 0.5;
	// The hole is an ellipse about the same centre, smaller by the brush on each side. At 0 or
	// below there is no hole and the rows are filled whole.
	double innerX = rx - brush;
	double innerY = ry - brush;
	int32 top = std::max(r.top, fClipFrame.top);
	int32 bottom = std::min(r.bottom, fClipFrame.bottom);
	for (int32 y = top; y <= bottom; y++) {
		double dy = (y - cy) / ry;
		double dx = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
		int32 left = (int32)std::ceil(cx - dx - kEpsilon);
		int32 right = (int32)std::floor(cx + dx + kEpsilon);
		if (left > right)
			continue;
		// The value 2.0 stands for a row outside the hole, and also avoids a division by zero.
		double innerDy = innerY > 0 ? (y - cy) / innerY : 2.0;
		if (innerX <= 0 || std::fabs(innerDy) >= 1.0) {
			FillSpan(y, left, right, p, paint);
			continue;
		}
		double innerDx = innerX * std::sqrt(1.0 - innerDy * innerDy);
		// Pixels strictly inside the inner ellipse are not part of the ring.
		int32 innerLeft = (int32)std::floor(cx - innerDx) + 1;
		int32 innerRight = (int32)std::ceil(cx + innerDx) - 1;
		if (innerLeft > innerRight) {
			FillSpan(y, left, right, p, paint);
			continue;
		}
		// For a 10 x 10 circle and a brush of 1, row 4 has outer columns 0..9 and inner columns
		// 1..8, which leaves 0..0 and 9..9.
		FillSpan(y, left, std::min(right, innerLeft - 1), p, paint);
		if (innerRight + 1 <= right)
			FillSpan(y, std::max(left, innerRight + 1), right, p, paint);
	}
}

// Fills by the even-odd rule, row by row: crossings with the row's centre line are sorted and
// paired, and pixels lying exactly on an edge are added as spans of their own. FillSpans then
// merges the overlaps, so each pixel is drawn once. The last point joins the first.
void
Painter::FillPolygon(const BPoint* points, int32 count, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr || points == nullptr || count <= 0)
		return;
	float minY = points[0].y;
	float maxY = points[0].y;
	for (int32 i = 1; i < count; i++) {
		minY = std::min(minY, points[i].y);
		maxY = std::max(maxY, points[i].y);
	}
	// The slack keeps a row whose centre only just misses the topmost or lowest vertex.
	int32 top = std::max(ClampToPixels(std::ceil(minY + fOrigin.y - kEpsilon)), fClipFrame.top);
	int32 bottom = std::min(ClampToPixels(std::floor(maxY + fOrigin.y + kEpsilon)), fClipFrame.bottom);
	for (int32 y = top; y <= bottom; y++) {
		float row = (float)y - fOrigin.y;  // the row's centre in local coordinates
		fSpans.clear();
		fCrossings.clear();
		for (int32 i = 0; i < count; i++) {
			const BPoint& a = points[i];
			const BPoint& b = points[(i + 1) % count];
			float ax = a.x + fOrigin.x;
			float bx = b.x + fOrigin.x;
			if (std::fabs(a.y - b.y) < kEpsilon) {
				// A horizontal edge on this row is part of the polygon.
				if (std::fabs(a.y - row) < kEpsilon) {
					Span span = {ClampToPixels(std::ceil(std::min(ax, bx) - kEpsilon)),
						ClampToPixels(std::floor(std::max(ax, bx) + kEpsilon))};
					fSpans.push_back(span);
				}
				// A horizontal edge has no single crossing, and the division below would be by
				// nearly zero.
				continue;
			}
			float lowY = std::min(a.y, b.y);
			float highY = std::max(a.y, b.y);
			if (row < lowY - kEpsilon || row > highY + kEpsilon)
				continue;
			float x = ax + (row - a.y) * (bx - ax) / (b.y - a.y);
			// Half-open in y, so that each vertex counts once for the even-odd rule.
			if (row >= lowY && row < highY)
				fCrossings.push_back(x);
			// An edge through a pixel centre covers it.
			float nearest = std::round(x);
			// Needed where crossings miss the boundary. For (0, 0), (4, 0), (0, 4), row 2 crosses
			// at 0 and 2 and fills 0..2, but row 4 has no crossings, and only this test draws the
			// tip at column 0.
			if (std::fabs(x - nearest) < kEpsilon) {
				Span span = {ClampToPixels(nearest), ClampToPixels(nearest)};
				fSpans.push_back(span);
			}
		}
		std::sort(fCrossings.begin(), fCrossings.end());
		// Crossings are taken in pairs, entering and leaving; a leftover one is ignored.
		for (size_t i = 0; i + 1 < fCrossings.size(); i += 2) {
			Span span = {ClampToPixels(std::ceil(fCrossings[i] - kEpsilon)),
				ClampToPixels(std::floor(fCrossings[i + 1] + kEpsilon))};
			if (span.left <= span.right)
				fSpans.push_back(span);
		}
		FillSpans(y, fSpans, p, paint);
	}
}

void
Painter::StrokePolygon(
	const BPoint* points, int32 count, bool closed, float penSize, const pattern& p, const Paint& paint)
{
	if (fTarget == nullptr || points == nullptr || count <= 0)
		return;
	int32 brush = BrushPixels(penSize);
	// A single point has no edge, so it is drawn as a line of no length, one dot of the pen.
	if (count == 1) {
		StrokeLine(points[0], points[0], penSize, p, paint);
		return;
	}
	int32 edges = closed ? count : count - 1;
	for (int32 i = 0; i < edges; i++) {
		const BPoint& a = points[i];
		const BPoint& b = points[(i + 1) % count];
		if (brush > 1) {
			StrokeLine(a, b, penSize, p, paint);
			continue;
		}
		// Each edge leaves out its last pixel, the next edge's first; an open outline draws its end.
		bool skipLast = closed || i + 1 < edges;
		// A closed outline of two points runs there and back, and each end is still drawn once,
		// since both edges leave out their last pixel. That keeps B_OP_INVERT from undoing itself
		// at the corners.
		LinePixels(PixelOf(a.x + fOrigin.x), PixelOf(a.y + fOrigin.y), PixelOf(b.x + fOrigin.x),
			PixelOf(b.y + fOrigin.y), 1, skipLast, p, paint);
	}
}

void
Painter::FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p, const Paint& paint)
{
	BPoint points[3] = {a, b, c};
	FillPolygon(points, 3, p, paint);
}

void
Painter::StrokeTriangle(BPoint a, BPoint b, BPoint c, float penSize, const pattern& p, const Paint& paint)
{
	BPoint points[3] = {a, b, c};
	StrokePolygon(points, 3, true, penSize, p, paint);
}

void
Painter::DrawBitmap(const BBitmap* bitmap, BRect src, BRect dst, const Paint& paint)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return;
	BRect bounds = bitmap->Bounds();
	PixelSource source;
	source.bits = bitmap->Bits();
	// Bounds are pixel centres, so a width of 9 means ten columns.
	source.width = (int32)std::lround(bounds.Width()) + 1;
	source.height = (int32)std::lround(bounds.Height()) + 1;
	source.bytesPerRow = bitmap->BytesPerRow();
	source.space = bitmap->ColorSpace();
	// The bitmap's bounds need not start at 0, but its rows and columns count from 0.
	src.OffsetBy(-bounds.left, -bounds.top);
	DrawPixels(source, src, dst, paint);
}

void
Painter::DrawPixels(const PixelSource& source, BRect src, BRect dst, const Paint& paint)
{
	if (fTarget == nullptr || source.bits == nullptr || source.width <= 0 || source.height <= 0)
		return;
	if (source.space != B_GRAY1 && BytesPerPixel(source.space) == 0)
		return;
	// The source rectangle belongs to the source's own pixels, so only the destination is moved by
	// the origin.
	clipping_rect s = PixelsOf(src);
	clipping_rect d = ToPixels(dst);
	if (IsEmpty(s) || IsEmpty(d))
		return;
	DrawPixelsMapped(source, s, d, paint);
}

// Maps each destination pixel to its source pixel: source index = first + floor((i + 0.5) * sourceSize /
// destinationSize), which is the identity when the sizes agree.
void
Painter::DrawPixelsMapped(const PixelSource& source, const clipping_rect& s, const clipping_rect& d, const Paint& paint)
{
	int64 sourceWidth = (int64)s.right - s.left + 1;
	int64 sourceHeight = (int64)s.bottom - s.top + 1;
	int64 width = (int64)d.right - d.left + 1;
	int64 height = (int64)d.bottom - d.top + 1;
	clipping_rect visible = Intersection(d, fClipFrame);
	if (IsEmpty(visible))
		return;

	// Source columns of the visible destination columns, and the span of source they read.
	int32 visibleWidth = visible.right - visible.left + 1;
	fColumnMap.resize(visibleWidth);
	int32 firstColumn = INT32_MAX;
	int32 lastColumn = INT32_MIN;
	for (int32 i = 0; i < visibleWidth; i++) {
		// Counted from the destination's own edge, not the visible one, so that clipping does not
		// shift the scaling.
		int64 index = visible.left + i - d.left;
		// The half pixel is kept in integers by doubling. Two source columns over four destination
		// columns give 0, 0, 1, 1; four over two give 1 and 3.
		int32 column = (int32)(s.left + ((2 * index + 1) * sourceWidth) / (2 * width));
		fColumnMap[i] = column;
		// Columns outside the source stay in the map, but do not widen the span to convert; the
		// pixel loop skips them.
		if (column >= 0 && column < source.width) {
			firstColumn = std::min(firstColumn, column);
			lastColumn = std::max(lastColumn, column);
		}
	}
	if (firstColumn > lastColumn)
		return;
	fRowBuffer.resize(lastColumn - firstColumn + 1);

	Ink ink = MakeInk(paint);
	// B_OP_COPY writes transparent pixels like any others; the other modes leave the destination
	// as it was.
	bool skipTransparent = ink.mode != B_OP_COPY;
	const clipping_rect* rects = RegionAccess::Rects(fClip);
	int32 count = fClip.CountRects();
	const uint8* bits = (const uint8*)source.bits;
	int32 convertedRow = -1;
	for (int32 y = visible.top; y <= visible.bottom; y++) {
		int64 index = y - d.top;
		int32 sourceRow = (int32)(s.top + ((2 * index + 1) * sourceHeight) / (2 * height));
		if (sourceRow < 0 || sourceRow >= source.height)
			continue;
		// When enlarging, several destination rows share a source row, which is converted once.
		// The initial -1 matches no valid row.
		if (sourceRow != convertedRow) {
			ConvertRowToARGB(bits + (size_t)sourceRow * source.bytesPerRow, source.space, source.colorMap, firstColumn,
				lastColumn - firstColumn + 1, fRowBuffer.data());
			convertedRow = sourceRow;
		}
		uint32* row = fTarget->Row(y);
		for (int32 i = FirstClipRectAtOrBelow(y); i < count && rects[i].top <= y; i++) {
			int32 left = std::max(rects[i].left, visible.left);
			int32 right = std::min(rects[i].right, visible.right);
			for (int32 x = left; x <= right; x++) {
				int32 column = fColumnMap[x - visible.left];
				if (column < 0 || column >= source.width)
					continue;
				uint32 pixel = fRowBuffer[column - firstColumn];
				if (skipTransparent && IsTransparentPixel(pixel, source.space))
					continue;
				Apply(row[x], pixel, true, ink);
			}
		}
	}
}

void
Painter::CopyRect(BRect src, BRect dst)
{
	if (fTarget == nullptr)
		return;
	clipping_rect s = ToPixels(src);
	clipping_rect d = ToPixels(dst);
	if (IsEmpty(s) || IsEmpty(d))
		return;
	// Take the source out first, so that overlapping and clipped writes never read pixels already moved.
	clipping_rect readable = Intersection(s, fTarget->Bounds());
	if (IsEmpty(readable))
		return;
	int32 bufferWidth = readable.right - readable.left + 1;
	int32 bufferHeight = readable.bottom - readable.top + 1;
	fCopyBuffer.resize((size_t)bufferWidth * bufferHeight);
	for (int32 y = 0; y < bufferHeight; y++) {
		memcpy(fCopyBuffer.data() + (size_t)y * bufferWidth, fTarget->Row(readable.top + y) + readable.left,
			(size_t)bufferWidth * 4);
	}
	if (s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top) {
		// Same size: rows of the buffer go straight to the destination, clipped, skipping what the source
		// could not supply from the surface.
		int32 dx = d.left - s.left;
		int32 dy = d.top - s.top;
		clipping_rect target = Intersection(Offset(readable, dx, dy), Intersection(d, fClipFrame));
		if (IsEmpty(target))
			return;
		const clipping_rect* rects = RegionAccess::Rects(fClip);
		int32 count = fClip.CountRects();
		for (int32 i = FirstClipRectAtOrBelow(target.top); i < count && rects[i].top <= target.bottom; i++) {
			clipping_rect part = Intersection(rects[i], target);
			if (IsEmpty(part))
				continue;
			size_t bytes = (size_t)(part.right - part.left + 1) * 4;
			for (int32 y = part.top; y <= part.bottom; y++) {
				// Undoes the move to find the source pixel, then makes it relative to the buffer,
				// whose first pixel is readable's top left corner.
				const uint32* from = fCopyBuffer.data() + (size_t)(y - dy - readable.top) * bufferWidth
					+ (part.left - dx - readable.left);
				memcpy(fTarget->Row(y) + part.left, from, bytes);
			}
		}
		return;
	}
	PixelSource source;
	source.bits = fCopyBuffer.data();
	source.width = bufferWidth;
	source.height = bufferHeight;
	source.bytesPerRow = bufferWidth * 4;
	source.space = B_RGBA32;
	// The whole source rectangle is kept so that the scale is right, even when part of it is off
	// the surface. A source starting at column -5 gives local.left = -5, and DrawPixelsMapped
	// skips those five columns.
	clipping_rect local = Offset(s, -readable.left, -readable.top);
	Paint copy;
	copy.mode = B_OP_COPY;
	DrawPixelsMapped(source, local, d, copy);
}

// Draws the text with the pen on the baseline and returns how far the pen moves, not counting the
// origin.
float
Painter::DrawString(const BFont& font, const char* text, int32 length, BPoint pen, const Paint& paint)
{
	FontFace* face = FontAccess::FaceOf(font);
	if (text == nullptr || length <= 0 || face == nullptr)
		return 0;
	// The text ends at its first NUL or at length, whichever comes first.
	length = (int32)strnlen(text, (size_t)length);
	float size = font.Size();
	// Without a surface the text is still measured, so callers can advance their pen.
	if (fTarget == nullptr)
		return face->StringWidth(size, text, length);

	Ink ink = MakeInk(paint);
	uint32 color = paint.mode == B_OP_ERASE ? ink.low : ink.high;
	// Only B_OP_ALPHA weakens the text by the high colour's alpha; the glyph's coverage smooths
	// the edges in every mode but B_OP_INVERT.
	uint32 alphaScale = paint.mode == B_OP_ALPHA ? paint.high.alpha : 255;
	int32 baseline = PixelOf(pen.y + fOrigin.y);
	float startX = pen.x + fOrigin.x;
	const clipping_rect* rects = RegionAccess::Rects(fClip);
	int32 count = fClip.CountRects();

	// The walk holds the face's lock until it goes out of scope. Calling StringWidth on the same
	// face inside the loop would take that lock again and hang.
	FontFace::GlyphWalk walk(face, size, text, length);
	const Glyph* glyph;
	float originX;
	float escapement = 0;
	while (walk.Next(&glyph, &originX)) {
		// Taken before blank glyphs are skipped, so that spaces, even trailing ones, count.
		escapement = originX + glyph->advance;
		if (glyph->width <= 0 || glyph->height <= 0)
			continue;
		if (glyph->standIn)
			ReportTextWithoutFont(face->LoadError());
		// Glyph origins fall on pixel edges: at the left edge of column floor(x) plus a quarter-pixel shift
		// (box faces round to whole pixels), so the first glyph of a pen at a whole x starts at that column.
		float position = startX + originX;
		int32 column;
		if (walk.Subpixel()) {
			column = ClampToPixels(std::floor(position));
			// A position of 10.3 gives column 10 and quarter 1. At 10.9 the offset rounds to 4
			// quarters, which is carried over as column 11 and quarter 0.
			int32 quarter = (int32)std::lround((position - (float)column) * 4);
			if (quarter >= 4) {
				column++;
				quarter = 0;
			}
			if (quarter > 0)
				glyph = walk.Shifted(quarter);
		} else {
			column = PixelOf(position);
		}
		// The shifted image is a separate rendering and may be empty although the first was not.
		if (glyph->width <= 0 || glyph->height <= 0)
			continue;
		clipping_rect box;
		box.left = column + glyph->left;
		// With the baseline at row 20, a top of 8 and a height of 10 give rows 12..21; row 19 is
		// the one just above the baseline.
		box.top = baseline - glyph->top;
		box.right = box.left + glyph->width - 1;
		box.bottom = box.top + glyph->height - 1;
		if (IsEmpty(Intersection(box, fClipFrame)))
			continue;
		for (int32 i = FirstClipRectAtOrBelow(box.top); i < count && rects[i].top <= box.bottom; i++) {
			clipping_rect part = Intersection(rects[i], box);
			if (IsEmpty(part))
				continue;
			for (int32 y = part.top; y <= part.bottom; y++) {
				uint32* row = fTarget->Row(y);
				const uint8* coverage = glyph->coverage + (size_t)(y - box.top) * glyph->width;
				for (int32 x = part.left; x <= part.right; x++) {
					uint32 amount = coverage[x - box.left];
					if (amount == 0)
						continue;
					if (paint.mode == B_OP_INVERT) {
						// Inversion has no halfway state, so a pixel flips when it is at least
						// half covered.
						if (amount >= 128)
							row[x] ^= 0x00ffffffu;
						continue;
					}
					// Coverage 200 with an alpha of 128 becomes 100.
					amount = amount * alphaScale / 255;
					uint32 destination = row[x];
					uint32 destinationAlpha = destination >> 24;
					uint32 blended = Blend(destination, color, amount, false);
					// Blend keeps the destination's alpha here, so it is mixed separately towards
					// the text colour's alpha. Opaque text on an empty pixel with coverage 128
					// thus leaves an alpha of 128.
					uint32 alpha = Mix(destinationAlpha, color >> 24, amount);
					row[x] = (blended & 0x00ffffffu) | alpha << 24;
				}
			}
		}
	}
	return escapement;
}

}  // namespace render
