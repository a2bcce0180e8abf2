// ArrowButton through the driver on the virtual clock: when the press thread sends (auto-repeat off and on,
// leaving and coming back, releasing outside), how each image state is drawn, what a disabled button or an
// inactive window does, the end of the thread when the window closes, and the preferred sizes. Also the image
// table's structure for all twelve images.
//
// The press thread samples every 100 ms from the press on; sample k (k = 0, 1, ...) happens k x 100 ms after it.

#include "ColorCompare.h"
#include <gtest/gtest.h>

#include <Message.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>
#include <host/KernelTesting.h>

#include <mutex>
#include <vector>

#include "ArrowButton.h"
#include "TestApplication.h"

namespace {

const bigtime_t kSample = 100000;
const uint32 kArrowMessage = 'arrw';

// The grey of a system colour map index below 32, as the window shows it.
rgb_color
Grey(uint8 index)
{
	const uint8 level = uint8(index * 8);
	return rgb_color{level, level, level, 255};
}

// The face pixel (2, 2) of an up arrow in each image state: 0x1e flat, 0x1c raised, 0x15 pressed.
const BPoint kFacePixel(2, 2);
const uint8 kFaceIndex[3] = {0x1e, 0x1c, 0x15};

// Records when each of the button's messages arrives, on the virtual clock, relative to the press.
class Receiver : public BView {
public:
	Receiver() :
		BView(BRect(0, 0, 0, 0), "receiver", B_FOLLOW_NONE, 0)
	{
	}

	void
	MessageReceived(BMessage* message) override
	{
		if (message->what != kArrowMessage) {
			BView::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> guard(fMutex);
		fTimes.push_back(system_time());
	}

	std::vector<bigtime_t>
	TimesSince(bigtime_t start)
	{
		std::lock_guard<std::mutex> guard(fMutex);
		std::vector<bigtime_t> times;
		for (bigtime_t t : fTimes)
			times.push_back(t - start);
		return times;
	}

private:
	std::mutex fMutex;
	std::vector<bigtime_t> fTimes;
};

class ArrowButtonTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		fWindow = new BWindow(BRect(100, 100, 299, 199), "arrows", B_TITLED_WINDOW, 0);
		fReceiver = new Receiver;
		fWindow->AddChild(fReceiver);
		fButton = new ArrowButton(BRect(20, 20, 34, 35), "arrow", "", new BMessage(kArrowMessage), ARROW_UP);
		fWindow->AddChild(fButton);
		fButton->SetTarget(fReceiver);
		fDriver = new host::Driver(fWindow);
		fDriver->ShowAndWait();
		fThreadsAtRest = host::CountLiveThreads();
	}

	void
	TearDown() override
	{
		if (fWindow != NULL) {
			if (host::Driver::Buttons() != 0)
				fDriver->MouseUp();
			Samples(1);
			fWindow->Lock();
			fWindow->Quit();
		}
		delete fDriver;
	}

	// Presses inside the button and returns the time of the press.
	bigtime_t
	Press()
	{
		fDriver->MouseDown(fButton, BPoint(7, 8));
		host::Settle();
		return host::Now();
	}

	void
	Samples(int count)
	{
		for (int i = 0; i < count; i++)
			host::Advance(kSample);
	}

	rgb_color
	Face()
	{
		return fDriver->PixelAt(fButton, kFacePixel);
	}

	int32
	ValueLocked()
	{
		fWindow->Lock();
		const int32 value = fButton->Value();
		fWindow->Unlock();
		return value;
	}

	void
	SetScrollEnabled(bool enabled)
	{
		fWindow->Lock();
		fButton->SetScrollEnabled(enabled);
		fWindow->Unlock();
	}

	host::VirtualClockScope fClock;
	BWindow* fWindow = NULL;
	Receiver* fReceiver = NULL;
	ArrowButton* fButton = NULL;
	host::Driver* fDriver = NULL;
	int32 fThreadsAtRest = 0;
};

