/*
 * Checks a BApplication from construction to its end: the globals that follow it, its loop run in
 * the calling thread, and its loop run in a thread of its own under a virtual clock.
 * TestApplication counts the hook calls and notes which thread handled 'ping', which the tests
 * compare with the thread that should run the loop. Its fields are atomic because that thread may
 * not be the one reading them.
 */
#include <Application.h>
#include <Messenger.h>
#include <host/AppTesting.h>
#include <host/Clock.h>

#include <gtest/gtest.h>

#include <atomic>

#include "TestLoopers.h"

namespace {

class TestApplication : public BApplication {
public:
	TestApplication() :
		BApplication("application/x-vnd.colonnade-test")
	{
	}

	std::atomic<int32> readyToRun{0};
	std::atomic<int32> pulses{0};
	std::atomic<thread_id> handledIn{-1};

	void
	ReadyToRun() override
	{
		readyToRun++;
	}
	void
	Pulse() override
	{
		pulses++;
	}
	void
	MessageReceived(BMessage* message) override
	{
		if (message->what == 'ping')
			handledIn = find_thread(NULL);
		BApplication::MessageReceived(message);
	}
};

}  // namespace

TEST(ApplicationTest, ConstructionSetsTheGlobals)
{
	{
		// Starts as something other than B_OK, so the check proves that the constructor wrote it.
		status_t error = 1;
		BApplication app("application/x-vnd.colonnade-test", &error);
		EXPECT_EQ(error, B_OK);
		EXPECT_EQ(be_app, &app);
		EXPECT_TRUE(be_app_messenger.IsValid());
		EXPECT_STREQ(app.Signature(), "application/x-vnd.colonnade-test");
		BLooper* looper = NULL;
		be_app_messenger.Target(&looper);
		EXPECT_EQ(looper, &app);
		EXPECT_TRUE(BMessenger("application/x-vnd.colonnade-test") == BMessenger(&app));
	}
	EXPECT_EQ(be_app, nullptr);
	EXPECT_FALSE(be_app_messenger.IsValid());

	status_t error = B_OK;
	BApplication bad("x-vnd.not-an-app", &error);
	EXPECT_EQ(error, B_BAD_VALUE);
	EXPECT_EQ(bad.InitCheck(), B_BAD_VALUE);
}

TEST(ApplicationTest, RunLoopsInTheCallingThreadUntilQuit)
{
	TestApplication app;
	// Both messages are queued before Run, so the loop handles 'ping' first, then quits and
	// returns without help from another thread.
	app.PostMessage('ping');
	app.PostMessage(B_QUIT_REQUESTED);
	thread_id self = find_thread(NULL);
	EXPECT_EQ(app.Run(), self);
	EXPECT_EQ(app.readyToRun.load(), 1);
	EXPECT_EQ(app.handledIn.load(), self);
	EXPECT_TRUE(app.IsLocked());
	EXPECT_TRUE(be_app_messenger.IsValid());
}

TEST(ApplicationTest, BackgroundLoopServesMessagesAndPulses)
{
	host::VirtualClockScope clock;
	TestApplication app;
	app.SetPulseRate(200000);
	thread_id thread = host::StartApplicationLoop(&app);
	ASSERT_GT(thread, 0);
	ASSERT_EQ(be_app_messenger.SendMessage('ping'), B_OK);
	host::Settle();
	EXPECT_EQ(app.readyToRun.load(), 1);
	EXPECT_EQ(app.handledIn.load(), thread);
	host::Advance(1000000);
	// One pulse each 200000 of the 1000000 advanced makes 5.
	EXPECT_EQ(app.pulses.load(), 5);
	host::StopApplicationLoop(&app);
	EXPECT_TRUE(be_app_messenger.IsValid());
	// The same advance after the stop must add no pulse.
	host::Advance(1000000);
	EXPECT_EQ(app.pulses.load(), 5);
}
