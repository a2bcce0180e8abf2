// Counting semaphores. Waiters are served in arrival order: a release grants units to the front waiter only,
// so a large request is not starved by small ones behind it.

#include <OS.h>

#include <string.h>
#include <unistd.h>

#include "kernel/KernelCore.h"
#include "kernel/KernelCounters.h"
#include "kernel/HostSync.h"

using namespace HostKernel;

// Lives on the heap, reachable only through the kernel's table, and is read and changed under the
// kernel lock. Units in available are free: those granted to a waiter have already been taken off.
struct Semaphore {
	sem_id id;
	char name[B_OS_NAME_LENGTH];
	int32 available;
	HostWaitList waiters;
	// Stays -1 until a first acquire succeeds.
	thread_id latestHolder = -1;
};

namespace {

// Limits the semaphores existing at one time; a deleted one makes room again.
const size_t kMaxSemaphores = 65536;

Semaphore*
FindLocked(sem_id id)
{
	auto& table = Kernel().semaphores;
	auto found = table.find(id);
	return found != table.end() ? found->second : nullptr;
}

// Kernel lock held. With 3 units available and waiters asking for 2, 4 and 1, the first is served
// and 1 unit is left; the second stops the loop, and the third goes on waiting although its
// request would fit.
void
GrantLocked(Semaphore* semaphore)
{
	while (HostWaiter* front = semaphore->waiters.Front()) {
		if (front->need > semaphore->available)
			break;
		// Taken on the waiter's behalf before it runs, so no other thread can grab the units
		// between the release and its wake-up. Wake() then takes it off the list, which moves the
		// loop on to the next one.
		semaphore->available -= front->need;
		semaphore->latestHolder = front->thread->id;
		Wake(front, B_OK);
	}
}

}  // namespace

sem_id
create_sem(int32 count, const char* name)
{
	CountSemaphoreCall(kSemCreate);
	if (count < 0)
		return B_BAD_VALUE;
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	if (kernel.semaphores.size() >= kMaxSemaphores)
		return B_NO_MORE_SEMS;
	Semaphore* semaphore = new Semaphore;
	semaphore->id = kernel.nextSem++;
	strncpy(semaphore->name, name != nullptr ? name : "", B_OS_NAME_LENGTH - 1);
	// strncpy leaves no terminator when the name fills the buffer.
	semaphore->name[B_OS_NAME_LENGTH - 1] = '\0';
	semaphore->available = count;
	kernel.semaphores[semaphore->id] = semaphore;
	return semaphore->id;
}

status_t
delete_sem(sem_id id)
{
	CountSemaphoreCall(kSemDelete);
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	Semaphore* semaphore = FindLocked(id);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	// The id goes first, then the waiters are woken while the list inside the semaphore still
	// exists, and only then is the memory freed. The woken threads return B_BAD_SEM_ID without
	// touching the semaphore.
	kernel.semaphores.erase(id);
	WakeAll(&semaphore->waiters, B_BAD_SEM_ID);
	delete semaphore;
	return B_OK;
}

static status_t
AcquireEtc(sem_id id, int32 count, uint32 flags, bigtime_t timeout)
{
	if (count < 1)
		return B_BAD_VALUE;
	KernelState& kernel = Kernel();
	std::unique_lock<std::mutex> lock(kernel.lock);
	Semaphore* semaphore = FindLocked(id);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	// Free units alone are not enough: taking them while others queue would overtake the front
	// waiter.
	if (semaphore->waiters.IsEmpty() && semaphore->available >= count) {
		semaphore->available -= count;
		semaphore->latestHolder = CurrentRecordLocked()->id;
		return B_OK;
	}

	bigtime_t deadline = B_INFINITE_TIMEOUT;
	// The relative flag wins if both are set. With neither, as from acquire_sem, the timeout is
	// ignored and the wait has no deadline.
	if ((flags & B_RELATIVE_TIMEOUT) != 0) {
		if (timeout <= 0)
			return B_WOULD_BLOCK;
		deadline = HostDeadlineAfter(timeout);
	} else if ((flags & B_ABSOLUTE_TIMEOUT) != 0) {
		// A deadline already reached gives B_WOULD_BLOCK; B_TIMED_OUT is kept for a wait that
		// really began.
		if (timeout <= Now())
			return B_WOULD_BLOCK;
		deadline = timeout;
	}

	HostWaiter waiter;
	waiter.need = count;
	// On B_OK the units and the latest holder were already settled by GrantLocked, so nothing is
	// left to book here.
	status_t result = Block(lock, &semaphore->waiters, waiter, deadline);
	if (result == B_TIMED_OUT) {
		// This waiter may have held back smaller requests behind it.
		semaphore = FindLocked(id);
		// Looked up again because the semaphore may have been deleted before this thread got the
		// lock back. With 1 unit available, a front request for 3 that times out lets a request
		// for 1 behind it through.
		if (semaphore != nullptr)
			GrantLocked(semaphore);
	}
	return result;
}

status_t
acquire_sem(sem_id id)
{
	CountSemaphoreCall(kSemAcquire);
	return AcquireEtc(id, 1, 0, 0);
}

status_t
acquire_sem_etc(sem_id id, int32 count, uint32 flags, bigtime_t timeout)
{
	CountSemaphoreCall(kSemAcquire);
	return AcquireEtc(id, count, flags, timeout);
}

static status_t
ReleaseEtc(sem_id id, int32 count)
{
	if (count < 1)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(Kernel().lock);
	Semaphore* semaphore = FindLocked(id);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	// Compared by subtraction, since the sum itself could overflow. A refused release changes
	// nothing.
	if (semaphore->available > INT32_MAX - count)
		return B_BAD_VALUE;
	semaphore->available += count;
	GrantLocked(semaphore);
	return B_OK;
}

status_t
release_sem(sem_id id)
{
	CountSemaphoreCall(kSemRelease);
	return ReleaseEtc(id, 1);
}

status_t
release_sem_etc(sem_id id, int32 count, uint32 /*flags: rescheduling is the host scheduler's business*/)
{
	CountSemaphoreCall(kSemRelease);
	return ReleaseEtc(id, count);
}

// Like the platform, the count goes negative by the units that waiting threads ask for.
static int32
CountLocked(const Semaphore* semaphore)
{
	// With 1 unit available and waiters asking for 3 and 2 the result is 1 - 3 - 2 = -4.
	int32 count = semaphore->available;
	for (HostWaiter* waiter = semaphore->waiters.Front(); waiter != nullptr; waiter = waiter->next)
		count -= waiter->need;
	return count;
}

status_t
get_sem_count(sem_id id, int32* count)
{
	if (count == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(Kernel().lock);
	Semaphore* semaphore = FindLocked(id);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	*count = CountLocked(semaphore);
	return B_OK;
}

status_t
get_sem_info(sem_id id, sem_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(Kernel().lock);
	Semaphore* semaphore = FindLocked(id);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	memset(info, 0, sizeof(*info));
	info->sem = semaphore->id;
	info->team = getpid();
	strcpy(info->name, semaphore->name);
	info->count = CountLocked(semaphore);
	info->latest_holder = semaphore->latestHolder;
	return B_OK;
}
