/*
 * Checks the system colour map and BBitmap: row padding, refusal of bad arguments, the white fill
 * and the conversions done by SetBits(). Expected values are raw bytes or uint32 pixels, which
 * relies on a little-endian host: a B_RGB32 pixel is B,G,R,A in memory and 0xAARRGGBB as a number.
 * The bitmap tests share no state; they build their own bitmaps and read them back through Bits().
 */
#include <Bitmap.h>
#include <GraphicsDefs.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SystemColorsTest, GreyRampWhiteAndTransparentIndexAreFixed)
{
	const color_map* map = system_colors();
	ASSERT_NE(map, nullptr);
	for (int32 i = 0; i < 32; i++) {
		SCOPED_TRACE(i);
		// Grey rises in steps of 8: entry 0x13 is 19 and 8 * 19 = 152, entry 0x1e is 30 and 8 * 30
		// = 240.
		EXPECT_EQ(map->color_list[i], make_color(8 * i, 8 * i, 8 * i));
	}
	EXPECT_EQ(map->color_list[0x13], make_color(152, 152, 152));
	EXPECT_EQ(map->color_list[0x1e], make_color(240, 240, 240));
	EXPECT_EQ(map->color_list[63], make_color(255, 255, 255));
	EXPECT_EQ(map->color_list[255], B_TRANSPARENT_COLOR);
	// Every drawable entry is found again from its colour, and no colour maps to the transparent index.
	for (int32 i = 0; i < 255; i++) {
		SCOPED_TRACE(i);
		uint8 index = index_for_color(map->color_list[i]);
		EXPECT_NE(index, 255);
		// Compares colours, not indices, so a map that holds one colour twice passes too.
		EXPECT_EQ(map->color_list[index], map->color_list[i]);
	}
	EXPECT_EQ(
		index_for_color(B_TRANSPARENT_COLOR.red, B_TRANSPARENT_COLOR.green, B_TRANSPARENT_COLOR.blue) == 255, false);
}

struct LayoutCase {
	color_space space;
	int32 width;
	int32 bytesPerRow;
};

TEST(BitmapTest, RowsArePaddedToFourBytes)
{
	// B_RGB24 takes 3 bytes a pixel: 3 * 3 = 9, padded to 12. B_RGB16 takes 2: 3 * 2 = 6, padded
	// to 8. In B_GRAY1, 33 bits need 5 bytes, padded to 8.
	const LayoutCase cases[] = {
		{B_CMAP8, 5, 8},
		{B_CMAP8, 16, 16},
		{B_RGB32, 3, 12},
		{B_RGB24, 3, 12},
		{B_RGB16, 3, 8},
		{B_GRAY1, 33, 8},
	};
	for (const LayoutCase& c : cases) {
		SCOPED_TRACE(testing::Message() << "space " << c.space << " width " << c.width);
		// Bounds are inclusive: the right edge is width - 1, and 0 to 2 makes three rows, hence
		// the factor 3 below.
		BBitmap bitmap(BRect(0, 0, c.width - 1, 2), c.space);
		ASSERT_EQ(bitmap.InitCheck(), B_OK);
		EXPECT_TRUE(bitmap.IsValid());
		EXPECT_EQ(bitmap.BytesPerRow(), c.bytesPerRow);
		EXPECT_EQ(bitmap.BitsLength(), c.bytesPerRow * 3);
		EXPECT_NE(bitmap.Bits(), nullptr);
		EXPECT_EQ(bitmap.ColorSpace(), c.space);
		EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, c.width - 1, 2));
	}
}

TEST(BitmapTest, BadArgumentsGiveAnInvalidBitmap)
{
	BBitmap inverted(BRect(5, 5, 0, 0), B_RGB32);
	EXPECT_NE(inverted.InitCheck(), B_OK);
	EXPECT_FALSE(inverted.IsValid());
	EXPECT_EQ(inverted.Bits(), nullptr);
	BBitmap noSpace(BRect(0, 0, 3, 3), B_NO_COLOR_SPACE);
	EXPECT_NE(noSpace.InitCheck(), B_OK);
	// The last argument asks for a bitmap that accepts views, which is refused for B_CMAP8.
	BBitmap viewsInCmap8(BRect(0, 0, 3, 3), B_CMAP8, true);
	EXPECT_NE(viewsInCmap8.InitCheck(), B_OK);
	// A row length of 6 would hold the 4 pixels but is not a multiple of 4.
	BBitmap oddRows(BRect(0, 0, 3, 3), 0, B_CMAP8, 6);
	EXPECT_NE(oddRows.InitCheck(), B_OK);
	// SetBits on an invalid bitmap is ignored.
	const uint8 data[4] = {1, 2, 3, 4};
	inverted.SetBits(data, 4, 0, B_CMAP8);
}

