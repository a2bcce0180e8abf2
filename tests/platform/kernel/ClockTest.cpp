// The virtual clock and Settle.

#include <OS.h>
#include <host/Clock.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<bool> sAwake{false};

int32
SnoozeFiftyMilliseconds(void*)
{
	snooze(50000);
	sAwake = true;
	return 0;
}

struct Ticker {
	bigtime_t period;
	int32 ticks;
	std::atomic<int32> done{0};
	std::atomic<bigtime_t> last{0};
};

int32
Tick(void* data)
{
	Ticker* ticker = static_cast<Ticker*>(data);
	// Each deadline is the last one plus the period, not the current time plus the period, so a
	// late wake-up does not shift the ones after it.
	bigtime_t next = system_time();
	for (int32 i = 0; i < ticker->ticks; i++) {
		next += ticker->period;
		snooze_until(next, B_SYSTEM_TIMEBASE);
		ticker->last = system_time();
		// Counted after last is stored, so whoever sees the new count also sees the time that
		// belongs to it.
		ticker->done++;
	}
	return 0;
}

}  // namespace

TEST(ClockTest, SnoozeWakesExactlyWhenTheClockReachesItsEnd)
{
	host::VirtualClockScope clock;
	EXPECT_TRUE(host::IsVirtualClock());
	EXPECT_EQ(system_time(), host::kVirtualClockStart);

	// The flag is static and keeps its value if the test is repeated in one process.
	sAwake = false;
	thread_id thread = spawn_thread(SnoozeFiftyMilliseconds, "sleeper", B_NORMAL_PRIORITY, NULL);
	resume_thread(thread);
	// The thread must have begun its snooze before the clock moves; otherwise the 50000 would
	// count from a later time.
	host::Settle();
	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_EQ(info.state, B_THREAD_ASLEEP);

	// One microsecond short of the end the thread must still sleep.
	host::Advance(49999);
	host::Settle();
	EXPECT_FALSE(sAwake.load());
	EXPECT_EQ(system_time(), host::kVirtualClockStart + 49999);

	host::Advance(1);
	host::Settle();
	EXPECT_TRUE(sAwake.load());
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
}

TEST(ClockTest, AdvanceFiresARepeatingTimerOncePerPeriod)
{
	host::VirtualClockScope clock;
	Ticker ticker;
	ticker.period = 100000;
	ticker.ticks = 25;
	thread_id thread = spawn_thread(Tick, "ticker", B_NORMAL_PRIORITY, &ticker);
	resume_thread(thread);
	host::Settle();

	host::Advance(1000000);
	EXPECT_EQ(ticker.done.load(), 10);
	EXPECT_EQ(ticker.last.load(), host::kVirtualClockStart + 1000000);
	// Half a period more reaches no deadline, so the count stays at 10.
	host::Advance(50000);
	EXPECT_EQ(ticker.done.load(), 10);
	// AdvanceTo() takes a point in time, not a length: 25 periods of 100000 after the start.
	host::AdvanceTo(host::kVirtualClockStart + 2500000);
	EXPECT_EQ(ticker.done.load(), 25);
	EXPECT_EQ(host::Now(), host::kVirtualClockStart + 2500000);
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
}

namespace {

// A chain of hand-offs: each thread waits for its semaphore and releases the next one.
struct Relay {
	sem_id in;
	sem_id out;
	std::atomic<int32>* passed;
};

int32
PassOn(void* data)
{
	Relay* relay = static_cast<Relay*>(data);
	acquire_sem(relay->in);
	snooze(10);
	(*relay->passed)++;
	release_sem(relay->out);
	return 0;
}

}  // namespace

TEST(ClockTest, SettleWaitsForThreadsWokenByOtherThreads)
{
	host::VirtualClockScope clock;
	const int kLength = 8;
	// One semaphore more than threads: thread i waits for number i and releases number i + 1, and
	// the last is left for the test to count.
	sem_id sems[kLength + 1];
	for (sem_id& sem : sems)
		sem = create_sem(0, "relay");
	std::atomic<int32> passed{0};
	Relay relays[kLength];
	thread_id threads[kLength];
	for (int i = 0; i < kLength; i++) {
		relays[i] = Relay{sems[i], sems[i + 1], &passed};
		threads[i] = spawn_thread(PassOn, "relay", B_NORMAL_PRIORITY, &relays[i]);
		resume_thread(threads[i]);
	}
	// All the threads are blocked on semaphores that nobody has released, which counts as settled.
	host::Settle();
	EXPECT_EQ(passed.load(), 0);
	// Each step of the chain snoozes 10 us: Advance walks it one deadline at a time.
	release_sem(sems[0]);
	// Eight snoozes of 10 us, each begun only after the one before has ended, need 80 us in all.
	host::Advance(kLength * 10);
	EXPECT_EQ(passed.load(), kLength);
	int32 count = 0;
	get_sem_count(sems[kLength], &count);
	EXPECT_EQ(count, 1);
	for (thread_id thread : threads) {
		status_t exitValue;
		wait_for_thread(thread, &exitValue);
	}
	// The semaphores go last, when no thread can still be waiting for one or releasing it.
	for (sem_id sem : sems)
		delete_sem(sem);
}

TEST(ClockTest, RealClockIsTheDefault)
{
	// No VirtualClockScope exists in this test, so system_time() runs by itself.
	EXPECT_FALSE(host::IsVirtualClock());
	bigtime_t before = system_time();
	EXPECT_GT(before, 0);
	EXPECT_GE(system_time(), before);
}

TEST(ClockDeathTest, SettleFailsLoudlyInsteadOfHanging)
{
	// The threadsafe style runs the statement in a freshly started process, which suits a death
	// test that starts threads.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The short timeout is set inside the dying process, so it does not carry over to other tests.
	// The message must also name the thread that was still running.
	EXPECT_DEATH(
		{
			host::SetSettleTimeout(50000);
			static std::atomic<bool> stop{false};
			thread_id thread = spawn_thread(
				[](void*) -> int32 {
					// Busy outside every platform primitive: never settles.
					while (!stop.load()) {
					}
					return 0;
				},
				"spinner", B_NORMAL_PRIORITY, NULL);
			resume_thread(thread);
			host::Settle();
		},
		"not settled.*\n.*running: thread [0-9]+ \"spinner\"");
}
