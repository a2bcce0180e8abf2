#pragma once

// A column that tells where it lies, so that the gallery's user can aim the pointer at its header cell and
// its borders as a person looking at the screen would.

#include "CLVColumn.h"

namespace gallery {

class GalleryColumn : public CLVColumn {
public:
	GalleryColumn(const char* label, float width, uint32 flags, float minWidth = 4.0) :
		CLVColumn(label, width, flags, minWidth)
	{
	}

	// Left and right edge (inclusive) in the list view's and the header's coordinates; valid while shown.
	float
	Left() const
	{
		return fBeginX;
	}
	float
	Right() const
	{
		return fEndX;
	}
};

}  // namespace gallery
