#pragma once

// The scheduler bookkeeping behind every blocking call of the host layer.
//
// One kernel lock guards all of it: thread records, semaphores, lock and condition wait lists, the clock's
// timers and the counts Settle() waits on. A thread blocks by queueing a HostWaiter (on its own stack) in a
// wait list and waiting on the waiter's condition variable; whoever wakes it (a release, a signal, a deadline
// reached by Advance, the thread itself when a real deadline passes) calls Wake(), which takes it off every
// list and counts it as running again. Because the count moves under the kernel lock in the same step as the
// wake-up, Settle() never sees a woken thread as blocked.
//
// Lock order: a HostMutex may be held when the kernel lock is taken, never the reverse.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <OS.h>
#include <SupportDefs.h>

#include "kernel/CurrentThread.h"

struct HostWaiter;
struct ThreadRecord;

struct HostWaitList {
	HostWaiter* head = nullptr;
	HostWaiter* tail = nullptr;
	int32 count = 0;

	void PushBack(HostWaiter* waiter);
	void Remove(HostWaiter* waiter);
	HostWaiter*
	Front() const
	{
		return head;
	}
	bool
	IsEmpty() const
	{
		return head == nullptr;
	}
};

typedef std::multimap<bigtime_t, HostWaiter*> HostTimerMap;

struct HostWaiter {
	std::condition_variable wakeUp;
	HostWaitList* list = nullptr;
	HostWaiter* previous = nullptr;
	HostWaiter* next = nullptr;
	ThreadRecord* thread = nullptr;
	bigtime_t deadline = B_INFINITE_TIMEOUT;
	HostTimerMap::iterator timer;
	bool hasTimer = false;
	bool woken = false;
	// True while a counted (spawned) thread is blocked and not yet woken.
	bool blocked = false;
	status_t result = B_OK;
	// What the waiter asks for (semaphore units).
	int32 need = 0;
};

// What the kernel knows of one thread: those made by spawn_thread and, on demand, any other thread that asks
// for its id or blocks in a platform primitive.
struct ThreadRecord {
	thread_id id = -1;
	char name[B_OS_NAME_LENGTH] = {};
	int32 priority = B_NORMAL_PRIORITY;
	// Made by spawn_thread: counted by Settle once started, joinable, named.
	bool spawned = false;
	bool started = false;
	bool finished = false;
	bool killed = false;
	thread_func function = nullptr;
	void* data = nullptr;
	status_t exitValue = B_OK;
	std::condition_variable startGate;
	HostWaitList joiners;
	// The wait the thread is in, if any.
	HostWaiter* waiter = nullptr;
	// The timer node of the thread's last timed wait, kept for the next one: a looper waits with a deadline
	// after every message, and a node allocated each time was the only heap allocation of a redraw.
	HostTimerMap::node_type spareTimer;
};

struct Semaphore;

struct KernelState {
	std::mutex lock;
	// Signalled when runnable reaches 0.
	std::condition_variable settled;
	// Spawned threads that are started, not finished and not blocked.
	int32 runnable = 0;
	// Items in served queues (loopers' messages), reported when Settle gives up.
	int32 queued = 0;
	// Spawned threads not finished.
	int32 live = 0;

	std::atomic<bool> virtualClock{false};
	std::atomic<bigtime_t> virtualNow{0};
	HostTimerMap timers;
	HostWaitList sleepers;
	bigtime_t settleTimeout = 30000000;

	std::map<thread_id, std::shared_ptr<ThreadRecord>> threads;
	// Finished spawned threads, oldest first; their records are kept a while for wait_for_thread.
	std::deque<thread_id> finished;
	thread_id nextId = 100;

	std::unordered_map<sem_id, Semaphore*> semaphores;
	sem_id nextSem = 1;

	int32 spawnFailures = 0;
	status_t spawnError = B_NO_MORE_THREADS;
};

namespace HostKernel {

KernelState& Kernel();

// Same, kernel lock held.
ThreadRecord* CurrentRecordLocked();
// Makes record the calling thread's (the start of a spawned thread).
void SetCurrentRecord(ThreadRecord* record);

// Kernel lock held (through lock). Queues waiter in list (may be NULL) and blocks until Wake() or the
// deadline; returns the wake result or B_TIMED_OUT.
status_t Block(std::unique_lock<std::mutex>& lock, HostWaitList* list, HostWaiter& waiter, bigtime_t deadline);
// Kernel lock held. Takes waiter off its list and timer, marks it running and wakes it with result.
void Wake(HostWaiter* waiter, status_t result);
void WakeAll(HostWaitList* list, status_t result);

// The platform clock.
bigtime_t Now();
bool IsVirtual();

// Kernel lock held: a counted thread starts running (resume) or ends.
void ThreadStartedLocked();
void ThreadEndedLocked();
void NoteQueuedLocked(int32 delta);

ThreadRecord* FindThreadLocked(thread_id id);

}  // namespace HostKernel
