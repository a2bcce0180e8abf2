#pragma once

// Colours, colour spaces, drawing modes and patterns.

#include <SupportDefs.h>

struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	rgb_color&
	set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}

	constexpr bool
	operator==(const rgb_color& other) const
	{
		return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
	}
	constexpr bool
	operator!=(const rgb_color& other) const
	{
		return !(*this == other);
	}
};

inline rgb_color
make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	rgb_color color = {red, green, blue, alpha};
	return color;
}

// A colour nobody draws with: a view of this colour is not erased before it draws.
constexpr rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x00};
// Transparent pixel values of bitmaps, drawn in every mode but B_OP_COPY as "leave the destination".
constexpr uint8 B_TRANSPARENT_MAGIC_CMAP8 = 0xff;
// As a little-endian uint32 of a B_RGBA32 bitmap (memory B,G,R,A = 0x77,0x74,0x77,0x00).
constexpr uint32 B_TRANSPARENT_MAGIC_RGBA32 = 0x00777477;
constexpr uint16 B_TRANSPARENT_MAGIC_RGBA15 = 0x39ce;
constexpr uint8 B_TRANSPARENT_8_BIT = B_TRANSPARENT_MAGIC_CMAP8;
constexpr uint32 B_TRANSPARENT_32_BIT = B_TRANSPARENT_MAGIC_RGBA32;

// Eight rows of eight pixels, one byte per row from the top, most significant bit leftmost; a set bit draws
// the high colour, a clear bit the low colour.
struct pattern {
	uint8 data[8];

	bool
	operator==(const pattern& other) const
	{
		for (int i = 0; i < 8; i++) {
			if (data[i] != other.data[i])
				return false;
		}
		return true;
	}
	bool
	operator!=(const pattern& other) const
	{
		return !(*this == other);
	}
};

constexpr pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
constexpr pattern B_SOLID_LOW = {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
constexpr pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};

enum color_space {
	B_NO_COLOR_SPACE = 0x0000,
	B_RGB32 = 0x0008,   // memory B,G,R,x
	B_RGBA32 = 0x2008,  // memory B,G,R,A
	B_RGB24 = 0x0003,   // memory B,G,R
	B_RGB16 = 0x0005,   // little-endian 5-6-5
	B_RGB15 = 0x0010,   // little-endian x-5-5-5
	B_RGBA15 = 0x2010,  // little-endian 1-5-5-5
	B_CMAP8 = 0x0004,   // one index into the system colour map
	B_GRAY8 = 0x0002,   // 0 black .. 255 white
	B_GRAY1 = 0x0001,   // one bit per pixel, most significant bit leftmost, 1 is black

	B_RGB32_BIG = 0x1008,
	B_RGBA32_BIG = 0x3008,
	B_RGB24_BIG = 0x1003,
	B_RGB16_BIG = 0x1005,
	B_RGB15_BIG = 0x1010,
	B_RGBA15_BIG = 0x3010,

	B_RGB32_LITTLE = B_RGB32,
	B_RGBA32_LITTLE = B_RGBA32,
	B_RGB24_LITTLE = B_RGB24,
	B_RGB16_LITTLE = B_RGB16,
	B_RGB15_LITTLE = B_RGB15,
	B_RGBA15_LITTLE = B_RGBA15,
};

enum drawing_mode {
	B_OP_COPY = 0,
	B_OP_OVER,
	B_OP_ERASE,
	B_OP_INVERT,
	B_OP_SELECT,
	B_OP_ALPHA,
	B_OP_ADD,
	B_OP_SUBTRACT,
	B_OP_BLEND,
	B_OP_MIN,
	B_OP_MAX,
};

// How B_OP_ALPHA finds the source's alpha, and what it does to the destination's alpha.
enum source_alpha {
	B_PIXEL_ALPHA = 0,  // each source pixel's own alpha
	B_CONSTANT_ALPHA,   // the high colour's alpha
};

enum alpha_function {
	B_ALPHA_OVERLAY = 0,  // the destination's alpha is kept
	B_ALPHA_COMPOSITE,    // the destination's alpha becomes the composite's
};

// A colour map of 256 entries, with its inverse: the index nearest to each 15-bit colour (5 bits per channel,
// red in the top bits) and, per index, the index of the inverted colour.
struct color_map {
	int32 id;
	rgb_color color_list[256];
	uint8 inversion_map[256];
	uint8 index_map[32768];
};

// The system colour map used by B_CMAP8 bitmaps. Indices 0..31 are a grey ramp of 8 steps (index i is
// (8i, 8i, 8i)), 63 is white and 255 is B_TRANSPARENT_COLOR, the transparent magic index.
const color_map* system_colors();

// The system colour map's index nearest to a colour (never the transparent index 255).
uint8 index_for_color(rgb_color color);
uint8 index_for_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);

// Whether bitmaps of a colour space can be made here; supportFlags (may be NULL) receives 0.
bool bitmaps_support_space(color_space space, uint32* supportFlags);
