// BWindow: the window's life, geometry, activation, pulses and the update cycle (input: WindowInput.cpp).
//
// The update cycle: Invalidate (any view, any time the window is locked) adds window pixels to the update
// region and posts one _UPDATE_ message when none is waiting. Dispatching it takes the region and walks the
// views, parents first: each view the region touches is filled with its view colour (unless that is
// B_TRANSPARENT_COLOR) and, with B_WILL_DRAW, gets Draw with its clip set to its visible area within the
// region. A view's visible area leaves out its shown children, so a parent never paints over them.

#include <Window.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <Message.h>
#include <OS.h>
#include <View.h>

#include "interface/ViewAccess.h"
#include "interface/ViewState.h"
#include "interface/WindowDisplay.h"
#include "interface/WindowState.h"
#include "render/Geometry.h"

#include <cstdlib>
#include <cstring>
#include <string>

using interface::ViewAccess;
using interface::ViewState;
using interface::WindowAccess;
using interface::WindowState;

namespace {

// The one active window of the process. Windows leave it before they are destroyed, so a window found here
// can be posted to while the lock is held.
HostMutex gActiveLock;
BWindow* gActiveWindow = NULL;
// The shown windows in the order they were last activated, the most recent last. When the active window is
// hidden or goes away, the one activated before it becomes active again, as a window closing on the
// platform gives the activation back.
std::vector<BWindow*> gActivationOrder;

void
ForgetActivationLocked(BWindow* window)
{
	for (size_t i = gActivationOrder.size(); i-- > 0;) {
		if (gActivationOrder[i] == window)
			gActivationOrder.erase(gActivationOrder.begin() + (ptrdiff_t)i);
	}
}

clipping_rect
PixelBounds(BRect bounds)
{
	return render::PixelsOf(bounds);
}

void
ResizeSurface(WindowState& state, BRect bounds)
{
	clipping_rect pixels = PixelBounds(bounds);
	state.ownSurface.Resize(pixels.right - pixels.left + 1, pixels.bottom - pixels.top + 1);
	state.surface = &state.ownSurface;
	state.painter.SetTarget(state.surface);
	state.painterClipSerial = 0;
	state.geometryStamp++;
}

// Draws one view and its descendants for an update of region (window pixels).
void
DrawViewTree(BView* view, const BRegion& region, WindowState& state)
{
	if (view->IsHidden())
		return;
	clipping_rect visible = ViewAccess::VisibleRect(view);
	if (render::IsEmpty(visible) || !region.Intersects(visible))
		return;

	BRegion own;
	ViewAccess::VisibleRegion(view, &own);
	own.IntersectWith(&region);
	if (own.CountRects() > 0) {
		ViewState& viewState = ViewAccess::State(view);
		viewState.updateRegion = &own;
		viewState.clipDirty = true;
		viewState.savedHasConstraint = viewState.draw.hasConstraint;
		if (viewState.draw.hasConstraint)
			viewState.savedConstraint = viewState.draw.constraint;

		rgb_color viewColor = ViewAccess::ViewColor(view);
		if (viewColor != B_TRANSPARENT_COLOR) {
			render::Paint paint;
			paint.high = viewColor;
			paint.mode = B_OP_COPY;
			state.painter.SetOrigin(BPoint(0, 0));
			state.painter.SetClip(&own);
			state.painterClipSerial = 0;
			state.painter.FillRegion(own, B_SOLID_HIGH, paint);
		}
		if ((view->Flags() & B_WILL_DRAW) != 0) {
			BRect updateRect = own.Frame();
			updateRect.OffsetBy(BPoint(0, 0) - ViewAccess::WindowOffset(view));
			view->Draw(updateRect);
		}

		// The view may have left the window during Draw.
		if (ViewAccess::Owner(view) != NULL) {
			viewState.draw.hasConstraint = viewState.savedHasConstraint;
			if (viewState.savedHasConstraint)
				viewState.draw.constraint = viewState.savedConstraint;
			else
				viewState.draw.constraint.MakeEmpty();
		}
		viewState.updateRegion = NULL;
		viewState.clipDirty = true;
		if (ViewAccess::Owner(view) == NULL)
			return;
	}

	const std::vector<BView*>& children = ViewAccess::Children(view);
	for (size_t i = 0; i < children.size(); i++)
		DrawViewTree(children[i], region, state);

	// A view that draws on its children gets a second pass over them.
	if ((view->Flags() & (B_DRAW_ON_CHILDREN | B_WILL_DRAW)) == (B_DRAW_ON_CHILDREN | B_WILL_DRAW)
		&& own.CountRects() > 0) {
		ViewState& viewState = ViewAccess::State(view);
		viewState.updateRegion = &own;
		viewState.clipDirty = true;
		BRect updateRect = own.Frame();
		updateRect.OffsetBy(BPoint(0, 0) - ViewAccess::WindowOffset(view));
		view->DrawAfterChildren(updateRect);
		viewState.updateRegion = NULL;
		viewState.clipDirty = true;
	}
}

std::string
ThreadName(const char* title)
{
	return std::string("w>") + (title != NULL ? title : "");
}

}  // namespace

