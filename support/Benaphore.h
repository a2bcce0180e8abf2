#pragma once

#include <OS.h>

#include <atomic>

// A mutual-exclusion lock made of an atomic counter in front of a kernel semaphore: taking and releasing a lock
// nobody else wants costs one atomic addition each and no kernel call; the semaphore is used only when threads
// compete. Not recursive. Once a wait on the semaphore has failed (it was deleted), every Lock fails at once.
class Benaphore {
public:
	explicit Benaphore(const char* name);
	~Benaphore();

	Benaphore(const Benaphore&) = delete;
	Benaphore& operator=(const Benaphore&) = delete;

	// B_OK when the caller now holds the lock; otherwise an error and the caller does not hold it.
	status_t Lock();
	// Only by the thread that holds the lock.
	void Unlock();

protected:
	sem_id fSemaphore;  // created with count 0; the creation error when negative
	// Written once, by the thread whose wait failed, and read by every Lock: relaxed atomic accesses keep
	// that legal without costing anything on the fast path.
	std::atomic<bool> fUsable;
	int32 fLockCount;  // holders plus waiters; changed only by atomic_add
};
