// The window's life: showing, its thread, activation, pulses on the virtual clock, resizing, quitting.

#include "InterfaceTestSupport.h"

#include <Messenger.h>
#include <OS.h>

#include <atomic>

TEST_F(WindowTest, ANewWindowIsHiddenAndLockedUntilTheFirstShow)
{
	EXPECT_TRUE(fWindow->IsHidden());
	EXPECT_TRUE(fWindow->IsLocked());
	EXPECT_FALSE(fWindow->IsActive());
	EXPECT_EQ(BRect(0, 0, 99, 79), fWindow->Bounds());
	EXPECT_STREQ("test", fWindow->Title());
	EXPECT_EQ(500000, fWindow->PulseRate());

	// The new window is locked by the thread that made it; after Show() that hold is gone and the
	// window has a thread of its own.
	Show();
	EXPECT_FALSE(fWindow->IsHidden());
	EXPECT_FALSE(fWindow->IsLocked());
	EXPECT_TRUE(fWindow->IsActive());
	// The thread is found by name, which is "w>" followed by the window's title.
	EXPECT_EQ(fWindow->Thread(), find_thread("w>test"));
	// The framebuffer has the window's size, white where no view draws.
	EXPECT_COLOR(kWhite, Pixel(99, 79));
	// The bounds end at column 99, so column 100 is off the framebuffer, which PixelAt() reports
	// with an alpha of 0.
	EXPECT_EQ(0, fDriver->PixelAt(100, 79).alpha);

	fWindow->Hide();
	EXPECT_TRUE(fWindow->IsHidden());
	EXPECT_FALSE(fWindow->IsActive());
	// A hidden window can't become active, so this call must change nothing.
	fWindow->Activate();
	EXPECT_FALSE(fWindow->IsActive());
}

TEST_F(WindowTest, WindowActivatedReachesTheWindowAndEveryView)
{
	class Window : public BWindow {
	public:
		Window() :
			BWindow(BRect(0, 0, 49, 49), "other", B_TITLED_WINDOW, 0)
		{
		}
		void
		WindowActivated(bool active) override
		{
			activations.push_back(active);
		}
		std::vector<bool> activations;
	};
	RecordingView* parent = new RecordingView(BRect(0, 0, 49, 49), "parent");
	RecordingView* child = new RecordingView(BRect(0, 0, 9, 9), "child");
	parent->AddChild(child);
	fWindow->AddChild(parent);
	Show();
	// The hooks fill these lists in the window's thread, so they are read with the window locked.
	Locked([&] {
		EXPECT_EQ((std::vector<bool>{true}), parent->activations);
		EXPECT_EQ((std::vector<bool>{true}), child->activations);
	});

	// Showing another window activates it and deactivates this one.
	Window* other = new Window;
	RecordingView* otherView = new RecordingView(BRect(0, 0, 9, 9), "other view");
	other->AddChild(otherView);
	host::ShowAndWait(other);
	EXPECT_TRUE(other->IsActive());
	EXPECT_FALSE(fWindow->IsActive());
	Locked([&] {
		EXPECT_EQ((std::vector<bool>{true, false}), parent->activations);
		EXPECT_EQ((std::vector<bool>{true, false}), child->activations);
	});
	other->Lock();
	EXPECT_EQ((std::vector<bool>{true}), other->activations);
	EXPECT_EQ((std::vector<bool>{true}), otherView->activations);
	other->Unlock();

	fWindow->Activate();
	host::Settle();
	EXPECT_TRUE(fWindow->IsActive());
	EXPECT_FALSE(other->IsActive());
	other->Lock();
	EXPECT_EQ((std::vector<bool>{true, false}), other->activations);
	// Quit() needs the lock and deletes the window, so there is no Unlock() after it and other
	// must not be used again.
	other->Quit();
	host::Settle();
}

