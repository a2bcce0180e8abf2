#include "Benaphore.h"

Benaphore::Benaphore(const char* name) :
	fSemaphore(create_sem(0, name)),
	fUsable(fSemaphore >= 0),
	fLockCount(0)
{
}

Benaphore::~Benaphore()
{
	// Threads still waiting see their wait fail.
	delete_sem(fSemaphore);
}

status_t
Benaphore::Lock()
{
	if (!fUsable.load(std::memory_order_relaxed))
		return fSemaphore < 0 ? fSemaphore : B_ERROR;

	status_t result = B_OK;
	if (atomic_add(&fLockCount, 1) > 0) {
		do {
			result = acquire_sem(fSemaphore);
		} while (result == B_INTERRUPTED);
	}

	if (result != B_OK) {
		// This thread neither holds nor waits any more; the semaphore is gone for everyone.
		atomic_add(&fLockCount, -1);
		fUsable.store(false, std::memory_order_relaxed);
		return result;
	}
	return B_OK;
}

void
Benaphore::Unlock()
{
	// More than one before the decrement: somebody waits, and exactly one of them gets the lock.
	if (atomic_add(&fLockCount, -1) > 1)
		release_sem(fSemaphore);
}
