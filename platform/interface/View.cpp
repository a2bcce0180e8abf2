// BView: the hierarchy, geometry, visibility, invalidation, scrolling and input. Drawing is in ViewDrawing.cpp.

#include <View.h>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>

#include "interface/InputState.h"
#include "interface/InvalidationLog.h"
#include "interface/ViewAccess.h"
#include "interface/ViewState.h"
#include "interface/WindowDisplay.h"
#include "interface/WindowState.h"
#include "render/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

using interface::ViewAccess;
using interface::ViewState;
using interface::WindowAccess;
using interface::WindowState;

namespace {

// A view can only be drawn or invalidated through a window that has a framebuffer.
WindowState*
StateOf(BWindow* window)
{
	return window != NULL ? &WindowAccess::State(window) : NULL;
}

// Goes with changes to what VisibleRect and VisibleRegion depend on: frames, scroll origins, hide
// levels, the hierarchy and B_DRAW_ON_CHILDREN. A NULL window is accepted, so callers can pass
// fOwner without a check.
void
BumpGeometry(BWindow* window)
{
	if (window != NULL)
		WindowAccess::State(window).geometryStamp++;
}

// A scroll the pixels can follow: whole pixels, and not so far that nothing stays anyway.
bool
IsPixelScroll(float value)
{
	// The size limit also keeps the later casts of the delta to int32 in range. NaN fails the
	// first test, so it counts as no pixel scroll.
	return value == std::floor(value) && std::fabs(value) < 1e6f;
}

// How far an edge moves when the parent grows by delta, for the side code it follows.
float
EdgeShift(uint32 code, float delta)
{
	switch (code) {
		case _VIEW_RIGHT_:
		case _VIEW_BOTTOM_:
			return delta;
		case _VIEW_CENTER_:
			return delta / 2.0f;
		// Edges that follow the left or top side keep their distance from the parent's origin, so
		// growth of the parent does not move them.
		default:
			return 0.0f;
	}
}

// Frames are whole pixels: a new view's frame is rounded down, moves and sizes to the nearest whole number.
BRect
WholeFrame(BRect frame)
{
	// Each edge is floored on its own, so the width can change: 0.6 to 10.4 becomes 0 to 10, which
	// is 10 wide instead of 9.8. Negative edges go away from zero, -0.5 to -1.
	return BRect(std::floor(frame.left), std::floor(frame.top), std::floor(frame.right), std::floor(frame.bottom));
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. A move or resize by less than half
// a pixel becomes 0 and is dropped by the callers.
float
Whole(float value)
{
	return std::round(value);
}

// Frame events reach the view through the window's queue, after the change, as the window's B_VIEW_MOVED and
// B_VIEW_RESIZED handling.
void
PostFrameEvent(BView* view, uint32 what)
{
	// Needs a window to queue the message on, and the view must have asked for frame events with
	// B_FRAME_EVENTS.
	BWindow* window = view->Window();
	if (window == NULL || (view->Flags() & B_FRAME_EVENTS) == 0)
		return;
	BMessage message(what);
	message.AddInt64("when", system_time());
	BRect frame = view->Frame();
	// The position is the frame's left top, so it is in the parent's coordinates, not the
	// window's.
	message.AddPoint("where", frame.LeftTop());
	if (what == B_VIEW_RESIZED) {
		message.AddFloat("width", frame.Width());
		message.AddFloat("height", frame.Height());
	}
	window->PostMessage(&message, view);
}

}  // namespace

namespace interface {

// Pixel n stands for the coordinates around n, so an edge exactly halfway between two pixels takes
// in the outer one. Left 10.5 gives 10 and right 20.5 gives 21, while left 10.6 gives 11 and right
// 20.4 gives 20.
clipping_rect
OutwardPixels(BRect rect)
{
	clipping_rect pixels;
	pixels.left = render::ClampToPixels(std::ceil((double)rect.left - 0.5));
	pixels.top = render::ClampToPixels(std::ceil((double)rect.top - 0.5));
	pixels.right = render::ClampToPixels(std::floor((double)rect.right + 0.5));
	pixels.bottom = render::ClampToPixels(std::floor((double)rect.bottom + 0.5));
	return pixels;
}

// Returns what to add to a point in the view's own coordinates to get window coordinates. A view
// at x 10 in a parent at x 20 that is scrolled by 5 has the offset 10 + (20 - 5) = 25, so its
// local x 3 is window x 28.
BPoint
ViewAccess::WindowOffset(const BView* view)
{
	BPoint offset(0, 0);
	for (const BView* v = view; v != NULL; v = v->fParent)
		offset += v->fFrame.LeftTop() - v->fScrollOrigin;
	return offset;
}

BRect
ViewAccess::FrameInWindow(const BView* view)
{
	BRect frame = view->fFrame;
	// The frame is in the parent's coordinates, so the parent's offset applies. The view's own
	// offset would wrongly take in its own scroll origin.
	if (view->fParent != NULL)
		frame.OffsetBy(WindowOffset(view->fParent));
	return frame;
}

// Gives the part of the view, in window pixels, that lies within the surface and its ancestors'
// frames. Children and siblings are not subtracted here. Without a window or surface, or when the
// view or an ancestor is hidden, the result is empty.
clipping_rect
ViewAccess::VisibleRect(const BView* view)
{
	// A rectangle whose right is less than its left is the empty one; {0, 0, 0, 0} would still
	// cover one pixel.
	clipping_rect empty = {0, 0, -1, -1};
	WindowState* state = StateOf(view->fOwner);
	if (state == NULL || state->surface == NULL || view->IsHidden())
		return empty;
	clipping_rect visible = state->surface->Bounds();
	// Walk up once, accumulating each ancestor's frame in window coordinates.
	BPoint offset = WindowOffset(view);
	for (const BView* v = view; v != NULL; v = v->fParent) {
		BRect frame = v->Bounds();
		frame.OffsetBy(offset);
		visible = render::Intersection(visible, render::PixelsOf(frame));
		// Taking away this view's own share leaves the parent's offset for the next round, so the
		// chain is not summed again at each level.
		offset -= v->fFrame.LeftTop() - v->fScrollOrigin;
	}
	return visible;
}

// Narrows VisibleRect to the pixels the view itself draws, by cutting out its shown children.
// Direct children are enough, because deeper views are clipped to them.
void
ViewAccess::VisibleRegion(const BView* view, BRegion* region)
{
	clipping_rect visible = VisibleRect(view);
	if (render::IsEmpty(visible)) {
		region->MakeEmpty();
		return;
	}
	region->Set(visible);
	// Such a view draws over its children too, so their areas stay in the region.
	if ((view->fFlags & B_DRAW_ON_CHILDREN) != 0)
		return;
	BPoint offset = WindowOffset(view);
	for (BView* child : view->fChildren) {
		// Testing the child's own level is enough here: had this view or an ancestor been hidden,
		// VisibleRect would have been empty.
		if (child->fHideLevel > 0)
			continue;
		BRect frame = child->fFrame;
		frame.OffsetBy(offset);
		clipping_rect pixels = render::Intersection(render::PixelsOf(frame), visible);
		if (!render::IsEmpty(pixels))
			region->Exclude(pixels);
	}
}

// Takes a rectangle in the view's coordinates and adds its visible part to the window's damage.
// Parts that are clipped away, hidden or outside the window add nothing.
void
ViewAccess::InvalidateArea(BView* view, BRect rect)
{
	BWindow* window = view->fOwner;
	if (window == NULL)
		return;
	clipping_rect visible = VisibleRect(view);
	if (render::IsEmpty(visible))
		return;
	rect.OffsetBy(WindowOffset(view));
	clipping_rect pixels = render::Intersection(OutwardPixels(rect), visible);
	if (render::IsEmpty(pixels))
		return;
	WindowAccess::InvalidateWindowRegion(window, BRegion(pixels));
}

// Finds the deepest shown view under a point given in window coordinates. The passed view itself
// is not tested against the point and is the answer when no child contains it, so a search starts
// from a view known to hold the point.
BView*
ViewAccess::ViewAt(BView* view, BPoint windowPoint)
{
	BPoint offset = WindowOffset(view);
	BPoint local = windowPoint - offset;
	// Later children lie on top of earlier ones.
	for (size_t i = view->fChildren.size(); i-- > 0;) {
		BView* child = view->fChildren[i];
		if (child->fHideLevel > 0)
			continue;
		if (child->fFrame.Contains(local))
			return ViewAt(child, windowPoint);
	}
	return view;
}

void
ViewAccess::LockMissing(const char* className, const char* call)
{
	char message[160];
	snprintf(message, sizeof(message), "%s::%s: the window is not locked by the calling thread.", className, call);
	debugger(message);
}

// Joins a whole subtree to the window in steps: owner and handler chain first for every view, then
// AttachedToWindow, then AllAttached. A hook therefore finds its entire subtree already in the
// window.
void
ViewAccess::AttachToWindow(BView* view, BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	// Counts nested attaches, as a hook may add further views. If AttachedToWindow adds a child,
	// the depth goes from 1 to 2 and back to 1, and AllAttached waits until the outer call brings
	// it to 0.
	state.attachDepth++;

	std::vector<BView*> subtree;
	// The views are collected up front because the hooks below may change the child lists.
	ForEach(view, [&subtree](BView* v) { subtree.push_back(v); });
	for (BView* v : subtree) {
		v->fOwner = window;
		v->fState->clipDirty = true;
		v->fState->visibleStamp = 0;  // stamps count per window
		window->AddHandler(v);
		// Views directly below the top view pass unhandled messages straight to the window,
		// leaving the top view out of the chain, just as Parent() hides it.
		if (v->fParent != NULL && v->fParent != WindowAccess::TopView(window))
			v->SetNextHandler(v->fParent);
		else
			v->SetNextHandler(window);
		state.attachedViews.push_back(v);
	}
	// A hook may take views out again; those are not told any more.
	for (BView* v : subtree) {
		if (v->fOwner == window)
			v->AttachedToWindow();
	}

	if (--state.attachDepth == 0) {
		std::vector<BView*> attached;
		// Emptying the shared list before the hooks run lets an AllAttached that adds views start
		// a round of its own, without telling these views twice.
		attached.swap(state.attachedViews);
		std::unordered_set<BView*> joined(attached.begin(), attached.end());
		// Children first, over the trees the attach made (views added by hooks may sit anywhere).
		std::vector<BView*> order;
		for (BView* v : attached) {
			// A view whose parent did not join in this round is the root of a newly attached tree.
			// Starting from roots alone puts each joined view into the order once.
			if (v->fOwner == window && (v->fParent == NULL || joined.count(v->fParent) == 0)) {
				ForEachChildrenFirst(v, [&](BView* each) {
					if (joined.count(each) != 0)
						order.push_back(each);
				});
			}
		}
		for (BView* v : order) {
			if (v->fOwner == window)
				v->AllAttached();
		}
	}
}

// The hooks run first, while Window() still returns the window. Afterwards the window's references
// to the leaving views are cleared and they lose their owner. The parent link is left for
// RemoveChild to undo.
void
ViewAccess::DetachFromWindow(BView* view)
{
	BWindow* window = view->fOwner;
	if (window == NULL)
		return;
	std::vector<BView*> subtree;
	ForEach(view, [&subtree](BView* v) { subtree.push_back(v); });
	std::vector<BView*> childrenFirst;
	ForEachChildrenFirst(view, [&childrenFirst](BView* v) { childrenFirst.push_back(v); });
	for (BView* v : subtree)
		v->DetachedFromWindow();
	for (BView* v : childrenFirst)
		v->AllDetached();

	// Pending calls for leaving views must go, or the window would make them on views it no longer
	// holds. The views are sorted so that each entry is looked up by binary search.
	std::vector<std::pair<BView*, void (*)(BView*)>>& beforeUpdate = WindowAccess::State(window).beforeUpdate;
	if (!beforeUpdate.empty()) {
		std::vector<BView*> leaving(subtree);
		std::sort(leaving.begin(), leaving.end());
		beforeUpdate.erase(std::remove_if(beforeUpdate.begin(), beforeUpdate.end(),
							   [&leaving](const std::pair<BView*, void (*)(BView*)>& entry) {
								   return std::binary_search(leaving.begin(), leaving.end(), entry.first);
							   }),
			beforeUpdate.end());
	}
	for (BView* v : subtree) {
		if (window->fFocus == v) {
			window->fFocus = NULL;
			// The preferred handler is reset just when it is still this view, so one that was set
			// separately stays in place.
			if (window->PreferredHandler() == v)
				window->SetPreferredHandler(NULL);
		}
		if (window->fLastMouseMovedView == v)
			window->fLastMouseMovedView = NULL;
		if (window->fMouseEventView == v)
			window->fMouseEventView = NULL;
		window->RemoveHandler(v);
		v->fOwner = NULL;
		v->fState->updateRegion = NULL;
	}
	BumpGeometry(window);
}

BView*
ViewAccess::CreateTopView(BRect bounds)
{
	BView* top = new BView(bounds, "top view", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	return top;
}

// Makes the top view part of the window without calling the attach hooks. As it has no parent, its
// next handler is the window itself.
void
ViewAccess::SetOwnerOfTop(BView* top, BWindow* window)
{
	top->fOwner = window;
	top->fState->clipDirty = true;
	top->fState->visibleStamp = 0;
	window->AddHandler(top);
	top->SetNextHandler(window);
}

}  // namespace interface

// #pragma mark - construction

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags) :
	BHandler(name),
	fFrame(WholeFrame(frame)),
	fScrollOrigin(0, 0),
	fResizingMode(resizingMode & _RESIZE_MASK_),
	fFlags(flags & ~_RESIZE_MASK_),
	fParent(NULL),
	fOwner(NULL),
	fIndexInParent(-1),
	fHideLevel(0),
	fViewColor(make_color(255, 255, 255)),
	fEventMask(0),
	fEventOptions(0),
	fState(new ViewState)
{
}

// The view owns its children and deletes them. It leaves its parent or window first, so nothing
// there still refers to it. By now the derived parts are destroyed, so an override of
// DetachedFromWindow no longer runs for this view, though it does for its children.
BView::~BView()
{
	if (fParent != NULL)
		RemoveSelf();
	else if (fOwner != NULL)
		ViewAccess::DetachFromWindow(this);

	for (ScrollBarLink& link : fScrollBars) {
		if (link.bar != NULL && link.targetGone != NULL) {
			BScrollBar* bar = link.bar;
			// The link is cleared before the call, so a bar that answers with UnlinkScrollBar
			// finds nothing left to unlink.
			link.bar = NULL;
			link.targetGone(bar);
		}
	}

	while (!fChildren.empty()) {
		BView* child = fChildren.back();
		fChildren.pop_back();
		// Without the parent link the child's destructor does not call RemoveSelf on a parent that
		// is itself being destroyed.
		child->fParent = NULL;
		child->fIndexInParent = -1;
		delete child;
	}
	delete fState;
}

// #pragma mark - hooks

void
BView::AttachedToWindow()
{
}
void
BView::AllAttached()
{
}
void
BView::DetachedFromWindow()
{
}
void
BView::AllDetached()
{
}
void
BView::Draw(BRect)
{
}
void
BView::DrawAfterChildren(BRect)
{
}
void
BView::MouseDown(BPoint)
{
}
void
BView::MouseUp(BPoint)
{
}
void
BView::MouseMoved(BPoint, uint32, const BMessage*)
{
}
void
BView::KeyUp(const char*, int32)
{
}
void
BView::FrameMoved(BPoint)
{
}
void
BView::FrameResized(float, float)
{
}
void
BView::Pulse()
{
}
void
BView::WindowActivated(bool)
{
}
void
BView::TargetedByScrollView(BScrollView*)
{
}

void
BView::KeyDown(const char* bytes, int32 numBytes)
{
	// Tab moves the focus to the next navigable view (Shift-Tab to the previous one).
	if (fOwner == NULL || numBytes != 1 || bytes[0] != B_TAB)
		return;
	BView* top = WindowAccess::TopView(fOwner);
	std::vector<BView*> stops;
	ViewAccess::ForEach(top, [&stops](BView* v) {
		if ((v->Flags() & B_NAVIGABLE) != 0 && !v->IsHidden())
			stops.push_back(v);
	});
	if (stops.empty())
		return;
	// The value stops.size() means that this view is not a stop itself. Tab then goes to the first
	// stop and Shift-Tab to the last.
	size_t current = stops.size();
	for (size_t i = 0; i < stops.size(); i++) {
		if (stops[i] == this)
			current = i;
	}
	// The modifiers belonging to the key come from the message being handled, since the live ones
	// may have changed by the time it is processed.
	int32 keyModifiers = (int32)interface::CurrentPointer().modifiers;
	if (BMessage* message = fOwner->CurrentMessage())
		message->FindInt32("modifiers", &keyModifiers);
	bool backwards = (keyModifiers & B_SHIFT_KEY) != 0;
	size_t next;
	// Adding the size before subtracting keeps the unsigned index from going below zero. With
	// three stops, going back from 0 gives (0 + 3 - 1) % 3 = 2.
	if (current == stops.size())
		next = backwards ? stops.size() - 1 : 0;
	else if (backwards)
		next = (current + stops.size() - 1) % stops.size();
	else
		next = (current + 1) % stops.size();
	stops[next]->MakeFocus(true);
}

void
BView::MessageReceived(BMessage* message)
{
	if (message != NULL && message->what == B_MOUSE_WHEEL_CHANGED
		&& interface::WindowDisplay::ScrollByWheel(this, message))
		return;
	BHandler::MessageReceived(message);
}

// #pragma mark - hierarchy

void
BView::AddChild(BView* child, BView* sibling)
{
	// Inserts before sibling, or at the end, and so on top, when sibling is NULL. A child that
	// already has a parent or window, or a sibling from elsewhere, is refused silently, and the
	// caller keeps the child.
	ViewAccess::CheckLock(this, "BView", "AddChild");
	if (child == NULL || child == this || child->fParent != NULL || child->fOwner != NULL)
		return;
	if (sibling != NULL && sibling->fParent != this)
		return;
	// A view cannot become its own descendant.
	for (BView* v = this; v != NULL; v = v->fParent) {
		if (v == child)
			return;
	}

	size_t index = sibling != NULL ? (size_t)sibling->fIndexInParent : fChildren.size();
	fChildren.insert(fChildren.begin() + index, child);
	// fIndexInParent must match the position in fChildren, because sibling lookup and removal use
	// it directly. Everything from the insertion point on has shifted by one.
	for (size_t i = index; i < fChildren.size(); i++)
		fChildren[i]->fIndexInParent = (int32)i;
	child->fParent = this;

	if (fOwner != NULL) {
		BumpGeometry(fOwner);
		ViewAccess::AttachToWindow(child, fOwner);
		// The attach hooks may have removed or hidden the child again, so both are checked before
		// its area is redrawn.
		if (child->fParent == this && child->fHideLevel == 0)
			ViewAccess::InvalidateArea(this, child->fFrame);
	}
}

// Takes the child out but does not delete it; it is the caller's afterwards. The child is detached
// while still in the list, so its hooks can still see the parent.
bool
BView::RemoveChild(BView* child)
{
	ViewAccess::CheckLock(this, "BView", "RemoveChild");
	if (child == NULL || child->fParent != this)
		return false;

	if (fOwner != NULL) {
		ViewAccess::InvalidateArea(this, child->fFrame);
		ViewAccess::DetachFromWindow(child);
		// A hook may have removed it already.
		if (child->fParent != this)
			return true;
	}

	size_t index = (size_t)child->fIndexInParent;
	fChildren.erase(fChildren.begin() + index);
	for (size_t i = index; i < fChildren.size(); i++)
		fChildren[i]->fIndexInParent = (int32)i;
	child->fParent = NULL;
	child->fIndexInParent = -1;
	return true;
}

bool
BView::RemoveSelf()
{
	if (fParent == NULL)
		return false;
	return fParent->RemoveChild(this);
}

int32
BView::CountChildren() const
{
	return (int32)fChildren.size();
}

BView*
BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= (int32)fChildren.size())
		return NULL;
	return fChildren[index];
}

