#include "GalleryIcons.h"

#include <Bitmap.h>
#include <GraphicsDefs.h>

#include <stdint.h>
#include <string.h>

#include "TreeScanner.h"

namespace gallery {

namespace {

const int kSide = 12;

// One character a pixel: ' ' transparent, '#' outline, 'y' folder yellow, 'w' paper, 'b' link blue.
const char* const kFolder[kSide] = {"            ", " ####       ", "#yyyy#      ", "#yyyyy######", "#yyyyyyyyyy#",
	"#yyyyyyyyyy#", "#yyyyyyyyyy#", "#yyyyyyyyyy#", "#yyyyyyyyyy#", "#yyyyyyyyyy#", "############", "            "};

const char* const kFile[kSide] = {" ######     ", " #wwww##    ", " #wwww#w#   ", " #wwww####  ", " #wwwwwww#  ",
	" #wwwwwww#  ", " #wwwwwww#  ", " #wwwwwww#  ", " #wwwwwww#  ", " #wwwwwww#  ", " #wwwwwww#  ", " #########  "};

const char* const kLink[kSide] = {" ######     ", " #wwww##    ", " #wwww#w#   ", " #wwww####  ", " #wwwwwww#  ",
	" #wbbbbww#  ", " #wwwbbww#  ", " #wwbwbww#  ", " #wbwwbww#  ", " #wwwwwww#  ", " #wwwwwww#  ", " #########  "};

// B_RGB32 in memory order B, G, R, x as a little-endian word.
uint32_t
Pixel(char code)
{
	switch (code) {
		case '#':
			return 0xff555555;
		case 'y':
			return 0xffeec35a;
		case 'w':
			return 0xffffffff;
		case 'b':
			return 0xff3366cc;
		default:
			return B_TRANSPARENT_MAGIC_RGBA32;
	}
}

BBitmap*
MakeIcon(const char* const rows[kSide])
{
	BBitmap* icon = new BBitmap(BRect(0, 0, kSide - 1, kSide - 1), B_RGB32);
	if (!icon->IsValid()) {
		delete icon;
		return NULL;
	}
	uint8_t* bits = static_cast<uint8_t*>(icon->Bits());
	for (int y = 0; y < kSide; y++) {
		for (int x = 0; x < kSide; x++) {
			const uint32_t pixel = Pixel(rows[y][x]);
			memcpy(bits + y * icon->BytesPerRow() + x * 4, &pixel, 4);
		}
	}
	return icon;
}

}  // namespace


const BBitmap*
IconFor(const TreeEntry& entry)
{
	// Made on first use and kept for the program's life: every row shows one of them.
	static const BBitmap* const folder = MakeIcon(kFolder);
	static const BBitmap* const file = MakeIcon(kFile);
	static const BBitmap* const link = MakeIcon(kLink);
	switch (entry.type) {
		case EntryType::kFolder:
			return folder;
		case EntryType::kSymlink:
			return link;
		default:
			return file;
	}
}

}  // namespace gallery