// #pragma mark - WindowAccess

namespace interface {

WindowState&
WindowAccess::State(const BWindow* window)
{
	return *window->fState;
}

BView*
WindowAccess::TopView(const BWindow* window)
{
	return window->fTopView;
}

const render::Surface&
WindowAccess::Surface(const BWindow* window)
{
	static const render::Surface empty;
	const WindowState& state = *window->fState;
	return state.surface != NULL ? *state.surface : empty;
}

void
WindowAccess::InvalidateWindowRegion(BWindow* window, const BRegion& region)
{
	WindowState& state = *window->fState;
	if (state.bitmap != NULL || region.CountRects() == 0)
		return;
	state.invalid.Include(&region);
	if (!state.updatePending && state.updatesDisabled == 0) {
		state.updatePending = true;
		window->PostMessage(_UPDATE_);
	}
}

bool
WindowAccess::RunBeforeUpdate(BView* view, void (*work)(BView*))
{
	BWindow* window = view->Window();
	if (window == NULL)
		return false;
	WindowState& state = *window->fState;
	if (state.bitmap != NULL)
		return false;
	// A view that puts work off again before the update is noted once.
	if (state.beforeUpdate.empty() || state.beforeUpdate.back().first != view
		|| state.beforeUpdate.back().second != work)
		state.beforeUpdate.emplace_back(view, work);
	if (!state.updatePending && state.updatesDisabled == 0) {
		state.updatePending = true;
		window->PostMessage(_UPDATE_);
	}
	return true;
}

void
WindowAccess::RunBeforeUpdateWork(BWindow* window)
{
	WindowState& state = *window->fState;
	// What the work invalidates is drawn by the update about to run: it posts no update of its own.
	const bool pending = state.updatePending;
	state.updatePending = true;
	while (!state.beforeUpdate.empty()) {
		std::vector<std::pair<BView*, void (*)(BView*)>> work;
		work.swap(state.beforeUpdate);
		for (const auto& entry : work)
			entry.second(entry.first);
	}
	state.updatePending = pending;
}

status_t
WindowAccess::PostInput(BWindow* window, BMessage* message)
{
	WindowState& state = *window->fState;
	int64 serial = 0;
	if (message->what == B_MOUSE_MOVED || message->what == B_MOUSE_UP) {
		BPoint where;
		int32 buttons = 0;
		message->FindPoint("where", &where);
		message->FindInt32("buttons", &buttons);
		std::lock_guard<HostMutex> lock(state.queuedMouseLock);
		serial = state.nextMouseSerial++;
		state.queuedMouse.push_back(QueuedMouse{serial, message->what, where, (uint32)buttons, false});
		message->AddInt64("be:serial", serial);
	}
	status_t status = window->PostMessage(message);
	if (status != B_OK && serial != 0) {
		std::lock_guard<HostMutex> lock(state.queuedMouseLock);
		for (auto it = state.queuedMouse.begin(); it != state.queuedMouse.end(); ++it) {
			if (it->serial == serial) {
				state.queuedMouse.erase(it);
				break;
			}
		}
	}
	return status;
}

BWindow*
WindowAccess::CreateOffscreen(BBitmap* bitmap)
{
	BWindow* window = new BWindow(BWindow::OffscreenTag(), bitmap);
	// Made locked, as every looper; the bitmap's Lock() takes it from now on.
	window->Unlock();
	return window;
}

void
WindowAccess::OnBitmapCreated(BBitmap* bitmap)
{
	BWindow::BitmapCreated(bitmap);
}

void
WindowAccess::OnBitmapDestroying(BBitmap* bitmap)
{
	BWindow::BitmapDestroying(bitmap);
}

void
WindowAccess::DeleteOffscreen(BWindow* window)
{
	if (window == NULL)
		return;
	if (window->Lock())
		window->Quit();
}

}  // namespace interface

