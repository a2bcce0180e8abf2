// Threads: real pthreads that start suspended and are joined through the kernel's wait lists.

#include <OS.h>

#include <errno.h>
#include <pthread.h>
#include <string.h>
#include <unistd.h>

#include "kernel/KernelCore.h"

using namespace HostKernel;

namespace {

// How many finished threads keep their record for a late wait_for_thread.
const size_t kFinishedRecordsKept = 4096;

// Thrown by exit_thread and caught in ThreadMain, so the thread's stack unwinds and its
// destructors run.
struct ThreadExit {
	status_t status;
};

// Cuts the name to B_OS_NAME_LENGTH - 1 characters; NULL gives an empty name.
void
SetName(ThreadRecord* record, const char* name)
{
	strncpy(record->name, name != nullptr ? name : "", B_OS_NAME_LENGTH - 1);
	record->name[B_OS_NAME_LENGTH - 1] = '\0';
}

// Kernel lock held. Runs once for each thread that reaches ThreadMain, whether its function ended
// or it was killed before the start.
void
FinishLocked(ThreadRecord* record, status_t exitValue)
{
	KernelState& kernel = Kernel();
	// A thread killed while suspended never went through StartLocked, so it was never counted as
	// running and must not be counted off below.
	bool wasRunning = record->started && !record->killed;
	record->finished = true;
	record->exitValue = exitValue;
	// The argument was the thread's; a kept record must not hold it reachable, or leak checkers miss a thread
	// that forgot to free it.
	record->data = nullptr;
	WakeAll(&record->joiners, B_OK);
	kernel.live--;
	kernel.finished.push_back(record->id);
	// The 4097th finished thread pushes out the oldest record, after which wait_for_thread no
	// longer knows that id. A joiner already waiting holds its own reference.
	while (kernel.finished.size() > kFinishedRecordsKept) {
		kernel.threads.erase(kernel.finished.front());
		kernel.finished.pop_front();
	}
	// Comes after the joiners were woken and counted as running; the other way round, the count
	// could touch 0 and signal a settled state too early.
	if (wasRunning)
		ThreadEndedLocked();
}

void*
ThreadMain(void* argument)
{
	// The copy keeps the record alive as long as this thread runs, whatever happens to the table;
	// the heap holder made by spawn_thread has then done its work.
	std::shared_ptr<ThreadRecord> record = *static_cast<std::shared_ptr<ThreadRecord>*>(argument);
	delete static_cast<std::shared_ptr<ThreadRecord>*>(argument);
	SetCurrentRecord(record.get());

	KernelState& kernel = Kernel();
	{
		std::unique_lock<std::mutex> lock(kernel.lock);
		// The flags decide, not the notification: the thread may have been resumed or killed
		// before it got here, and a condition variable can wake spuriously.
		while (!record->started && !record->killed)
			record->startGate.wait(lock);
		if (record->killed) {
			FinishLocked(record.get(), B_INTERRUPTED);
			return nullptr;
		}
	}

	status_t exitValue;
	try {
		exitValue = record->function(record->data);
	} catch (const ThreadExit& exit) {
		exitValue = exit.status;
	}

	std::lock_guard<std::mutex> guard(kernel.lock);
	FinishLocked(record.get(), exitValue);
	return nullptr;
}

// Kernel lock held.
void
StartLocked(ThreadRecord* record)
{
	// Counted as running in the same locked step, before the pthread has actually woken, so that
	// Settle() cannot miss a thread just resumed.
	record->started = true;
	ThreadStartedLocked();
	record->startGate.notify_one();
}

ThreadRecord*
FindLiveSpawnedLocked(thread_id thread)
{
	ThreadRecord* record = FindThreadLocked(thread);
	if (record == nullptr || !record->spawned || record->finished)
		return nullptr;
	return record;
}

}  // namespace

thread_id
spawn_thread(thread_func function, const char* name, int32 priority, void* data)
{
	if (function == nullptr)
		return B_BAD_VALUE;
	KernelState& kernel = Kernel();
	auto record = std::make_shared<ThreadRecord>();
	{
		std::lock_guard<std::mutex> guard(kernel.lock);
		// An injected failure returns before an id is used or a record is stored.
		if (kernel.spawnFailures > 0) {
			kernel.spawnFailures--;
			return kernel.spawnError;
		}
		record->id = kernel.nextId++;
		SetName(record.get(), name);
		record->priority = priority;
		record->spawned = true;
		record->function = function;
		record->data = data;
		// Stored before the pthread exists and counted as live while still suspended; the failure
		// path below has to undo both.
		kernel.threads[record->id] = record;
		kernel.live++;
	}

	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	// Detached because joining goes through the record's joiners; nobody calls pthread_join.
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	pthread_t thread;
	// ThreadMain takes over this heap reference and deletes it. If the pthread cannot be made, it
	// is deleted here.
	auto* argument = new std::shared_ptr<ThreadRecord>(record);
	int error = pthread_create(&thread, &attributes, ThreadMain, argument);
	pthread_attr_destroy(&attributes);
	if (error != 0) {
		delete argument;
		std::lock_guard<std::mutex> guard(kernel.lock);
		kernel.threads.erase(record->id);
		kernel.live--;
		return error == ENOMEM ? B_NO_MEMORY : B_NO_MORE_THREADS;
	}
	return record->id;
}

