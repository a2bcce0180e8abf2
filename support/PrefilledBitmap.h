#pragma once

#include <Bitmap.h>

// A bitmap that fills itself from static pixel data at construction. data holds one byte per pixel, row after
// row from the top, each row padded to a multiple of four bytes; it is copied, not kept. Bounds that the platform's
// bitmap refuses (InitCheck() fails: not numbers, inverted, too large) and NULL data give a bitmap left unfilled.
class PrefilledBitmap : public BBitmap {
public:
	PrefilledBitmap(BRect bounds, color_space space, const void* data, bool acceptsViews = false,
		bool needsContiguousMemory = false);
	~PrefilledBitmap() override;
};
