#pragma once

// The platform clock as tests see it.
//
// By default the platform clock is the real monotonic clock. UseVirtualClock() switches system_time(), snooze,
// snooze_until, every semaphore and lock timeout, messenger delivery and reply timeouts and looper deadlines
// (window pulses) to a virtual clock that only Advance/AdvanceTo move. Switch at the start of a test, while no
// thread waits on a deadline; VirtualClockScope does it for a scope.
//
// Settle() returns once every thread made by spawn_thread (looper and window threads included) is asleep on the
// clock, blocked in a platform primitive (semaphore, looper or BLocker lock, thread join, empty message queue)
// or finished. A thread woken by a release, an unlock, a message or Advance counts as running from the moment
// it is woken until it blocks again, so Settle() cannot return in between; in particular a posted message
// wakes its looper's thread, so once settled every running looper has drained its queue, unless its thread is
// blocked on something else (a lock the test holds, a semaphore, a snooze in a handler): those messages stay
// queued until that wait ends. If that state is not reached within the settle timeout (real time, 30 s by default), Settle prints
// the threads that are still running and aborts the program.
//
// Advance(us) moves the virtual clock forward in steps: it settles, then jumps to the earliest deadline within
// reach, wakes the threads waiting for it, settles again, and so on; at the end the clock shows exactly
// Now() + us. A timer that re-arms itself (a pulse every 100 ms) therefore fires once per period, and a thread
// that snoozes 50,000 us wakes on the Advance that reaches its deadline and not before.
//
// Call Settle and Advance from the test's own thread (one not made by spawn_thread).
//
// A typical test:
//     host::VirtualClockScope clock;
//     ... press the button ...
//     host::Settle();
//     host::Advance(50000);
//     host::Settle();
//     EXPECT_...;

#include <SupportDefs.h>
#include <host/Screen.h>

namespace host {

// The virtual clock's start, so that a time of 0 never looks like "now".
const bigtime_t kVirtualClockStart = 1000000;

void UseVirtualClock(bigtime_t start = kVirtualClockStart);
void UseRealClock();
bool IsVirtualClock();

// system_time() of either clock.
bigtime_t Now();

// With the real clock they settle, wait until that time has passed, and settle again.
void Advance(bigtime_t microseconds);
void AdvanceTo(bigtime_t time);

void Settle();
// Real-time limit of Settle() in microseconds; returns the previous limit.
bigtime_t SetSettleTimeout(bigtime_t realMicroseconds);

class VirtualClockScope {
public:
	explicit VirtualClockScope(bigtime_t start = kVirtualClockStart) { UseVirtualClock(start); }
	~VirtualClockScope() { UseRealClock(); }
	VirtualClockScope(const VirtualClockScope&) = delete;
	VirtualClockScope& operator=(const VirtualClockScope&) = delete;
};

}  // namespace host
