// The driver's read-back: PNG files of windows, views and bitmaps, and the invalidation log.

#include "TempDirectory.h"
#include "InterfaceTestSupport.h"

#include <Bitmap.h>

#include "render/Png.h"

#include <cstdio>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// One folder for the program's pictures, removed at exit.
const TempDirectory gPictures;

// The tests share one folder, so each picture needs a name of its own.
std::string
TempPath(const char* name)
{
	return gPictures / (std::string(name) + ".png");
}

}  // namespace

TEST_F(WindowTest, AWindowPngReadsBackWithTheSamePixels)
{
	// Frames include their last pixel: 10 to 59 and 5 to 44 make a view of 50 by 40, the size
	// expected of its picture below.
	RecordingView* view = new RecordingView(BRect(10, 5, 59, 44), "view");
	view->SetViewColor(kBlue);
	view->drawing = [](BView* v, BRect) {
		v->SetHighColor(kRed);
		// The diagonal ends in two opposite corners, so a shifted or cropped picture shows up at
		// either end.
		v->StrokeLine(BPoint(0, 0), BPoint(49, 39));
	};
	fWindow->AddChild(view);
	Show();

	std::string path = TempPath("window");
	ASSERT_TRUE(fDriver->WriteWindowPNG(path.c_str()));
	std::unique_ptr<render::Surface> image = render::ReadPng(path.c_str());
	ASSERT_NE(nullptr, image);
	ASSERT_EQ(100, image->Width());
	ASSERT_EQ(80, image->Height());
	// Differences are counted so that a broken picture gives one failure instead of up to 8000.
	int32 differences = 0;
	for (int32 y = 0; y < 80; y++) {
		for (int32 x = 0; x < 100; x++) {
			rgb_color expected = Pixel(x, y);
			rgb_color actual = image->ColorAt(x, y);
			if (!SameColor(expected, actual) || expected.alpha != actual.alpha)
				differences++;
		}
	}
	EXPECT_EQ(0, differences);
	// Window pixel (10, 5) is the view's origin, where the line starts. One pixel to the right the
	// line has already dropped to the next row, so the view color shows.
	EXPECT_COLOR(kRed, image->ColorAt(10, 5));
	EXPECT_COLOR(kBlue, image->ColorAt(11, 5));

	std::string viewPath = TempPath("view");
	ASSERT_TRUE(fDriver->WriteViewPNG(view, viewPath.c_str()));
	std::unique_ptr<render::Surface> viewImage = render::ReadPng(viewPath.c_str());
	ASSERT_NE(nullptr, viewImage);
	EXPECT_EQ(50, viewImage->Width());
	EXPECT_EQ(40, viewImage->Height());
	EXPECT_COLOR(kRed, viewImage->ColorAt(49, 39));
	// A path that can't be written is reported through the return value.
	EXPECT_FALSE(fDriver->WriteWindowPNG("/nonexistent-directory/x.png"));
	remove(path.c_str());
	remove(viewPath.c_str());
}

TEST(DriverBitmaps, ABitmapPngHoldsItsConvertedPixels)
{
	BBitmap bitmap(BRect(0, 0, 2, 0), B_CMAP8);
	// One byte more than the three pixels: bitmap rows are padded to a multiple of four bytes. The
	// padding must not appear in the picture, whose width stays 3.
	const uint8 row[4] = {0x00, 0x3f, 0x18, 0};
	memcpy(bitmap.Bits(), row, sizeof(row));
	std::string path = TempPath("bitmap");
	ASSERT_TRUE(host::Driver::WriteBitmapPNG(&bitmap, path.c_str()));
	std::unique_ptr<render::Surface> image = render::ReadPng(path.c_str());
	ASSERT_NE(nullptr, image);
	EXPECT_EQ(3, image->Width());
	EXPECT_COLOR(kBlack, image->ColorAt(0, 0));
	EXPECT_COLOR(kWhite, image->ColorAt(1, 0));
	EXPECT_COLOR(make_color(192, 192, 192), image->ColorAt(2, 0));
	EXPECT_FALSE(host::Driver::WriteBitmapPNG(NULL, path.c_str()));
	remove(path.c_str());
}

TEST_F(WindowTest, TheInvalidationLogRecordsViewAndRectWhileEnabled)
{
	RecordingView* view = new RecordingView(BRect(10, 10, 49, 29), "view");
	RecordingView* other = new RecordingView(BRect(60, 10, 69, 19), "other");
	fWindow->AddChild(view);
	fWindow->AddChild(other);
	// Never added to a window, so its Invalidate call below must leave no entry: four calls, three
	// entries.
	BView loose(BRect(0, 0, 9, 9), "loose", B_FOLLOW_NONE, 0);
	Show();

	// Drops whatever was logged earlier, so that the entries can be checked by index.
	host::ClearInvalidationLog();
	host::EnableInvalidationLog();
	Locked([&] {
		view->Invalidate(BRect(1, 2, 3, 4));
		other->Invalidate();
		view->Invalidate();
		loose.Invalidate();
	});
	host::EnableInvalidationLog(false);
	// Logging is off again, so this call adds nothing, while the entries recorded before remain
	// readable.
	Locked([&] { view->Invalidate(BRect(5, 5, 6, 6)); });

	std::vector<host::Invalidation> log = host::InvalidationLog();
	ASSERT_EQ(3u, log.size());
	EXPECT_EQ(view, log[0].view);
	EXPECT_EQ(BRect(1, 2, 3, 4), log[0].rect);
	EXPECT_EQ(other, log[1].view);
	EXPECT_EQ(BRect(0, 0, 9, 9), log[1].rect);
	// The log is filtered by view and keeps the order of the calls. Invalidate without a rect is
	// logged as the full bounds, here 40 by 20 pixels.
	EXPECT_EQ((std::vector<BRect>{BRect(1, 2, 3, 4), BRect(0, 0, 39, 19)}), host::InvalidationsOf(view));

	host::ClearInvalidationLog();
	EXPECT_TRUE(host::InvalidationLog().empty());
	host::Settle();
}

// The driver reads the window's frame under the window's lock: another thread moving the window while a test
// moves the pointer is no data race (ThreadSanitizer reports one otherwise), and the pointer lands where asked.
TEST_F(WindowTest, PointerMovesWhileAnotherThreadMovesTheWindow)
{
	Show();
	std::atomic<bool> stop(false);
	std::thread mover([this, &stop] {
		while (!stop.load()) {
			// Both moves happen under one lock, so whoever takes the lock next finds the window
			// back at its starting place.
			fWindow->Lock();
			fWindow->MoveBy(3, 2);
			fWindow->MoveBy(-3, -2);
			fWindow->Unlock();
		}
	});
	// No assertion may leave the test before the join: destroying a thread that is still joinable
	// ends the program.
	for (int i = 0; i < 200; i++) {
		fDriver->MouseMoveTo(BPoint(5 + i % 7, 5));
		(void)fDriver->Pointer();
	}
	stop = true;
	mover.join();
	// The mover has finished and its moves cancel out, so the position can be compared exactly.
	fDriver->MouseMoveTo(BPoint(6, 9));
	EXPECT_EQ(BPoint(6, 9), fDriver->Pointer());
}
