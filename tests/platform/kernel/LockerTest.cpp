/*
 * Checks BLocker's ownership, nesting and timeouts by letting a second thread try the lock while
 * the test thread holds it or has released it. The probe thread writes its findings into a Probe,
 * whose atomics the test thread reads after host::Settle() or after joining it. Time comes from a
 * virtual clock that is moved by hand, so a timeout can be checked to the microsecond.
 */
#include <Locker.h>
#include <OS.h>
#include <host/Clock.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Probe {
	BLocker* locker;
	bigtime_t timeout;
	// 1 means no answer yet: B_OK is 0 and the error codes are negative, so no lock result can be
	// 1.
	std::atomic<status_t> result{1};
	std::atomic<bool> lockedHere{true};
	std::atomic<bigtime_t> finishedAt{0};
};

int32
TryLock(void* data)
{
	Probe* probe = static_cast<Probe*>(data);
	probe->lockedHere = probe->locker->IsLocked();
	probe->result = probe->locker->LockWithTimeout(probe->timeout);
	probe->finishedAt = system_time();
	if (probe->result == B_OK)
		probe->locker->Unlock();
	return 0;
}

void
RunProbe(Probe* probe)
{
	thread_id thread = spawn_thread(TryLock, "probe", B_NORMAL_PRIORITY, probe);
	resume_thread(thread);
	host::Settle();
	// Still 1 means the thread is blocked, and joining it here would block the test as well.
	if (probe->result.load() == 1)
		return;
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
}

}  // namespace

TEST(LockerTest, NestedLocksBelongToOneThread)
{
	host::VirtualClockScope clock;
	BLocker locker("nested");
	EXPECT_FALSE(locker.IsLocked());
	for (int32 depth = 1; depth <= 3; depth++) {
		ASSERT_TRUE(locker.Lock());
		EXPECT_EQ(locker.CountLocks(), depth);
	}
	EXPECT_EQ(locker.LockingThread(), find_thread(NULL));

	Probe probe{&locker, 0};
	RunProbe(&probe);
	EXPECT_FALSE(probe.lockedHere.load());
	EXPECT_NE(probe.result.load(), B_OK);

	locker.Unlock();
	locker.Unlock();
	EXPECT_TRUE(locker.IsLocked());
	locker.Unlock();
	EXPECT_FALSE(locker.IsLocked());
	EXPECT_EQ(locker.LockingThread(), -1);
	RunProbe(&probe);
	EXPECT_EQ(probe.result.load(), B_OK);
}

TEST(LockerTest, LockWithTimeoutGivesUpExactlyAtTheTimeout)
{
	host::VirtualClockScope clock;
	BLocker locker;
	ASSERT_TRUE(locker.Lock());
	Probe probe{&locker, 40000};
	thread_id thread = spawn_thread(TryLock, "probe", B_NORMAL_PRIORITY, &probe);
	resume_thread(thread);
	host::Settle();
	// The count covers the holder as well as the waiting probe: 1 + 1 = 2.
	EXPECT_EQ(locker.CountLockRequests(), 2);
	host::Advance(39999);
	EXPECT_EQ(probe.result.load(), 1);
	host::Advance(1);
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
	EXPECT_EQ(probe.result.load(), B_TIMED_OUT);
	EXPECT_EQ(probe.finishedAt.load(), host::kVirtualClockStart + 40000);
	locker.Unlock();
}