// #pragma mark - construction

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace) :
	BLooper(title, B_DISPLAY_PRIORITY)
{
	window_look look = B_TITLED_WINDOW_LOOK;
	window_feel feel = B_NORMAL_WINDOW_FEEL;
	switch (type) {
		case B_MODAL_WINDOW:
			look = B_MODAL_WINDOW_LOOK;
			feel = B_MODAL_APP_WINDOW_FEEL;
			break;
		case B_DOCUMENT_WINDOW:
			look = B_DOCUMENT_WINDOW_LOOK;
			break;
		case B_BORDERED_WINDOW:
			look = B_BORDERED_WINDOW_LOOK;
			break;
		case B_FLOATING_WINDOW:
			look = B_FLOATING_WINDOW_LOOK;
			feel = B_FLOATING_APP_WINDOW_FEEL;
			break;
		default:
			break;
	}
	InitWindow(frame, title, type, look, feel, flags, workspace);
}

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags, uint32 workspace) :
	BLooper(title, B_DISPLAY_PRIORITY)
{
	InitWindow(frame, title, B_UNTYPED_WINDOW, look, feel, flags, workspace);
}

BWindow::BWindow(OffscreenTag, BBitmap* bitmap) :
	BLooper("offscreen bitmap", B_DISPLAY_PRIORITY)
{
	InitWindow(bitmap->Bounds().OffsetToCopy(0, 0), "offscreen bitmap", B_UNTYPED_WINDOW, B_NO_BORDER_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, 0, B_CURRENT_WORKSPACE);
	fOffscreen = true;
	fState->bitmap = bitmap;
	// The views draw into the bitmap's own pixels; the window needs no framebuffer of its own.
	fState->ownSurface.Resize(0, 0);
	fState->surface = bitmap->fSurface;
	fState->geometryStamp++;
	fState->painter.SetTarget(fState->surface);
	bitmap->fWindow = this;
}

void
BWindow::InitWindow(BRect frame, const char* title, window_type type, window_look look, window_feel feel, uint32 flags,
	uint32 workspace)
{
	fState = new WindowState(this);
	app::LooperAccess::SetExtension(this, &fState->loop);
	fTitle = strdup(title != NULL ? title : "");
	fFrame = frame;
	fType = type;
	fLook = look;
	fFeel = feel;
	fFlags = flags;
	fWorkspaces = workspace;
	fShowLevel = 1;
	fRunCalled = false;
	fOffscreen = false;
	fPulseRate = 500000;
	fNextPulse = 0;
	fFocus = NULL;
	fLastMouseMovedView = NULL;
	fMouseEventView = NULL;

	ResizeSurface(*fState, Bounds());
	fTopView = ViewAccess::CreateTopView(Bounds());
	ViewAccess::SetOwnerOfTop(fTopView, this);

	app::LooperAccess::SetThreadName(this, ThreadName(fTitle).c_str());
	app::LooperAccess::SetThreadPriority(this, B_DISPLAY_PRIORITY);
}

BWindow::~BWindow()
{
	{
		std::lock_guard<HostMutex> lock(gActiveLock);
		ForgetActivationLocked(this);
		if (gActiveWindow == this)
			gActiveWindow = NULL;
	}
	interface::WindowDisplay::Closing(this);
	// The views go first: their DetachedFromWindow hooks still find the window.
	BView* top = fTopView;
	fTopView = NULL;
	ViewAccess::DetachFromWindow(top);
	ViewAccess::Delete(top);
	free(fTitle);
	app::LooperAccess::SetExtension(this, NULL);
	delete fState;
}

// #pragma mark - hooks

void
BWindow::MessageReceived(BMessage* message)
{
	if (message != NULL && message->what == B_MOUSE_WHEEL_CHANGED
		&& interface::WindowDisplay::RouteWheel(this, message))
		return;
	BLooper::MessageReceived(message);
}

bool
BWindow::QuitRequested()
{
	return true;
}

void
BWindow::Quit()
{
	LeaveActivation(false);
	fState->active = false;
	BLooper::Quit();
}

void
BWindow::WindowActivated(bool)
{
}
void
BWindow::FrameMoved(BPoint)
{
}
void
BWindow::FrameResized(float, float)
{
}