TEST_F(ArrowButtonTest, WithoutAutoRepeatAHeldSecondSendsOneMessage)
{
	EXPECT_FALSE(fButton->GetScrollEnabled());
	const bigtime_t pressed = Press();
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[2])));
	Samples(10);
	fDriver->MouseUp();
	Samples(1);

	EXPECT_EQ(fReceiver->TimesSince(pressed), (std::vector<bigtime_t>{0}));
	EXPECT_EQ(ValueLocked(), 0);
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[1])));
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest);
}

TEST_F(ArrowButtonTest, AutoRepeatSendsAtOnceThenFrom300MsEvery100)
{
	SetScrollEnabled(true);
	const bigtime_t pressed = Press();
	Samples(10);
	fDriver->MouseUp();
	Samples(1);

	EXPECT_EQ(fReceiver->TimesSince(pressed),
		(std::vector<bigtime_t>{0, 300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000}));
}

TEST_F(ArrowButtonTest, LeavingDrawsItUpAndStopsMessagesReturningResumesAtTheNextSample)
{
	SetScrollEnabled(true);
	const bigtime_t pressed = Press();
	Samples(3);  // the 300 ms message
	fDriver->MouseMoveTo(fButton, BPoint(60, 8));
	Samples(3);  // samples at 400, 500 and 600 ms see the pointer outside
	EXPECT_EQ(ValueLocked(), 0);
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[1])));

	fDriver->MouseMoveTo(fButton, BPoint(7, 8));
	Samples(2);  // 700 and 800 ms
	EXPECT_EQ(ValueLocked(), 1);
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[2])));
	EXPECT_EQ(fReceiver->TimesSince(pressed), (std::vector<bigtime_t>{0, 300000, 700000, 800000}));
}

TEST_F(ArrowButtonTest, ReleasingOutsideSendsNothingMore)
{
	SetScrollEnabled(true);
	const bigtime_t pressed = Press();
	fDriver->MouseMoveTo(fButton, BPoint(60, 8));
	Samples(1);
	fDriver->MouseUp();
	Samples(5);

	EXPECT_EQ(fReceiver->TimesSince(pressed), (std::vector<bigtime_t>{0}));
	EXPECT_EQ(ValueLocked(), 0);
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest);
}

TEST_F(ArrowButtonTest, DisabledButtonDrawsFlatAndIgnoresPresses)
{
	fWindow->Lock();
	fButton->SetEnabled(false);
	EXPECT_FALSE(fButton->IsEnabled());
	fWindow->Unlock();
	host::Settle();
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[0])));

	Press();
	Samples(3);
	EXPECT_TRUE(fReceiver->TimesSince(0).empty());
	EXPECT_EQ(ValueLocked(), 0);
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest) << "no press thread";
	fDriver->MouseUp();

	fWindow->Lock();
	fButton->SetEnabled(true);
	fWindow->Unlock();
	host::Settle();
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[1])));
}

TEST_F(ArrowButtonTest, InactiveWindowDrawsFlat)
{
	fWindow->Lock();
	fWindow->Activate(false);
	fWindow->Unlock();
	host::Settle();
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[0])));

	fWindow->Lock();
	fWindow->Activate(true);
	fWindow->Unlock();
	host::Settle();
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[1])));
}

TEST_F(ArrowButtonTest, ClosingTheWindowWhileHeldEndsTheThreadAtItsNextSample)
{
	Press();
	Samples(1);
	ASSERT_EQ(host::CountLiveThreads(), fThreadsAtRest + 1);

	fWindow->Lock();
	fWindow->Quit();
	fWindow = NULL;
	host::Settle();
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest) << "the window's thread is gone, the press thread asleep";
	Samples(1);
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest - 1);

	// One pointer for the whole program: release it in another window.
	BWindow* other = new BWindow(BRect(0, 0, 50, 50), "other", B_TITLED_WINDOW, 0);
	host::Driver otherDriver(other);
	otherDriver.ShowAndWait();
	otherDriver.MouseUp();
	host::Settle();
	other->Lock();
	other->Quit();
}

TEST_F(ArrowButtonTest, FailedSpawnLeavesTheButtonUp)
{
	host::FailNextSpawns(1, B_NO_MORE_THREADS);
	Press();
	EXPECT_EQ(host::PendingSpawnFailures(), 0);
	EXPECT_EQ(ValueLocked(), 0);
	EXPECT_TRUE(SameColor(Face(), Grey(kFaceIndex[1])));
	EXPECT_TRUE(fReceiver->TimesSince(0).empty());
	fDriver->MouseUp();
}