TEST(BitmapTest, ClearToWhiteFillsWithTheSpacesWhite)
{
	BBitmap cmap8(BRect(0, 0, 2, 1), B_BITMAP_CLEAR_TO_WHITE, B_CMAP8);
	// Rows are 4 bytes long, so byte 5 is the second pixel of the second row; 63 is the index of
	// white.
	EXPECT_EQ(((uint8*)cmap8.Bits())[5], 63);
	BBitmap rgb(BRect(0, 0, 2, 1), B_BITMAP_CLEAR_TO_WHITE, B_RGB32);
	EXPECT_EQ(((uint32*)rgb.Bits())[4], 0xffffffffu);
}

TEST(BitmapTest, SetBitsCopiesCmap8AsItStandsPaddingIncluded)
{
	BBitmap bitmap(BRect(0, 0, 2, 1), B_CMAP8);  // 3 wide, rows of 4 bytes
	memset(bitmap.Bits(), 0, bitmap.BitsLength());
	const uint8 data[] = {1, 2, 3, 9, 4, 5, 6, 9};
	bitmap.SetBits(data, 8, 0, B_CMAP8);
	EXPECT_EQ(memcmp(bitmap.Bits(), data, 8), 0);
	// An offset is in bytes of the bitmap; a length past the end is cut.
	bitmap.SetBits(data, 8, 4, B_CMAP8);
	// From offset 4 only 4 of the 8 bytes fit, so the second row becomes 1, 2, 3, 9.
	EXPECT_EQ(((uint8*)bitmap.Bits())[4], 1);
	EXPECT_EQ(((uint8*)bitmap.Bits())[7], 9);
}

TEST(BitmapTest, SetBitsConvertsPacked24BitRgbToCmap8AndRgb32)
{
	// Four pixels of packed R,G,B: grey 152, white, black, pure red.
	const uint8 rgb[] = {152, 152, 152, 255, 255, 255, 0, 0, 0, 255, 0, 0};
	BBitmap cmap8(BRect(0, 0, 1, 1), B_CMAP8);  // 2 x 2, rows of 4 bytes
	memset(cmap8.Bits(), 0x77, cmap8.BitsLength());
	// As a source space, B_RGB32 means packed 3-byte R,G,B here, unlike the 4-byte pixels of a
	// bitmap in that space. The source has no row padding, so its third pixel goes to byte 4, the
	// start of the second row.
	cmap8.SetBits(rgb, sizeof(rgb), 0, B_RGB32);
	const uint8* indices = (const uint8*)cmap8.Bits();
	EXPECT_EQ(indices[0], 0x13);
	EXPECT_EQ(indices[1], 63);
	EXPECT_EQ(indices[2], 0x77);  // row padding untouched
	EXPECT_EQ(indices[4], 0x00);
	EXPECT_EQ(system_colors()->color_list[indices[5]], make_color(255, 0, 0));

	BBitmap rgb32(BRect(0, 0, 1, 1), B_RGB32);
	rgb32.SetBits(rgb, sizeof(rgb), 0, B_RGB32);
	const uint8* bytes = (const uint8*)rgb32.Bits();
	// Memory B,G,R,A.
	const uint8 expected[] = {152, 152, 152, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 255};
	EXPECT_EQ(memcmp(bytes, expected, sizeof(expected)), 0);

	// Starting at the second row.
	rgb32.SetBits(rgb, 3, rgb32.BytesPerRow(), B_RGB32);
	// The offset is 2 pixels * 4 bytes = 8, so the grey lands in pixel 2; 152 is 0x98.
	EXPECT_EQ(((const uint32*)rgb32.Bits())[2], 0xff989898u);
}

TEST(BitmapTest, SetBitsConvertsCmap8AndGray1ToRgb32)
{
	BBitmap rgb32(BRect(0, 0, 2, 0), B_RGB32);
	const uint8 indices[] = {0x13, 0xff, 63};
	rgb32.SetBits(indices, 3, 0, B_CMAP8);
	const uint32* pixels = (const uint32*)rgb32.Bits();
	EXPECT_EQ(pixels[0], 0xff989898u);
	// The transparent index 0xff becomes the magic value instead of an ordinary colour.
	EXPECT_EQ(pixels[1], B_TRANSPARENT_MAGIC_RGBA32);
	EXPECT_EQ(pixels[2], 0xffffffffu);

	BBitmap fromBits(BRect(0, 0, 2, 1), B_RGB32);  // each row of 3 bits starts on a byte
	const uint8 bits[] = {0xa0, 0x40};             // 1 0 1 / 0 1 0
	// A set bit is black in B_GRAY1: 0xa0 is 1010 0000, so the first row reads black, white,
	// black.
	fromBits.SetBits(bits, 2, 0, B_GRAY1);
	const uint32* grey = (const uint32*)fromBits.Bits();
	const uint32 black = 0xff000000u, white = 0xffffffffu;
	EXPECT_EQ(grey[0], black);
	EXPECT_EQ(grey[1], white);
	EXPECT_EQ(grey[2], black);
	EXPECT_EQ(grey[3], white);
	EXPECT_EQ(grey[4], black);
	EXPECT_EQ(grey[5], white);
}

}  // namespace
