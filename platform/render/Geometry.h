#pragma once

// From the platform's float coordinates to whole pixels, in one place: integer coordinates are pixel
// centres; a rectangle covers every pixel it encloses or crosses, edges at .5 rounding inwards; a point is the
// pixel whose centre is nearest (.5 rounds up).

#include <Point.h>
#include <Rect.h>
#include <Region.h>

#include <cmath>

namespace render {

// Pixel coordinates stay within +-2^30, so that sums and differences of two of them cannot overflow; NaN
// counts as 0.
inline int32
ClampToPixels(double value)
{
	const double kLimit = 1073741824.0;
	if (!(value > -kLimit))
		return value != value ? 0 : -(int32)kLimit;
	if (!(value < kLimit))
		return (int32)kLimit;
	return (int32)value;
}

inline int32
PixelOf(float coordinate)
{
	return ClampToPixels(std::floor((double)coordinate + 0.5));
}

// The pixels a fill of rect covers; empty (right < left) when it covers none.
inline clipping_rect
PixelsOf(BRect rect)
{
	clipping_rect pixels;
	pixels.left = ClampToPixels(std::floor((double)rect.left + 0.5));
	pixels.top = ClampToPixels(std::floor((double)rect.top + 0.5));
	pixels.right = ClampToPixels(std::ceil((double)rect.right - 0.5));
	pixels.bottom = ClampToPixels(std::ceil((double)rect.bottom - 0.5));
	return pixels;
}

inline bool
IsEmpty(const clipping_rect& rect)
{
	return rect.right < rect.left || rect.bottom < rect.top;
}

inline clipping_rect
Intersection(const clipping_rect& a, const clipping_rect& b)
{
	clipping_rect result;
	result.left = a.left > b.left ? a.left : b.left;
	result.top = a.top > b.top ? a.top : b.top;
	result.right = a.right < b.right ? a.right : b.right;
	result.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
	return result;
}

inline clipping_rect
Offset(clipping_rect rect, int32 dx, int32 dy)
{
	rect.left += dx;
	rect.right += dx;
	rect.top += dy;
	rect.bottom += dy;
	return rect;
}

inline BRect
ToRect(const clipping_rect& rect)
{
	return BRect(rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace render
