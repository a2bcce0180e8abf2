// Loopers: the lock, the loop thread, posting, handlers, quitting, and the loop's extension points.

#include <Looper.h>
#include <Message.h>
#include <OS.h>
#include <host/Clock.h>
#include <host/KernelTesting.h>

#include <gtest/gtest.h>

#include <atomic>

#include "TestLoopers.h"
#include "app/LooperAccess.h"

namespace {

// Carries arguments to a probe thread and its results back. The results start at values the tests
// don't expect from the thread: 1 is neither B_OK nor an error, so it means the timed attempt has
// not returned yet.
struct LockProbe {
	BLooper* looper;
	bigtime_t timeout = 0;
	std::atomic<bool> isLocked{true};
	std::atomic<status_t> result{1};
	std::atomic<bool> lockResult{true};
};

int32
ProbeWithTimeout(void* data)
{
	LockProbe* probe = static_cast<LockProbe*>(data);
	// IsLocked() answers for the calling thread, so this is false while the test's thread holds
	// the lock.
	probe->isLocked = probe->looper->IsLocked();
	probe->result = probe->looper->LockWithTimeout(probe->timeout);
	// Unlocks only after success; after a failure the looper may already be deleted.
	if (probe->result == B_OK)
		probe->looper->Unlock();
	return 0;
}

int32
ProbeLock(void* data)
{
	LockProbe* probe = static_cast<LockProbe*>(data);
	// Keeps the lock if it gets it, so this suits a test where the looper is deleted during the
	// wait.
	probe->lockResult = probe->looper->Lock();
	return 0;
}

// A spawned thread stays suspended until it is resumed. Callers pass data from their own stack, so
// they must join the thread before returning.
thread_id
Start(thread_func function, void* data)
{
	thread_id thread = spawn_thread(function, "probe", B_NORMAL_PRIORITY, data);
	resume_thread(thread);
	return thread;
}

class LooperTest : public ::testing::Test {
protected:
	// Time stands still unless a test calls host::Advance(), which makes timeouts exact to the
	// microsecond.
	host::VirtualClockScope fClock;
};

// Counts the calls of its loop hook and "pulses" every period when no message is pending.
class PulsingLooper : public RecordingLooper, public app::LoopExtension {
public:
	explicit PulsingLooper(bigtime_t period) :
		fPeriod(period)
	{
		// Set before Run(), so that the loop thread starts with this name and priority. The looper
		// then serves as its own extension.
		app::LooperAccess::SetThreadName(this, "w>pulsing");
		app::LooperAccess::SetThreadPriority(this, B_DISPLAY_PRIORITY);
		app::LooperAccess::SetExtension(this, this);
	}

	std::atomic<int32> hookCalls{0};
	std::atomic<int32> pulses{0};
	std::atomic<bool> lockedInHook{false};

	// Wakes the loop without posting a message, so the hook runs but nothing is dispatched.
	void
	Poke()
	{
		app::LooperAccess::WakeLoop(this);
	}

	// Returns the absolute time at which the loop should call again, or B_INFINITE_TIMEOUT when
	// there is no period and only messages or a poke should wake it.
	bigtime_t
	LoopHook(bool messagesPending) override
	{
		hookCalls++;
		lockedInHook = IsLocked();
		if (fPeriod <= 0)
			return B_INFINITE_TIMEOUT;
		bigtime_t now = system_time();
		// The first call only sets the deadline, so the first pulse comes a full period later.
		if (fNext == 0)
			fNext = now + fPeriod;
		// A pending message delays a pulse but doesn't drop it, since fNext moves on only when a
		// pulse is counted. Adding the period to fNext, not to now, keeps late calls from shifting
		// the schedule.
		if (!messagesPending && now >= fNext) {
			pulses++;
			fNext += fPeriod;
		}
		return fNext;
	}

private:
	bigtime_t fPeriod;
	bigtime_t fNext = 0;
};

}  // namespace

