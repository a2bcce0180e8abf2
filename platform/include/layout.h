#pragma once

// The layout kit's size constraints.
//
// A view of the kit answers layoutprefs() with a minimax: the smallest and largest size it accepts and a
// weight, its share of any space beyond the minimum. Sizes are measured as the platform measures a rectangle,
// right - left and bottom - top (so a minimum width of 20 is a view 21 pixels wide). 100000 stands for "no
// limit".

#include <Point.h>
#include <SupportDefs.h>

#define MINIMAX_NO_LIMIT 100000

struct minimax {
	minimax(int minw = 0, int minh = 0, int maxw = MINIMAX_NO_LIMIT, int maxh = MINIMAX_NO_LIMIT, float weight = 1.0f) :
		mi((float)minw, (float)minh),
		ma((float)maxw, (float)maxh),
		weight(weight)
	{
	}

	BPoint mi;     // minimum width (x) and height (y)
	BPoint ma;     // maximum width (x) and height (y)
	float weight;  // share of the space beyond the minimum, relative to the siblings' weights
};
