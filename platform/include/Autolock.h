/*
 * Locks a BLocker or a BLooper on construction and releases it once, in Unlock() or at the end of
 * the scope.
 */
#pragma once

// Holds a lock for a scope; IsLocked() tells whether the lock was obtained.

#include <Locker.h>
#include <Looper.h>

class BAutolock {
public:
	BAutolock(BLocker* locker) :
		fLocker(locker),
		fLooper(NULL),
		fLocked(locker != NULL && locker->Lock())
	{
	}
	BAutolock(BLocker& locker) :
		fLocker(&locker),
		fLooper(NULL),
		fLocked(locker.Lock())
	{
	}
	BAutolock(BLooper* looper) :
		fLocker(NULL),
		fLooper(looper),
		fLocked(looper != NULL && looper->Lock())
	{
	}
	~BAutolock() { Unlock(); }

	bool
	IsLocked() const
	{
		return fLocked;
	}
	void
	Unlock()
	{
		// A NULL argument leaves both pointers NULL, so this test also keeps the calls below from
		// using one.
		if (!fLocked)
			return;
		fLocked = false;
		if (fLocker != NULL)
			fLocker->Unlock();
		else
			fLooper->Unlock();
	}

private:
	BAutolock(const BAutolock&) = delete;
	BAutolock& operator=(const BAutolock&) = delete;

	// Not owned: the locker must outlive the held lock.
	BLocker* fLocker;
	BLooper* fLooper;
	bool fLocked;
};
