#pragma once

// A pixel store of 32-bit pixels, rows top-down: each pixel a little-endian uint32 0xAARRGGBB, so memory holds
// B,G,R,A as a B_RGBA32 bitmap does (a bitmap's Bits() can be wrapped as a surface). Not thread-safe: the
// window (or bitmap) lock that guards drawing guards the surface.

#include <GraphicsDefs.h>
#include <Region.h>
#include <SupportDefs.h>

namespace render {

inline uint32
PackColor(rgb_color color)
{
	return (uint32)color.alpha << 24 | (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
}

inline rgb_color
UnpackColor(uint32 pixel)
{
	rgb_color color = {(uint8)(pixel >> 16), (uint8)(pixel >> 8), (uint8)pixel, (uint8)(pixel >> 24)};
	return color;
}

class Surface {
public:
	// An empty surface (0 x 0).
	Surface();
	// An owned surface of width x height pixels, filled with fill.
	Surface(int32 width, int32 height, rgb_color fill = make_color(255, 255, 255));
	// Wraps memory that stays the caller's; bytesPerRow is a multiple of 4, at least 4 * width.
	Surface(void* bits, int32 width, int32 height, int32 bytesPerRow);
	~Surface();

	Surface(const Surface&) = delete;
	Surface& operator=(const Surface&) = delete;

	// Owned surfaces only: a new size; the overlap keeps its pixels, the rest is filled with fill. Negative
	// sizes count as 0. Returns false (nothing changed) for a wrapping surface or when out of memory.
	bool Resize(int32 width, int32 height, rgb_color fill = make_color(255, 255, 255));

	int32
	Width() const
	{
		return fWidth;
	}
	int32
	Height() const
	{
		return fHeight;
	}
	int32
	BytesPerRow() const
	{
		return fBytesPerRow;
	}
	// (0, 0, width - 1, height - 1).
	clipping_rect Bounds() const;

	uint8*
	Bits()
	{
		return fBits;
	}
	const uint8*
	Bits() const
	{
		return fBits;
	}
	uint32*
	Row(int32 y)
	{
		return (uint32*)(fBits + (size_t)y * fBytesPerRow);
	}
	const uint32*
	Row(int32 y) const
	{
		return (const uint32*)(fBits + (size_t)y * fBytesPerRow);
	}

	// Pixels outside the surface read as 0 (transparent black) and are not written.
	uint32 PixelAt(int32 x, int32 y) const;
	rgb_color
	ColorAt(int32 x, int32 y) const
	{
		return UnpackColor(PixelAt(x, y));
	}
	void SetPixel(int32 x, int32 y, rgb_color color);

	void Fill(rgb_color color);

private:
	uint8* fBits;
	int32 fWidth;
	int32 fHeight;
	int32 fBytesPerRow;
	bool fOwned;
};

}  // namespace render