TEST_F(WindowTest, PulsesArriveAtTheRateOnThePlatformClockAndNotBefore)
{
	// Only this view asks for pulses with B_PULSE_NEEDED; the quiet one next to it must get none.
	RecordingView* pulsing =
		new RecordingView(BRect(0, 0, 9, 9), "pulsing", B_FOLLOW_NONE, B_WILL_DRAW | B_PULSE_NEEDED);
	RecordingView* quiet = new RecordingView(BRect(20, 0, 29, 9), "quiet");
	fWindow->AddChild(pulsing);
	fWindow->AddChild(quiet);
	Show();

	Locked([&] { fWindow->SetPulseRate(100000); });
	EXPECT_EQ(100000, fWindow->PulseRate());
	// The period runs from the SetPulseRate() call: one microsecond short of it nothing has
	// arrived, and the next microsecond brings the first pulse.
	host::Advance(99999);
	Locked([&] { EXPECT_EQ(0, pulsing->pulses); });
	host::Advance(1);
	Locked([&] { EXPECT_EQ(1, pulsing->pulses); });
	// One step over three periods must deliver three separate pulses, 1 + 3 = 4, rather than merge
	// them into one.
	host::Advance(300000);
	Locked([&] {
		EXPECT_EQ(4, pulsing->pulses);
		EXPECT_EQ(0, quiet->pulses);
		// A rate of 0 turns the pulses off, so the ten old periods that follow add none.
		fWindow->SetPulseRate(0);
	});
	host::Advance(1000000);
	Locked([&] { EXPECT_EQ(4, pulsing->pulses); });
}

TEST_F(WindowTest, TheDefaultPulseRateIsHalfASecond)
{
	RecordingView* pulsing = new RecordingView(BRect(0, 0, 9, 9), "pulsing", B_FOLLOW_NONE, B_PULSE_NEEDED);
	fWindow->AddChild(pulsing);
	Show();
	host::Advance(499999);
	Locked([&] { EXPECT_EQ(0, pulsing->pulses); });
	host::Advance(1);
	Locked([&] { EXPECT_EQ(1, pulsing->pulses); });
}

TEST_F(WindowTest, ResizingTheWindowResizesTheFramebufferAndTheViews)
{
	RecordingView* filler = new RecordingView(BRect(0, 0, 99, 79), "filler", B_FOLLOW_ALL_SIDES);
	filler->SetViewColor(kGreen);
	fWindow->AddChild(filler);
	Show();
	EXPECT_EQ(0, fDriver->PixelAt(120, 90).alpha);

	// ResizeTo() takes width and height less one, so 129 and 99 give 130 x 100 pixels, and the
	// frame that starts at (50, 40) ends at (179, 139).
	Locked([&] { fWindow->ResizeTo(129, 99); });
	host::Settle();
	EXPECT_EQ(BRect(50, 40, 179, 139), fWindow->Frame());
	Locked([&] { EXPECT_EQ(BRect(0, 0, 129, 99), filler->Frame()); });
	// This corner did not exist before, so green here means the framebuffer grew and the view that
	// follows all sides was drawn into the new part.
	EXPECT_COLOR(kGreen, Pixel(129, 99));
	EXPECT_COLOR(kGreen, Pixel(10, 10));

	Locked([&] { fWindow->MoveTo(BPoint(0, 0)); });
	EXPECT_EQ(BRect(0, 0, 129, 99), fWindow->Frame());
	// The view sits at the window's origin, which is now the screen's origin too, so the
	// conversion changes nothing.
	Locked([&] { EXPECT_EQ(BPoint(0, 0), filler->ConvertToScreen(BPoint(0, 0))); });
}

TEST_F(WindowTest, UpdateIfNeededDrawsAtOnceOnlyInTheWindowThread)
{
	RecordingView* view = new RecordingView(BRect(0, 0, 49, 49), "view");
	size_t drawsDuringPress = 0;
	// The hook runs in the window's thread, where UpdateIfNeeded() must draw before it returns;
	// the count is taken right after it.
	view->onMouseDown = [&drawsDuringPress](BView* v, BPoint) {
		RecordingView* self = static_cast<RecordingView*>(v);
		v->Invalidate();
		v->Window()->UpdateIfNeeded();
		drawsDuringPress = self->draws.size();
	};
	fWindow->AddChild(view);
	Show();

	Locked([&] {
		view->Invalidate();
		fWindow->UpdateIfNeeded();
		// The one draw is from showing the window. Called from the test's thread, UpdateIfNeeded()
		// leaves the new invalid area for the window's thread.
		EXPECT_EQ(1u, view->draws.size());
	});
	host::Settle();
	fDriver->Click(BPoint(5, 5));
	host::Settle();
	Locked([&] {
		// One draw from Show(), one from the Invalidate() above and one inside the hook make 3.
		// The total stays at 3 afterwards, so the update was not drawn a second time.
		EXPECT_EQ(3u, drawsDuringPress);
		EXPECT_EQ(3u, view->draws.size());
	});
}

