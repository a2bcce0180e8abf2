/*
 * Holds a coordinate pair as two public floats with value-style arithmetic: the plain operators
 * return new points, while Set and the compound assignments change the point in place.
 */
#pragma once

#include <SupportDefs.h>

// A declaration is enough for ConstrainTo's by-value parameter, and Rect.h, which stores and
// returns points, includes this header, so including it back would be circular.
class BRect;

class BPoint {
public:
	float x;
	float y;

	BPoint() :
		x(0.0f),
		y(0.0f)
	{
	}
	BPoint(float x, float y) :
		x(x),
		y(y)
	{
	}
	BPoint(const BPoint& other) = default;
	BPoint& operator=(const BPoint& other) = default;

	void
	Set(float newX, float newY)
	{
		x = newX;
		y = newY;
	}

	// Moves the point to the nearest point inside rect.
	void ConstrainTo(BRect rect);
	void PrintToStream() const;

	BPoint
	operator-() const
	{
		return BPoint(-x, -y);
	}
	BPoint
	operator+(const BPoint& other) const
	{
		return BPoint(x + other.x, y + other.y);
	}
	BPoint
	operator-(const BPoint& other) const
	{
		return BPoint(x - other.x, y - other.y);
	}
	BPoint&
	operator+=(const BPoint& other)
	{
		x += other.x;
		y += other.y;
		return *this;
	}
	BPoint&
	operator-=(const BPoint& other)
	{
		x -= other.x;
		y -= other.y;
		return *this;
	}
	// Compares exactly, without tolerance, so results rounded differently are unequal.
	bool
	operator==(const BPoint& other) const
	{
		return x == other.x && y == other.y;
	}
	bool
	operator!=(const BPoint& other) const
	{
		return !(*this == other);
	}
};

extern const BPoint B_ORIGIN;
