#pragma once

// Whether windows appear on the screen.
//
// A program opens real windows when a display is there (DISPLAY or WAYLAND_DISPLAY), unless
// COLONNADE_DISPLAY=headless; COLONNADE_DISPLAY=sdl insists on a display and ends the program with a message
// when none can be opened. A program that uses the test driver's headers (this one, Driver.h, Clock.h,
// AppTesting.h) stays headless whatever the environment says, so tests keep their deterministic behaviour:
// including this header marks the program before main() runs.
//
// The choice is made when the first window is shown and holds for the rest of the program.

#include <SupportDefs.h>

class BWindow;

namespace host {

// Keeps every window of the program off the screen (called for every program that includes this header).
void KeepOffScreen();
// Lifts KeepOffScreen: windows shown from now on follow the environment (the gallery's live mode). False if
// the choice was already made (a window was shown).
bool AllowScreen();
// Whether windows go to a real screen; makes the choice if no window was shown yet.
bool OnScreen();

// Waits until the screen shows everything the window has drawn so far: its update region drawn, the changed
// pixels presented and copied to the display. True at once for a window that is off the screen with nothing
// left to draw; false after timeout microseconds of real time, or if the window or the display is gone.
// Call it without holding the window's lock.
bool WaitUntilOnScreen(BWindow* window, bigtime_t timeout = 10000000);

// The host layer's own sources include these headers too; only programs built on it are marked.
#ifndef COLONNADE_HOST_LAYER_SOURCE
namespace detail {
inline const bool kOffScreen = (KeepOffScreen(), true);
}  // namespace detail
#endif

}  // namespace host
