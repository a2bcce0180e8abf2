// The window's side of the display back end.

#include "interface/WindowDisplay.h"

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>
#include <ScrollBar.h>
#include <View.h>
#include <Window.h>

#include "display/Display.h"
#include "interface/InputState.h"
#include "interface/WindowState.h"


namespace interface {

namespace {

// A change the display reported: applied without telling the display back.
class FromDisplay {
public:
	explicit FromDisplay(WindowState& state) :
		fState(state)
	{
		// While this is set, Moved and Resized leave the port alone, so a change the user made is
		// not sent back to the display. The destructor clears it rather than restoring an earlier
		// value, so scopes must not nest.
		fState.fromDisplay = true;
	}
	~FromDisplay() { fState.fromDisplay = false; }

private:
	WindowState& fState;
};

BRegion
WholeSurface(const WindowState& state)
{
	return BRegion(state.surface->Bounds());
}

}  // namespace

void
WindowDisplay::Shown(BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	if (state.bitmap != NULL)
		return;
	// Set before Open and not cleared here, so the display is asked for a port only once, even if
	// it gives none.
	if (!state.portOpened) {
		state.portOpened = true;
		display::PortRequest request;
		request.window = window;
		request.frame = window->Frame();
		request.title = window->Title();
		request.flags = window->Flags();
		request.bordered = window->Look() != B_NO_BORDER_WINDOW_LOOK;
		state.port = display::Current().Open(request);
	}
	if (state.port) {
		// Replaces any older damage: the next Present sends the complete surface, also when the
		// window comes back after Hide.
		state.damage = WholeSurface(state);
		state.port->Show();
	}
}

void
WindowDisplay::Hidden(BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	if (state.port)
		state.port->Hide();
}

void
WindowDisplay::TitleChanged(BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	if (state.port)
		state.port->SetTitle(window->Title());
}

void
WindowDisplay::Moved(BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	if (state.port && !state.fromDisplay) {
		BRect frame = window->Frame();
		// The casts drop the fraction toward zero: a left edge of 10.7 becomes 10.
		state.port->Move((int32)frame.left, (int32)frame.top);
	}
}

void
WindowDisplay::Resized(BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	if (!state.port)
		return;
	// ResizeBy has already resized the surface, so these are its new pixel dimensions, not the
	// frame's width and height.
	if (!state.fromDisplay)
		state.port->Resize(state.surface->Width(), state.surface->Height());
	state.damage = WholeSurface(state);
}

void
WindowDisplay::Closing(BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	if (!state.port)
		return;
	state.port->Close();
	// With the port gone, later calls made while the views are detached, such as NoteDamage or
	// Present, return early.
	state.port.reset();
}

void
WindowDisplay::NoteDamage(BWindow* window, const BRegion& pixels)
{
	WindowState& state = WindowAccess::State(window);
	if (!state.port || pixels.CountRects() == 0)
		return;
	// Read before the new pixels are added: only the change from clean to damaged needs a wake-up,
	// later damage goes out with the same Present.
	bool wasClean = state.damage.CountRects() == 0;
	state.damage.Include(&pixels);
	// Drawing from another thread (which holds the lock) is shown once the window's thread comes round.
	if (wasClean && !state.updatePending && find_thread(NULL) != window->Thread()) {
		// Shares the flag with InvalidateWindowRegion, so one waiting _UPDATE_ serves both. Even
		// if it finds nothing to draw, the loop hook that calls Present still runs.
		state.updatePending = true;
		window->PostMessage(_UPDATE_);
	}
}

void
WindowDisplay::Present(BWindow* window)
{
	WindowState& state = WindowAccess::State(window);
	if (!state.port || state.damage.CountRects() == 0 || state.surface == NULL)
		return;
	state.port->Present(*state.surface, state.damage);
	state.damage.MakeEmpty();
	state.damageClipSerial = 0;
}

bool
WindowDisplay::Dispatch(BWindow* window, BMessage* message)
{
	WindowState& state = WindowAccess::State(window);
	switch (message->what) {
		case B_WINDOW_MOVED:
		case B_WINDOW_RESIZED:
		case B_WINDOW_ACTIVATED: {
			bool fromDisplay = false;
			// Messages without the mark go back to DispatchMessage. That includes the one Activate
			// posts, which must reach DeliverActivation to call the hooks.
			if (message->FindBool("be:display", &fromDisplay) != B_OK || !fromDisplay)
				return false;
			FromDisplay scope(state);
			if (message->what == B_WINDOW_MOVED) {
				BPoint where;
				if (message->FindPoint("where", &where) == B_OK)
					window->MoveTo(where);
			} else if (message->what == B_WINDOW_RESIZED) {
				float width = 0;
				float height = 0;
				if (message->FindFloat("width", &width) == B_OK && message->FindFloat("height", &height) == B_OK)
					window->ResizeTo(width, height);
			} else {
				bool active = false;
				if (message->FindBool("active", &active) == B_OK)
					window->Activate(active);
			}
			// Handled even when a field was missing; the window then simply stays as it was.
			return true;
		}
		default:
			return false;
	}
}

bool
WindowDisplay::RouteWheel(BWindow* window, BMessage* message)
{
	// The pointer is in screen coordinates, while FindView expects window coordinates and gives
	// NULL outside the bounds or over bare window background.
	BPoint where = window->ConvertFromScreen(CurrentPointer().where);
	BView* view = window->FindView(where);
	if (view == NULL)
		return false;
	view->MessageReceived(message);
	return true;
}

bool
WindowDisplay::ScrollByWheel(BView* view, BMessage* message)
{
	for (BView* v = view; v != NULL; v = v->Parent()) {
		BScrollBar* vertical = v->ScrollBar(B_VERTICAL);
		BScrollBar* horizontal = v->ScrollBar(B_HORIZONTAL);
		// The bars take the turn themselves (a bar is a view; its own MessageReceived scrolls).
		if (vertical != NULL)
			static_cast<BView*>(vertical)->MessageReceived(message);
		if (horizontal != NULL)
			static_cast<BView*>(horizontal)->MessageReceived(message);
		// The search ends at the first view with either bar, so an outer scrolling view does not
		// move as well.
		if (vertical != NULL || horizontal != NULL)
			return true;
	}
	return false;
}

}  // namespace interface