BView*
BView::NextSibling() const
{
	if (fParent == NULL)
		return NULL;
	// For the last child the index is one past the end, and ChildAt answers NULL. PreviousSibling
	// relies on the same check for index -1.
	return fParent->ChildAt(fIndexInParent + 1);
}

BView*
BView::PreviousSibling() const
{
	if (fParent == NULL)
		return NULL;
	return fParent->ChildAt(fIndexInParent - 1);
}

// The window's top view is internal, so a view directly below it appears to have no parent.
BView*
BView::Parent() const
{
	if (fParent != NULL && fOwner != NULL && fParent == WindowAccess::TopView(fOwner))
		return NULL;
	return fParent;
}

BWindow*
BView::Window() const
{
	return fOwner;
}

// Searches depth first, starting with this view. If several views share the name, the first one
// met is returned.
BView*
BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	if (Name() != NULL && strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child : fChildren) {
		BView* found = child->FindView(name);
		if (found != NULL)
			return found;
	}
	return NULL;
}

// #pragma mark - geometry

BRect
BView::Frame() const
{
	ViewAccess::CheckLock(this, "BView", "Frame");
	return fFrame;
}

// Same size as the frame, but starting at the scroll origin: a frame 100 wide scrolled to x 30 has
// bounds from 30 to 130.
BRect
BView::Bounds() const
{
	ViewAccess::CheckLock(this, "BView", "Bounds");
	return BRect(fScrollOrigin.x, fScrollOrigin.y, fScrollOrigin.x + fFrame.Width(), fScrollOrigin.y + fFrame.Height());
}

