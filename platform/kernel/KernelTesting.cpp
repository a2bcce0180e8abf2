// Fault injection and counters for tests.

#include <host/KernelTesting.h>

#include <atomic>

#include "kernel/KernelCore.h"
#include "kernel/KernelCounters.h"

using namespace HostKernel;

namespace {

// Indexed by SemaphoreCallKind, so the size must grow with that enum. The counters are atomics
// because CountSemaphoreCall runs without the kernel lock.
std::atomic<int64> sSemaphoreCalls[4];

}  // namespace

void
CountSemaphoreCall(SemaphoreCallKind kind)
{
	// Relaxed order is enough: the number stands alone and publishes no other data.
	sSemaphoreCalls[kind].fetch_add(1, std::memory_order_relaxed);
}

namespace host {

void
FailNextSpawns(int32 count, status_t error)
{
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	// Replaces what is still pending instead of adding to it; zero or a negative count cancels the
	// injected failures.
	kernel.spawnFailures = count > 0 ? count : 0;
	kernel.spawnError = error;
}

int32
PendingSpawnFailures()
{
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	return kernel.spawnFailures;
}

int32
CountLiveThreads()
{
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	return kernel.live;
}

SemaphoreCalls
SemaphoreCallCounts()
{
	// Four separate loads: calls made meanwhile by other threads may show in one count and not in
	// another.
	SemaphoreCalls calls;
	calls.creates = sSemaphoreCalls[kSemCreate].load();
	calls.acquires = sSemaphoreCalls[kSemAcquire].load();
	calls.releases = sSemaphoreCalls[kSemRelease].load();
	calls.deletes = sSemaphoreCalls[kSemDelete].load();
	return calls;
}

void
ResetSemaphoreCallCounts()
{
	for (auto& counter : sSemaphoreCalls)
		counter.store(0);
}

}  // namespace host
