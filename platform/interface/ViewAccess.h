#pragma once

// What the window, pictures, bitmaps and the driver need of a view's private side: its state, where it lies
// in the window, what it may draw on, and the walks over the tree.

#include <Point.h>
#include <Rect.h>
#include <Region.h>
#include <View.h>
#include <Window.h>

#include "interface/ViewState.h"
#include "render/Painter.h"

class BWindow;

namespace interface {

struct ViewAccess {
	static ViewState&
	State(const BView* view)
	{
		return *view->fState;
	}
	static BView*
	Parent(const BView* view)
	{
		return view->fParent;
	}
	static const std::vector<BView*>&
	Children(const BView* view)
	{
		return view->fChildren;
	}
	static BWindow*
	Owner(const BView* view)
	{
		return view->fOwner;
	}
	static rgb_color
	ViewColor(const BView* view)
	{
		return view->fViewColor;
	}

	// Adds to a point in view coordinates to give window coordinates.
	static BPoint WindowOffset(const BView* view);
	// The frame in window coordinates.
	static BRect FrameInWindow(const BView* view);
	// The pixels of the window the view covers, cut by every ancestor (children included); empty when the
	// view or an ancestor is hidden.
	static clipping_rect VisibleRect(const BView* view);
	// VisibleRect without the pixels of shown children: where the view's own drawing lands.
	static void VisibleRegion(const BView* view, BRegion* region);

	// Brings the view's clip up to date and readies the window's painter for it: clip and origin. NULL when
	// nothing can be drawn (not in a window, hidden, clipped away).
	static render::Painter* PreparePainter(BView* view);
	static render::Paint PaintOf(const BView* view);

	// Adds a rectangle in view coordinates (outward to whole pixels, cut to the visible rect) to the window's
	// update region; not logged.
	static void InvalidateArea(BView* view, BRect rect);

	// The deepest shown view under a window point, starting at view (which must contain it), or view itself.
	static BView* ViewAt(BView* view, BPoint windowPoint);

	// A view of a window may be used only by the thread that holds the window's lock. A call from another
	// thread stops in the debugger, as on the platform (the host's debugger handler is replaceable, so tests
	// see it and go on). className and call name the method in the message.
	static void
	CheckLock(const BView* view, const char* className, const char* call)
	{
		if (view->fOwner != NULL && !view->fOwner->IsLocked())
			LockMissing(className, call);
	}
	static void
	CheckLock(const BWindow* window, const char* call)
	{
		if (!window->IsLocked())
			LockMissing("BWindow", call);
	}
	// Out of line and cold: the checks sit in the hot paths of every view call, and their failure is rare.
	__attribute__((noinline, cold)) static void LockMissing(const char* className, const char* call);

	// Calls function on view and each descendant, parents first.
	template <typename Function>
	static void
	ForEach(BView* view, Function function)
	{
		function(view);
		for (size_t i = 0; i < view->fChildren.size(); i++)
			ForEach(view->fChildren[i], function);
	}

	// Calls function on each descendant of view and then on view: children first.
	template <typename Function>
	static void
	ForEachChildrenFirst(BView* view, Function function)
	{
		for (size_t i = 0; i < view->fChildren.size(); i++)
			ForEachChildrenFirst(view->fChildren[i], function);
		function(view);
	}

	// The window side of attaching and detaching a subtree (hooks included). Attaching: every view of the
	// subtree joins the window (Window(), handler, messenger), then AttachedToWindow runs parents first; views
	// added meanwhile are attached the same way; when the outermost attach ends, AllAttached runs on all of
	// them, children first. Detaching mirrors it: DetachedFromWindow parents first, AllDetached children
	// first, all while the views still belong to the window; then they leave it.
	static void AttachToWindow(BView* view, BWindow* window);
	static void DetachFromWindow(BView* view);
	// Deletes a view whose subtree has already been detached.
	static void
	Delete(BView* view)
	{
		delete view;
	}
	// The top view of a window: the root of its views.
	static BView* CreateTopView(BRect bounds);
	static void SetOwnerOfTop(BView* top, BWindow* window);

	// Picture replay needs to record or draw through the ordinary calls.
	static BPicture*
	RecordingPicture(const BView* view)
	{
		return view->fState->picture;
	}
};

// Whole pixels of a rectangle in window coordinates, rounded outwards (for invalidation).
clipping_rect OutwardPixels(BRect rect);

}  // namespace interface
