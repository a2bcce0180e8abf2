#pragma once

// Blocking primitives of the host layer that know the platform clock.
//
// Any platform code that waits (a window's message loop, a widget waiting for a thread, a queue with room for
// senders) must wait through these, never through std::condition_variable, sleep_for or a spin: only these
// (1) measure deadlines on the platform clock, so that the virtual clock of the tests drives them, and
// (2) tell host::Settle() that the thread is blocked or asleep. A thread that waits any other way counts as
// running and Settle() waits for it (and finally aborts).
//
// Deadlines are absolute times on the platform clock (system_time() units, microseconds);
// B_INFINITE_TIMEOUT means no deadline. HostDeadlineAfter(relative) converts a relative timeout.
//
// HostMutex guards your own state. Hold it only briefly and never across a wait other than
// HostCondition::Wait (which releases it while blocked). Never lock a HostMutex while the kernel's internal lock
// is held (nothing you can reach does that).
//
// HostCondition is a condition with no spurious wake-ups: Wait returns B_OK only after a Signal/Broadcast that
// came after the waiter was queued, or B_TIMED_OUT once the deadline has passed. The waker marks the waiter
// running at once, which is what keeps Settle() exact. Typical loop:
//
//     HostMutex fMutex;                  // guards fQueue
//     HostCondition fArrived;
//
//     // consumer
//     std::unique_lock<HostMutex> lock(fMutex);
//     while (fQueue.empty()) {
//         if (fArrived.Wait(fMutex, deadline) == B_TIMED_OUT)   // fMutex held again on return
//             return B_TIMED_OUT;
//     }
//
//     // producer
//     { std::lock_guard<HostMutex> lock(fMutex); fQueue.push_back(item); }
//     fArrived.Signal();                 // also fine while holding fMutex
//
// HostLock is the recursive, single-owner lock of loopers and BLocker: Acquire with a deadline, nesting counts,
// an owner thread, and MarkDeleted(), which fails every waiter and later caller with B_BAD_VALUE.
//
// A window is a BLooper and needs none of this for its loop: it overrides BLooper::LoopHook (pulses when no
// message is pending, pending updates) and returns its next pulse time as the deadline; it calls WakeLoop()
// when work arrives from another thread. See Looper.h.
//
// HostNoteQueued(delta) counts items waiting in a queue that some host thread will serve; Settle() reports the
// total when it gives up. Loopers count their queues with it. (Settle itself needs no count: a producer's
// Signal marks the consumer running.)

#include <atomic>
#include <mutex>

#include <OS.h>
#include <SupportDefs.h>

#include "kernel/CurrentThread.h"

struct HostWaitList;

// now + relative, saturating; B_INFINITE_TIMEOUT (or any relative <= 0 handled by the caller) stays as is.
bigtime_t HostDeadlineAfter(bigtime_t relative);

// Sleeps until the deadline passes on the platform clock (counts as asleep for Settle).
void HostSleepUntil(bigtime_t deadline);

void HostNoteQueued(int32 delta);

class HostMutex {
public:
	HostMutex() = default;
	HostMutex(const HostMutex&) = delete;
	HostMutex& operator=(const HostMutex&) = delete;

	void
	lock()
	{
		fMutex.lock();
	}
	void
	unlock()
	{
		fMutex.unlock();
	}
	bool
	try_lock()
	{
		return fMutex.try_lock();
	}

private:
	std::mutex fMutex;
};

class HostCondition {
public:
	HostCondition();
	~HostCondition();
	HostCondition(const HostCondition&) = delete;
	HostCondition& operator=(const HostCondition&) = delete;

	// mutex must be held; it is released while waiting and held again on return.
	status_t Wait(HostMutex& mutex, bigtime_t deadline = B_INFINITE_TIMEOUT);
	// Same with a std::unique_lock on the mutex.
	status_t Wait(std::unique_lock<HostMutex>& lock, bigtime_t deadline = B_INFINITE_TIMEOUT);
	void Signal();
	void Broadcast();

private:
	HostWaitList* fWaiters;
};

class HostLock {
public:
	HostLock();
	~HostLock();
	HostLock(const HostLock&) = delete;
	HostLock& operator=(const HostLock&) = delete;

	// B_OK (also when the caller already holds it; the count grows), B_TIMED_OUT once the deadline passes (a
	// deadline already past fails at once unless the lock is free or held by the caller), B_BAD_VALUE after
	// MarkDeleted().
	status_t Acquire(bigtime_t deadline = B_INFINITE_TIMEOUT);
	// Removes one level; false if the caller does not hold the lock. The last level hands the lock to the
	// longest waiting thread.
	bool Release();
	// Removes every level the caller holds and returns how many there were.
	int32 ReleaseAll();
	void MarkDeleted();
	bool IsDeleted() const;

	thread_id Owner() const;  // -1 when free
	bool
	IsOwnedByCurrentThread() const
	{
		return fOwner.load(std::memory_order_relaxed) == HostKernel::CurrentThreadId();
	}
	int32 CountLocks() const;     // nesting depth of the owner
	int32 CountRequests() const;  // owner plus waiting threads

private:
	HostWaitList* fWaiters;
	// Written under the kernel lock; atomic so that IsOwnedByCurrentThread needs no lock: only the owner
	// itself can see its own id here (it set it, or was handed the lock before it woke).
	std::atomic<thread_id> fOwner;
	int32 fCount;
	bool fDeleted;
};
