#pragma once

// The private state of a window: its framebuffer and the painter that draws into it, the update region, the
// geometry stamp that tells views when to recompute their clip, and the mouse events waiting in its queue
// (GetMouse takes them out of turn).

#include <Point.h>
#include <Region.h>
#include <SupportDefs.h>

#include "app/LooperAccess.h"
#include "display/Display.h"
#include "kernel/HostSync.h"
#include "render/Painter.h"
#include "render/Surface.h"

#include <atomic>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class BBitmap;
class BMessage;
class BView;
class BWindow;

namespace interface {

// A B_MOUSE_MOVED or B_MOUSE_UP posted by the driver and not yet dispatched. GetMouse may take one; the window
// then drops the message when it comes up.
struct QueuedMouse {
	int64 serial;
	uint32 what;
	BPoint where;  // window coordinates
	uint32 buttons;
	bool taken;
};

// The window's part of its loop: pulses when they are due.
class WindowLoop : public app::LoopExtension {
public:
	explicit WindowLoop(BWindow* window) :
		fWindow(window)
	{
	}
	bigtime_t LoopHook(bool messagesPending) override;
	BHandler* DispatchTarget(BMessage* message, BHandler* handler) override;

private:
	BWindow* fWindow;
};

struct WindowState {
	explicit WindowState(BWindow* window) :
		loop(window)
	{
	}

	WindowLoop loop;

	// The window's own framebuffer; an off-screen window draws into its bitmap's surface instead.
	render::Surface ownSurface;
	render::Surface* surface = nullptr;
	render::Painter painter;
	// The clipSerial of the view whose clip the painter holds (0: none).
	uint64 painterClipSerial = 0;
	uint64 nextClipSerial = 1;
	// Bumped by every change of the view tree, of a view's geometry or visibility, of the framebuffer.
	uint64 geometryStamp = 1;

	BRegion invalid;
	// Views with work to finish before the next update (a scroll bar that has put off taking its target's
	// range), once each; a view leaves the list when it leaves the window.
	std::vector<std::pair<BView*, void (*)(BView*)>> beforeUpdate;
	bool updatePending = false;
	bool inUpdate = false;
	int32 updatesDisabled = 0;

	// Depth of nested attach operations and the views attached by the outermost one, which calls their
	// AllAttached when it ends.
	int32 attachDepth = 0;
	std::vector<BView*> attachedViews;

	// Whether the window is active, as last requested (Activate, Show, Hide); the hooks follow through the
	// window's queue.
	std::atomic<bool> active{false};

	BBitmap* bitmap = nullptr;

	// The window on the display (none when headless), opened by the first Show (interface/WindowDisplay.h).
	std::unique_ptr<display::Port> port;
	bool portOpened = false;
	// Framebuffer pixels changed since the last present, and the clip of the view whose drawing outside an
	// update was last added to it (0: none since that present).
	BRegion damage;
	uint64 damageClipSerial = 0;
	// A move or resize the display reported is being applied: the display is not told back.
	bool fromDisplay = false;

	// Whether the pointer was inside the view that holds the pointer mask at the last mouse event it got;
	// its moves say entered, inside, exited or outside from that.
	bool pointerInsideMaskView = false;
	// A first click into an inactive window that is not for the views: its release is dropped too.
	bool droppingClick = false;

	HostMutex queuedMouseLock;
	std::deque<QueuedMouse> queuedMouse;
	int64 nextMouseSerial = 1;
};

struct WindowAccess {
	static WindowState& State(const BWindow* window);
	static BView* TopView(const BWindow* window);
	// Posts an input message (as the driver builds it) to the window; mouse moves and releases are noted so
	// that GetMouse can take them from the queue.
	static status_t PostInput(BWindow* window, BMessage* message);
	// The window's framebuffer (the caller holds the window's lock).
	static const render::Surface& Surface(const BWindow* window);
	// Adds a region in window coordinates to the update region, posting the update message if needed.
	static void InvalidateWindowRegion(BWindow* window, const BRegion& region);
	// Has work(view) run before the window's next update (or before UpdateIfNeeded draws), posting the update
	// message if needed. False, with nothing noted, when the view's window draws no updates (none, or a
	// bitmap's).
	static bool RunBeforeUpdate(BView* view, void (*work)(BView*));
	// Runs the work noted for before the update; what it invalidates joins this update.
	static void RunBeforeUpdateWork(BWindow* window);
	// The off-screen window of a bitmap that accepts views.
	static BWindow* CreateOffscreen(BBitmap* bitmap);
	static void DeleteOffscreen(BWindow* window);
	// The bitmap hooks (render/BitmapViewHooks.h).
	static void OnBitmapCreated(BBitmap* bitmap);
	static void OnBitmapDestroying(BBitmap* bitmap);
};

}  // namespace interface
