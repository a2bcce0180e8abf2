// The mouse watcher on the virtual clock, with the driver's pointer: which message each 50 ms sample posts,
// what it carries, and how the thread ends (release, closed window, failed spawn).

#include <gtest/gtest.h>

#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>
#include <host/KernelTesting.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "MouseWatcher.h"
#include "TestApplication.h"

namespace {

// Each test drives a pointer over a view in a real window and advances a virtual clock, so samples
// fall at known moments and message counts are exact. A press makes WatchedView start its watcher,
// the messages come back through the window to MessageReceived, and Recorder keeps copies for the
// test to check. A pass must be run after a pointer change before its message can be expected.
// Thread counts are compared with one taken once the window is running, so a leftover watcher
// shows as one extra.
const bigtime_t kPass = 50000;

// Messages the watched view received; outlives the view so that a closed window can be checked too.
class Recorder {
public:
	void
	Add(const BMessage& message)
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fMessages.push_back(message);
	}
	std::vector<BMessage>
	Messages()
	{
		// The copy is made while the guard is held, so the caller can walk it while the window's
		// thread goes on adding.
		std::lock_guard<std::mutex> guard(fMutex);
		return fMessages;
	}
	std::vector<uint32>
	Codes()
	{
		std::vector<uint32> codes;
		// No guard is taken here: Messages() locks fMutex itself, and std::mutex must not be
		// locked twice by the same thread.
		for (const BMessage& message : Messages())
			codes.push_back(message.what);
		return codes;
	}

private:
	std::mutex fMutex;
	std::vector<BMessage> fMessages;
};

// Starts one watcher at its first press, as a view tracking a gesture does.
class WatchedView : public BView {
public:
	WatchedView(BRect frame, Recorder* recorder) :
		BView(frame, "watched", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
		fRecorder(recorder)
	{
	}

	void
	MouseDown(BPoint) override
	{
		// Later presses in the same gesture start no second watcher. An error code is nonzero too,
		// so a failed start is not retried.
		if (watcher == 0)
			watcher = StartMouseWatcher(this);
	}

	void
	MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case MW_MOUSE_MOVED:
			case MW_MOUSE_DOWN:
			case MW_MOUSE_UP:
				// Stored by value, because the looper deletes the message after dispatch.
				fRecorder->Add(*message);
				break;
			default:
				BView::MessageReceived(message);
		}
	}

	thread_id watcher = 0;

private:
	Recorder* fRecorder;
};

class MouseWatcherTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		fWindow = NewWindow();
		fView = new WatchedView(BRect(10, 10, 109, 109), &fRecorder);
		fWindow->AddChild(fView);
		fDriver = new host::Driver(fWindow);
		fDriver->ShowAndWait();
		// Taken after the window is shown, so the window's own thread is included and one running
		// watcher makes this value plus 1.
		fLiveThreadsBefore = host::CountLiveThreads();
	}

	void
	TearDown() override
	{
		host::Driver::SetModifiers(0);
		if (fWindow != NULL) {
			// A watcher still running sees the release on the pass below and ends before the
			// window goes. It also leaves the shared pointer with no button down for the next
			// test.
			if (host::Driver::Buttons() != 0)
				fDriver->MouseUp();
			host::Advance(kPass);
			// Quit() needs the window locked, and deletes it together with the attached view, so
			// neither is deleted here.
			fWindow->Lock();
			fWindow->Quit();
		}
		delete fDriver;
	}

	static BWindow*
	NewWindow()
	{
		return new BWindow(BRect(50, 50, 249, 249), "watcher", B_TITLED_WINDOW, 0);
	}

	void
	Pass(int count = 1)
	{
		for (int i = 0; i < count; i++)
			host::Advance(kPass);
	}

	host::VirtualClockScope fClock;
	Recorder fRecorder;
	// NULL tells TearDown that the test has already closed the window.
	BWindow* fWindow = NULL;
	WatchedView* fView = NULL;
	host::Driver* fDriver = NULL;
	int32 fLiveThreadsBefore = 0;
};

