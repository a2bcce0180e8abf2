/*
 * Forwards the calls of a BLocker to one HostLock that it creates on the heap and deletes with
 * itself. The constructors differ only in their signatures: name and style are ignored.
 */
#include <Locker.h>

#include "kernel/HostSync.h"

BLocker::BLocker() :
	fLock(new HostLock)
{
}

BLocker::BLocker(const char* /*name*/) :
	fLock(new HostLock)
{
}

BLocker::BLocker(bool /*benaphoreStyle*/) :
	fLock(new HostLock)
{
}

BLocker::BLocker(const char* /*name*/, bool /*benaphoreStyle*/) :
	fLock(new HostLock)
{
}

BLocker::~BLocker()
{
	delete fLock;
}

status_t
BLocker::InitCheck() const
{
	return B_OK;
}

bool
BLocker::Lock()
{
	return fLock->Acquire() == B_OK;
}

status_t
BLocker::LockWithTimeout(bigtime_t timeout)
{
	// A positive timeout is relative and becomes a point in time; zero or less is passed on as
	// deadline 0.
	bigtime_t deadline = timeout <= 0 ? 0 : HostDeadlineAfter(timeout);
	return fLock->Acquire(deadline);
}

void
BLocker::Unlock()
{
	fLock->Release();
}

thread_id
BLocker::LockingThread() const
{
	return fLock->Owner();
}

bool
BLocker::IsLocked() const
{
	return fLock->IsOwnedByCurrentThread();
}

int32
BLocker::CountLocks() const
{
	return fLock->CountLocks();
}

int32
BLocker::CountLockRequests() const
{
	return fLock->CountRequests();
}

sem_id
BLocker::Sem() const
{
	// The host lock has no semaphore of its own.
	return -1;
}