TEST(ArrowButton, PreferredSizeAndBitmapSizePerOrientation)
{
	const struct {
		ArrowOrientation orientation;
		float width;
		float height;
	} cases[] = {
		{ARROW_UP, 14, 15},
		{ARROW_LEFT, 15, 14},
		{ARROW_RIGHT, 15, 14},
		{ARROW_DOWN, 14, 15},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.orientation);
		ArrowButton button(BRect(0, 0, 20, 20), "arrow", "", new BMessage(kArrowMessage), c.orientation);
		float width = -1, height = -1;
		button.GetPreferredSize(&width, &height);
		EXPECT_EQ(width, c.width);
		EXPECT_EQ(height, c.height);
		EXPECT_EQ(button.Value(), 0);
	}
}

// Structure every image shares, and where each orientation's flat arrow has its point and its base.
TEST(ArrowButton, ImageTable)
{
	for (int32 orientation = 0; orientation < 4; orientation++) {
		const bool vertical = orientation == ARROW_UP || orientation == ARROW_DOWN;
		const int32 width = vertical ? 15 : 16;
		const int32 height = vertical ? 16 : 15;
		for (int32 state = 0; state < 3; state++) {
			SCOPED_TRACE(testing::Message() << "orientation " << orientation << ", state " << state);
			const uint8* image = g_arrow_data + 256 * (3 * orientation + state);
			for (int32 y = 0; y < 16; y++) {
				for (int32 x = 0; x < 16; x++) {
					const uint8 pixel = image[16 * y + x];
					if (x >= width || y >= height) {
						EXPECT_EQ(pixel, 0) << "padding at " << x << ", " << y;
					} else if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
						EXPECT_EQ(pixel, 0x13) << "border at " << x << ", " << y;
					} else if (state == 2) {
						EXPECT_NE(pixel, 0x3f) << "white in a pressed image at " << x << ", " << y;
					}
				}
			}
		}
	}

	// The flat images: the point (two pixels of 0x19) and the ends of the base line.
	auto flat = [](int32 orientation, int32 x, int32 y) { return g_arrow_data[768 * orientation + 16 * y + x]; };
	EXPECT_EQ(flat(ARROW_UP, 7, 4), 0x19);
	EXPECT_EQ(flat(ARROW_UP, 7, 5), 0x19);
	EXPECT_EQ(flat(ARROW_UP, 4, 11), 0x19);
	EXPECT_EQ(flat(ARROW_UP, 10, 11), 0x19);
	EXPECT_EQ(flat(ARROW_DOWN, 7, 10), 0x19);
	EXPECT_EQ(flat(ARROW_DOWN, 7, 11), 0x19);
	EXPECT_EQ(flat(ARROW_DOWN, 4, 4), 0x19);
	EXPECT_EQ(flat(ARROW_DOWN, 10, 4), 0x19);
	EXPECT_EQ(flat(ARROW_LEFT, 4, 7), 0x19);
	EXPECT_EQ(flat(ARROW_LEFT, 5, 7), 0x19);
	EXPECT_EQ(flat(ARROW_LEFT, 11, 4), 0x19);
	EXPECT_EQ(flat(ARROW_LEFT, 11, 10), 0x19);
	EXPECT_EQ(flat(ARROW_RIGHT, 10, 7), 0x19);
	EXPECT_EQ(flat(ARROW_RIGHT, 11, 7), 0x19);
	EXPECT_EQ(flat(ARROW_RIGHT, 4, 4), 0x19);
	EXPECT_EQ(flat(ARROW_RIGHT, 4, 10), 0x19);
	// Beyond the point there is face.
	EXPECT_EQ(flat(ARROW_UP, 7, 3), 0x1e);
	EXPECT_EQ(flat(ARROW_DOWN, 7, 12), 0x1e);
	EXPECT_EQ(flat(ARROW_LEFT, 3, 7), 0x1e);
	EXPECT_EQ(flat(ARROW_RIGHT, 12, 7), 0x1e);
}

}  // namespace
