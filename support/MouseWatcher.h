#pragma once

#include <OS.h>

class BView;

// Messages the watcher posts to its view. Each carries "where" (BPoint, view coordinates), "buttons" (int32)
// and "modifiers" (int32) of the sample.
enum {
	MW_MOUSE_MOVED = 'Mw-M',  // buttons as at the first sample, pointer elsewhere (on every pass, also at rest)
	MW_MOUSE_DOWN = 'Mw-D',   // some button down, buttons differ from the first sample
	MW_MOUSE_UP = 'Mw-U'      // all buttons up; the last message
};

// Follows the mouse for view after a press, on a thread of its own, sampling every 50 ms until all buttons are
// up or the view's window is gone. Returns the thread's id, or the error from spawning it.
thread_id StartMouseWatcher(BView* view);

// The thread function; data is a BMessenger* to the view, owned and deleted by the thread. Returns 0.
int32 MouseWatcher(void* data);