void
BView::MoveBy(float dx, float dy)
{
	ViewAccess::CheckLock(this, "BView", "MoveBy");
	dx = Whole(dx);
	dy = Whole(dy);
	if (dx == 0 && dy == 0)
		return;
	BRect oldFrame = fFrame;
	fFrame.OffsetBy(dx, dy);
	if (fOwner == NULL)
		return;

	// Both the area left and the area newly covered are redrawn through the parent, as the parent
	// or a sibling may own pixels in either. A hidden view has nothing on screen to redraw.
	if (fParent != NULL && fHideLevel == 0) {
		ViewAccess::InvalidateArea(fParent, oldFrame);
		BumpGeometry(fOwner);
		ViewAccess::InvalidateArea(fParent, fFrame);
	} else {
		BumpGeometry(fOwner);
	}
	PostFrameEvent(this, B_VIEW_MOVED);
}

void
BView::MoveTo(BPoint where)
{
	ViewAccess::CheckLock(this, "BView", "MoveTo");
	// The target is rounded before the difference is taken, so the frame lands exactly on the
	// rounded position.
	MoveBy(Whole(where.x) - fFrame.left, Whole(where.y) - fFrame.top);
}

void
BView::ResizeBy(float dw, float dh)
{
	ViewAccess::CheckLock(this, "BView", "ResizeBy");
	dw = Whole(dw);
	dh = Whole(dh);
	if (dw == 0 && dh == 0)
		return;
	BRect oldFrame = fFrame;
	fFrame.right += dw;
	fFrame.bottom += dh;

	if (fOwner != NULL && fHideLevel == 0) {
		// The parent's area is what changes hands (the top view, which has no parent, uses its own). Both
		// the strips the view leaves and those it newly covers are redrawn through it: the update then draws
		// whichever view owns each pixel.
		BView* area = fParent != NULL ? fParent : this;
		BRect oldArea = fParent != NULL ? oldFrame : oldFrame.OffsetToCopy(fScrollOrigin);
		BRect newArea = fParent != NULL ? fFrame : fFrame.OffsetToCopy(fScrollOrigin);
		BumpGeometry(fOwner);
		if ((fFlags & B_FULL_UPDATE_ON_RESIZE) != 0) {
			ViewAccess::InvalidateArea(area, oldArea);
			ViewAccess::InvalidateArea(area, newArea);
		} else {
			// Without B_FULL_UPDATE_ON_RESIZE just the difference is redrawn: the union of both
			// areas less their overlap. Growing from 0..100 to 0..120 redraws the columns 101 to
			// 120, and shrinking back redraws the same strip.
			BRegion changed(oldArea);
			changed.Include(newArea);
			BRegion kept(oldArea);
			BRegion keptNew(newArea);
			kept.IntersectWith(&keptNew);
			changed.Exclude(&kept);
			for (int32 i = 0; i < changed.CountRects(); i++)
				ViewAccess::InvalidateArea(area, changed.RectAt(i));
		}
	} else {
		BumpGeometry(fOwner);
	}

	// Children follow their resizing modes only in a window, as the window's views are laid out there.
	for (size_t i = 0; fOwner != NULL && i < fChildren.size(); i++) {
		BView* child = fChildren[i];
		uint32 mode = child->fResizingMode & _RESIZE_MASK_;
		if (mode == B_FOLLOW_NONE)
			mode = B_FOLLOW_LEFT | B_FOLLOW_TOP;
		// The mode holds one side code per edge in four bits each: top, left, bottom, right from
		// the high end. For dw 20, following left and right gives shifts 0 and 20, so the child
		// widens by 20. Following right alone gives 20 and 20, so it moves by 20 and keeps its
		// width.
		float left = EdgeShift((mode >> 8) & 0xf, dw);
		float right = EdgeShift(mode & 0xf, dw);
		float top = EdgeShift((mode >> 12) & 0xf, dh);
		float bottom = EdgeShift((mode >> 4) & 0xf, dh);
		child->MoveBy(left, top);
		// This lays out the child's own children in turn, so a resize travels down the tree.
		child->ResizeBy(right - left, bottom - top);
	}

	PostFrameEvent(this, B_VIEW_RESIZED);
}

