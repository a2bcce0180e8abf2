#pragma once

// A window's link to the display back end (display/Display.h): the window calls these at the points where
// the screen must follow it, and hands them the messages the display posts. With the headless back end a
// window has no port and every call does nothing.
//
// What a present shows is the window's damage: the pixels its update cycle drew, those views drew outside
// it (while locked, at any time) and those a scroll moved, since the last present. The window presents after
// each message it handles.

#include <Region.h>

class BMessage;
class BView;
class BWindow;

namespace interface {

struct WindowDisplay {
	// Show and Hide; the first Show opens the window's port.
	static void Shown(BWindow* window);
	static void Hidden(BWindow* window);
	static void TitleChanged(BWindow* window);
	// After the frame changed (by the program, or by the user on the display).
	static void Moved(BWindow* window);
	static void Resized(BWindow* window);
	// The window is going: its screen window closes.
	static void Closing(BWindow* window);

	// Pixels of the framebuffer (window coordinates) that changed.
	static void NoteDamage(BWindow* window, const BRegion& pixels);
	// Shows the damage on the screen (the window's thread, locked).
	static void Present(BWindow* window);

	// Messages from the display (the user moved, resized or activated the window). True when the message
	// was handled here.
	static bool Dispatch(BWindow* window, BMessage* message);
	// A wheel message the window itself did not take: it goes to the view under the pointer. False if none.
	static bool RouteWheel(BWindow* window, BMessage* message);
	// A wheel message reaching a view: scrolls the scroll bars of the view, or of the nearest parent that
	// has some. False if none has.
	static bool ScrollByWheel(BView* view, BMessage* message);
};

}  // namespace interface