TEST_F(LooperTest, TheLockBelongsToOneThreadAndNests)
{
	BLooper* looper = new BLooper("locks");
	// A new looper is locked by the thread that made it.
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(looper->CountLocks(), 1);
	EXPECT_EQ(looper->LockingThread(), find_thread(NULL));
	for (int32 depth = 2; depth <= 4; depth++) {
		ASSERT_TRUE(looper->Lock());
		EXPECT_EQ(looper->CountLocks(), depth);
	}

	LockProbe probe;
	probe.looper = looper;
	// The probe's timeout is 0, so it fails at once and the join doesn't need the clock to move.
	JoinThread(Start(ProbeWithTimeout, &probe));
	EXPECT_FALSE(probe.isLocked.load());
	EXPECT_NE(probe.result.load(), B_OK);

	// Four nested locks take four unlocks: these three leave counts of 3, 2 and 1, and the thread
	// still owns the looper until the next one.
	for (int32 depth = 3; depth >= 1; depth--) {
		looper->Unlock();
		EXPECT_EQ(looper->CountLocks(), depth);
	}
	looper->Unlock();
	EXPECT_FALSE(looper->IsLocked());
	EXPECT_EQ(looper->LockingThread(), -1);
	JoinThread(Start(ProbeWithTimeout, &probe));
	EXPECT_EQ(probe.result.load(), B_OK);

	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

TEST_F(LooperTest, LockWithTimeoutWaitsExactlyItsTimeout)
{
	BLooper* looper = new BLooper("timed");
	LockProbe probe;
	probe.looper = looper;
	probe.timeout = 25000;
	thread_id thread = Start(ProbeWithTimeout, &probe);
	// The probe must be waiting before the clock moves, or its 25000 microseconds would start
	// late.
	host::Settle();
	// The owner and the waiting probe each count as one request.
	EXPECT_EQ(looper->CountLockRequests(), 2);
	// One microsecond short of the timeout the result is still its initial 1; the next microsecond
	// ends the wait.
	host::Advance(24999);
	EXPECT_EQ(probe.result.load(), 1);
	host::Advance(1);
	JoinThread(thread);
	EXPECT_EQ(probe.result.load(), B_TIMED_OUT);
	looper->Quit();
}

TEST_F(LooperTest, LockFailsForWaitersWhenTheLooperIsDeleted)
{
	std::atomic<int32> deletions{0};
	RecordingLooper* looper = new RecordingLooper(&deletions);
	LockProbe waiting, timed;
	waiting.looper = timed.looper = looper;
	timed.timeout = 1000000;
	thread_id first = Start(ProbeLock, &waiting);
	thread_id second = Start(ProbeWithTimeout, &timed);
	// Both threads must be blocked on the lock before Quit() deletes the looper, otherwise they
	// would use a deleted object.
	host::Settle();
	looper->Quit();
	JoinThread(first);
	JoinThread(second);
	EXPECT_EQ(deletions.load(), 1);
	EXPECT_FALSE(waiting.lockResult.load());
	// The clock never moved, so the timed wait ended through the deletion and not through its
	// timeout.
	EXPECT_EQ(timed.result.load(), B_BAD_VALUE);
}

TEST_F(LooperTest, RunDispatchesInTheLoopThreadWithTheLooperLocked)
{
	// With a period of 0 the hook sets no deadline, so only messages drive this loop.
	PulsingLooper* looper = new PulsingLooper(0);
	thread_id thread = looper->Run();
	ASSERT_GT(thread, 0);
	EXPECT_EQ(looper->Thread(), thread);
	// Run() gives up the lock held since construction.
	EXPECT_FALSE(looper->IsLocked());
	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_STREQ(info.name, "w>pulsing");
	EXPECT_EQ(info.priority, B_DISPLAY_PRIORITY);
	EXPECT_EQ(BLooper::LooperForThread(thread), looper);

	for (int32 i = 0; i < 30; i++) {
		// Each message dies at the end of its pass, so the queue has to hold a copy.
		BMessage message('numb');
		message.AddInt32("i", i);
		ASSERT_EQ(looper->PostMessage(&message), B_OK);
	}
	host::Settle();
	std::vector<BMessage> received = looper->Messages();
	ASSERT_EQ(received.size(), 30u);
	for (int32 i = 0; i < 30; i++)
		EXPECT_EQ(received[i].FindInt32("i"), i);
	for (bool locked : looper->LockedDuringDispatch())
		EXPECT_TRUE(locked);
	EXPECT_TRUE(looper->lockedInHook.load());
	EXPECT_EQ(looper->LockingThread(), -1);

	int32 before = host::CountLiveThreads();
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
	// Quit() called from another thread returns only once the loop thread is gone, so the count
	// has already dropped by one.
	EXPECT_EQ(host::CountLiveThreads(), before - 1);
}

TEST_F(LooperTest, LoopHookDeadlinesRunOnTheClock)
{
	PulsingLooper* looper = new PulsingLooper(100000);
	looper->Run();
	host::Settle();
	int32 initialCalls = looper->hookCalls.load();
	EXPECT_GE(initialCalls, 1);
	host::Advance(99999);
	EXPECT_EQ(looper->pulses.load(), 0);
	host::Advance(1);
	EXPECT_EQ(looper->pulses.load(), 1);
	// The deadlines lie 100000 apart: the first pulse came at 100000, and this step covers those
	// from 200000 to 1100000, ten more for a total of 11.
	host::Advance(1000000);
	EXPECT_EQ(looper->pulses.load(), 11);

	int32 calls = looper->hookCalls.load();
	looper->Poke();
	host::Settle();
	// A poke costs exactly one hook call, and with the next deadline still 100000 away it adds no
	// pulse.
	EXPECT_EQ(looper->hookCalls.load(), calls + 1);
	EXPECT_EQ(looper->pulses.load(), 11);
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

TEST_F(LooperTest, PostMessageReachesTheChosenHandler)
{
	RecordingLooper* looper = new RecordingLooper;
	RecordingHandler handler("handler");
	RecordingHandler preferred("preferred");
	RecordingHandler stranger("stranger");
	// The looper is still locked from construction, so handlers can be added without another
	// Lock(). It is its own handler at index 0, which puts these two at 1 and 2.
	looper->AddHandler(&handler);
	looper->AddHandler(&preferred);
	looper->SetPreferredHandler(&preferred);
	EXPECT_EQ(looper->CountHandlers(), 3);
	EXPECT_EQ(looper->HandlerAt(0), looper);
	EXPECT_EQ(looper->IndexOf(&preferred), 2);
	EXPECT_EQ(handler.Looper(), looper);
	EXPECT_EQ(handler.NextHandler(), looper);
	looper->Run();

	EXPECT_EQ(looper->PostMessage('self'), B_OK);
	EXPECT_EQ(looper->PostMessage('hand', &handler), B_OK);
	// An explicit NULL handler selects the preferred handler, while the call without a handler
	// argument goes to the looper itself.
	EXPECT_EQ(looper->PostMessage('pref', NULL), B_OK);
	EXPECT_EQ(looper->PostMessage('strn', &stranger), B_MISMATCHED_VALUES);
	host::Settle();
	ASSERT_EQ(looper->Messages().size(), 1u);
	EXPECT_EQ(looper->Messages()[0].what, (uint32)'self');
	ASSERT_EQ(handler.Messages().size(), 1u);
	EXPECT_EQ(handler.Messages()[0].what, (uint32)'hand');
	EXPECT_EQ(handler.Threads()[0], looper->Thread());
	ASSERT_EQ(preferred.Messages().size(), 1u);
	EXPECT_EQ(preferred.Messages()[0].what, (uint32)'pref');

	ASSERT_TRUE(looper->Lock());
	// Removing the preferred handler also clears that role. A second removal fails, and a looper
	// can't be removed from itself.
	EXPECT_TRUE(looper->RemoveHandler(&preferred));
	EXPECT_FALSE(looper->RemoveHandler(&preferred));
	EXPECT_FALSE(looper->RemoveHandler(looper));
	EXPECT_EQ(looper->PreferredHandler(), nullptr);
	EXPECT_EQ(preferred.Looper(), nullptr);
	looper->Quit();
	// Quit() detaches the handlers but leaves their deletion to the owner; these are on the stack.
	EXPECT_EQ(handler.Looper(), nullptr);
}

TEST_F(LooperTest, QuitRequestedDecidesWhetherAQuitMessageEndsTheLooper)
{
	class Reluctant : public RecordingLooper {
	public:
		using RecordingLooper::RecordingLooper;
		// Atomic because the test's thread sets it while the loop thread reads it.
		std::atomic<bool> allow{false};
		bool
		QuitRequested() override
		{
			return allow.load();
		}
	};
	std::atomic<int32> deletions{0};
	Reluctant* looper = new Reluctant(&deletions);
	looper->Run();
	looper->PostMessage(B_QUIT_REQUESTED);
	host::Settle();
	EXPECT_EQ(deletions.load(), 0);
	looper->allow = true;
	// Once the request is granted the looper deletes itself, so the pointer must not be used after
	// this, not even to quit.
	looper->PostMessage(B_QUIT_REQUESTED);
	host::Settle();
	EXPECT_EQ(deletions.load(), 1);
}

TEST_F(LooperTest, DetachedCurrentMessageOutlivesTheDispatch)
{
	class Keeper : public BLooper {
	public:
		BMessage* kept = NULL;
		bool sawCurrent = false;
		void
		MessageReceived(BMessage* message) override
		{
			sawCurrent = CurrentMessage() == message;
			// Detaching takes ownership from the loop, which would otherwise delete the message
			// after the dispatch.
			kept = DetachCurrentMessage();
		}
	};
	Keeper* looper = new Keeper;
	looper->Run();
	BMessage message('keep');
	message.AddString("text", "still here");
	looper->PostMessage(&message);
	host::Settle();
	// The lock also makes it sound to read the plain fields that the loop thread wrote.
	ASSERT_TRUE(looper->Lock());
	EXPECT_TRUE(looper->sawCurrent);
	ASSERT_NE(looper->kept, nullptr);
	EXPECT_STREQ(looper->kept->FindString("text"), "still here");
	EXPECT_EQ(looper->CurrentMessage(), nullptr);
	delete looper->kept;
	looper->Quit();
}

TEST_F(LooperTest, RunFailsWithTheSpawnErrorAndReleasesTheLock)
{
	BLooper* looper = new BLooper("no thread");
	// Makes just the next spawn fail, which is the one in Run().
	host::FailNextSpawns(1, B_NO_MEMORY);
	EXPECT_EQ(looper->Run(), B_NO_MEMORY);
	EXPECT_FALSE(looper->IsLocked());
	// The failed Run() released the construction lock but left the looper alive, so it must be
	// locked again to be quit.
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

TEST_F(LooperTest, PostingToAFullRunningQueueWaitsForRoom)
{
	// Takes one unit of the gate per message, so the test decides when the queue drains.
	class Gated : public RecordingLooper {
	public:
		// The queue holds two messages, so a third has to wait or fail.
		Gated() :
			RecordingLooper(nullptr, "gated", 2),
			gate(create_sem(0, "gate"))
		{
		}
		~Gated() override { delete_sem(gate); }
		sem_id gate;
		std::atomic<status_t> selfPost{1};
		void
		MessageReceived(BMessage* message) override
		{
			acquire_sem(gate);
			if (message->what == 'self') {
				PostMessage('filr');
				PostMessage('filr');
				// 'self' has left the queue while it is handled, so the two fillers take both
				// places. Waiting here would never end, as only this thread can make room; the
				// post fails with B_WOULD_BLOCK instead.
				selfPost = PostMessage('over');
			}
			// Recorded only after the gate, so Messages() counts handled messages and not queued
			// ones.
			RecordingLooper::MessageReceived(message);
		}
	};
	Gated* looper = new Gated;
	looper->Run();
	struct Poster {
		BLooper* looper;
		std::atomic<int32> posted{0};
	} poster{looper};
	thread_id thread = Start(
		[](void* data) -> int32 {
			Poster* poster = static_cast<Poster*>(data);
			for (int32 i = 0; i < 5; i++) {
				if (poster->looper->PostMessage('post') == B_OK)
					poster->posted++;
			}
			return 0;
		},
		&poster);
	host::Settle();
	// One message in the handler, two queued, the poster waiting with the fourth.
	EXPECT_EQ(poster.posted.load(), 3);
	// One unit for each of the five posts; as the loop drains the queue, the blocked fourth post
	// and then the fifth find room.
	release_sem_etc(looper->gate, 5, 0);
	JoinThread(thread);
	host::Settle();
	EXPECT_EQ(poster.posted.load(), 5);
	EXPECT_EQ(looper->Messages().size(), 5u);

	looper->PostMessage('self');
	release_sem(looper->gate);
	host::Settle();
	EXPECT_EQ(looper->selfPost.load(), B_WOULD_BLOCK);
	// Two units for the two fillers. 'over' was never queued, so the total is 5 + 1 + 2 = 8.
	release_sem_etc(looper->gate, 2, 0);
	host::Settle();
	EXPECT_EQ(looper->Messages().size(), 8u);
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

TEST_F(LooperTest, LockLooperLocksTheHandlersCurrentLooper)
{
	BLooper* looper = new BLooper("owner");
	RecordingHandler handler, loose;
	looper->AddHandler(&handler);
	looper->Run();
	ASSERT_TRUE(handler.LockLooper());
	EXPECT_TRUE(looper->IsLocked());
	handler.UnlockLooper();
	EXPECT_FALSE(looper->IsLocked());
	// A handler without a looper has nothing to lock, so both forms fail at once, whatever the
	// timeout.
	EXPECT_FALSE(loose.LockLooper());
	EXPECT_EQ(loose.LockLooperWithTimeout(1000), B_BAD_VALUE);

	// While another thread holds the looper, a timed attempt gives up on the clock.
	ASSERT_TRUE(looper->Lock());
	struct Attempt {
		BHandler* handler;
		std::atomic<status_t> result{1};
	} attempt{&handler};
	thread_id thread = Start(
		[](void* data) -> int32 {
			Attempt* attempt = static_cast<Attempt*>(data);
			attempt->result = attempt->handler->LockLooperWithTimeout(3000);
			return 0;
		},
		&attempt);
	// Lets the attempt start waiting before its 3000 microseconds are spent.
	host::Settle();
	host::Advance(3000);
	JoinThread(thread);
	EXPECT_EQ(attempt.result.load(), B_TIMED_OUT);
	// This thread still holds the lock it took before the attempt, as Quit() requires.
	looper->Quit();
}