void
BView::ResizeTo(float width, float height)
{
	ViewAccess::CheckLock(this, "BView", "ResizeTo");
	ResizeBy(Whole(width) - fFrame.Width(), Whole(height) - fFrame.Height());
}

void
BView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fFrame.Width();
	if (height != NULL)
		*height = fFrame.Height();
}

void
BView::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void
BView::SetResizingMode(uint32 mode)
{
	fResizingMode = mode & _RESIZE_MASK_;
}

uint32
BView::ResizingMode() const
{
	return fResizingMode;
}

void
BView::SetFlags(uint32 flags)
{
	ViewAccess::CheckLock(this, "BView", "SetFlags");
	uint32 old = fFlags;
	fFlags = flags & ~_RESIZE_MASK_;
	// This flag decides whether VisibleRegion cuts the children out, so changing it counts as a
	// change of geometry.
	if (fOwner != NULL && ((old ^ fFlags) & B_DRAW_ON_CHILDREN) != 0)
		BumpGeometry(fOwner);
}

uint32
BView::Flags() const
{
	return fFlags;
}

// #pragma mark - scrolling

void
BView::ScrollTo(BPoint where)
{
	ViewAccess::CheckLock(this, "BView", "ScrollTo");
	BPoint delta = where - fScrollOrigin;
	if (delta.x == 0 && delta.y == 0)
		return;

	// With a bitmap set in the window state, the scroll changes the origin but neither copies nor
	// invalidates pixels.
	if (fOwner != NULL && WindowAccess::State(fOwner).bitmap == NULL) {
		WindowState& state = WindowAccess::State(fOwner);
		clipping_rect visible = ViewAccess::VisibleRect(this);
		if (!render::IsEmpty(visible)) {
			BRegion area(visible);
			if (!IsPixelScroll(delta.x) || !IsPixelScroll(delta.y)) {
				WindowAccess::InvalidateWindowRegion(fOwner, area);
			} else {
				// The content moves against the scroll; what stays visible is copied, the rest exposed.
				int32 dx = -(int32)delta.x;
				int32 dy = -(int32)delta.y;
				// Scrolling from y 0 to 10 gives dy -10. With rows 0 to 99 visible, the copied
				// content ends up in rows 0 to 89, and rows 90 to 99 are exposed and must be drawn
				// anew.
				BRegion moved(area);
				moved.OffsetBy(dx, dy);
				moved.IntersectWith(&area);
				if (moved.CountRects() > 0) {
					// The visible area is in window pixels, so the painter works without an offset
					// here. The clip keeps the copy within the part that stays visible.
					state.painter.SetOrigin(BPoint(0, 0));
					state.painter.SetClip(&moved);
					state.painterClipSerial = 0;
					BRect source = render::ToRect(visible);
					state.painter.CopyRect(source, source.OffsetByCopy(dx, dy));
					interface::WindowDisplay::NoteDamage(fOwner, moved);
				}
				// Pending damage moves with the pixels it covers.
				BRegion pending(state.invalid);
				pending.IntersectWith(&area);
				if (pending.CountRects() > 0) {
					// Only damage inside this view's area is shifted; the rest of the window's
					// damage stays put. With dy -10, damage in rows 20 to 29 moves to 10 to 19,
					// and damage in rows 0 to 5 leaves the area and is dropped.
					state.invalid.Exclude(&pending);
					pending.OffsetBy(dx, dy);
					pending.IntersectWith(&area);
					state.invalid.Include(&pending);
				}
				BRegion exposed(area);
				exposed.Exclude(&moved);
				if (exposed.CountRects() > 0)
					WindowAccess::InvalidateWindowRegion(fOwner, exposed);
			}
		}
	}

	fScrollOrigin = where;
	BumpGeometry(fOwner);

	// The bars learn the new position after the view has moved, so a bar that scrolls its target back
	// finds the bounds already there.
	if (delta.x != 0 && fScrollBars[B_HORIZONTAL].bar != NULL)
		fScrollBars[B_HORIZONTAL].scrolled(fScrollBars[B_HORIZONTAL].bar, where.x);
	if (delta.y != 0 && fScrollBars[B_VERTICAL].bar != NULL)
		fScrollBars[B_VERTICAL].scrolled(fScrollBars[B_VERTICAL].bar, where.y);
}

