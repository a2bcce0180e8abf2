// Benaphore: the uncontended path never reaches the semaphore; contention blocks and hands over through it;
// a deleted semaphore turns the lock unusable for good. Threads are real; waits are checked with Settle, not
// by sleeping.

#include <gtest/gtest.h>

#include <host/Clock.h>
#include <host/KernelTesting.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Benaphore.h"

namespace {

// Reads the lock's state without changing it.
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

struct LockAttempt {
	ProbedBenaphore* lock;
	status_t result = 1;  // not a status any Lock returns
	bool acquired = false;
};

int32
LockAndRecord(void* data)
{
	LockAttempt* attempt = static_cast<LockAttempt*>(data);
	attempt->result = attempt->lock->Lock();
	attempt->acquired = attempt->result == B_OK;
	if (attempt->acquired)
		attempt->lock->Unlock();
	return 0;
}

TEST(Benaphore, UncontendedLockMakesNoSemaphoreCall)
{
	ProbedBenaphore lock("uncontended");
	host::ResetSemaphoreCallCounts();

	ASSERT_EQ(lock.Lock(), B_OK);
	EXPECT_EQ(lock.Count(), 1);
	lock.Unlock();
	EXPECT_EQ(lock.Count(), 0);
	ASSERT_EQ(lock.Lock(), B_OK);
	lock.Unlock();

	EXPECT_EQ(host::SemaphoreCallCounts().Total(), 0);
}

TEST(Benaphore, SecondLockWaitsForTheFirstUnlockWhichReleasesOnce)
{
	ProbedBenaphore lock("contended");
	ASSERT_EQ(lock.Lock(), B_OK);
	host::ResetSemaphoreCallCounts();

	LockAttempt attempt{&lock};
	const thread_id waiter = spawn_thread(LockAndRecord, "waiter", B_NORMAL_PRIORITY, &attempt);
	ASSERT_GT(waiter, 0);
	resume_thread(waiter);
	host::Settle();  // the waiter is now blocked on the semaphore
	EXPECT_EQ(lock.Count(), 2);
	EXPECT_EQ(host::SemaphoreCallCounts().acquires, 1);

	lock.Unlock();
	status_t exitValue;
	ASSERT_EQ(wait_for_thread(waiter, &exitValue), B_OK);
	EXPECT_TRUE(attempt.acquired);
	EXPECT_EQ(host::SemaphoreCallCounts().releases, 1);
	EXPECT_EQ(lock.Count(), 0);
}

// A plain counter guarded only by the lock: a broken exclusion loses increments here and shows as a data race
// under ThreadSanitizer. The threads start together and each gives up the processor between reading and
// writing the counter, so the others find the lock taken and wait on the semaphore: a few thousand rounds
// exercise the hand-over as hard as a long free-running loop would.
TEST(Benaphore, EightThreadsLoseNoIncrement)
{
	const int kThreads = 8;
	const int kIncrements = 1000;
	Benaphore lock("counter");
	long counter = 0;
	std::atomic<int> ready{0};
	host::ResetSemaphoreCallCounts();
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; t++) {
		threads.emplace_back([&] {
			ready++;
			while (ready.load() < kThreads)
				std::this_thread::yield();
			for (int i = 0; i < kIncrements; i++) {
				ASSERT_EQ(lock.Lock(), B_OK);
				const long seen = counter;
				std::this_thread::yield();
				counter = seen + 1;
				lock.Unlock();
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(counter, long(kThreads) * kIncrements);
	EXPECT_GT(host::SemaphoreCallCounts().acquires, kIncrements) << "the threads did not contend";
}

TEST(Benaphore, DeletedSemaphoreFailsTheWaiterAndEveryLaterLock)
{
	ProbedBenaphore lock("deleted");
	ASSERT_EQ(lock.Lock(), B_OK);

	LockAttempt attempt{&lock};
	const thread_id waiter = spawn_thread(LockAndRecord, "waiter", B_NORMAL_PRIORITY, &attempt);
	ASSERT_GT(waiter, 0);
	resume_thread(waiter);
	host::Settle();
	ASSERT_EQ(lock.Count(), 2);

	ASSERT_EQ(delete_sem(lock.Semaphore()), B_OK);
	status_t exitValue;
	ASSERT_EQ(wait_for_thread(waiter, &exitValue), B_OK);
	EXPECT_EQ(attempt.result, B_BAD_SEM_ID);
	EXPECT_FALSE(attempt.acquired);
	EXPECT_EQ(lock.Count(), 1) << "the waiter's count must be withdrawn; the holder's stays";

	// Unusable now: every Lock fails at once, without a kernel call and without touching the counter.
	host::ResetSemaphoreCallCounts();
	EXPECT_EQ(lock.Lock(), B_ERROR);
	EXPECT_EQ(lock.Lock(), B_ERROR);
	EXPECT_EQ(lock.Count(), 1);
	EXPECT_EQ(host::SemaphoreCallCounts().Total(), 0);
	lock.Unlock();
	EXPECT_EQ(lock.Count(), 0);
}

}  // namespace
