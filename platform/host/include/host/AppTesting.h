#pragma once

// The application object in tests.

#include <Application.h>
#include <OS.h>
#include <host/Screen.h>

namespace host {

// Runs be_app's loop in a thread of its own, like any looper's Run(): the caller must hold the application's
// lock once (a new BApplication is locked by the thread that made it), which is released. Returns the loop
// thread or an error from spawn_thread. StopApplicationLoop() quits that loop and waits for the thread; the
// object is not deleted.
thread_id StartApplicationLoop(BApplication* application);
void StopApplicationLoop(BApplication* application);

}  // namespace host