void
BView::ScrollBy(float dx, float dy)
{
	ViewAccess::CheckLock(this, "BView", "ScrollBy");
	ScrollTo(BPoint(fScrollOrigin.x + dx, fScrollOrigin.y + dy));
}

BScrollBar*
BView::ScrollBar(orientation posture) const
{
	if (posture != B_HORIZONTAL && posture != B_VERTICAL)
		return NULL;
	return fScrollBars[posture].bar;
}

void
BView::LinkScrollBar(
	orientation posture, BScrollBar* bar, scroll_bar_scrolled scrolled, scroll_bar_target_gone targetGone)
{
	if (posture != B_HORIZONTAL && posture != B_VERTICAL)
		return;
	// ScrollTo calls scrolled whenever bar is set, so the two must be set together; lacking either
	// clears the link. The targetGone callback may be NULL, as the destructor checks it.
	if (bar == NULL || scrolled == NULL) {
		fScrollBars[posture] = ScrollBarLink();
		return;
	}
	fScrollBars[posture].bar = bar;
	fScrollBars[posture].scrolled = scrolled;
	fScrollBars[posture].targetGone = targetGone;
}

void
BView::UnlinkScrollBar(BScrollBar* bar)
{
	for (ScrollBarLink& link : fScrollBars) {
		// The NULL check keeps a NULL argument from matching empty links.
		if (link.bar == bar && bar != NULL)
			link = ScrollBarLink();
	}
}

