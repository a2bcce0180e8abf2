/*
 * Helpers for tests that draw on a surface and then inspect its pixels. Solid builds the paint to
 * draw with; Picture, InkBounds and CountInk read the surface back by comparing ColorAt with a
 * background colour, white unless the caller passes another. The surface has to be filled with
 * that same colour before drawing, or untouched pixels count as ink.
 */
#pragma once

#include "render/Painter.h"
#include "render/Surface.h"

#include <gtest/gtest.h>

#include <string>

namespace rendertest {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kRed = {255, 0, 0, 255};

inline render::Paint
Solid(rgb_color high, drawing_mode mode = B_OP_COPY)
{
	render::Paint paint;
	paint.high = high;
	paint.mode = mode;
	return paint;
}

// The pixels of a surface as rows of characters: '#' where the pixel differs from background, '.' elsewhere.
inline std::string
Picture(const render::Surface& surface, rgb_color background = kWhite)
{
	std::string picture;
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++)
			picture += surface.ColorAt(x, y) == background ? '.' : '#';
		picture += '\n';
	}
	return picture;
}

// The bounding box of the pixels that differ from background; (0, 0, -1, -1) when none do.
inline clipping_rect
InkBounds(const render::Surface& surface, rgb_color background = kWhite)
{
	// The box starts inverted so that the first ink pixel sets all four edges: ink at (3, 2) alone
	// gives 3, 2, 3, 2. A left edge still at INT32_MAX after the loops means no pixel differed.
	clipping_rect box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++) {
			if (surface.ColorAt(x, y) == background)
				continue;
			box.left = std::min(box.left, x);
			box.top = std::min(box.top, y);
			box.right = std::max(box.right, x);
			box.bottom = std::max(box.bottom, y);
		}
	}
	if (box.left == INT32_MAX)
		box = {0, 0, -1, -1};
	return box;
}

inline int32
CountInk(const render::Surface& surface, rgb_color background = kWhite)
{
	int32 count = 0;
	for (int32 y = 0; y < surface.Height(); y++) {
		for (int32 x = 0; x < surface.Width(); x++)
			count += surface.ColorAt(x, y) != background;
	}
	return count;
}

}  // namespace rendertest
