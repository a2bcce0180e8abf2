/*
 * Builds a condition and a recursive, owned lock on the kernel's wait lists, with the single
 * kernel lock guarding their state. A thread that has to wait queues a waiter from its own stack
 * through Block, and Wake unlinks it and sets the status that Block returns. Signals, lock
 * hand-over and deletion all take this path, and the first waiter in a list is served first.
 */
#include "kernel/HostSync.h"

#include "kernel/KernelCore.h"

using namespace HostKernel;

bigtime_t
HostDeadlineAfter(bigtime_t relative)
{
	if (relative == B_INFINITE_TIMEOUT)
		return B_INFINITE_TIMEOUT;
	bigtime_t now = Now();
	// Comparing by subtraction avoids the overflow it tests for: with now 100 and relative 50
	// below the infinite value, 100 > 50 gives no deadline.
	if (relative > 0 && now > B_INFINITE_TIMEOUT - relative)
		return B_INFINITE_TIMEOUT;
	return now + relative;
}

void
HostNoteQueued(int32 delta)
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	NoteQueuedLocked(delta);
}

// #pragma mark - HostCondition

HostCondition::HostCondition() :
	fWaiters(new HostWaitList)
{
}

HostCondition::~HostCondition()
{
	{
		std::lock_guard<std::mutex> guard(Kernel().lock);
		// This empties the list, so no waiter is still linked when it is deleted.
		WakeAll(fWaiters, B_BAD_VALUE);
	}
	delete fWaiters;
}

status_t
HostCondition::Wait(HostMutex& mutex, bigtime_t deadline)
{
	std::unique_lock<std::mutex> lock(Kernel().lock);
	// Queued (under the kernel lock) before the caller's mutex is released: no signal can be missed.
	HostWaiter waiter;
	mutex.unlock();
	status_t result = Block(lock, fWaiters, waiter, deadline);
	// The kernel lock goes first: other callers enter Wait holding the mutex and then take the
	// kernel lock, so the opposite order could deadlock.
	lock.unlock();
	mutex.lock();
	return result;
}

status_t
HostCondition::Wait(std::unique_lock<HostMutex>& lock, bigtime_t deadline)
{
	return Wait(*lock.mutex(), deadline);
}

void
HostCondition::Signal()
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	if (HostWaiter* waiter = fWaiters->Front())
		Wake(waiter, B_OK);
}

void
HostCondition::Broadcast()
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	WakeAll(fWaiters, B_OK);
}

// #pragma mark - HostLock

HostLock::HostLock() :
	fWaiters(new HostWaitList),
	fOwner(-1),
	fCount(0),
	fDeleted(false)
{
}

HostLock::~HostLock()
{
	MarkDeleted();
	delete fWaiters;
}

status_t
HostLock::Acquire(bigtime_t deadline)
{
	thread_id self = CurrentThreadId();
	std::unique_lock<std::mutex> lock(Kernel().lock);
	if (fDeleted)
		return B_BAD_VALUE;
	if (fOwner == self) {
		fCount++;
		return B_OK;
	}
	if (fOwner < 0) {
		fOwner = self;
		fCount = 1;
		return B_OK;
	}
	// A deadline of 0 thus makes Acquire a plain try, with no queueing.
	if (deadline != B_INFINITE_TIMEOUT && deadline <= Now())
		return B_TIMED_OUT;
	HostWaiter waiter;
	// On B_OK the releasing thread has made this thread the owner. On B_BAD_VALUE the lock may be gone.
	return Block(lock, fWaiters, waiter, deadline);
}

bool
HostLock::Release()
{
	thread_id self = CurrentThreadId();
	std::lock_guard<std::mutex> guard(Kernel().lock);
	if (fOwner != self || fCount <= 0)
		return false;
	if (--fCount > 0)
		return true;
	// Ownership passes straight to the waiter, without a moment at -1 in which a newly arriving
	// thread could overtake the queue.
	if (HostWaiter* next = fWaiters->Front()) {
		fOwner = next->thread->id;
		fCount = 1;
		Wake(next, B_OK);
	} else {
		fOwner = -1;
	}
	return true;
}

int32
HostLock::ReleaseAll()
{
	thread_id self = CurrentThreadId();
	std::lock_guard<std::mutex> guard(Kernel().lock);
	if (fOwner != self)
		return 0;
	// Saved first, because a hand-over resets fCount to 1 for the next owner.
	int32 levels = fCount;
	if (HostWaiter* next = fWaiters->Front()) {
		fOwner = next->thread->id;
		fCount = 1;
		Wake(next, B_OK);
	} else {
		fOwner = -1;
		fCount = 0;
	}
	return levels;
}

void
HostLock::MarkDeleted()
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	fDeleted = true;
	fOwner = -1;
	fCount = 0;
	WakeAll(fWaiters, B_BAD_VALUE);
}

bool
HostLock::IsDeleted() const
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	return fDeleted;
}

thread_id
HostLock::Owner() const
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	return fOwner;
}

int32
HostLock::CountLocks() const
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	return fCount;
}

int32
HostLock::CountRequests() const
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	return (fOwner >= 0 ? 1 : 0) + fWaiters->count;
}