void
BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message != NULL && handler != this && DeliverToView(message, handler))
		return;
	if (message == NULL || handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	if (interface::WindowDisplay::Dispatch(this, message))
		return;
	switch (message->what) {
		case _UPDATE_:
			fState->updatePending = false;
			if (fState->updatesDisabled == 0)
				DrawUpdate();
			return;
		case B_WINDOW_ACTIVATED: {
			bool active = false;
			if (message->FindBool("active", &active) == B_OK)
				DeliverActivation(active);
			return;
		}
		case B_PULSE:
			DeliverPulse();
			return;
		default:
			BLooper::DispatchMessage(message, handler);
			return;
	}
}

bigtime_t
interface::WindowLoop::LoopHook(bool messagesPending)
{
	return fWindow->PulseIfDue(messagesPending);
}

BHandler*
interface::WindowLoop::DispatchTarget(BMessage* message, BHandler* handler)
{
	return handler == fWindow ? fWindow->InputTarget(message) : handler;
}

bigtime_t
BWindow::PulseIfDue(bool messagesPending)
{
	interface::WindowDisplay::Present(this);
	if (fPulseRate <= 0 || fOffscreen)
		return B_INFINITE_TIMEOUT;
	bigtime_t now = system_time();
	if (fNextPulse == 0)
		fNextPulse = now + fPulseRate;
	if (now >= fNextPulse && !messagesPending) {
		fNextPulse = now + fPulseRate;
		BMessage pulse(B_PULSE);
		pulse.AddInt64("when", now);
		DispatchMessage(&pulse, this);
	}
	return fNextPulse;
}

// #pragma mark - showing and activation

void
BWindow::Show()
{
	if (fOffscreen)
		return;
	if (!fRunCalled) {
		// The first Show starts the thread; the lock the window was made with is released by Run.
		if (fShowLevel > 0)
			fShowLevel--;
		if (fShowLevel > 0)
			return;
		fRunCalled = true;
		BRegion all(fState->surface->Bounds());
		WindowAccess::InvalidateWindowRegion(this, all);
		interface::WindowDisplay::Shown(this);
		// A window that avoids the focus (a tooltip) never takes the activation from another.
		if ((Flags() & B_AVOID_FOCUS) == 0)
			Activate(true);
		if (!IsLocked())
			Lock();
		Run();
		return;
	}
	if (!Lock())
		return;
	if (fShowLevel > 0 && --fShowLevel == 0) {
		BRegion all(fState->surface->Bounds());
		WindowAccess::InvalidateWindowRegion(this, all);
		interface::WindowDisplay::Shown(this);
		// A window that avoids the focus (a tooltip) never takes the activation from another.
		if ((Flags() & B_AVOID_FOCUS) == 0)
			Activate(true);
	}
	Unlock();
}

void
BWindow::Hide()
{
	if (fOffscreen)
		return;
	if (!Lock())
		return;
	if (fShowLevel++ == 0) {
		interface::WindowDisplay::Hidden(this);
		LeaveActivation(true);
	}
	Unlock();
}

bool
BWindow::IsHidden() const
{
	return fShowLevel > 0;
}

void
BWindow::Activate(bool active)
{
	if (fOffscreen || (active && IsHidden()))
		return;
	std::lock_guard<HostMutex> lock(gActiveLock);
	if (active) {
		ForgetActivationLocked(this);
		gActivationOrder.push_back(this);
		if (gActiveWindow == this)
			return;
		BWindow* previous = gActiveWindow;
		gActiveWindow = this;
		fState->active = true;
		BMessage message(B_WINDOW_ACTIVATED);
		message.AddBool("active", true);
		PostMessage(&message);
		if (previous != NULL) {
			previous->fState->active = false;
			BMessage off(B_WINDOW_ACTIVATED);
			off.AddBool("active", false);
			previous->PostMessage(&off);
		}
	} else {
		if (gActiveWindow != this)
			return;
		gActiveWindow = NULL;
		fState->active = false;
		BMessage message(B_WINDOW_ACTIVATED);
		message.AddBool("active", false);
		PostMessage(&message);
	}
}

