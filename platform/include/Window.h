#pragma once

// A window: a looper with its own thread ("w>" + title), a tree of views and an RGBA framebuffer of its size.
//
// A new window is hidden and locked by the thread that made it; the first Show() starts its thread, releases
// that lock and activates it. Hooks of the window and its views run in the window's thread with the window
// locked. Views are drawn by the update cycle: Invalidate adds to the window's update region and posts one
// update message when none is waiting; the window's thread then erases and draws, parents first, every view
// the region touches.
//
// Quit() deletes the window and its views. From another thread it needs the lock (as for loopers).

#include <Looper.h>
#include <Point.h>
#include <Rect.h>
#include <Region.h>
#include <SupportDefs.h>

class BView;
class BBitmap;

namespace interface {
struct ViewAccess;
struct WindowAccess;
struct WindowState;
class WindowLoop;
}  // namespace interface

enum window_type {
	B_UNTYPED_WINDOW = 0,
	B_TITLED_WINDOW = 1,
	B_MODAL_WINDOW = 3,
	B_DOCUMENT_WINDOW = 11,
	B_BORDERED_WINDOW = 20,
	B_FLOATING_WINDOW = 21,
};

enum window_look {
	B_BORDERED_WINDOW_LOOK = 20,
	B_NO_BORDER_WINDOW_LOOK = 19,
	B_TITLED_WINDOW_LOOK = 1,
	B_DOCUMENT_WINDOW_LOOK = 11,
	B_MODAL_WINDOW_LOOK = 3,
	B_FLOATING_WINDOW_LOOK = 7,
};

enum window_feel {
	B_NORMAL_WINDOW_FEEL = 0,
	B_MODAL_SUBSET_WINDOW_FEEL = 2,
	B_MODAL_APP_WINDOW_FEEL = 1,
	B_MODAL_ALL_WINDOW_FEEL = 3,
	B_FLOATING_SUBSET_WINDOW_FEEL = 5,
	B_FLOATING_APP_WINDOW_FEEL = 4,
	B_FLOATING_ALL_WINDOW_FEEL = 6,
};

// Window flags.
enum {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_H_RESIZABLE = 0x00000004,
	B_NOT_V_RESIZABLE = 0x00000008,
	B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_AVOID_FRONT = 0x00000080,
	B_NO_WORKSPACE_ACTIVATION = 0x00000100,
	B_NOT_ANCHORED_ON_ACTIVATE = 0x00020000,
	B_OUTLINE_RESIZE = 0x00001000,
	B_AVOID_FOCUS = 0x00002000,
	B_NOT_MINIMIZABLE = 0x00004000,
	B_ASYNCHRONOUS_CONTROLS = 0x00080000,
	B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

#define B_CURRENT_WORKSPACE 0
#define B_ALL_WORKSPACES 0xffffffff

class BWindow : public BLooper {
public:
	// frame is the content area in screen coordinates.
	BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace = B_CURRENT_WORKSPACE);
	BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	virtual ~BWindow();

	// Hooks.
	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;
	void Quit() override;
	virtual void WindowActivated(bool active);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;

	const char* Title() const;
	void SetTitle(const char* title);
	window_type Type() const;
	window_look Look() const;
	window_feel Feel() const;
	uint32 Flags() const;
	status_t SetFlags(uint32 flags);
	uint32 Workspaces() const;
	void SetWorkspaces(uint32 workspaces);

	// Geometry: the frame on the screen; the bounds start at (0, 0).
	BRect Frame() const;
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void
	MoveTo(float x, float y)
	{
		MoveTo(BPoint(x, y));
	}
	void ResizeBy(float dw, float dh);
	void ResizeTo(float width, float height);
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	// Views added to the window itself (their Parent() is NULL).
	void AddChild(BView* child, BView* before = NULL);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	// The deepest shown view under a point in window coordinates, or NULL.
	BView* FindView(BPoint point) const;
	BView* CurrentFocus() const;
	// The view under the pointer the window last routed a mouse event to.
	BView* LastMouseMovedView() const;

	// Activation: one window is active at a time; a hidden window is never active. WindowActivated reaches
	// the window and every view.
	void Activate(bool active = true);
	bool IsActive() const;

	// Drawing.
	// Draws what is invalid now; only from the window's own thread (ignored elsewhere).
	void UpdateIfNeeded();
	void DisableUpdates();
	void EnableUpdates();
	bool NeedsUpdate() const;
	void Sync() const;
	void Flush() const;

	// Pulses: Pulse() on every view with B_PULSE_NEEDED, every rate microseconds of the platform clock, when
	// no other message is waiting. 0 stops them; the default is 500000.
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const;

private:
	friend class BView;
	friend class BBitmap;
	friend struct interface::ViewAccess;
	friend struct interface::WindowAccess;
	friend class interface::WindowLoop;

	// A window without a thread, updates or activation whose views draw into a bitmap's pixels; made and
	// deleted with the bitmap.
	struct OffscreenTag {};
	BWindow(OffscreenTag tag, BBitmap* bitmap);
	static void BitmapCreated(BBitmap* bitmap);
	static void BitmapDestroying(BBitmap* bitmap);

	void DrawUpdate();
	// Input. Before dispatching a message aimed at the window, its loop asks InputTarget for the handler:
	// for mouse and key messages the view they are meant for ("where" rewritten into its coordinates, a
	// move's "be:transit" added), NULL when no view takes it, the window itself for everything else.
	// DispatchMessage then calls the view's hook through DeliverToView (also for a view's frame events).
	BHandler* InputTarget(BMessage* message);
	BHandler* MouseTarget(BMessage* message);
	BHandler* MovedTarget(BMessage* message, BPoint where, BView* under);
	bool DeliverToView(BMessage* message, BHandler* handler);
	void EndPointerMask();
	void DeliverActivation(bool active);
	// The window is hidden or quits: it leaves the activation order, and if it was active the window
	// activated before it becomes active (tellSelf: this window hears of its deactivation).
	void LeaveActivation(bool tellSelf);
	void DeliverPulse();
	// Sends a pulse when one is due and no message waits; returns when the next is due.
	bigtime_t PulseIfDue(bool messagesPending);
	bool TakeQueuedMouse(BMessage* message);

	void InitWindow(BRect frame, const char* title, window_type type, window_look look, window_feel feel, uint32 flags,
		uint32 workspace);
	BWindow(const BWindow&) = delete;
	BWindow& operator=(const BWindow&) = delete;

	interface::WindowState* fState;
	BView* fTopView;
	BView* fFocus;
	BView* fLastMouseMovedView;
	BView* fMouseEventView;
	char* fTitle;
	BRect fFrame;
	window_type fType;
	window_look fLook;
	window_feel fFeel;
	uint32 fFlags;
	uint32 fWorkspaces;
	int32 fShowLevel;
	bool fRunCalled;
	bool fOffscreen;
	bigtime_t fPulseRate;
	bigtime_t fNextPulse;
};
