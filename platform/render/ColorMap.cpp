/*
 * Builds the 256-entry system palette with its lookup tables, and converts rows of pixels to
 * 0xAARRGGBB. BuildSystemMap fills in the colours first and then derives the inversion and 15-bit
 * index tables from them by nearest-colour search; SystemColorMap runs it once, on first use.
 * IndexForColor goes from a colour back to an index, trying the quick table before a full search.
 */
#include "render/ColorMap.h"

#include <cstring>
#include <mutex>

namespace render {

namespace {

int32
DistanceSquared(const rgb_color& a, int32 red, int32 green, int32 blue)
{
	int32 dr = a.red - red;
	int32 dg = a.green - green;
	int32 db = a.blue - blue;
	// Squared distances order the same way as real ones, and the largest, 3 x 255 x 255 = 195075,
	// fits in int32.
	return dr * dr + dg * dg + db * db;
}

// Nearest index among the 255 drawable entries (never the transparent 255).
uint8
SearchNearest(const color_map& map, int32 red, int32 green, int32 blue)
{
	uint8 best = 0;
	int32 bestDistance = INT32_MAX;
	for (int32 i = 0; i < 255; i++) {
		int32 distance = DistanceSquared(map.color_list[i], red, green, blue);
		// The strict comparison lets the lowest index win a tie: black is in the system map at 0
		// and again at 32, and gives 0.
		if (distance < bestDistance) {
			bestDistance = distance;
			best = (uint8)i;
			if (distance == 0)
				break;
		}
	}
	return best;
}

// 0..31 a grey ramp of 8 steps, 63 white, 255 the transparent magic; the rest a 6 x 6 x 6 colour cube
// (levels 0, 51, ..., 255) and a few interface colours.
void
BuildSystemMap(color_map& map)
{
	memset(&map, 0, sizeof(map));
	map.id = 0;
	for (int32 i = 0; i < 32; i++)
		map.color_list[i] = make_color((uint8)(8 * i), (uint8)(8 * i), (uint8)(8 * i));
	map.color_list[63] = make_color(255, 255, 255);
	map.color_list[255] = B_TRANSPARENT_COLOR;

	int32 index = 32;
	for (int32 cube = 0; cube < 216; cube++) {
		// Entry 63 is already white, so the cube steps over it: cube colour 30 goes to 62 and
		// colour 31 to 64.
		if (index == 63)
			index++;
		// The cube number is read as three base-6 digits: 100 gives 2, 4, 4, the colour 102, 204,
		// 204.
		int32 red = cube / 36;
		int32 green = (cube / 6) % 6;
		int32 blue = cube % 6;
		map.color_list[index++] = make_color((uint8)(51 * red), (uint8)(51 * green), (uint8)(51 * blue));
	}
	// index is 249 here.
	const rgb_color extras[] = {
		{0, 0, 229, 255},      // keyboard navigation and accent blue
		{50, 150, 255, 255},   // status bar fill
		{178, 178, 178, 255},  // selected row
		{255, 203, 0, 255},    // highlight yellow
		{96, 96, 160, 255},
		{160, 96, 96, 255},
	};
	// The six extras fill 249 to 254, leaving the transparent entry at 255 untouched.
	for (const rgb_color& color : extras)
		map.color_list[index++] = color;

	// Both tables search the palette, so they can be built only after its colours are in place.
	// Entry 255 inverts to itself to stay transparent.
	for (int32 i = 0; i < 256; i++) {
		const rgb_color& color = map.color_list[i];
		map.inversion_map[i] =
			i == 255 ? (uint8)255 : SearchNearest(map, 255 - color.red, 255 - color.green, 255 - color.blue);
	}
	for (int32 rgb15 = 0; rgb15 < 32768; rgb15++) {
		int32 red = (rgb15 >> 10) & 31;
		int32 green = (rgb15 >> 5) & 31;
		int32 blue = rgb15 & 31;
		map.index_map[rgb15] = SearchNearest(map, red << 3 | red >> 2, green << 3 | green >> 2, blue << 3 | blue >> 2);
	}
}

inline uint32
Opaque(uint8 red, uint8 green, uint8 blue)
{
	return 0xff000000u | (uint32)red << 16 | (uint32)green << 8 | blue;
}

// Repeats the top bits in the low ones so the full range is reached: 31 becomes 248 | 7 = 255. The
// value must already be within 0..31.
inline uint8
Expand5(uint32 value)
{
	return (uint8)(value << 3 | value >> 2);
}

// The same for 6 bits: 63 becomes 252 | 3 = 255, and 32 becomes 128 | 2 = 130.
inline uint8
Expand6(uint32 value)
{
	return (uint8)(value << 2 | value >> 4);
}

}  // namespace

const color_map&
SystemColorMap()
{
	static color_map map;
	static std::once_flag once;
	// Threads that arrive during the first call wait here until the tables are complete.
	std::call_once(once, [] { BuildSystemMap(map); });
	return map;
}

int32
BytesPerPixel(color_space space)
{
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
		case B_RGB32_BIG:
		case B_RGBA32_BIG:
			return 4;
		case B_RGB24:
		case B_RGB24_BIG:
			return 3;
		case B_RGB16:
		case B_RGB15:
		case B_RGBA15:
		case B_RGB16_BIG:
		case B_RGB15_BIG:
		case B_RGBA15_BIG:
			return 2;
		case B_CMAP8:
		case B_GRAY8:
			return 1;
		default:
			return 0;
	}
}