void
BWindow::LeaveActivation(bool tellSelf)
{
	std::lock_guard<HostMutex> lock(gActiveLock);
	ForgetActivationLocked(this);
	if (gActiveWindow != this)
		return;
	gActiveWindow = NULL;
	fState->active = false;
	if (tellSelf) {
		BMessage message(B_WINDOW_ACTIVATED);
		message.AddBool("active", false);
		PostMessage(&message);
	}
	if (gActivationOrder.empty())
		return;
	// Windows leave the order before they are hidden or destroyed, so this one is shown and alive.
	BWindow* next = gActivationOrder.back();
	gActiveWindow = next;
	next->fState->active = true;
	BMessage message(B_WINDOW_ACTIVATED);
	message.AddBool("active", true);
	next->PostMessage(&message);
}

bool
BWindow::IsActive() const
{
	return fState->active;
}

void
BWindow::DeliverActivation(bool active)
{
	WindowActivated(active);
	if (fTopView == NULL)
		return;
	std::vector<BView*> views;
	ViewAccess::ForEach(fTopView, [&views, this](BView* view) {
		if (view != fTopView)
			views.push_back(view);
	});
	for (BView* view : views) {
		// A hook may have taken later views out of the window, or deleted them.
		if (IndexOf(view) >= 0)
			view->WindowActivated(active);
	}
}

// #pragma mark - title and flags

const char*
BWindow::Title() const
{
	return fTitle;
}

void
BWindow::SetTitle(const char* title)
{
	free(fTitle);
	fTitle = strdup(title != NULL ? title : "");
	SetName(fTitle);
	if (fRunCalled)
		rename_thread(Thread(), ThreadName(fTitle).c_str());
	else
		app::LooperAccess::SetThreadName(this, ThreadName(fTitle).c_str());
	interface::WindowDisplay::TitleChanged(this);
}

window_type
BWindow::Type() const
{
	return fType;
}

window_look
BWindow::Look() const
{
	return fLook;
}

window_feel
BWindow::Feel() const
{
	return fFeel;
}

uint32
BWindow::Flags() const
{
	return fFlags;
}

status_t
BWindow::SetFlags(uint32 flags)
{
	fFlags = flags;
	return B_OK;
}

uint32
BWindow::Workspaces() const
{
	return fWorkspaces;
}

void
BWindow::SetWorkspaces(uint32 workspaces)
{
	fWorkspaces = workspaces;
}

// #pragma mark - geometry

BRect
BWindow::Frame() const
{
	return fFrame;
}

BRect
BWindow::Bounds() const
{
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void
BWindow::MoveBy(float dx, float dy)
{
	ViewAccess::CheckLock(this, "MoveBy");
	if (dx == 0 && dy == 0)
		return;
	fFrame.OffsetBy(dx, dy);
	interface::WindowDisplay::Moved(this);
	FrameMoved(fFrame.LeftTop());
}

void
BWindow::MoveTo(BPoint where)
{
	ViewAccess::CheckLock(this, "MoveTo");
	MoveBy(where.x - fFrame.left, where.y - fFrame.top);
}

void
BWindow::ResizeBy(float dw, float dh)
{
	ViewAccess::CheckLock(this, "ResizeBy");
	if (dw == 0 && dh == 0)
		return;
	if (fFrame.Width() + dw < 0)
		dw = -fFrame.Width();
	if (fFrame.Height() + dh < 0)
		dh = -fFrame.Height();
	fFrame.right += dw;
	fFrame.bottom += dh;
	if (!fOffscreen) {
		ResizeSurface(*fState, Bounds());
		BRegion inside(fState->surface->Bounds());
		fState->invalid.IntersectWith(&inside);
	}
	fTopView->ResizeBy(dw, dh);
	if (!fOffscreen)
		interface::WindowDisplay::Resized(this);
	FrameResized(fFrame.Width(), fFrame.Height());
}

void
BWindow::ResizeTo(float width, float height)
{
	ViewAccess::CheckLock(this, "ResizeTo");
	ResizeBy(width - fFrame.Width(), height - fFrame.Height());
}

void
BWindow::ConvertToScreen(BPoint* point) const
{
	*point += fFrame.LeftTop();
}

BPoint
BWindow::ConvertToScreen(BPoint point) const
{
	return point + fFrame.LeftTop();
}

void
BWindow::ConvertFromScreen(BPoint* point) const
{
	*point -= fFrame.LeftTop();
}

BPoint
BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fFrame.LeftTop();
}

void
BWindow::ConvertToScreen(BRect* rect) const
{
	rect->OffsetBy(fFrame.LeftTop());
}