status_t
resume_thread(thread_id thread)
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	ThreadRecord* record = FindLiveSpawnedLocked(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	if (record->started || record->killed)
		return B_BAD_THREAD_STATE;
	StartLocked(record);
	return B_OK;
}

status_t
wait_for_thread(thread_id thread, status_t* exitValue)
{
	if (exitValue == nullptr)
		return B_BAD_VALUE;
	std::unique_lock<std::mutex> lock(Kernel().lock);
	ThreadRecord* record = FindThreadLocked(thread);
	if (record == nullptr || !record->spawned)
		return B_BAD_THREAD_ID;
	// A thread waiting for itself would never finish.
	if (record == CurrentRecordLocked())
		return B_DONT_DO_THAT;
	// Keeps the record alive while waiting, even if it is retired meanwhile.
	std::shared_ptr<ThreadRecord> keep = Kernel().threads[thread];
	// Joining a suspended thread starts it, or the wait would never end. A killed one needs no
	// start: it finishes by itself.
	if (!record->started && !record->killed)
		StartLocked(record);
	// Skipped for a thread that has already finished. Each joiner queues its own waiter, so
	// several can wait for one thread and all read the same exit value.
	while (!record->finished) {
		HostWaiter waiter;
		Block(lock, &record->joiners, waiter, B_INFINITE_TIMEOUT);
	}
	*exitValue = record->exitValue;
	return B_OK;
}

status_t
kill_thread(thread_id thread)
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	ThreadRecord* record = FindLiveSpawnedLocked(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	// Only a thread that has not started can be killed. It stays live until it wakes at the start
	// gate and finishes itself with B_INTERRUPTED.
	if (record->started)
		return B_NOT_ALLOWED;
	record->killed = true;
	record->startGate.notify_one();
	return B_OK;
}

void
exit_thread(status_t status)
{
	// Needs ThreadMain at the bottom of the calling thread's stack, as that is where the exception
	// is caught.
	throw ThreadExit{status};
}

status_t
rename_thread(thread_id thread, const char* newName)
{
	if (newName == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(Kernel().lock);
	ThreadRecord* record = FindThreadLocked(thread);
	if (record == nullptr || record->finished)
		return B_BAD_THREAD_ID;
	SetName(record, newName);
	return B_OK;
}

status_t
set_thread_priority(thread_id thread, int32 newPriority)
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	ThreadRecord* record = FindThreadLocked(thread);
	if (record == nullptr || record->finished)
		return B_BAD_THREAD_ID;
	if (newPriority < 0)
		return B_BAD_VALUE;
	// Success returns the old priority, not B_OK. Only the record changes; the pthread's own
	// scheduling is left alone.
	int32 previous = record->priority;
	record->priority = newPriority;
	return previous;
}

thread_id
find_thread(const char* name)
{
	if (name == nullptr)
		return CurrentThreadId();
	std::lock_guard<std::mutex> guard(Kernel().lock);
	// The map is ordered by id, so among threads of the same name the lowest id wins.
	for (const auto& entry : Kernel().threads) {
		const ThreadRecord& record = *entry.second;
		if (!record.finished && strcmp(record.name, name) == 0)
			return record.id;
	}
	return B_NAME_NOT_FOUND;
}

status_t
get_thread_info(thread_id thread, thread_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(Kernel().lock);
	ThreadRecord* record = FindThreadLocked(thread);
	if (record == nullptr || record->finished)
		return B_BAD_THREAD_ID;
	memset(info, 0, sizeof(*info));
	info->thread = record->id;
	info->team = getpid();
	strcpy(info->name, record->name);
	info->priority = record->priority;
	info->sem = -1;
	// A killed thread that has not yet finished also shows as suspended. For a blocked one, the
	// list it waits in tells sleeping from other waits.
	if (!record->started)
		info->state = B_THREAD_SUSPENDED;
	else if (record->waiter == nullptr)
		info->state = B_THREAD_RUNNING;
	else if (record->waiter->list == &Kernel().sleepers)
		info->state = B_THREAD_ASLEEP;
	else
		info->state = B_THREAD_WAITING;
	return B_OK;
}
