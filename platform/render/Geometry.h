#pragma once

// From the platform's float coordinates to whole pixels, in one place: integer coordinates are pixel
// centres; a rectangle covers every pixel it encloses or crosses, edges at .5 rounding inwards; a point is the
// pixel whose centre is nearest (.5 rounds up).

#include <Point.h>
#include <Rect.h>
#include <Region.h>

#include <cmath>

namespace render {

inline int32 PixelOf(float coordinate)
{
	return (int32)std::floor(coordinate + 0.5f);
}

// The pixels a fill of rect covers; empty (right < left) when it covers none.
inline clipping_rect PixelsOf(BRect rect)
{
	clipping_rect pixels;
	pixels.left = (int32)std::floor(rect.left + 0.5f);
	pixels.top = (int32)std::floor(rect.top + 0.5f);
	pixels.right = (int32)std::ceil(rect.right - 0.5f);
	pixels.bottom = (int32)std::ceil(rect.bottom - 0.5f);
	return pixels;
}

inline bool IsEmpty(const clipping_rect& rect)
{
	return rect.right < rect.left || rect.bottom < rect.top;
}

inline clipping_rect Intersection(const clipping_rect& a, const clipping_rect& b)
{
	clipping_rect result;
	result.left = a.left > b.left ? a.left : b.left;
	result.top = a.top > b.top ? a.top : b.top;
	result.right = a.right < b.right ? a.right : b.right;
	result.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
	return result;
}

inline clipping_rect Offset(clipping_rect rect, int32 dx, int32 dy)
{
	rect.left += dx;
	rect.right += dx;
	rect.top += dy;
	rect.bottom += dy;
	return rect;
}

inline BRect ToRect(const clipping_rect& rect)
{
	return BRect(rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace render