TEST_F(MouseWatcherTest, PressReleasedBeforeTheFirstSampleGivesOneRelease)
{
	fDriver->MouseDown(fView, BPoint(20, 20));
	fDriver->MouseUp();
	host::Settle();
	Pass(3);

	const std::vector<BMessage> messages = fRecorder.Messages();
	ASSERT_EQ(messages.size(), 1u);
	EXPECT_EQ(messages[0].what, uint32(MW_MOUSE_UP));
	EXPECT_EQ(messages[0].FindInt32("buttons"), 0);
	EXPECT_EQ(host::CountLiveThreads(), fLiveThreadsBefore);
}

TEST_F(MouseWatcherTest, PressHeldStillPostsNothingUntilTheRelease)
{
	fDriver->MouseDown(fView, BPoint(20, 20));
	host::Settle();
	// A thread id is positive and an error negative, so this also rules out a failed start.
	ASSERT_GT(fView->watcher, 0);
	thread_info info;
	ASSERT_EQ(get_thread_info(fView->watcher, &info), B_OK);
	EXPECT_STREQ(info.name, "MouseWatcher");

	Pass(10);
	EXPECT_TRUE(fRecorder.Codes().empty());
	EXPECT_EQ(host::CountLiveThreads(), fLiveThreadsBefore + 1);

	fDriver->MouseUp();
	Pass();
	EXPECT_EQ(fRecorder.Codes(), (std::vector<uint32>{MW_MOUSE_UP}));
	EXPECT_EQ(host::CountLiveThreads(), fLiveThreadsBefore);
}

TEST_F(MouseWatcherTest, MovedAwayPostsOnEveryPassAlsoAtRestAndNoneBackAtTheStart)
{
	const BPoint start(20, 20);
	fDriver->MouseDown(fView, start);
	host::Settle();

	fDriver->MouseMoveTo(fView, BPoint(35, 22));
	Pass();
	fDriver->MouseMoveTo(fView, BPoint(60, 40));
	// One pass at (35, 22) and three at (60, 40) make four messages, so below index 0 holds the
	// first point and index 3 the second.
	Pass(3);  // resting away from the start
	EXPECT_EQ(fRecorder.Codes(), std::vector<uint32>(4, MW_MOUSE_MOVED));

	fDriver->MouseMoveTo(fView, start);
	Pass(4);
	EXPECT_EQ(fRecorder.Codes().size(), 4u);

	fDriver->MouseUp();
	Pass();
	const std::vector<BMessage> messages = fRecorder.Messages();
	ASSERT_EQ(messages.size(), 5u);
	EXPECT_EQ(messages[0].FindPoint("where"), BPoint(35, 22));
	EXPECT_EQ(messages[3].FindPoint("where"), BPoint(60, 40));
	EXPECT_EQ(messages[4].what, uint32(MW_MOUSE_UP));
	EXPECT_EQ(messages[4].FindPoint("where"), start);
}

TEST_F(MouseWatcherTest, SecondButtonPostsButtonChangesOnEveryPass)
{
	fDriver->MouseDown(fView, BPoint(20, 20), B_PRIMARY_MOUSE_BUTTON);
	host::Settle();
	fDriver->MouseDown(fView, BPoint(20, 20), B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON);
	Pass(2);
	fDriver->MouseMoveTo(fView, BPoint(40, 20));
	Pass();  // the button change wins over the move

	const std::vector<BMessage> messages = fRecorder.Messages();
	// Two passes at rest plus one after the move.
	ASSERT_EQ(messages.size(), 3u);
	for (const BMessage& message : messages) {
		EXPECT_EQ(message.what, uint32(MW_MOUSE_DOWN));
		EXPECT_EQ(message.FindInt32("buttons"), int32(B_PRIMARY_MOUSE_BUTTON | B_SECONDARY_MOUSE_BUTTON));
	}
	fDriver->MouseUp();
	Pass();
	EXPECT_EQ(fRecorder.Codes().back(), uint32(MW_MOUSE_UP));
	// Also shows that the second press added no watcher.
	EXPECT_EQ(host::CountLiveThreads(), fLiveThreadsBefore);
}

