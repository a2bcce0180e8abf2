// PrefilledBitmap: every pixel of the bitmap comes from the array, rows padded to four bytes, whatever the
// bounds' origin.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "PrefilledBitmap.h"

namespace {

struct BitmapCase {
	const char* name;
	BRect bounds;
	int32 columns;
	int32 rows;
	int32 rowBytes;
};

// A distinct byte for each pixel (never the padding value), so a misplaced row or column shows.
std::vector<uint8>
NumberedPixels(int32 rows, int32 rowBytes, int32 columns)
{
	std::vector<uint8> data(size_t(rows * rowBytes), 0xEE);
	for (int32 y = 0; y < rows; y++)
		for (int32 x = 0; x < columns; x++)
			data[size_t(y * rowBytes + x)] = uint8((y * columns + x) % 0xE0);
	return data;
}

TEST(PrefilledBitmap, EveryPixelComesFromTheArray)
{
	const BitmapCase cases[] = {
		{"11 x 11 at the origin", BRect(0, 0, 10, 10), 11, 11, 12},
		{"9 x 9 at the origin", BRect(0, 0, 8, 8), 9, 9, 12},
		{"11 x 11 away from the origin", BRect(5, 7, 15, 17), 11, 11, 12},
		{"9 x 9 at negative coordinates", BRect(-20, -3, -12, 5), 9, 9, 12},
		{"16 x 15, rows without padding", BRect(0, 0, 15, 14), 16, 15, 16},
	};
	for (const BitmapCase& c : cases) {
		SCOPED_TRACE(c.name);
		const std::vector<uint8> data = NumberedPixels(c.rows, c.rowBytes, c.columns);
		PrefilledBitmap bitmap(c.bounds, B_CMAP8, data.data(), false, false);
		ASSERT_EQ(bitmap.InitCheck(), B_OK);
		ASSERT_EQ(bitmap.BytesPerRow(), c.rowBytes);
		ASSERT_EQ(bitmap.BitsLength(), c.rowBytes * c.rows);
		const uint8* bits = static_cast<const uint8*>(bitmap.Bits());
		for (int32 y = 0; y < c.rows; y++)
			for (int32 x = 0; x < c.columns; x++)
				ASSERT_EQ(bits[y * c.rowBytes + x], data[size_t(y * c.rowBytes + x)]) << "pixel " << x << ", " << y;
	}
}

// Bounds the bitmap refuses leave it unfilled; the size of the fill is never computed from them.
TEST(PrefilledBitmap, RefusedBoundsAreNotFilled)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const BRect kBounds[] = {BRect(0, 0, nan, 10), BRect(nan, nan, nan, nan), BRect(0, 0, 10, 1e20f),
		BRect(-1e20f, 0, 1e20f, 10), BRect(0, 0, -5, 10)};
	const std::vector<uint8> data(64, 0x12);
	for (const BRect& bounds : kBounds) {
		PrefilledBitmap bitmap(bounds, B_CMAP8, data.data());
		EXPECT_NE(B_OK, bitmap.InitCheck());
		EXPECT_EQ(0, bitmap.BitsLength());
	}
	PrefilledBitmap withoutData(BRect(0, 0, 3, 3), B_CMAP8, NULL);
	EXPECT_EQ(B_OK, withoutData.InitCheck());
}

}  // namespace