// #pragma mark - coordinates

void
BView::ConvertToParent(BPoint* point) const
{
	*point += fFrame.LeftTop() - fScrollOrigin;
}

BPoint
BView::ConvertToParent(BPoint point) const
{
	ConvertToParent(&point);
	return point;
}

void
BView::ConvertFromParent(BPoint* point) const
{
	*point -= fFrame.LeftTop() - fScrollOrigin;
}

BPoint
BView::ConvertFromParent(BPoint point) const
{
	ConvertFromParent(&point);
	return point;
}

void
BView::ConvertToParent(BRect* rect) const
{
	rect->OffsetBy(fFrame.LeftTop() - fScrollOrigin);
}

BRect
BView::ConvertToParent(BRect rect) const
{
	ConvertToParent(&rect);
	return rect;
}

void
BView::ConvertFromParent(BRect* rect) const
{
	rect->OffsetBy(fScrollOrigin - fFrame.LeftTop());
}

BRect
BView::ConvertFromParent(BRect rect) const
{
	ConvertFromParent(&rect);
	return rect;
}

// Goes through window coordinates and then adds the window's position on screen. Without a window
// the result is relative to the root of the view's tree.
void
BView::ConvertToScreen(BPoint* point) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertToScreen");
	*point += ViewAccess::WindowOffset(this);
	if (fOwner != NULL)
		*point += fOwner->Frame().LeftTop();
}

