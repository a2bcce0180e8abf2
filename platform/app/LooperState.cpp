/*
 * Passes messages from sending threads to a loop thread through a bounded queue guarded by one
 * mutex. Enqueue waits on fRoom while the queue is full and signals fArrived; NextMessage waits on
 * fArrived and signals fRoom for a message it takes. HostNoteQueued counts queued messages only
 * between Start and Stop or Kill, so a change to the queue while running must report its
 * difference. Kill closes the queue for good.
 */
#include "app/LooperState.h"

// A capacity of 0 or less becomes 1; with 0 even an empty queue would count as full and nothing
// could enter.
LooperState::LooperState(int32 capacity) :
	fCapacity(capacity > 0 ? capacity : 1)
{
}

status_t
LooperState::Enqueue(BMessage* message, bigtime_t timeout, bool onlyWhileRunning)
{
	bigtime_t deadline = timeout > 0 ? HostDeadlineAfter(timeout) : 0;
	thread_id sender = find_thread(NULL);
	std::unique_lock<HostMutex> lock(fMutex);
	while (!fDead && (int32)fQueue.size() >= fCapacity) {
		// The loop thread cannot wait for room it alone would make.
		if (timeout <= 0 || sender == fThread || (onlyWhileRunning && !fRunning))
			return B_WOULD_BLOCK;
		// A timeout counts only if the queue is still full, so room made at the last moment is
		// used.
		if (fRoom.Wait(lock, deadline) == B_TIMED_OUT && !fDead && (int32)fQueue.size() >= fCapacity)
			return B_TIMED_OUT;
	}
	if (fDead)
		return B_BAD_PORT_ID;
	fQueue.push_back(message);
	if (fRunning)
		HostNoteQueued(1);
	fArrived.Signal();
	return B_OK;
}

BMessage*
LooperState::NextMessage(bigtime_t deadline, bool* quit, bool* pending)
{
	std::unique_lock<HostMutex> lock(fMutex);
	while (fQueue.empty() && !fQuitRequested && !fWakeRequested && !fDead) {
		if (deadline != B_INFINITE_TIMEOUT && system_time() >= deadline)
			break;
		fArrived.Wait(lock, deadline);
	}
	*quit = fQuitRequested || fDead;
	// Requests do not add up: several Wake() calls before this point cause one turn of the loop.
	fWakeRequested = false;
	BMessage* message = nullptr;
	if (!*quit && !fQueue.empty()) {
		message = fQueue.front();
		fQueue.pop_front();
		if (fRunning)
			HostNoteQueued(-1);
		fRoom.Signal();
	}
	*pending = !fQueue.empty();
	return message;
}

void
LooperState::Start(thread_id thread)
{
	std::lock_guard<HostMutex> lock(fMutex);
	fThread = thread;
	fRunning = true;
	// The first turn of the loop runs its hook.
	fWakeRequested = true;
	// Enqueue did not count messages that came before the start, so they are reported here
	// together.
	if (!fQueue.empty())
		HostNoteQueued((int32)fQueue.size());
}

void
LooperState::Stop()
{
	std::lock_guard<HostMutex> lock(fMutex);
	if (fRunning && !fQueue.empty())
		HostNoteQueued(-(int32)fQueue.size());
	fRunning = false;
	fThread = -1;
	fQuitRequested = false;
}

thread_id
LooperState::Thread()
{
	std::lock_guard<HostMutex> lock(fMutex);
	return fThread;
}

bool
LooperState::IsRunning()
{
	std::lock_guard<HostMutex> lock(fMutex);
	return fRunning;
}

void
LooperState::RequestQuit()
{
	{
		std::lock_guard<HostMutex> lock(fMutex);
		fQuitRequested = true;
	}
	fArrived.Broadcast();
}

void
LooperState::Wake()
{
	{
		std::lock_guard<HostMutex> lock(fMutex);
		fWakeRequested = true;
	}
	fArrived.Broadcast();
}

bool
LooperState::HasMessages()
{
	std::lock_guard<HostMutex> lock(fMutex);
	return !fQueue.empty();
}

std::vector<BMessage*>
LooperState::Kill()
{
	std::vector<BMessage*> left;
	{
		std::lock_guard<HostMutex> lock(fMutex);
		fDead = true;
		if (fRunning && !fQueue.empty())
			HostNoteQueued(-(int32)fQueue.size());
		fRunning = false;
		left.assign(fQueue.begin(), fQueue.end());
		fQueue.clear();
	}
	fRoom.Broadcast();
	fArrived.Broadcast();
	return left;
}