BRect
BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.LeftTop());
}

void
BWindow::ConvertFromScreen(BRect* rect) const
{
	rect->OffsetBy(BPoint(0, 0) - fFrame.LeftTop());
}

BRect
BWindow::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetByCopy(BPoint(0, 0) - fFrame.LeftTop());
}

// #pragma mark - views

void
BWindow::AddChild(BView* child, BView* before)
{
	fTopView->AddChild(child, before);
}

bool
BWindow::RemoveChild(BView* child)
{
	return fTopView->RemoveChild(child);
}

int32
BWindow::CountChildren() const
{
	ViewAccess::CheckLock(this, "CountChildren");
	return fTopView->CountChildren();
}

BView*
BWindow::ChildAt(int32 index) const
{
	ViewAccess::CheckLock(this, "ChildAt");
	return fTopView->ChildAt(index);
}

BView*
BWindow::FindView(const char* name) const
{
	ViewAccess::CheckLock(this, "FindView");
	for (int32 i = 0; i < fTopView->CountChildren(); i++) {
		BView* found = fTopView->ChildAt(i)->FindView(name);
		if (found != NULL)
			return found;
	}
	return NULL;
}

BView*
BWindow::FindView(BPoint point) const
{
	ViewAccess::CheckLock(this, "FindView");
	if (!Bounds().Contains(point))
		return NULL;
	BView* view = ViewAccess::ViewAt(fTopView, point);
	return view == fTopView ? NULL : view;
}

BView*
BWindow::CurrentFocus() const
{
	ViewAccess::CheckLock(this, "CurrentFocus");
	return fFocus;
}

BView*
BWindow::LastMouseMovedView() const
{
	return fLastMouseMovedView;
}

// #pragma mark - drawing

void
BWindow::DrawUpdate()
{
	WindowState& state = *fState;
	WindowAccess::RunBeforeUpdateWork(this);
	if (state.invalid.CountRects() == 0 || fTopView == NULL || state.surface == NULL)
		return;
	BRegion region(state.invalid);
	state.invalid.MakeEmpty();
	state.inUpdate = true;
	DrawViewTree(fTopView, region, state);
	state.inUpdate = false;
	interface::WindowDisplay::NoteDamage(this, region);
}

void
BWindow::UpdateIfNeeded()
{
	if (!fRunCalled || find_thread(NULL) != Thread())
		return;
	DrawUpdate();
}

void
BWindow::DisableUpdates()
{
	ViewAccess::CheckLock(this, "DisableUpdates");
	fState->updatesDisabled++;
}

void
BWindow::EnableUpdates()
{
	ViewAccess::CheckLock(this, "EnableUpdates");
	if (fState->updatesDisabled == 0)
		return;
	if (--fState->updatesDisabled == 0 && (fState->invalid.CountRects() > 0 || !fState->beforeUpdate.empty())
		&& !fState->updatePending) {
		fState->updatePending = true;
		PostMessage(_UPDATE_);
	}
}

bool
BWindow::NeedsUpdate() const
{
	return fState->invalid.CountRects() > 0;
}

void
BWindow::Sync() const
{
}

void
BWindow::Flush() const
{
}

// #pragma mark - pulses

void
BWindow::SetPulseRate(bigtime_t rate)
{
	fPulseRate = rate < 0 ? 0 : rate;
	fNextPulse = fPulseRate > 0 ? system_time() + fPulseRate : 0;
	if (fRunCalled)
		app::LooperAccess::WakeLoop(this);
}

bigtime_t
BWindow::PulseRate() const
{
	return fPulseRate;
}

void
BWindow::DeliverPulse()
{
	if (fTopView == NULL)
		return;
	std::vector<BView*> views;
	ViewAccess::ForEach(fTopView, [&views](BView* view) {
		if ((view->Flags() & B_PULSE_NEEDED) != 0 && !view->IsHidden())
			views.push_back(view);
	});
	for (BView* view : views) {
		if (IndexOf(view) >= 0)
			view->Pulse();
	}
}

// #pragma mark - bitmaps

void
BWindow::BitmapCreated(BBitmap* bitmap)
{
	WindowAccess::CreateOffscreen(bitmap);
}

void
BWindow::BitmapDestroying(BBitmap* bitmap)
{
	BWindow* window = bitmap->fWindow;
	bitmap->fWindow = NULL;
	WindowAccess::DeleteOffscreen(window);
}
