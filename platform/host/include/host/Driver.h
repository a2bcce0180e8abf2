#pragma once

// The test driver: acts as the user on the windows of the host layer.
//
// Tests, the gallery and the display back ends drive windows only through this header. Input is injected into a
// window's message queue as the platform's own messages and routed by the window as the platform routes them;
// nothing is delivered synchronously, so a test injects, then lets the windows run with host::Settle() (the
// clock's header), then looks at state and pixels:
//
//     host::Driver d(window);          // window shown and drawn, e.g. with d.ShowAndWait()
//     d.MouseDown(BPoint(10, 10));     // press at a window point (moves the pointer there first)
//     d.MouseMoveTo(BPoint(40, 10));
//     d.MouseUp();                     // release where the pointer is
//     d.KeyDown("a");
//     host::Settle();
//     rgb_color c = d.PixelAt(12, 12);
//     d.WriteWindowPNG("/tmp/shot.png");
//
// There is one pointer and one keyboard for the whole process, as on the platform: the pointer position (in
// screen coordinates; a window's frame gives its place on the screen), the buttons held and the modifier keys
// held are updated at once when an event is injected, and are what BView::GetMouse (without the queue) and
// modifiers() report.
//
// Messages, as the window receives them:
//   B_MOUSE_DOWN   "when" int64, "where" BPoint (window coordinates), "buttons" int32, "modifiers" int32,
//                  "clicks" int32
//   B_MOUSE_UP     "when", "where", "buttons" (those still held), "modifiers"
//   B_MOUSE_MOVED  "when", "where", "buttons", "modifiers"
//   B_KEY_DOWN / B_KEY_UP  "when", "bytes" string, "byte" int8 (one per byte), "key" int32, "raw_char" int32,
//                  "modifiers" int32
//   B_MOUSE_WHEEL_CHANGED  "when", "be:wheel_delta_x" and "be:wheel_delta_y" floats (steps; positive is right
//                  and down); the window's MessageReceived gets it
// The window hands a press to the deepest shown view under the pointer, moves and releases to the view under
// the pointer, keys to the focus view; "where" is rewritten into the receiving view's coordinates first.
//
// Events wait in the queue in the order they were injected. A view that calls GetMouse with checkQueue (the
// default) from MouseDown takes the oldest waiting move or release out of the queue, as on the platform: after
// Click(), which posts the press and the release together, such a view sees the buttons already up. To hold a
// press, inject MouseDown, Settle, and release later.
//
// Pixel and PNG calls lock the window for the time they read, so they may be called while its thread runs.

#include <GraphicsDefs.h>
#include <host/Screen.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <vector>

class BBitmap;
class BView;
class BWindow;

namespace host {

class Driver {
public:
	explicit Driver(BWindow* window);

	BWindow*
	Window() const
	{
		return fWindow;
	}

	// Shows the window and settles until its first update has been drawn.
	void ShowAndWait();

	// Mouse. A point is in window coordinates, or in the given view's coordinates. MouseDown moves the pointer
	// to the point first (posting a B_MOUSE_MOVED) when it is elsewhere; MouseUp without a point releases where
	// the pointer is. buttons is a mask of B_PRIMARY_MOUSE_BUTTON (1), B_SECONDARY_ (2), B_TERTIARY_ (4); clicks
	// is the "clicks" field (2 for the second press of a double click).
	void MouseMoveTo(BPoint where);
	void MouseMoveTo(BView* view, BPoint where);
	void MouseDown(BPoint where, uint32 buttons = 1, int32 clicks = 1);
	void MouseDown(BView* view, BPoint where, uint32 buttons = 1, int32 clicks = 1);
	void MouseUp();
	void MouseUp(BPoint where);
	void MouseUp(BView* view, BPoint where);
	// MouseDown then MouseUp at the same point; a double click is two Clicks, the second with clicks 2.
	void Click(BPoint where, uint32 buttons = 1, int32 clicks = 1);
	void Click(BView* view, BPoint where, uint32 buttons = 1, int32 clicks = 1);

	// Keys. bytes is one character in UTF-8, or a key code such as B_ENTER, B_TAB, B_UP_ARROW as a string
	// ("\n", "\t", "\x1e"). The first form uses the modifiers currently held, the second these modifiers for
	// this key only. TypeText posts a KeyDown and a KeyUp for each character of a UTF-8 text.
	void KeyDown(const char* bytes);
	void KeyDown(const char* bytes, uint32 modifiers);
	void KeyUp(const char* bytes);
	void TypeText(const char* text);

	// Turns the mouse wheel by deltaY steps (positive: towards the user, scrolling down) and deltaX steps.
	void MouseWheel(float deltaY, float deltaX = 0);

	// Modifier keys held from now on (B_SHIFT_KEY, B_COMMAND_KEY, B_OPTION_KEY, ... from InterfaceDefs.h);
	// reported by modifiers() and put into every message posted afterwards.
	static void SetModifiers(uint32 modifiers);
	static uint32 Modifiers();

	// The pointer: in screen coordinates, in this window's coordinates, and the buttons held.
	static BPoint PointerOnScreen();
	BPoint Pointer() const;
	static uint32 Buttons();

	// Pixels of the window's framebuffer: a point in window coordinates or in a view's coordinates. A point
	// outside the framebuffer reads as (0, 0, 0, 0).
	rgb_color PixelAt(float x, float y) const;
	rgb_color
	PixelAt(BPoint where) const
	{
		return PixelAt(where.x, where.y);
	}
	rgb_color PixelAt(BView* view, BPoint where) const;

	// PNG files (RGBA, 8 bits per channel): the whole window, one view's visible bounds, or a bitmap in any
	// colour space (converted to RGBA). Return false when the file cannot be written.
	bool WriteWindowPNG(const char* path) const;
	bool WriteViewPNG(BView* view, const char* path) const;
	static bool WriteBitmapPNG(const BBitmap* bitmap, const char* path);

private:
	BPoint WindowPoint(BView* view, BPoint where) const;
	BPoint WindowOrigin() const;
	void PostMouse(uint32 what, BPoint windowWhere, int32 clicks);
	void PostKey(uint32 what, const char* bytes, uint32 modifiers);

	BWindow* fWindow;
};

// Shows a window and settles until its first update has been drawn.
void ShowAndWait(BWindow* window);

// The invalidation log: while enabled, every Invalidate of every attached view is recorded, in order, with the
// view and the rectangle in that view's coordinates (its Bounds() for Invalidate()). The view pointer is for
// comparison only; the view may be gone by the time the log is read.
struct Invalidation {
	const BView* view;
	BRect rect;
};

void EnableInvalidationLog(bool enabled = true);
void ClearInvalidationLog();
std::vector<Invalidation> InvalidationLog();
// The logged rectangles of one view, in order.
std::vector<BRect> InvalidationsOf(const BView* view);

}  // namespace host
