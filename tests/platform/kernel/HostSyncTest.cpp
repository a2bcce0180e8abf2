// The clock-aware wait primitives the other platform areas build on.

#include <OS.h>
#include <host/Clock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>

#include "kernel/HostSync.h"

namespace {

// A one-slot mailbox served by a consumer thread that waits with a deadline.
struct Mailbox {
	HostMutex mutex;
	HostCondition arrived;
	std::deque<int> items;
	// A point in time, not a length; by default the consumer waits without end.
	bigtime_t deadline = B_INFINITE_TIMEOUT;
	// 1 is neither B_OK nor an error code, so it means that the consumer has not finished.
	std::atomic<status_t> result{1};
	std::atomic<int> received{-1};
	std::atomic<bigtime_t> wokeAt{0};
};

int32
Consume(void* data)
{
	Mailbox* box = static_cast<Mailbox*>(data);
	std::unique_lock<HostMutex> lock(box->mutex);
	status_t status = B_OK;
	// The items are checked again after every wake-up, and only a status other than B_OK ends the
	// wait without one. As the deadline is absolute, waiting again does not extend it.
	while (box->items.empty() && status == B_OK)
		status = box->arrived.Wait(lock, box->deadline);
	if (!box->items.empty())
		box->received = box->items.front();
	box->wokeAt = system_time();
	// Stored last, so a test that sees the result also finds received and wokeAt filled in.
	box->result = status;
	return 0;
}

thread_id
StartConsumer(Mailbox* box)
{
	thread_id thread = spawn_thread(Consume, "consumer", B_NORMAL_PRIORITY, box);
	resume_thread(thread);
	return thread;
}

void
Join(thread_id thread)
{
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
}

}  // namespace

TEST(HostSyncTest, ConditionWaitTimesOutExactlyAtItsDeadline)
{
	host::VirtualClockScope clock;
	Mailbox box;
	box.deadline = system_time() + 300000;
	thread_id thread = StartConsumer(&box);
	// Lets the consumer reach its wait before the clock moves.
	host::Settle();
	host::Advance(299999);
	EXPECT_EQ(box.result.load(), 1);
	host::Advance(1);
	Join(thread);
	EXPECT_EQ(box.result.load(), B_TIMED_OUT);
	EXPECT_EQ(box.wokeAt.load(), box.deadline);
}

TEST(HostSyncTest, SignalWakesTheWaiterBeforeItsDeadline)
{
	host::VirtualClockScope clock;
	Mailbox box;
	box.deadline = system_time() + 300000;
	thread_id thread = StartConsumer(&box);
	host::Settle();
	{
		// The consumer checks for items under the same mutex, so the new one can't slip in between
		// its check and its wait.
		std::lock_guard<HostMutex> lock(box.mutex);
		box.items.push_back(7);
	}
	box.arrived.Signal();
	host::Settle();
	EXPECT_EQ(box.result.load(), B_OK);
	EXPECT_EQ(box.received.load(), 7);
	// The clock has not moved, so the consumer was woken by the signal and not by its deadline.
	EXPECT_EQ(box.wokeAt.load(), host::kVirtualClockStart);
	Join(thread);
}

TEST(HostSyncTest, SignalWithoutWaitersIsNotRemembered)
{
	host::VirtualClockScope clock;
	Mailbox box;
	// Sent before the consumer exists; if it were kept, the wait below could end before its
	// deadline.
	box.arrived.Signal();
	box.deadline = system_time() + 1000;
	thread_id thread = StartConsumer(&box);
	host::Settle();
	EXPECT_EQ(box.result.load(), 1);
	host::Advance(1000);
	Join(thread);
	EXPECT_EQ(box.result.load(), B_TIMED_OUT);
}

TEST(HostSyncTest, LockIsRecursiveOwnedAndFailsWaitersWhenDeleted)
{
	host::VirtualClockScope clock;
	HostLock* lock = new HostLock;
	ASSERT_EQ(lock->Acquire(), B_OK);
	// The holder may acquire the lock again without blocking; CountLocks() then gives the depth,
	// 2.
	ASSERT_EQ(lock->Acquire(), B_OK);
	EXPECT_EQ(lock->CountLocks(), 2);
	EXPECT_EQ(lock->Owner(), find_thread(NULL));

	struct Attempt {
		HostLock* lock;
		std::atomic<status_t> result{1};
	} attempt{lock};
	thread_id thread = spawn_thread(
		[](void* data) -> int32 {
			Attempt* attempt = static_cast<Attempt*>(data);
			attempt->result = attempt->lock->Acquire();
			return 0;
		},
		"lock waiter", B_NORMAL_PRIORITY, &attempt);
	resume_thread(thread);
	host::Settle();
	EXPECT_EQ(lock->CountRequests(), 2);
	// Still the starting value, so Acquire() has not returned and the thread is waiting.
	EXPECT_EQ(attempt.result.load(), 1);

	// Fails the waiter and every later Acquire() while the object still exists. The delete comes
	// only after Join(), or the waiter would wake inside freed memory.
	lock->MarkDeleted();
	Join(thread);
	EXPECT_EQ(attempt.result.load(), B_BAD_VALUE);
	EXPECT_EQ(lock->Acquire(), B_BAD_VALUE);
	delete lock;
}

TEST(HostSyncTest, ReleaseHandsTheLockToTheLongestWaiter)
{
	host::VirtualClockScope clock;
	HostLock lock;
	ASSERT_EQ(lock.Acquire(), B_OK);
	struct Attempt {
		HostLock* lock;
		std::atomic<thread_id> owner{-1};
	} attempt{&lock};
	thread_id thread = spawn_thread(
		[](void* data) -> int32 {
			Attempt* attempt = static_cast<Attempt*>(data);
			attempt->lock->Acquire();
			// Read while this thread holds the lock, so no other thread can change the owner in
			// between.
			attempt->owner = attempt->lock->Owner();
			attempt->lock->Release();
			return 0;
		},
		"lock taker", B_NORMAL_PRIORITY, &attempt);
	resume_thread(thread);
	host::Settle();
	EXPECT_FALSE(lock.Release() && lock.Release());
	Join(thread);
	EXPECT_EQ(attempt.owner.load(), thread);
	// An owner of -1 means that nobody holds the lock.
	EXPECT_EQ(lock.Owner(), -1);
}

TEST(HostSyncTest, DeadlineAfterSaturates)
{
	host::VirtualClockScope clock;
	EXPECT_EQ(HostDeadlineAfter(5), host::kVirtualClockStart + 5);
	EXPECT_EQ(HostDeadlineAfter(B_INFINITE_TIMEOUT), B_INFINITE_TIMEOUT);
	// Adding the current time would reach or pass the largest bigtime_t, so the deadline is held
	// at infinite instead of wrapping to a time in the past.
	EXPECT_EQ(HostDeadlineAfter(B_INFINITE_TIMEOUT - 1), B_INFINITE_TIMEOUT);
}
