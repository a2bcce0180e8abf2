// Counting semaphores: blocking, timeouts, deletion, counts, call counters.

#include <OS.h>
#include <host/Clock.h>
#include <host/KernelTesting.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs one acquire_sem_etc() in a thread of its own and keeps the outcome. Set sem, count and
// timeout before Start(), as the thread reads them through this object, and Join() before it goes
// out of scope.
struct Waiter {
	sem_id sem;
	int32 count = 1;
	bigtime_t timeout = B_INFINITE_TIMEOUT;
	// Stays 1 while the thread is blocked; B_OK is 0 and error codes are negative, so the call
	// cannot return 1.
	std::atomic<status_t> result{1};
	thread_id thread = -1;

	void
	Start()
	{
		thread = spawn_thread(
			[](void* data) -> int32 {
				Waiter* waiter = static_cast<Waiter*>(data);
				// With flags 0 the timeout value is ignored and the wait has no limit.
				uint32 flags = waiter->timeout == B_INFINITE_TIMEOUT ? 0 : B_RELATIVE_TIMEOUT;
				waiter->result = acquire_sem_etc(waiter->sem, waiter->count, flags, waiter->timeout);
				return 0;
			},
			"sem waiter", B_NORMAL_PRIORITY, this);
		resume_thread(thread);
	}
	void
	Join()
	{
		status_t exitValue;
		wait_for_thread(thread, &exitValue);
	}
};

class SemaphoreTest : public ::testing::Test {
protected:
	host::VirtualClockScope fClock;
};

}  // namespace

TEST_F(SemaphoreTest, DeleteWakesEveryWaiterWithBadSemId)
{
	sem_id sem = create_sem(0, "deleted");
	ASSERT_GT(sem, 0);
	Waiter first, second;
	first.sem = second.sem = sem;
	first.Start();
	second.Start();
	host::Settle();
	EXPECT_EQ(first.result.load(), 1);
	int32 count = 0;
	ASSERT_EQ(get_sem_count(sem, &count), B_OK);
	// A negative count is the number of units waited for: two waiters of one unit each on an empty
	// semaphore give 0 - 2 = -2.
	EXPECT_EQ(count, -2);

	ASSERT_EQ(delete_sem(sem), B_OK);
	first.Join();
	second.Join();
	EXPECT_EQ(first.result.load(), B_BAD_SEM_ID);
	EXPECT_EQ(second.result.load(), B_BAD_SEM_ID);
	EXPECT_EQ(acquire_sem(sem), B_BAD_SEM_ID);
	EXPECT_EQ(release_sem(sem), B_BAD_SEM_ID);
	EXPECT_EQ(delete_sem(sem), B_BAD_SEM_ID);
	EXPECT_EQ(get_sem_count(sem, &count), B_BAD_SEM_ID);
}

TEST_F(SemaphoreTest, ZeroTimeoutNeverBlocks)
{
	sem_id sem = create_sem(1, "zero");
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_OK);
	// The first call took the only unit. With a timeout of 0 the failure is B_WOULD_BLOCK, not
	// B_TIMED_OUT.
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
	// An absolute deadline that has already been reached counts like a zero timeout.
	EXPECT_EQ(acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, system_time()), B_WOULD_BLOCK);
	EXPECT_EQ(acquire_sem_etc(sem, 0, 0, 0), B_BAD_VALUE);
	EXPECT_EQ(release_sem_etc(sem, 0, 0), B_BAD_VALUE);
	EXPECT_EQ(create_sem(-1, "negative"), B_BAD_VALUE);
	delete_sem(sem);
}

TEST_F(SemaphoreTest, RelativeTimeoutExpiresExactlyOnTheClock)
{
	sem_id sem = create_sem(0, "timed");
	Waiter waiter;
	waiter.sem = sem;
	waiter.timeout = 20000;
	waiter.Start();
	host::Settle();
	host::Advance(19999);
	EXPECT_EQ(waiter.result.load(), 1);
	host::Advance(1);
	waiter.Join();
	EXPECT_EQ(waiter.result.load(), B_TIMED_OUT);
	int32 count = -1;
	get_sem_count(sem, &count);
	// The expired request no longer counts as waiting, so the count is back at 0 instead of -1.
	EXPECT_EQ(count, 0);
	delete_sem(sem);
}

TEST_F(SemaphoreTest, MultiUnitRequestsWaitForTheirWholeCountInOrder)
{
	sem_id sem = create_sem(1, "units");
	Waiter big;
	big.sem = sem;
	big.count = 3;
	big.Start();
	host::Settle();
	Waiter small;
	small.sem = sem;
	small.Start();
	host::Settle();
	// The one free unit is not handed to the later, smaller request.
	EXPECT_EQ(big.result.load(), 1);
	EXPECT_EQ(small.result.load(), 1);

	// 1 free + 2 released = 3, just what the big request needs, so the small one has to wait for
	// the next release.
	ASSERT_EQ(release_sem_etc(sem, 2, B_DO_NOT_RESCHEDULE), B_OK);
	big.Join();
	EXPECT_EQ(big.result.load(), B_OK);
	host::Settle();
	EXPECT_EQ(small.result.load(), 1);
	release_sem(sem);
	small.Join();
	EXPECT_EQ(small.result.load(), B_OK);
	delete_sem(sem);
}

TEST_F(SemaphoreTest, TimedOutWaiterAtTheFrontLetsSmallerRequestsThrough)
{
	sem_id sem = create_sem(1, "front");
	Waiter big;
	big.sem = sem;
	big.count = 5;
	big.timeout = 1000;
	big.Start();
	host::Settle();
	Waiter small;
	small.sem = sem;
	small.Start();
	host::Settle();
	// One unit is free, but the request for 5 is ahead in the queue; its timeout clears the way
	// for the small one without any release.
	EXPECT_EQ(small.result.load(), 1);
	host::Advance(1000);
	big.Join();
	small.Join();
	EXPECT_EQ(big.result.load(), B_TIMED_OUT);
	EXPECT_EQ(small.result.load(), B_OK);
	delete_sem(sem);
}

TEST_F(SemaphoreTest, CallCountersSeeEveryCall)
{
	host::ResetSemaphoreCallCounts();
	EXPECT_EQ(host::SemaphoreCallCounts().Total(), 0);
	sem_id sem = create_sem(2, "counted");
	acquire_sem(sem);
	// Flags 0 sets no timeout, but the second of the two units is still free, so this does not
	// block.
	acquire_sem_etc(sem, 1, 0, 0);
	release_sem(sem);
	release_sem_etc(sem, 1, 0);
	delete_sem(sem);
	// Fails because the id is gone, yet it is counted: deletes is 2 below.
	delete_sem(sem);
	host::SemaphoreCalls calls = host::SemaphoreCallCounts();
	EXPECT_EQ(calls.creates, 1);
	EXPECT_EQ(calls.acquires, 2);
	EXPECT_EQ(calls.releases, 2);
	EXPECT_EQ(calls.deletes, 2);
	host::ResetSemaphoreCallCounts();
	EXPECT_EQ(host::SemaphoreCallCounts().Total(), 0);
}
