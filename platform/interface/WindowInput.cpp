// BWindow's input routing: which view a mouse or key message is for, and the hook it reaches there.
//
// The driver posts input to the window. Before the message is dispatched, the window picks its view:
//   a press      the view that holds the pointer mask, else the deepest shown view under the pointer; a press
//                into an inactive window activates it and is dropped, with its release, unless the window
//                accepts first clicks (B_WILL_ACCEPT_FIRST_CLICK)
//   a release    the same; all buttons up ends the pointer mask, before the view hears of the release
//   a move       the view that holds the pointer mask, with the transit of the pointer relative to it
//                (entered, inside, exited, outside); else the view under the pointer, after the view it
//                left has had its B_EXITED_VIEW
//   a key        the focus view
// DispatchMessage(message, view) then calls the view's hook, so that a window that overrides DispatchMessage
// sees input with its view as the handler, as on the platform. The frame events a view posts when it moves or
// is resized (B_VIEW_MOVED, B_VIEW_RESIZED, aimed at the view) reach FrameMoved and FrameResized the same way.

#include <Window.h>

#include <AppDefs.h>
#include <Message.h>
#include <View.h>

#include "interface/ViewAccess.h"
#include "interface/WindowState.h"

#include <cstring>

using interface::ViewAccess;

namespace {

uint32
Transit(bool wasInside, bool isInside)
{
	if (isInside)
		return wasInside ? B_INSIDE_VIEW : B_ENTERED_VIEW;
	return wasInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW;
}

int32
ButtonsOf(const BMessage* message)
{
	int32 buttons = 0;
	message->FindInt32("buttons", &buttons);
	return buttons;
}

}  // namespace

bool
BWindow::TakeQueuedMouse(BMessage* message)
{
	int64 serial;
	if (message->FindInt64("be:serial", &serial) != B_OK)
		return false;
	std::lock_guard<HostMutex> lock(fState->queuedMouseLock);
	for (auto it = fState->queuedMouse.begin(); it != fState->queuedMouse.end(); ++it) {
		if (it->serial == serial) {
			bool taken = it->taken;
			fState->queuedMouse.erase(it);
			return taken;
		}
	}
	return false;
}

void
BWindow::EndPointerMask()
{
	if (fMouseEventView == NULL)
		return;
	fMouseEventView->fEventMask &= ~(uint32)B_POINTER_EVENTS;
	fMouseEventView = NULL;
}

BHandler*
BWindow::InputTarget(BMessage* message)
{
	switch (message->what) {
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_MOVED:
			if (TakeQueuedMouse(message)) {
				// GetMouse took it; a release still ends the pointer mask.
				if (message->what == B_MOUSE_UP && ButtonsOf(message) == 0)
					EndPointerMask();
				return NULL;
			}
			return MouseTarget(message);
		case B_KEY_DOWN:
		case B_KEY_UP:
			return fFocus;
		default:
			return this;
	}
}

BHandler*
BWindow::MouseTarget(BMessage* message)
{
	BPoint where;
	if (message->FindPoint("where", &where) != B_OK || fTopView == NULL)
		return NULL;
	message->AddPoint("be:window_where", where);

	BView* under = Bounds().Contains(where) ? ViewAccess::ViewAt(fTopView, where) : NULL;
	if (under == fTopView)
		under = NULL;

	if (message->what == B_MOUSE_MOVED)
		return MovedTarget(message, where, under);

	if (message->what == B_MOUSE_DOWN && !IsActive()) {
		Activate(true);
		if ((fFlags & B_WILL_ACCEPT_FIRST_CLICK) == 0 && fMouseEventView == NULL) {
			fState->droppingClick = true;
			return NULL;
		}
	}
	if (fState->droppingClick) {
		if (message->what == B_MOUSE_UP && ButtonsOf(message) == 0)
			fState->droppingClick = false;
		return NULL;
	}

	BView* target = fMouseEventView != NULL ? fMouseEventView : under;
	if (message->what == B_MOUSE_UP && ButtonsOf(message) == 0)
		EndPointerMask();
	if (target == NULL)
		return NULL;
	BPoint local = where - ViewAccess::WindowOffset(target);
	message->ReplacePoint("where", local);
	fState->pointerInsideMaskView = target->Bounds().Contains(local);
	return target;
}

BHandler*
BWindow::MovedTarget(BMessage* message, BPoint where, BView* under)
{
	if (fMouseEventView != NULL) {
		BView* target = fMouseEventView;
		BPoint local = where - ViewAccess::WindowOffset(target);
		bool inside = target->Bounds().Contains(local);
		uint32 transit = Transit(fState->pointerInsideMaskView, inside);
		fState->pointerInsideMaskView = inside;
		// The view the pointer was last reported in, so that once the mask ends nobody is left twice.
		fLastMouseMovedView = inside ? target : NULL;
		message->ReplacePoint("where", local);
		message->AddInt32("be:transit", (int32)transit);
		return target;
	}

	BView* previous = fLastMouseMovedView;
	fLastMouseMovedView = under;
	if (previous != NULL && previous != under && previous->Window() == this) {
		BMessage exited(*message);
		exited.ReplacePoint("where", where - ViewAccess::WindowOffset(previous));
		exited.AddInt32("be:transit", (int32)B_EXITED_VIEW);
		DispatchMessage(&exited, previous);
		// The view left may have changed the tree; the view under the pointer is looked up again.
		under = fLastMouseMovedView;
	}
	if (under == NULL || under->Window() != this)
		return NULL;
	message->ReplacePoint("where", where - ViewAccess::WindowOffset(under));
	message->AddInt32("be:transit", (int32)(previous == under ? B_INSIDE_VIEW : B_ENTERED_VIEW));
	return under;
}

bool
BWindow::DeliverToView(BMessage* message, BHandler* handler)
{
	BView* view = dynamic_cast<BView*>(handler);
	if (view == NULL || view->Window() != this)
		return false;
	switch (message->what) {
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_MOVED: {
			BPoint where;
			if (message->FindPoint("where", &where) != B_OK)
				return true;
			if (message->what == B_MOUSE_DOWN) {
				view->MouseDown(where);
			} else if (message->what == B_MOUSE_UP) {
				view->MouseUp(where);
			} else {
				int32 transit = B_INSIDE_VIEW;
				message->FindInt32("be:transit", &transit);
				view->MouseMoved(where, (uint32)transit, NULL);
			}
			return true;
		}
		case B_VIEW_MOVED: {
			BPoint where;
			if (message->FindPoint("where", &where) == B_OK)
				view->FrameMoved(where);
			return true;
		}
		case B_VIEW_RESIZED: {
			float width = 0;
			float height = 0;
			if (message->FindFloat("width", &width) == B_OK && message->FindFloat("height", &height) == B_OK)
				view->FrameResized(width, height);
			return true;
		}
		case B_KEY_DOWN:
		case B_KEY_UP: {
			const char* bytes = NULL;
			if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL)
				return true;
			if (message->what == B_KEY_DOWN)
				view->KeyDown(bytes, (int32)strlen(bytes));
			else
				view->KeyUp(bytes, (int32)strlen(bytes));
			return true;
		}
		default:
			return false;
	}
}
