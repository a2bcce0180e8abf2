#pragma once

// Extension points of a looper's loop, for the host's own loopers (windows, the application) and its tests.
// Applications have no way to reach them.

#include <Looper.h>

namespace app {

// Runs in the loop thread with the looper locked: after every dispatched message, after WakeLoop(), and when
// the deadline it last returned has passed on the platform clock. messagesPending tells whether messages are
// still queued (a window sends pulses only when none are). It returns the next deadline at which the loop
// must wake without a message, or B_INFINITE_TIMEOUT.
class LoopExtension {
public:
	virtual ~LoopExtension() = default;
	virtual bigtime_t LoopHook(bool messagesPending) = 0;
	// Chooses the handler a message is dispatched to, once its target is resolved (handler; never NULL) and
	// before DispatchMessage. NULL drops the message. A window hands input to the view it is meant for.
	virtual BHandler*
	DispatchTarget(BMessage* /*message*/, BHandler* handler)
	{
		return handler;
	}
};

struct LooperAccess {
	// NULL removes it; the extension must outlive the loop or be removed first.
	static void SetExtension(BLooper* looper, LoopExtension* extension);
	// Makes the loop call the extension soon; any thread may call it, locked or not.
	static void WakeLoop(BLooper* looper);
	// Name and priority of the loop thread, set before Run() (default: the looper's name and the priority
	// given to the constructor).
	static void SetThreadName(BLooper* looper, const char* name);
	static void SetThreadPriority(BLooper* looper, int32 priority);
};

}  // namespace app