BPoint
BView::ConvertToScreen(BPoint point) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertToScreen");
	ConvertToScreen(&point);
	return point;
}

void
BView::ConvertFromScreen(BPoint* point) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertFromScreen");
	*point -= ViewAccess::WindowOffset(this);
	if (fOwner != NULL)
		*point -= fOwner->Frame().LeftTop();
}

BPoint
BView::ConvertFromScreen(BPoint point) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertFromScreen");
	ConvertFromScreen(&point);
	return point;
}

void
BView::ConvertToScreen(BRect* rect) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertToScreen");
	// The conversion is a pure shift, so converting one corner and moving the rectangle there
	// keeps its size.
	BPoint leftTop = ConvertToScreen(rect->LeftTop());
	rect->OffsetTo(leftTop);
}

BRect
BView::ConvertToScreen(BRect rect) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertToScreen");
	ConvertToScreen(&rect);
	return rect;
}

void
BView::ConvertFromScreen(BRect* rect) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertFromScreen");
	BPoint leftTop = ConvertFromScreen(rect->LeftTop());
	rect->OffsetTo(leftTop);
}

BRect
BView::ConvertFromScreen(BRect rect) const
{
	ViewAccess::CheckLock(this, "BView", "ConvertFromScreen");
	ConvertFromScreen(&rect);
	return rect;
}

// #pragma mark - visibility

void
BView::Hide()
{
	ViewAccess::CheckLock(this, "BView", "Hide");
	// Just the first Hide uncovers pixels. They are redrawn through the parent, since this view
	// will no longer draw them.
	if (fOwner != NULL && fHideLevel == 0 && fParent != NULL)
		ViewAccess::InvalidateArea(fParent, fFrame);
	fHideLevel++;
	BumpGeometry(fOwner);
}

