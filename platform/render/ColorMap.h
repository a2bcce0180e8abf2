#pragma once

// The B_CMAP8 system colour map and pixel conversions between colour spaces.

#include <GraphicsDefs.h>
#include <SupportDefs.h>

namespace render {

// The system colour map (the one system_colors() returns); built once, thread-safely.
const color_map& SystemColorMap();

// The nearest index of a map to a colour, through its 15-bit index_map.
inline uint8
NearestIndex(const color_map& map, uint8 red, uint8 green, uint8 blue)
{
	return map.index_map[(red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3)];
}

// The system map's index nearest to a colour (exact when the map holds it; never 255).
uint8 IndexForColor(uint8 red, uint8 green, uint8 blue);

// Bytes per pixel of a colour space: 4, 3, 2 or 1; 0 for B_GRAY1 (one bit) and unknown spaces.
int32 BytesPerPixel(color_space space);
// Bytes per row of a bitmap of width pixels, padded to 4; 0 for unknown spaces.
int32 PaddedBytesPerRow(color_space space, int32 width);

// Converts count pixels of a row of space, starting at pixel firstPixel, into 0xAARRGGBB. B_CMAP8 uses map
// (NULL: the system map; index 255 gives B_TRANSPARENT_COLOR); spaces without alpha give alpha 255, except
// B_TRANSPARENT_MAGIC_RGBA32 in B_RGB32, which keeps alpha 0 so it stays recognisable as transparent.
void ConvertRowToARGB(
	const void* row, color_space space, const color_map* map, int32 firstPixel, int32 count, uint32* out);

// Whether a converted pixel of a source of space is transparent (drawn nowhere but in B_OP_COPY).
inline bool
IsTransparentPixel(uint32 argb, color_space space)
{
	if (argb == B_TRANSPARENT_MAGIC_RGBA32)
		return true;
	return (space == B_RGBA32 || space == B_RGBA15) && (argb >> 24) == 0;
}

}  // namespace render
