/*
 * Stores four independent edges and does all geometry directly on them, with no step that reorders
 * or clamps them. Setters, insets and intersections can therefore leave a rectangle invalid, and
 * callers find out through IsValid. The BySelf and ByCopy forms all go through the plain InsetBy,
 * OffsetBy and OffsetTo, so the edge arithmetic lives in one place.
 */
#pragma once

// A rectangle with float edges; right and bottom are inclusive, so Width() = right - left and a rectangle
// with left == right still covers one column of pixels. The default rectangle (0, 0, -1, -1) is invalid.

#include <math.h>

#include <Point.h>
#include <SupportDefs.h>

class BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	BRect() :
		left(0.0f),
		top(0.0f),
		right(-1.0f),
		bottom(-1.0f)
	{
	}
	BRect(float left, float top, float right, float bottom) :
		left(left),
		top(top),
		right(right),
		bottom(bottom)
	{
	}
	BRect(BPoint leftTop, BPoint rightBottom) :
		left(leftTop.x),
		top(leftTop.y),
		right(rightBottom.x),
		bottom(rightBottom.y)
	{
	}
	BRect(const BRect& other) = default;
	BRect& operator=(const BRect& other) = default;

	void
	Set(float newLeft, float newTop, float newRight, float newBottom)
	{
		left = newLeft;
		top = newTop;
		right = newRight;
		bottom = newBottom;
	}
	void PrintToStream() const;

	BPoint
	LeftTop() const
	{
		return BPoint(left, top);
	}
	BPoint
	RightBottom() const
	{
		return BPoint(right, bottom);
	}
	BPoint
	LeftBottom() const
	{
		return BPoint(left, bottom);
	}
	BPoint
	RightTop() const
	{
		return BPoint(right, top);
	}

	// The corner setters move two edges and leave the opposite corner where it is, so the size
	// changes; OffsetTo moves the whole rectangle instead.
	void
	SetLeftTop(const BPoint point)
	{
		left = point.x;
		top = point.y;
	}
	void
	SetRightBottom(const BPoint point)
	{
		right = point.x;
		bottom = point.y;
	}
	void
	SetLeftBottom(const BPoint point)
	{
		left = point.x;
		bottom = point.y;
	}
	void
	SetRightTop(const BPoint point)
	{
		right = point.x;
		top = point.y;
	}

	// Insetting moves every edge inwards by the amount (outwards if negative).
	void
	InsetBy(BPoint point)
	{
		InsetBy(point.x, point.y);
	}
	void
	InsetBy(float dx, float dy)
	{
		// Both sides move, so the width shrinks by twice dx. Nothing stops the edges from
		// crossing: (0, 0, 10, 10) inset by 6 and 6 becomes (6, 6, 4, 4), which is invalid.
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
	}
	void
	OffsetBy(BPoint point)
	{
		OffsetBy(point.x, point.y);
	}
	void
	OffsetBy(float dx, float dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
	}
	void
	OffsetTo(BPoint point)
	{
		OffsetTo(point.x, point.y);
	}
	void
	OffsetTo(float x, float y)
	{
		// The far edges must be moved first, because they need the old left and top. Moving (10,
		// 10, 30, 20) to (0, 0) gives right = 30 + (0 - 10) = 20 and bottom = 10; with left set
		// first, the shift would be 0 and right would stay 30.
		right += x - left;
		bottom += y - top;
		left = x;
		top = y;
	}

	BRect&
	InsetBySelf(BPoint point)
	{
		InsetBy(point);
		return *this;
	}
	BRect&
	InsetBySelf(float dx, float dy)
	{
		InsetBy(dx, dy);
		return *this;
	}
	BRect
	InsetByCopy(BPoint point) const
	{
		BRect copy(*this);
		copy.InsetBy(point);
		return copy;
	}
	BRect
	InsetByCopy(float dx, float dy) const
	{
		BRect copy(*this);
		copy.InsetBy(dx, dy);
		return copy;
	}
	BRect&
	OffsetBySelf(BPoint point)
	{
		OffsetBy(point);
		return *this;
	}
	BRect&
	OffsetBySelf(float dx, float dy)
	{
		OffsetBy(dx, dy);
		return *this;
	}
	BRect
	OffsetByCopy(BPoint point) const
	{
		BRect copy(*this);
		copy.OffsetBy(point);
		return copy;
	}
	BRect
	OffsetByCopy(float dx, float dy) const
	{
		BRect copy(*this);
		copy.OffsetBy(dx, dy);
		return copy;
	}
	BRect&
	OffsetToSelf(BPoint point)
	{
		OffsetTo(point);
		return *this;
	}
	BRect&
	OffsetToSelf(float x, float y)
	{
		OffsetTo(x, y);
		return *this;
	}
	BRect
	OffsetToCopy(BPoint point) const
	{
		BRect copy(*this);
		copy.OffsetTo(point);
		return copy;
	}
	BRect
	OffsetToCopy(float x, float y) const
	{
		BRect copy(*this);
		copy.OffsetTo(x, y);
		return copy;
	}

	bool
	operator==(BRect other) const
	{
		return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
	}
	bool
	operator!=(BRect other) const
	{
		return !(*this == other);
	}

	// Intersection; disjoint rectangles give an invalid rectangle.
	BRect
	operator&(BRect other) const
	{
		return BRect(
			max_c(left, other.left), max_c(top, other.top), min_c(right, other.right), min_c(bottom, other.bottom));
	}
	// The smallest rectangle that holds both.
	BRect
	operator|(BRect other) const
	{
		// Validity is not tested, so the default rectangle is not a neutral start for a union:
		// joined with (10, 10, 20, 20) it gives (0, 0, 20, 20).
		return BRect(
			min_c(left, other.left), min_c(top, other.top), max_c(right, other.right), max_c(bottom, other.bottom));
	}

	bool
	IsValid() const
	{
		return left <= right && top <= bottom;
	}
	float
	Width() const
	{
		return right - left;
	}
	int32
	IntegerWidth() const
	{
		// Rounds the edge distance up, so 10.2 becomes 11. It is not a pixel count: a rectangle
		// with left == right gives 0.
		return (int32)ceilf(right - left);
	}
	float
	Height() const
	{
		return bottom - top;
	}
	int32
	IntegerHeight() const
	{
		return (int32)ceilf(bottom - top);
	}

	bool
	Intersects(BRect other) const
	{
		if (!IsValid() || !other.IsValid())
			return false;
		// True unless one rectangle lies wholly past an edge of the other. A shared edge counts,
		// so (0, 0, 10, 10) intersects (10, 0, 20, 10).
		return !(other.left > right || other.right < left || other.top > bottom || other.bottom < top);
	}
	bool
	Contains(BPoint point) const
	{
		// Needs no validity test, since no point can lie between crossed edges.
		return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
	}
	bool
	Contains(BRect other) const
	{
		// Here the validity tests matter: the edge comparisons alone would accept the default (0,
		// 0, -1, -1) as lying inside (0, 0, 10, 10).
		return IsValid() && other.IsValid() && other.left >= left && other.right <= right && other.top >= top
			&& other.bottom <= bottom;
	}
};
