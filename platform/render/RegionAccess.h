#pragma once

// The host side of BRegion: its rectangles as an array, in band order, for code that walks them.

#include <Region.h>

namespace render {

struct RegionAccess {
	static const clipping_rect*
	Rects(const BRegion& region)
	{
		return region.fRects.Data();
	}
};

}  // namespace render
