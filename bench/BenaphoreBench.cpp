// Uncontended lock and unlock: the benaphore's fast path (one atomic addition each way, no kernel call)
// against std::mutex, in the same run. The ratio of the two times is the figure to read.

#include <benchmark/benchmark.h>

#include <mutex>

#include "Benaphore.h"

namespace {

void
BM_BenaphoreLockUnlock(benchmark::State& state)
{
	Benaphore lock("bench benaphore");
	for (auto _ : state) {
		lock.Lock();
		lock.Unlock();
	}
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BenaphoreLockUnlock);

void
BM_StdMutexLockUnlock(benchmark::State& state)
{
	std::mutex lock;
	for (auto _ : state) {
		lock.lock();
		lock.unlock();
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdMutexLockUnlock);

}  // namespace

BENCHMARK_MAIN();
