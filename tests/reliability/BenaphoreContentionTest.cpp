// A Benaphore whose semaphore is deleted while threads compete for it: every thread that waits, or would
// wait, fails with an error and withdraws its count; the holder keeps the lock; no count is lost, so once
// everyone is done the counter is back at 0. Waits are observed with Settle, never by sleeping.

#include <gtest/gtest.h>

#include <OS.h>
#include <host/Clock.h>
#include <host/KernelTesting.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Benaphore.h"

namespace {

class ProbedBenaphore : public Benaphore {
public:
	using Benaphore::Benaphore;
	int32
	Count()
	{
		return atomic_get(&fLockCount);
	}
	sem_id
	Semaphore() const
	{
		return fSemaphore;
	}
};

struct Waiter {
	ProbedBenaphore* lock;
	status_t result = 1;  // no status Lock returns
};

int32
LockOnce(void* data)
{
	Waiter* waiter = static_cast<Waiter*>(data);
	waiter->result = waiter->lock->Lock();
	if (waiter->result == B_OK)
		waiter->lock->Unlock();
	return 0;
}

TEST(BenaphoreContention, DeletingTheSemaphoreFailsEveryWaiterAndLosesNoCount)
{
	const int kWaiters = 6;
	ProbedBenaphore lock("contended");
	ASSERT_EQ(lock.Lock(), B_OK);

	std::vector<Waiter> waiters(kWaiters, Waiter{&lock});
	std::vector<thread_id> threads;
	for (Waiter& waiter : waiters) {
		threads.push_back(spawn_thread(LockOnce, "waiter", B_NORMAL_PRIORITY, &waiter));
		ASSERT_GT(threads.back(), 0);
		resume_thread(threads.back());
	}
	host::Settle();
	ASSERT_EQ(lock.Count(), kWaiters + 1) << "every waiter is blocked on the semaphore";

	ASSERT_EQ(delete_sem(lock.Semaphore()), B_OK);
	for (thread_id thread : threads) {
		status_t exitValue;
		ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	}
	for (const Waiter& waiter : waiters)
		EXPECT_EQ(waiter.result, B_BAD_SEM_ID);
	EXPECT_EQ(lock.Count(), 1) << "only the holder's count stays";

	host::ResetSemaphoreCallCounts();
	EXPECT_EQ(lock.Lock(), B_ERROR);
	lock.Unlock();
	EXPECT_EQ(lock.Count(), 0);
	EXPECT_EQ(lock.Lock(), B_ERROR) << "unusable for good";
	EXPECT_EQ(lock.Count(), 0);
	EXPECT_EQ(host::SemaphoreCallCounts().Total(), 0) << "an unusable lock makes no kernel call";
}

// Threads taking and giving back the lock in a loop while the semaphore goes away under them. Whatever the
// interleaving: no two threads ever hold the lock at once, every thread ends on a failed Lock with the
// kernel's error or the unusable lock's, and the counter ends at 0.
TEST(BenaphoreContention, DeletedWhileThreadsLoopEveryThreadFailsAndTheCountEndsAtZero)
{
	const int kThreads = 4;
	ProbedBenaphore lock("looping");
	std::atomic<int> holders{0};
	std::atomic<int> overlaps{0};
	std::atomic<long> rounds{0};
	std::vector<status_t> failures(kThreads, B_OK);

	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; t++) {
		threads.emplace_back([&, t] {
			for (;;) {
				const status_t result = lock.Lock();
				if (result != B_OK) {
					failures[(size_t)t] = result;
					return;
				}
				if (holders.fetch_add(1) != 0)
					overlaps++;
				rounds++;
				holders.fetch_sub(1);
				lock.Unlock();
			}
		});
	}
	// Let them compete a while, so that the semaphore is in use when it goes.
	while (rounds.load() < 20000)
		std::this_thread::yield();
	ASSERT_EQ(delete_sem(lock.Semaphore()), B_OK);
	// A thread that only ever met the lock free would not notice the loss. Holding the lock here makes every
	// other thread's next Lock wait, and that wait fails; if this Lock is the one that waits, it fails itself
	// and the lock is unusable for all.
	const status_t ours = lock.Lock();
	for (std::thread& thread : threads)
		thread.join();
	if (ours == B_OK)
		lock.Unlock();

	EXPECT_EQ(overlaps.load(), 0);
	for (int t = 0; t < kThreads; t++) {
		SCOPED_TRACE(t);
		EXPECT_TRUE(failures[(size_t)t] == B_BAD_SEM_ID || failures[(size_t)t] == B_ERROR) << failures[(size_t)t];
	}
	EXPECT_EQ(lock.Count(), 0);
}

}  // namespace