int32
PaddedBytesPerRow(color_space space, int32 width)
{
	if (width < 0)
		return 0;
	int64 bytes;
	if (space == B_GRAY1)
		bytes = ((int64)width + 7) / 8;
	else
		bytes = (int64)width * BytesPerPixel(space);
	if (bytes == 0 && space != B_GRAY1 && BytesPerPixel(space) == 0)
		return 0;
	// Rounds up to a multiple of 4: 5 pixels of B_RGB24 take 15 bytes, padded to 16. A row too
	// long for int32 gives 0, which BBitmap::InitObject refuses.
	bytes = (bytes + 3) & ~(int64)3;
	return bytes > INT32_MAX ? 0 : (int32)bytes;
}

uint8
IndexForColor(uint8 red, uint8 green, uint8 blue)
{
	const color_map& map = SystemColorMap();
	uint8 index = NearestIndex(map, red, green, blue);
	const rgb_color& candidate = map.color_list[index];
	if (candidate.red == red && candidate.green == green && candidate.blue == blue)
		return index;
	// The 15-bit table rounds each channel; search exactly so that map colours always find themselves.
	return SearchNearest(map, red, green, blue);
}

// row is the start of the row, not the first pixel wanted, and out needs room for count values.
void
ConvertRowToARGB(const void* row, color_space space, const color_map* map, int32 firstPixel, int32 count, uint32* out)
{
	const uint8* bytes = (const uint8*)row;
	switch (space) {
		case B_RGBA32:
			memcpy(out, bytes + (size_t)firstPixel * 4, (size_t)count * 4);
			return;
		case B_RGB32: {
			const uint32* pixels = (const uint32*)(bytes) + firstPixel;
			for (int32 i = 0; i < count; i++) {
				// The top byte of B_RGB32 carries no alpha, so it is masked off and the
				// transparent magic is recognised by its colour bits alone.
				uint32 rgb = pixels[i] & 0x00ffffff;
				out[i] =
					rgb == (B_TRANSPARENT_MAGIC_RGBA32 & 0x00ffffff) ? B_TRANSPARENT_MAGIC_RGBA32 : 0xff000000u | rgb;
			}
			return;
		}
		case B_RGB32_BIG:
		case B_RGBA32_BIG: {
			const uint8* p = bytes + (size_t)firstPixel * 4;
			for (int32 i = 0; i < count; i++, p += 4) {
				uint8 alpha = space == B_RGBA32_BIG ? p[0] : 255;
				out[i] = (uint32)alpha << 24 | (uint32)p[1] << 16 | (uint32)p[2] << 8 | p[3];
			}
			return;
		}
		case B_RGB24: {
			const uint8* p = bytes + (size_t)firstPixel * 3;
			for (int32 i = 0; i < count; i++, p += 3)
				out[i] = Opaque(p[2], p[1], p[0]);
			return;
		}
		case B_RGB24_BIG: {
			const uint8* p = bytes + (size_t)firstPixel * 3;
			for (int32 i = 0; i < count; i++, p += 3)
				out[i] = Opaque(p[0], p[1], p[2]);
			return;
		}
		case B_RGB16:
		case B_RGB15:
		case B_RGBA15:
		case B_RGB16_BIG:
		case B_RGB15_BIG:
		case B_RGBA15_BIG: {
			const uint8* p = bytes + (size_t)firstPixel * 2;
			bool big = space == B_RGB16_BIG || space == B_RGB15_BIG || space == B_RGBA15_BIG;
			for (int32 i = 0; i < count; i++, p += 2) {
				// Assembled byte by byte, so neither the host's byte order nor the alignment of
				// the row matters.
				uint32 value = big ? (uint32)p[0] << 8 | p[1] : (uint32)p[1] << 8 | p[0];
				if (space == B_RGB16 || space == B_RGB16_BIG) {
					out[i] = Opaque(Expand5(value >> 11), Expand6((value >> 5) & 63), Expand5(value & 31));
				} else {
					// The 15-bit spaces with alpha have a single bit for it, giving 255 or 0;
					// those without ignore that bit.
					uint8 alpha = (space == B_RGB15 || space == B_RGB15_BIG) || (value & 0x8000) ? 255 : 0;
					out[i] = (uint32)alpha << 24 | (uint32)Expand5((value >> 10) & 31) << 16
						| (uint32)Expand5((value >> 5) & 31) << 8 | Expand5(value & 31);
				}
			}
			return;
		}
		case B_CMAP8: {
			const color_map& colors = map != nullptr ? *map : SystemColorMap();
			const uint8* p = bytes + firstPixel;
			for (int32 i = 0; i < count; i++) {
				const rgb_color& color = colors.color_list[p[i]];
				// Transparency is decided by the index, not the colour, so it holds for a caller's
				// map whatever its entry 255 contains.
				out[i] = p[i] == B_TRANSPARENT_MAGIC_CMAP8 ? B_TRANSPARENT_MAGIC_RGBA32
														   : Opaque(color.red, color.green, color.blue);
			}
			return;
		}
		case B_GRAY8: {
			const uint8* p = bytes + firstPixel;
			for (int32 i = 0; i < count; i++)
				out[i] = Opaque(p[i], p[i], p[i]);
			return;
		}
		case B_GRAY1: {
			for (int32 i = 0; i < count; i++) {
				int32 x = firstPixel + i;
				// The leftmost pixel is the highest bit: pixel 10 is bit 5 of byte 1.
				bool black = (bytes[x >> 3] >> (7 - (x & 7))) & 1;
				out[i] = black ? Opaque(0, 0, 0) : Opaque(255, 255, 255);
			}
			return;
		}
		default:
			// An unsupported space yields transparent pixels, so out is still filled.
			for (int32 i = 0; i < count; i++)
				out[i] = B_TRANSPARENT_MAGIC_RGBA32;
			return;
	}
}

}  // namespace render
