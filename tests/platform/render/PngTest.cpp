/*
 * Writes surfaces to PNG files and reads them back, whole and cut to an area, and checks that
 * failures come back as false or a null pointer. The files go to the test temporary folder under
 * names from TemporaryPath.
 */
#include "PainterTestSupport.h"

#include "render/Png.h"

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace rendertest;

namespace {

std::string
TemporaryPath(const char* name)
{
	// The process id keeps test processes that run at the same time from overwriting each other's
	// files.
	return std::string(testing::TempDir()) + "render_" + std::to_string(getpid()) + "_" + name;
}

TEST(PngTest, WrittenFileReadsBackWithTheSamePixels)
{
	render::Surface surface(7, 5, kWhite);
	for (int32 y = 0; y < 5; y++) {
		// Alpha falls from 255 along the top and left edges to 135 at (6, 4), so translucent
		// pixels must survive the round trip too.
		for (int32 x = 0; x < 7; x++)
			surface.SetPixel(x, y, make_color(x * 30, y * 50, (x * y * 13) & 0xff, (uint8)(255 - x * y * 5)));
	}
	std::string path = TemporaryPath("whole.png");
	ASSERT_TRUE(render::WritePng(surface, path.c_str()));
	auto read = render::ReadPng(path.c_str());
	ASSERT_NE(read, nullptr);
	ASSERT_EQ(read->Width(), 7);
	ASSERT_EQ(read->Height(), 5);
	for (int32 y = 0; y < 5; y++) {
		for (int32 x = 0; x < 7; x++)
			EXPECT_EQ(read->PixelAt(x, y), surface.PixelAt(x, y)) << "pixel " << x << "," << y;
	}

	// A part of the surface, cut to the surface.
	clipping_rect area = {5, 3, 20, 20};
	ASSERT_TRUE(render::WritePng(surface, path.c_str(), &area));
	read = render::ReadPng(path.c_str());
	ASSERT_NE(read, nullptr);
	// Columns 5 to 6 and rows 3 to 4 remain of the area, so pixel (1, 1) of the file is (6, 4) of
	// the surface.
	EXPECT_EQ(read->Width(), 2);
	EXPECT_EQ(read->Height(), 2);
	EXPECT_EQ(read->PixelAt(1, 1), surface.PixelAt(6, 4));
	remove(path.c_str());
}

TEST(PngTest, FailuresAreReportedNotFatal)
{
	render::Surface surface(3, 3, kWhite);
	EXPECT_FALSE(render::WritePng(surface, "/nonexistent-folder/x.png"));
	// Misses the 3 by 3 surface entirely, so cutting leaves no pixel to write.
	clipping_rect outside = {10, 10, 12, 12};
	EXPECT_FALSE(render::WritePng(surface, TemporaryPath("none.png").c_str(), &outside));
	EXPECT_EQ(render::ReadPng("/nonexistent-folder/x.png"), nullptr);
	std::string junk = TemporaryPath("junk.png");
	FILE* file = fopen(junk.c_str(), "w");
	ASSERT_NE(file, nullptr);
	fputs("not a png", file);
	fclose(file);
	EXPECT_EQ(render::ReadPng(junk.c_str()), nullptr);
	remove(junk.c_str());
}

}  // namespace