namespace {

// What a library thread does: lock the window through a messenger, look at the view, let go, sleep.
struct Sampler {
	BMessenger messenger;
	// Counted in the sampling thread and read by the test while that thread runs, hence atomic.
	std::atomic<int32> samples{0};
};

int32
SampleUntilGone(void* data)
{
	Sampler* sampler = static_cast<Sampler*>(data);
	// Success leaves the looper locked, so each pass must unlock it. Failure means that the target
	// is gone, and it is what ends the thread.
	while (sampler->messenger.LockTarget()) {
		BLooper* looper = NULL;
		BView* view = dynamic_cast<BView*>(sampler->messenger.Target(&looper));
		if (view != NULL) {
			BPoint where;
			uint32 buttons;
			// The false asks for the present mouse state without looking through the window's
			// queued messages.
			view->GetMouse(&where, &buttons, false);
		}
		looper->Unlock();
		sampler->samples++;
		// Sleeps after unlocking, so the window can work, or quit, between two samples.
		snooze(50000);
	}
	return 0;
}

}  // namespace

TEST_F(WindowTest, QuittingWhileAThreadSamplesThroughAMessengerIsSafe)
{
	// Declared outside the view because it is read after the window has deleted the view.
	std::vector<std::string> log;
	RecordingView* view = new RecordingView(BRect(0, 0, 9, 9), "sampled");
	view->hookLog = &log;
	fWindow->AddChild(view);
	Show();

	Sampler sampler;
	sampler.messenger = BMessenger(view);
	thread_id thread = spawn_thread(SampleUntilGone, "sampler", B_NORMAL_PRIORITY, &sampler);
	ASSERT_GT(thread, 0);
	resume_thread(thread);
	// Two sleeps of 50000 end in this time, so at least two samples are certain.
	host::Advance(100000);
	EXPECT_GE(sampler.samples.load(), 2);

	fWindow->Lock();
	fWindow->Quit();
	// Quit() has deleted the window, so the fixture must not keep a pointer to it.
	fWindow = nullptr;
	EXPECT_EQ("sampled:detached", log.at(log.size() - 2));
	EXPECT_EQ("sampled:all-detached", log.back());

	// Ends the sampler's last sleep, so that it tries LockTarget() once more, fails and returns 0.
	host::Advance(50000);
	status_t exitValue = -1;
	EXPECT_EQ(B_OK, wait_for_thread(thread, &exitValue));
	EXPECT_EQ(0, exitValue);
	EXPECT_FALSE(sampler.messenger.IsValid());
}

TEST_F(WindowTest, QuitRequestedMessageClosesTheWindow)
{
	class Closing : public BWindow {
	public:
		Closing(std::atomic<bool>* gone) :
			BWindow(BRect(0, 0, 9, 9), "closing", B_TITLED_WINDOW, 0),
			fGone(gone)
		{
		}
		// The flag belongs to the test and outlives the window, so it can still be read when the
		// window is gone.
		~Closing() override { *fGone = true; }
		std::atomic<bool>* fGone;
	};
	std::atomic<bool> gone{false};
	Closing* window = new Closing(&gone);
	host::ShowAndWait(window);
	// The window does not override QuitRequested(), so the request is granted and the window's own
	// thread deletes it; the pointer is dead after Settle().
	BMessenger(window).SendMessage(B_QUIT_REQUESTED);
	host::Settle();
	EXPECT_TRUE(gone);
}
