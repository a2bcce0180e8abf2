/*
 * Holds a bitmap's pixels in one malloc'ed block, described by bounds, colour space and row
 * length. Both constructors go through InitObject, which sets fInitStatus to B_OK only once the
 * block exists. SetBits copies bytes straight in for some matching formats and otherwise converts
 * pixel by pixel through 0xAARRGGBB. Bitmaps that accept views also get a Surface over the same
 * memory and reach their window through the installed hooks.
 */
#include <Bitmap.h>

#include "render/BitmapViewHooks.h"
#include "render/ColorMap.h"
#include "render/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using render::BytesPerPixel;

namespace {

// The conversion loop in SetBits can write only these four spaces; a bitmap in another space is
// left unchanged by it.
bool
IsTargetSpace(color_space space)
{
	return space == B_CMAP8 || space == B_RGB32 || space == B_RGBA32 || space == B_GRAY8;
}

}  // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool needsContiguous)
{
	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0) | (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	InitObject(bounds, space, flags, B_ANY_BYTES_PER_ROW);
}

BBitmap::BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow)
{
	InitObject(bounds, space, flags, bytesPerRow);
}

void
BBitmap::InitObject(BRect bounds, color_space space, uint32 flags, int32 bytesPerRow)
{
	// All fields get a value before the first check, so an early return leaves null pointers for
	// the destructor and B_BAD_VALUE for InitCheck().
	fBounds = bounds;
	fBits = nullptr;
	fBitsLength = 0;
	fBytesPerRow = 0;
	fWidth = 0;
	fHeight = 0;
	fColorSpace = space;
	fFlags = flags;
	fInitStatus = B_BAD_VALUE;
	fSurface = nullptr;
	fWindow = nullptr;

	// Written as !(x < limit) so that a NaN size is refused too; the limit also keeps the rounding
	// to int32 below in range.
	if (!bounds.IsValid() || !(bounds.Width() < 1e6f) || !(bounds.Height() < 1e6f))
		return;
	// B_GRAY1 is named because BytesPerPixel() gives 0 for it, just as for unknown spaces.
	if (space != B_GRAY1 && BytesPerPixel(space) == 0)
		return;
	bool acceptsViews = (flags & B_BITMAP_ACCEPTS_VIEWS) != 0;
	if (acceptsViews && space != B_RGB32 && space != B_RGBA32)
		return;
	// Both edges belong to the bitmap: bounds from 0 to 9 have Width() 9 but hold 10 pixels.
	int32 width = (int32)std::lround(bounds.Width()) + 1;
	int32 height = (int32)std::lround(bounds.Height()) + 1;
	int32 minimumBytesPerRow = render::PaddedBytesPerRow(space, width);
	if (minimumBytesPerRow <= 0)
		return;
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = minimumBytesPerRow;
	if (bytesPerRow < minimumBytesPerRow || bytesPerRow % 4 != 0)
		return;
	// Multiplied in 64 bits, as 40000 x 40000 pixels of 4 bytes make 6.4 billion bytes, which must
	// be refused here and not wrap.
	int64 length = (int64)bytesPerRow * height;
	if (length > INT32_MAX)
		return;
	fBits = (uint8*)malloc((size_t)length);
	if (fBits == nullptr) {
		fInitStatus = B_NO_MEMORY;
		return;
	}
	fWidth = width;
	fHeight = height;
	fBytesPerRow = bytesPerRow;
	fBitsLength = (int32)length;
	if (flags & B_BITMAP_CLEAR_TO_WHITE) {
		if (space == B_CMAP8)
			memset(fBits, 63, (size_t)length);  // the map's white
		else if (space == B_GRAY1)
			memset(fBits, 0, (size_t)length);
		else
			memset(fBits, 0xff, (size_t)length);
	}
	fInitStatus = B_OK;

	// The status and surface are set before the hook runs, so the view layer receives a finished
	// bitmap.
	if (acceptsViews) {
		fSurface = new render::Surface(fBits, fWidth, fHeight, fBytesPerRow);
		const render::BitmapViewHooks& hooks = render::InstalledBitmapViewHooks();
		if (hooks.created != nullptr)
			hooks.created(this);
	}
}

BBitmap::~BBitmap()
{
	// The window goes first, while the surface and pixels still exist; the surface points into
	// fBits, so the memory is freed last.
	if (fWindow != nullptr) {
		const render::BitmapViewHooks& hooks = render::InstalledBitmapViewHooks();
		if (hooks.destroying != nullptr)
			hooks.destroying(this);
	}
	delete fSurface;
	free(fBits);
}

status_t
BBitmap::InitCheck() const
{
	return fInitStatus;
}

bool
BBitmap::IsValid() const
{
	return fInitStatus == B_OK;
}

BRect
BBitmap::Bounds() const
{
	return fBounds;
}

