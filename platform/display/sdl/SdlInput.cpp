// The SDL back end's input: events to the platform's messages.

#include "display/sdl/SdlInput.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <OS.h>
#include <Window.h>

#include "display/sdl/SdlBackEnd.h"
#include "display/sdl/SdlKeys.h"
#include "interface/InputState.h"
#include "interface/WindowState.h"

namespace display {
namespace sdl {

namespace {

// Turns SDL's mouse, wheel, key and text events into platform messages and posts them to the
// window they belong to. Handle sorts the events; the helpers it calls build a message, and
// Deliver finds the target through the back end's port maps. A key that types text reaches SDL as
// a key down followed by a text event, so KeyDown parks it in fPending until Text supplies its
// bytes or Flush sends it with the bytes KeyBytes gives. The display loop also calls Flush once no
// events are left, so a parked key never outlasts a batch. The button and modifier state kept here
// goes into the messages sent.
uint32
ButtonBit(Uint8 button)
{
	switch (button) {
		case SDL_BUTTON_LEFT:
			return B_PRIMARY_MOUSE_BUTTON;
		case SDL_BUTTON_RIGHT:
			return B_SECONDARY_MOUSE_BUTTON;
		case SDL_BUTTON_MIDDLE:
			return B_TERTIARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}

}  // namespace

Input::Input(SdlBackEnd& backEnd) :
	fBackEnd(backEnd)
{
}

void
Input::Handle(const SDL_Event& event)
{
	// A key down waits for its text only while nothing else comes between.
	if (event.type != SDL_TEXTINPUT)
		Flush();
	switch (event.type) {
		case SDL_MOUSEMOTION:
			Mouse(event.motion.windowID, B_MOUSE_MOVED, event.motion.x, event.motion.y, 0);
			break;
		case SDL_MOUSEBUTTONDOWN: {
			uint32 bit = ButtonBit(event.button.button);
			if (bit == 0)
				break;
			// The state changes before the message is built, so a B_MOUSE_DOWN includes its own
			// button and a B_MOUSE_UP no longer does.
			fButtons |= bit;
			FocusOnClick(event.button.windowID);
			Mouse(event.button.windowID, B_MOUSE_DOWN, event.button.x, event.button.y, event.button.clicks);
			break;
		}
		case SDL_MOUSEBUTTONUP: {
			uint32 bit = ButtonBit(event.button.button);
			if (bit == 0)
				break;
			fButtons &= ~bit;
			Mouse(event.button.windowID, B_MOUSE_UP, event.button.x, event.button.y, 0);
			break;
		}
		case SDL_MOUSEWHEEL:
			Wheel(event.wheel);
			break;
		case SDL_KEYDOWN:
			KeyDown(event.key);
			break;
		case SDL_KEYUP:
			KeyUp(event.key);
			break;
		case SDL_TEXTINPUT:
			Text(event.text);
			break;
		default:
			break;
	}
}

void
Input::FocusOnClick(Uint32 windowID)
{
	// Without a window manager nobody gives a clicked window the keyboard; with one this changes nothing.
	SDL_Window* window = SDL_GetWindowFromID(windowID);
	if (window != NULL && SDL_GetKeyboardFocus() != window)
		SDL_SetWindowInputFocus(window);
}

// Returns true only if the message was handed to a BWindow. Mouse and wheel messages for an
// unknown window id are dropped; only key and modifier messages fall back to another window.
bool
Input::Deliver(Uint32 windowID, BMessage* message)
{
	auto port = fBackEnd.fPortOfWindow.find(windowID);
	if (port == fBackEnd.fPortOfWindow.end()
		&& (message->what == B_KEY_DOWN || message->what == B_KEY_UP || message->what == B_MODIFIERS_CHANGED)) {
		// Keys while no screen window has the keyboard focus go to the one the pointer was in last.
		port = fBackEnd.fPortOfWindow.find(fPointerWindow);
	}
	if (port == fBackEnd.fPortOfWindow.end())
		return false;
	const BMessenger& messenger = fBackEnd.fScreens[port->second].window;
	// The target stays locked from here until the Unlock below, so the window cannot go away while
	// the input is posted. A looper that is no BWindow gets nothing but must still be unlocked.
	if (!messenger.LockTarget())
		return false;
	BLooper* looper = NULL;
	messenger.Target(&looper);
	BWindow* window = dynamic_cast<BWindow*>(looper);
	if (window != NULL)
		interface::WindowAccess::PostInput(window, message);
	if (looper != NULL)
		looper->Unlock();
	return window != NULL;
}

void
Input::Mouse(Uint32 windowID, uint32 what, int32 x, int32 y, int32 clicks)
{
	auto port = fBackEnd.fPortOfWindow.find(windowID);
	if (port == fBackEnd.fPortOfWindow.end())
		return;
	int left = 0;
	int top = 0;
	SDL_GetWindowPosition(fBackEnd.fScreens[port->second].sdl, &left, &top);
	BPoint where((float)x, (float)y);
	fPointerWindow = windowID;
	// SDL gives positions inside the window, while the shared pointer state is in screen
	// coordinates: a window at (100, 50) with the pointer at (10, 20) gives (110, 70). The message
	// itself keeps (10, 20).
	interface::SetPointer(BPoint((float)(left + x), (float)(top + y)), fButtons);

	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddPoint("where", where);
	message.AddInt32("buttons", (int32)fButtons);
	message.AddInt32("modifiers", (int32)fModifiers);
	if (what == B_MOUSE_DOWN)
		message.AddInt32("clicks", clicks);
	Deliver(windowID, &message);
}

void
Input::PointerLeft(Uint32 windowID)
{
	// While a button is held the pointer is captured and its moves keep coming.
	if (fButtons != 0)
		return;
	auto port = fBackEnd.fPortOfWindow.find(windowID);
	if (port == fBackEnd.fPortOfWindow.end())
		return;
	int left = 0;
	int top = 0;
	int x = 0;
	int y = 0;
	SDL_GetWindowPosition(fBackEnd.fScreens[port->second].sdl, &left, &top);
	SDL_GetGlobalMouseState(&x, &y);
	// A last move with a position outside the window tells it that the pointer has gone: with the
	// window's left edge at 100 and the pointer at 90, x is -10.
	Mouse(windowID, B_MOUSE_MOVED, x - left, y - top, 0);
}

// Called before the screen window is destroyed. A key still waiting for a window whose id is no
// longer mapped would be sent by Deliver to the window the pointer was in last.
void
Input::Forget(Uint32 windowID)
{
	if (fPending.waiting && fPending.windowID == windowID)
		fPending.waiting = false;
}

void
Input::Wheel(const SDL_MouseWheelEvent& event)
{
	// The platform counts a turn towards the user as positive; SDL the other way round.
	float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0f : -1.0f;
	BMessage message(B_MOUSE_WHEEL_CHANGED);
	message.AddInt64("when", system_time());
	// In SDL's normal direction sign is -1, so a preciseY of 1 becomes -1 while a preciseX of 1
	// stays 1. A flipped direction reverses both.
	message.AddFloat("be:wheel_delta_x", -sign * event.preciseX);
	message.AddFloat("be:wheel_delta_y", sign * event.preciseY);
	Deliver(event.windowID, &message);
}

void
Input::UpdateModifiers(Uint32 windowID)
{
	uint32 now = PlatformModifiers(SDL_GetModState());
	if (now == fModifiers)
		return;
	uint32 old = fModifiers;
	fModifiers = now;
	interface::SetModifiers(now);
	BMessage message(B_MODIFIERS_CHANGED);
	message.AddInt64("when", system_time());
	message.AddInt32("modifiers", (int32)now);
	message.AddInt32("be:old_modifiers", (int32)old);
	Deliver(windowID, &message);
}

void
Input::KeyDown(const SDL_KeyboardEvent& event)
{
	// Modifiers go first, so the window learns of a change before the key that depends on it.
	// KeyUp does it the other way round.
	UpdateModifiers(event.windowID);
	if (TypesText(event.keysym)) {
		fPending.waiting = true;
		fPending.windowID = event.windowID;
		fPending.keysym = event.keysym;
		fPending.repeat = event.repeat != 0;
		return;
	}
	std::string bytes = KeyBytes(event.keysym);
	if (!bytes.empty())
		SendKey(event.windowID, B_KEY_DOWN, event.keysym, bytes, event.repeat != 0);
}

void
Input::Text(const SDL_TextInputEvent& event)
{
	if (fPending.waiting) {
		fPending.waiting = false;
		SendKey(fPending.windowID, B_KEY_DOWN, fPending.keysym, event.text, fPending.repeat);
		return;
	}
	// Text without a key of its own (an input method's): a key down without a key code.
	SDL_Keysym none;
	SDL_zero(none);
	// The zeroed keysym has an unknown scancode, so SendKey records neither a repeat count nor
	// held bytes; no key up will follow to clear them.
	SendKey(event.windowID, B_KEY_DOWN, none, event.text, false);
}

void
Input::Flush()
{
	if (!fPending.waiting)
		return;
	fPending.waiting = false;
	std::string bytes = KeyBytes(fPending.keysym);
	if (!bytes.empty())
		SendKey(fPending.windowID, B_KEY_DOWN, fPending.keysym, bytes, fPending.repeat);
}

void
Input::KeyUp(const SDL_KeyboardEvent& event)
{
	auto held = fHeldBytes.find(event.keysym.scancode);
	// The key up repeats the bytes of its key down even if the modifiers changed meanwhile: "A"
	// typed with Shift is released as "A" although Shift was let go first.
	std::string bytes = held != fHeldBytes.end() ? held->second : KeyBytes(event.keysym);
	if (held != fHeldBytes.end())
		fHeldBytes.erase(held);
	fRepeats.erase(event.keysym.scancode);
	if (!bytes.empty())
		SendKey(event.windowID, B_KEY_UP, event.keysym, bytes, false);
	UpdateModifiers(event.windowID);
}

void
Input::SendKey(Uint32 windowID, uint32 what, const SDL_Keysym& keysym, const std::string& bytes, bool repeat)
{
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddString("bytes", bytes.c_str());
	// Adds one "byte" entry per byte of the UTF-8 text, so a two-byte character yields two
	// entries.
	for (char byte : bytes)
		message.AddInt8("byte", (int8)byte);
	message.AddInt32("key", PlatformKeyCode(keysym.scancode));
	message.AddInt32("raw_char", RawChar(keysym));
	message.AddInt32("modifiers", (int32)fModifiers);
	if (what == B_KEY_DOWN && keysym.scancode != SDL_SCANCODE_UNKNOWN) {
		if (repeat) {
			// The first key down sets the count to 0 and carries no repeat field; the repeats
			// after it carry 1, 2 and so on until KeyUp erases the entry.
			int32 count = ++fRepeats[keysym.scancode];
			message.AddInt32("be:key_repeat", count);
		} else {
			fRepeats[keysym.scancode] = 0;
			fHeldBytes[keysym.scancode] = bytes;
		}
	}
	Deliver(windowID, &message);
}

}  // namespace sdl
}  // namespace display
