#pragma once

// The part of a looper that outlives it while other threads still hold a reference: its lock and its
// message queue. Messengers and lock waiters hold references, so a looper deleted under them leaves a state
// marked dead (lock deleted, queue closed) instead of freed memory.

#include <atomic>
#include <deque>
#include <vector>

#include <Message.h>
#include <OS.h>

#include "kernel/HostSync.h"

class LooperState {
public:
	explicit LooperState(int32 capacity);

	void
	Acquire()
	{
		fReferences.fetch_add(1);
	}
	void
	Release()
	{
		if (fReferences.fetch_sub(1) == 1)
			delete this;
	}

	HostLock lock;

	// Takes ownership of message on B_OK. Waits up to timeout (relative; 0: not at all) for room:
	// B_WOULD_BLOCK (timeout 0, or a full queue of the caller's own loop, or with onlyWhileRunning a full
	// queue that no loop thread drains yet), B_TIMED_OUT, B_BAD_PORT_ID (dead).
	status_t Enqueue(BMessage* message, bigtime_t timeout, bool onlyWhileRunning = false);

	// The loop thread's wait: returns the next message (or NULL) once one arrives, a wake-up or quit is
	// requested, or the deadline passes. *quit tells whether the loop must end; *pending whether more
	// messages wait.
	BMessage* NextMessage(bigtime_t deadline, bool* quit, bool* pending);

	void Start(thread_id thread);
	// The loop thread runs no more (after the foreground loop of an application returns).
	void Stop();
	thread_id Thread();
	bool IsRunning();
	void RequestQuit();
	void Wake();
	bool HasMessages();
	// Closes the queue for good and hands back what was still in it.
	std::vector<BMessage*> Kill();

private:
	~LooperState() = default;

	std::atomic<int32> fReferences{1};
	HostMutex fMutex;
	HostCondition fArrived;
	HostCondition fRoom;
	std::deque<BMessage*> fQueue;
	int32 fCapacity;
	thread_id fThread = -1;
	bool fRunning = false;
	bool fQuitRequested = false;
	bool fWakeRequested = false;
	bool fDead = false;
};
