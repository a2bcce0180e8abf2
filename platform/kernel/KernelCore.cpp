#include "kernel/KernelCore.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

namespace {

// Records of threads not made by spawn_thread live as long as their thread. The main thread goes on after its
// thread-local objects are gone (static destructors and exit handlers run then, and may wait for threads):
// its record stays with the kernel, which is never destroyed.
struct ForeignThreadHolder {
	std::shared_ptr<ThreadRecord> record;

	~ForeignThreadHolder()
	{
		if (record == nullptr || getpid() == (pid_t)syscall(SYS_gettid))
			return;
		KernelState& kernel = HostKernel::Kernel();
		std::lock_guard<std::mutex> guard(kernel.lock);
		kernel.threads.erase(record->id);
	}
};

// Every lock check asks for the current thread (each view call checks its window's lock). The platform is
// loaded with the program, so the record and the id (tCurrentThreadId) live in the static thread-local block:
// one load instead of a call into the dynamic loader.
thread_local ThreadRecord* tCurrent __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local ForeignThreadHolder tForeign;

bigtime_t
RealNow()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

void
NotifyIfSettled(KernelState& kernel)
{
	if (kernel.runnable == 0)
		kernel.settled.notify_all();
}

}  // namespace

__thread thread_id HostKernel::tCurrentThreadId __attribute__((tls_model("initial-exec"))) = -1;

void
HostWaitList::PushBack(HostWaiter* waiter)
{
	waiter->list = this;
	waiter->previous = tail;
	waiter->next = nullptr;
	if (tail != nullptr)
		tail->next = waiter;
	else
		head = waiter;
	tail = waiter;
	count++;
}

void
HostWaitList::Remove(HostWaiter* waiter)
{
	if (waiter->previous != nullptr)
		waiter->previous->next = waiter->next;
	else
		head = waiter->next;
	if (waiter->next != nullptr)
		waiter->next->previous = waiter->previous;
	else
		tail = waiter->previous;
	waiter->previous = waiter->next = nullptr;
	waiter->list = nullptr;
	count--;
}

namespace HostKernel {

KernelState&
Kernel()
{
	// Never destroyed: detached threads may still block while the program exits.
	static KernelState* kernel = new KernelState;
	return *kernel;
}

ThreadRecord*
CurrentRecordLocked()
{
	if (tCurrent != nullptr)
		return tCurrent;
	KernelState& kernel = Kernel();
	auto record = std::make_shared<ThreadRecord>();
	record->id = kernel.nextId++;
	record->started = true;
	kernel.threads[record->id] = record;
	tForeign.record = record;
	tCurrent = record.get();
	tCurrentThreadId = record->id;
	return tCurrent;
}

void
SetCurrentRecord(ThreadRecord* record)
{
	tCurrent = record;
	tCurrentThreadId = record->id;
}

thread_id
MakeCurrentThreadId()
{
	std::lock_guard<std::mutex> guard(Kernel().lock);
	return CurrentRecordLocked()->id;
}

ThreadRecord*
FindThreadLocked(thread_id id)
{
	KernelState& kernel = Kernel();
	auto found = kernel.threads.find(id);
	return found != kernel.threads.end() ? found->second.get() : nullptr;
}

bigtime_t
Now()
{
	KernelState& kernel = Kernel();
	if (kernel.virtualClock.load(std::memory_order_acquire))
		return kernel.virtualNow.load(std::memory_order_acquire);
	return RealNow();
}

bool
IsVirtual()
{
	return Kernel().virtualClock.load(std::memory_order_acquire);
}

status_t
Block(std::unique_lock<std::mutex>& lock, HostWaitList* list, HostWaiter& waiter, bigtime_t deadline)
{
	KernelState& kernel = Kernel();
	ThreadRecord* self = CurrentRecordLocked();
	waiter.thread = self;
	waiter.deadline = deadline;
	waiter.woken = false;
	waiter.result = B_OK;
	if (list != nullptr)
		list->PushBack(&waiter);
	if (deadline != B_INFINITE_TIMEOUT) {
		if (self->spareTimer.empty()) {
			waiter.timer = kernel.timers.emplace(deadline, &waiter);
		} else {
			self->spareTimer.key() = deadline;
			self->spareTimer.mapped() = &waiter;
			waiter.timer = kernel.timers.insert(std::move(self->spareTimer));
		}
		waiter.hasTimer = true;
	}
	if (self->spawned) {
		waiter.blocked = true;
		kernel.runnable--;
		NotifyIfSettled(kernel);
	}
	self->waiter = &waiter;

	while (!waiter.woken) {
		if (deadline == B_INFINITE_TIMEOUT) {
			waiter.wakeUp.wait(lock);
		} else if (kernel.virtualClock.load(std::memory_order_relaxed)) {
			if (kernel.virtualNow.load(std::memory_order_relaxed) >= deadline)
				Wake(&waiter, B_TIMED_OUT);
			else
				waiter.wakeUp.wait(lock);
		} else {
			bigtime_t now = RealNow();
			if (now >= deadline)
				Wake(&waiter, B_TIMED_OUT);
			else
				waiter.wakeUp.wait_for(lock, std::chrono::microseconds(deadline - now));
		}
	}
	self->waiter = nullptr;
	return waiter.result;
}

void
Wake(HostWaiter* waiter, status_t result)
{
	if (waiter->woken)
		return;
	KernelState& kernel = Kernel();
	waiter->woken = true;
	waiter->result = result;
	if (waiter->list != nullptr)
		waiter->list->Remove(waiter);
	if (waiter->hasTimer) {
		waiter->thread->spareTimer = kernel.timers.extract(waiter->timer);
		waiter->hasTimer = false;
	}
	if (waiter->blocked) {
		waiter->blocked = false;
		kernel.runnable++;
	}
	waiter->wakeUp.notify_one();
}

void
WakeAll(HostWaitList* list, status_t result)
{
	while (HostWaiter* waiter = list->Front())
		Wake(waiter, result);
}

void
ThreadStartedLocked()
{
	Kernel().runnable++;
}

void
ThreadEndedLocked()
{
	KernelState& kernel = Kernel();
	kernel.runnable--;
	NotifyIfSettled(kernel);
}

void
NoteQueuedLocked(int32 delta)
{
	KernelState& kernel = Kernel();
	kernel.queued += delta;
	NotifyIfSettled(kernel);
}

}  // namespace HostKernel
