/*
 * Holds or wraps a block of 32-bit pixels and handles its storage. Owned surfaces get their memory
 * through Resize, while wrapped ones borrow the caller's and never free it. Row turns a line
 * number into an address through the stride, so the pixel calls work on both kinds.
 */
#include "render/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace render {

namespace {

uint8*
AllocatePixels(int32 width, int32 height)
{
	size_t bytes = (size_t)width * (size_t)height * 4;
	if (bytes == 0)
		return nullptr;
	return (uint8*)malloc(bytes);
}

}  // namespace

Surface::Surface() :
	fBits(nullptr),
	fWidth(0),
	fHeight(0),
	fBytesPerRow(0),
	fOwned(true)
{
}

Surface::Surface(int32 width, int32 height, rgb_color fill) :
	fBits(nullptr),
	fWidth(0),
	fHeight(0),
	fBytesPerRow(0),
	fOwned(true)
{
	Resize(width, height, fill);
}

Surface::Surface(void* bits, int32 width, int32 height, int32 bytesPerRow) :
	fBits((uint8*)bits),
	fWidth(width),
	fHeight(height),
	fBytesPerRow(bytesPerRow),
	fOwned(false)
{
	if (bits == nullptr || width <= 0 || height <= 0 || bytesPerRow < width * 4) {
		// Unusable arguments leave an empty surface. It still counts as wrapped, so Resize keeps
		// refusing it.
		fBits = nullptr;
		fWidth = fHeight = fBytesPerRow = 0;
	}
}

Surface::~Surface()
{
	if (fOwned)
		free(fBits);
}

bool
Surface::Resize(int32 width, int32 height, rgb_color fill)
{
	if (!fOwned)
		return false;
	width = std::max<int32>(width, 0);
	height = std::max<int32>(height, 0);
	// An unchanged size returns early, so fill is not applied and the pixels stay as they are.
	if (width == fWidth && height == fHeight)
		return true;
	uint8* bits = nullptr;
	if (width > 0 && height > 0) {
		bits = AllocatePixels(width, height);
		if (bits == nullptr)
			return false;
	}
	uint32 value = PackColor(fill);
	int32 keepWidth = std::min(width, fWidth);
	for (int32 y = 0; y < height; y++) {
		uint32* row = (uint32*)(bits + (size_t)y * width * 4);
		int32 kept = 0;
		if (y < fHeight && keepWidth > 0) {
			// Row still uses the old buffer and stride here, so the fields may change only after
			// this loop. Going from 3x2 to 5x4 copies 3 pixels in rows 0 and 1 and fills
			// everything else.
			memcpy(row, Row(y), (size_t)keepWidth * 4);
			kept = keepWidth;
		}
		std::fill(row + kept, row + width, value);
	}
	free(fBits);
	fBits = bits;
	// If either side is 0 there is no buffer, and both sides become 0.
	fWidth = bits != nullptr ? width : 0;
	fHeight = bits != nullptr ? height : 0;
	fBytesPerRow = fWidth * 4;
	return true;
}

clipping_rect
Surface::Bounds() const
{
	clipping_rect bounds = {0, 0, fWidth - 1, fHeight - 1};
	return bounds;
}

uint32
Surface::PixelAt(int32 x, int32 y) const
{
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return 0;
	return Row(y)[x];
}

void
Surface::SetPixel(int32 x, int32 y, rgb_color color)
{
	if (x < 0 || y < 0 || x >= fWidth || y >= fHeight)
		return;
	Row(y)[x] = PackColor(color);
}

void
Surface::Fill(rgb_color color)
{
	uint32 value = PackColor(color);
	// Going row by row leaves any padding beyond fWidth in a wrapped buffer untouched.
	for (int32 y = 0; y < fHeight; y++)
		std::fill(Row(y), Row(y) + fWidth, value);
}

}  // namespace render
