/*
 * Clamps a point into a rectangle, where left and top win if the edges cross, and prints points.
 */
#include <Point.h>

#include <Rect.h>

#include <stdio.h>

const BPoint B_ORIGIN(0.0f, 0.0f);

void
BPoint::ConstrainTo(BRect rect)
{
	x = max_c(min_c(x, rect.right), rect.left);
	y = max_c(min_c(y, rect.bottom), rect.top);
}

void
BPoint::PrintToStream() const
{
	printf("BPoint(x:%.2f, y:%.2f)\n", x, y);
}