void
BView::Show()
{
	ViewAccess::CheckLock(this, "BView", "Show");
	if (fHideLevel == 0)
		return;
	// The level has to drop before InvalidateArea is called, because VisibleRect is empty for a
	// hidden view and nothing would be redrawn. The same holds while an ancestor is still hidden.
	fHideLevel--;
	BumpGeometry(fOwner);
	if (fOwner != NULL && fHideLevel == 0)
		ViewAccess::InvalidateArea(this, Bounds());
}

bool
BView::IsHidden() const
{
	for (const BView* v = this; v != NULL; v = v->fParent) {
		if (v->fHideLevel > 0)
			return true;
	}
	return false;
}

// #pragma mark - invalidation

void
BView::Invalidate()
{
	ViewAccess::CheckLock(this, "BView", "Invalidate");
	Invalidate(Bounds());
}

void
BView::Invalidate(BRect rect)
{
	ViewAccess::CheckLock(this, "BView", "Invalidate");
	if (fOwner == NULL)
		return;
	if (interface::InvalidationLogEnabled())
		interface::LogInvalidation(this, rect);
	ViewAccess::InvalidateArea(this, rect);
}

void
BView::Invalidate(const BRegion* region)
{
	ViewAccess::CheckLock(this, "BView", "Invalidate");
	if (region == NULL || fOwner == NULL)
		return;
	// Goes through the rectangle version, so each part is also logged when the log is on.
	for (int32 i = 0; i < region->CountRects(); i++)
		Invalidate(region->RectAt(i));
}

// #pragma mark - input

void
BView::MakeFocus(bool focus)
{
	ViewAccess::CheckLock(this, "BView", "MakeFocus");
	if (fOwner == NULL)
		return;
	if (focus) {
		if (fOwner->fFocus == this)
			return;
		BView* previous = fOwner->fFocus;
		// The new focus is recorded before the old view is told. Its MakeFocus(false) then finds
		// that it is no longer the focus and leaves the new focus and preferred handler alone.
		fOwner->fFocus = this;
		fOwner->SetPreferredHandler(this);
		if (previous != NULL)
			previous->MakeFocus(false);
	} else if (fOwner->fFocus == this) {
		fOwner->fFocus = NULL;
		if (fOwner->PreferredHandler() == this)
			fOwner->SetPreferredHandler(NULL);
	}
}

bool
BView::IsFocus() const
{
	return fOwner != NULL && fOwner->fFocus == this;
}

void
BView::GetMouse(BPoint* location, uint32* buttons, bool checkQueue)
{
	ViewAccess::CheckLock(this, "BView", "GetMouse");
	// Hands out the first queued mouse event not yet taken and marks it, so repeated calls step
	// through the queue. Queued positions are in window coordinates. Once none are left, the live
	// pointer is used, which is in screen coordinates.
	if (checkQueue && fOwner != NULL) {
		WindowState& state = WindowAccess::State(fOwner);
		std::lock_guard<HostMutex> lock(state.queuedMouseLock);
		for (interface::QueuedMouse& queued : state.queuedMouse) {
			if (queued.taken)
				continue;
			queued.taken = true;
			if (location != NULL)
				*location = queued.where - ViewAccess::WindowOffset(this);
			if (buttons != NULL)
				*buttons = queued.buttons;
			return;
		}
	}
	interface::PointerState pointer = interface::CurrentPointer();
	if (location != NULL)
		*location = ConvertFromScreen(pointer.where);
	if (buttons != NULL)
		*buttons = pointer.buttons;
}

status_t
BView::SetMouseEventMask(uint32 mask, uint32 options)
{
	ViewAccess::CheckLock(this, "BView", "SetMouseEventMask");
	if (fOwner == NULL)
		return B_ERROR;
	fEventMask = mask;
	fEventOptions = options;
	// A window has a single view for pointer events, and the latest to ask replaces the one
	// before. Without B_POINTER_EVENTS in the mask a view gives up the place, but only if it holds
	// it.
	if ((mask & B_POINTER_EVENTS) != 0) {
		if (fOwner->fMouseEventView != this) {
			// Moves from now on tell where the pointer goes relative to where it is now: at the mouse event
			// being handled, or the live pointer outside of one.
			BPoint where = ConvertFromScreen(interface::CurrentPointer().where);
			BMessage* current = fOwner->CurrentMessage();
			BPoint windowWhere;
			if (current != NULL && current->FindPoint("be:window_where", &windowWhere) == B_OK)
				where = windowWhere - ViewAccess::WindowOffset(this);
			// Set when the view newly takes the place; a repeated call by the same view keeps the
			// state tracked so far.
			WindowAccess::State(fOwner).pointerInsideMaskView = Bounds().Contains(where);
		}
		fOwner->fMouseEventView = this;
	} else if (fOwner->fMouseEventView == this)
		fOwner->fMouseEventView = NULL;
	return B_OK;
}

status_t
BView::SetEventMask(uint32 mask, uint32 options)
{
	ViewAccess::CheckLock(this, "BView", "SetEventMask");
	return SetMouseEventMask(mask, options);
}

uint32
BView::EventMask()
{
	return fEventMask;
}