TEST_F(MouseWatcherTest, FieldsCarryTheSampleInOrderAndType)
{
	fDriver->MouseDown(fView, BPoint(20, 20));
	host::Settle();
	host::Driver::SetModifiers(B_SHIFT_KEY);
	fDriver->MouseMoveTo(fView, BPoint(70, 5));
	Pass();

	const std::vector<BMessage> messages = fRecorder.Messages();
	ASSERT_EQ(messages.size(), 1u);
	const BMessage& message = messages[0];
	const struct {
		const char* name;
		type_code type;
	} fields[] = {{"where", B_POINT_TYPE}, {"buttons", B_INT32_TYPE}, {"modifiers", B_INT32_TYPE}};
	for (int32 i = 0; i < 3; i++) {
		char* name = NULL;
		type_code type = 0;
		// B_ANY_TYPE makes the index count across all fields, so i checks their order. The name
		// belongs to the message and is not freed.
		ASSERT_EQ(message.GetInfo(B_ANY_TYPE, i, &name, &type), B_OK);
		EXPECT_STREQ(name, fields[i].name);
		EXPECT_EQ(type, fields[i].type);
	}
	EXPECT_EQ(message.FindPoint("where"), BPoint(70, 5));
	EXPECT_EQ(message.FindInt32("buttons"), int32(B_PRIMARY_MOUSE_BUTTON));
	// Masked, since other modifier bits may be set as well.
	EXPECT_EQ(message.FindInt32("modifiers") & B_SHIFT_KEY, int32(B_SHIFT_KEY));
}

TEST_F(MouseWatcherTest, ClosingTheWindowEndsTheThreadSilently)
{
	fDriver->MouseDown(fView, BPoint(20, 20));
	// Away from the start a message would be due on each pass, so an empty recorder proves the
	// silence.
	fDriver->MouseMoveTo(fView, BPoint(50, 50));
	host::Settle();
	ASSERT_EQ(host::CountLiveThreads(), fLiveThreadsBefore + 1);
	const int32 threadsWithWindow = host::CountLiveThreads();

	fWindow->Lock();
	fWindow->Quit();
	fWindow = NULL;
	fView = NULL;
	Pass(2);

	EXPECT_TRUE(fRecorder.Codes().empty());
	// The count before closing is the baseline plus 1, so two fewer is one below the baseline.
	EXPECT_EQ(host::CountLiveThreads(), threadsWithWindow - 2) << "the window's thread and the watcher";

	// The pointer is one for the whole program: release it in another window for the tests that follow.
	BWindow* other = NewWindow();
	host::Driver otherDriver(other);
	otherDriver.ShowAndWait();
	otherDriver.MouseUp();
	host::Settle();
	other->Lock();
	other->Quit();
}

// The window stays, the view goes: the thread finds no target, gives the window's lock back and ends.
TEST_F(MouseWatcherTest, DeletedViewEndsTheThreadAndLeavesTheWindowUnlocked)
{
	fDriver->MouseDown(fView, BPoint(20, 20));
	fDriver->MouseMoveTo(fView, BPoint(50, 50));
	host::Settle();
	ASSERT_EQ(host::CountLiveThreads(), fLiveThreadsBefore + 1);

	fWindow->Lock();
	// A view must be detached before it is deleted, and the window locked while its views change.
	fView->RemoveSelf();
	delete fView;
	fView = NULL;
	fWindow->Unlock();
	Pass(2);

	EXPECT_TRUE(fRecorder.Codes().empty());
	EXPECT_EQ(host::CountLiveThreads(), fLiveThreadsBefore);
	// A zero timeout reports a lock held elsewhere at once, where a plain Lock() would hang the
	// test.
	EXPECT_EQ(fWindow->LockWithTimeout(0), B_OK) << "the watcher kept the window locked";
	fWindow->Unlock();
}

TEST_F(MouseWatcherTest, FailedSpawnReturnsTheErrorAndLeavesNothing)
{
	// Two different codes show that the error is passed through and not replaced by a fixed one.
	for (status_t error : {B_NO_MORE_THREADS, B_NO_MEMORY}) {
		SCOPED_TRACE(error);
		fWindow->Lock();
		host::FailNextSpawns(1, error);
		EXPECT_EQ(StartMouseWatcher(fView), error);
		fWindow->Unlock();
		// Zero means the spawn was really tried and used up the failure, which would otherwise hit
		// a later spawn.
		EXPECT_EQ(host::PendingSpawnFailures(), 0);
		EXPECT_EQ(host::CountLiveThreads(), fLiveThreadsBefore);
	}
}

}  // namespace