color_space
BBitmap::ColorSpace() const
{
	return fColorSpace;
}

void*
BBitmap::Bits() const
{
	return fBits;
}

int32
BBitmap::BitsLength() const
{
	return fBitsLength;
}

int32
BBitmap::BytesPerRow() const
{
	return fBytesPerRow;
}

uint32
BBitmap::Flags() const
{
	return fFlags;
}

void
BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space mode)
{
	if (!IsValid() || data == nullptr || length <= 0 || offset < 0 || offset >= fBitsLength)
		return;
	// B_RGB32 is missing from this plain copy because a source in that mode has 3 bytes per pixel
	// while the bitmap has 4.
	if (mode == fColorSpace && (mode == B_CMAP8 || mode == B_RGBA32 || mode == B_GRAY8)) {
		memcpy(fBits + offset, data, (size_t)std::min(length, fBitsLength - offset));
		return;
	}
	if (!IsTargetSpace(fColorSpace))
		return;

	// A source B_RGB32 stream is packed 24-bit RGB, red first.
	const uint8* source = (const uint8*)data;
	int32 sourceBits;  // bits per source pixel
	switch (mode) {
		case B_RGB32:
			sourceBits = 24;
			break;
		case B_GRAY1:
			sourceBits = 1;
			break;
		default:
			sourceBits = BytesPerPixel(mode) * 8;
			break;
	}
	if (sourceBits == 0)
		return;

	int32 targetBytes = BytesPerPixel(fColorSpace);
	// Turns the byte offset into a pixel position: with 4-byte pixels and 40 bytes per row, offset
	// 88 is row 2, column 2. An offset within the row padding moves on to the next row.
	int32 row = offset / fBytesPerRow;
	int32 column = (offset % fBytesPerRow) / targetBytes;
	if (column >= fWidth) {
		row++;
		column = 0;
	}
	const color_map& map = render::SystemColorMap();
	int64 totalBits = (int64)length * 8;
	int64 bitPosition = 0;
	int64 rowStartBit = 0;  // B_GRAY1 rows start on a byte
	// Ends at the last row or when less than a whole source pixel remains. Apart from B_GRAY1,
	// source rows follow each other without padding.
	while (row < fHeight && bitPosition + sourceBits <= totalBits) {
		uint32 argb;
		const uint8* p = source + bitPosition / 8;
		switch (mode) {
			case B_RGB32:
				argb = 0xff000000u | (uint32)p[0] << 16 | (uint32)p[1] << 8 | p[2];
				break;
			case B_GRAY1: {
				int32 bit = (int32)(bitPosition % 8);
				bool black = (*p >> (7 - bit)) & 1;
				argb = black ? 0xff000000u : 0xffffffffu;
				break;
			}
			default:
				render::ConvertRowToARGB(p, mode, &map, 0, 1, &argb);
				break;
		}
		bitPosition += sourceBits;

		uint8* target = fBits + (size_t)row * fBytesPerRow + (size_t)column * targetBytes;
		uint8 red = (uint8)(argb >> 16);
		uint8 green = (uint8)(argb >> 8);
		uint8 blue = (uint8)argb;
		switch (fColorSpace) {
			case B_CMAP8:
				*target = argb == B_TRANSPARENT_MAGIC_RGBA32 ? B_TRANSPARENT_MAGIC_CMAP8
															 : render::IndexForColor(red, green, blue);
				break;
			// The weights add up to 1000 and the 500 rounds to nearest: pure red gives 76745 /
			// 1000 = 76.
			case B_GRAY8:
				*target = (uint8)((red * 299 + green * 587 + blue * 114 + 500) / 1000);
				break;
			default:  // B_RGB32, B_RGBA32: memory B,G,R,A
				target[0] = blue;
				target[1] = green;
				target[2] = red;
				target[3] = (uint8)(argb >> 24);
				break;
		}

		if (++column >= fWidth) {
			column = 0;
			row++;
			if (mode == B_GRAY1) {
				int64 rowBits = bitPosition - rowStartBit;
				// Skips the unused bits at the end of a source row: with 10 pixels per row, the
				// second row starts at bit 16.
				bitPosition = rowStartBit + (rowBits + 7) / 8 * 8;
				rowStartBit = bitPosition;
			}
		}
	}
}

// The views live in the bitmap's window, which the view layer owns.
void
BBitmap::AddChild(BView* view)
{
	const render::BitmapViewHooks& hooks = render::InstalledBitmapViewHooks();
	if (fWindow != NULL && hooks.addChild != nullptr)
		hooks.addChild(fWindow, view);
}

bool
BBitmap::RemoveChild(BView* view)
{
	const render::BitmapViewHooks& hooks = render::InstalledBitmapViewHooks();
	return fWindow != NULL && hooks.removeChild != nullptr && hooks.removeChild(fWindow, view);
}
