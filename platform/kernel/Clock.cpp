// The platform clock (system_time, snooze) and the tests' control of it (virtual clock, Advance, Settle).

#include <host/Clock.h>

#include <OS.h>

#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "kernel/HostSync.h"
#include "kernel/KernelCore.h"

using namespace HostKernel;

namespace {

// Kernel lock held. Wakes every timed waiter so it measures its deadline against the new clock.
void
RecheckDeadlinesLocked()
{
	// The notification leaves woken false, so Block's loop runs again and either times out or
	// waits anew. Waiters without a deadline have no timer and sleep on.
	for (auto& timer : Kernel().timers)
		timer.second->wakeUp.notify_one();
}

void
ReportUnsettledLocked()
{
	KernelState& kernel = Kernel();
	fprintf(stderr,
		"host::Settle: not settled after %lld us of real time: %d thread(s) running, %d message(s) "
		"queued\n",
		(long long)kernel.settleTimeout, (int)kernel.runnable, (int)kernel.queued);
	for (const auto& entry : kernel.threads) {
		const ThreadRecord& record = *entry.second;
		// Only spawned threads count in runnable, so only they can hold up Settle.
		if (record.spawned && record.started && !record.finished
			&& (record.waiter == nullptr || !record.waiter->blocked)) {
			fprintf(stderr, "  running: thread %d \"%s\"\n", (int)record.id, record.name);
		}
	}
}

void
SettleLocked(std::unique_lock<std::mutex>& lock)
{
	KernelState& kernel = Kernel();
	// A spawned caller is itself counted in runnable, so the wait below could not reach zero.
	if (CurrentRecordLocked()->spawned) {
		fprintf(stderr, "host::Settle called from a platform thread; call it from the test's own thread\n");
		abort();
	}
	auto limit = std::chrono::steady_clock::now() + std::chrono::microseconds(kernel.settleTimeout);
	// Waiting releases the kernel lock, which the running threads need in order to block. The
	// limit is fixed beforehand, so early wake-ups do not extend it, and runnable is read again
	// after a timeout in case it reached zero just then.
	while (kernel.runnable != 0) {
		if (kernel.settled.wait_until(lock, limit) == std::cv_status::timeout && kernel.runnable != 0) {
			ReportUnsettledLocked();
			abort();
		}
	}
}

}  // namespace

bigtime_t
system_time(void)
{
	return HostKernel::Now();
}

status_t
snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	HostSleepUntil(HostDeadlineAfter(microseconds));
	return B_OK;
}

status_t
snooze_until(bigtime_t time, int timeBase)
{
	if (timeBase != B_SYSTEM_TIMEBASE)
		return B_BAD_VALUE;
	HostSleepUntil(time);
	return B_OK;
}

void
HostSleepUntil(bigtime_t deadline)
{
	if (deadline == B_INFINITE_TIMEOUT)
		deadline = B_INFINITE_TIMEOUT - 1;
	KernelState& kernel = Kernel();
	std::unique_lock<std::mutex> lock(kernel.lock);
	// A deadline already reached returns without blocking. Each round needs a fresh waiter,
	// because Wake has unlinked the last one.
	while (Now() < deadline) {
		HostWaiter waiter;
		Block(lock, &kernel.sleepers, waiter, deadline);
	}
}

namespace host {

void
UseVirtualClock(bigtime_t start)
{
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	// The time is stored before the flag: Now reads both without the lock, and a reader that sees
	// the virtual clock on must also see start.
	kernel.virtualNow.store(start, std::memory_order_release);
	kernel.virtualClock.store(true, std::memory_order_release);
	RecheckDeadlinesLocked();
}

void
UseRealClock()
{
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	kernel.virtualClock.store(false, std::memory_order_release);
	RecheckDeadlinesLocked();
}

bool
IsVirtualClock()
{
	return HostKernel::IsVirtual();
}

bigtime_t
Now()
{
	return HostKernel::Now();
}

void
Settle()
{
	std::unique_lock<std::mutex> lock(Kernel().lock);
	SettleLocked(lock);
}

void
AdvanceTo(bigtime_t time)
{
	KernelState& kernel = Kernel();
	std::unique_lock<std::mutex> lock(kernel.lock);
	SettleLocked(lock);
	if (!kernel.virtualClock.load()) {
		// On the real clock the time has to pass (a program that plays a script at human pace).
		lock.unlock();
		bigtime_t now = HostKernel::Now();
		if (time > now)
			std::this_thread::sleep_for(std::chrono::microseconds(time - now));
		lock.lock();
		SettleLocked(lock);
		return;
	}
	// Time moves from deadline to deadline, so that each sleeper wakes at its own time. From 0 to
	// 20 with timers at 10, 10 and 30, the clock stops at 10, both sleepers wake and settle, and
	// the clock then goes to 20 with the third still asleep.
	while (!kernel.timers.empty() && kernel.timers.begin()->first <= time) {
		bigtime_t step = kernel.timers.begin()->first;
		// An overdue deadline must not turn the clock back.
		if (step > kernel.virtualNow.load())
			kernel.virtualNow.store(step, std::memory_order_release);
		// Wake takes the waiter's timer out of the map, so begin() moves on and the loop ends.
		while (!kernel.timers.empty() && kernel.timers.begin()->first <= step)
			Wake(kernel.timers.begin()->second, B_TIMED_OUT);
		// Woken threads may set new timers due by the target time; settling first lets the outer
		// loop find them.
		SettleLocked(lock);
	}
	if (time > kernel.virtualNow.load())
		kernel.virtualNow.store(time, std::memory_order_release);
}

void
Advance(bigtime_t microseconds)
{
	if (microseconds < 0)
		microseconds = 0;
	AdvanceTo(HostKernel::Now() + microseconds);
}

bigtime_t
SetSettleTimeout(bigtime_t realMicroseconds)
{
	KernelState& kernel = Kernel();
	std::lock_guard<std::mutex> guard(kernel.lock);
	bigtime_t previous = kernel.settleTimeout;
	kernel.settleTimeout = realMicroseconds;
	return previous;
}

}  // namespace host
