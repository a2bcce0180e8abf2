#pragma once

// The window system's input as the platform's messages: mouse presses, releases and moves (with "where",
// "buttons", "clicks", "modifiers"), the wheel (B_MOUSE_WHEEL_CHANGED), keys (B_KEY_DOWN, B_KEY_UP with
// "bytes", "raw_char", "key", "modifiers", "be:key_repeat") and modifier changes. The process's pointer and
// keyboard state, which GetMouse and modifiers() read, follow each event before its message is posted.
//
// A character key's bytes come from the text-input event SDL sends right after the key event (so a layout's
// dead keys and shifted characters come out as typed); a key down waits for it until the events of one pump
// are handled (Flush).

#include <SupportDefs.h>

#include <SDL.h>

#include <map>
#include <string>

class BMessage;

namespace display {
namespace sdl {

class SdlBackEnd;

class Input {
public:
	explicit Input(SdlBackEnd& backEnd);

	void Handle(const SDL_Event& event);
	// A key down still waiting for its text goes out without it.
	void Flush();
	// The pointer left a screen window (a move outside it tells the views it is gone).
	void PointerLeft(Uint32 windowID);
	// A screen window is about to close.
	void Forget(Uint32 windowID);

private:
	struct PendingKey {
		bool waiting = false;
		Uint32 windowID = 0;
		SDL_Keysym keysym;
		bool repeat = false;
	};

	void Mouse(Uint32 windowID, uint32 what, int32 x, int32 y, int32 clicks);
	void Wheel(const SDL_MouseWheelEvent& event);
	void KeyDown(const SDL_KeyboardEvent& event);
	void KeyUp(const SDL_KeyboardEvent& event);
	void Text(const SDL_TextInputEvent& event);
	void SendKey(Uint32 windowID, uint32 what, const SDL_Keysym& keysym, const std::string& bytes, bool repeat);
	void UpdateModifiers(Uint32 windowID);
	void FocusOnClick(Uint32 windowID);
	// Posts an input message to the window a screen window shows; false if it is gone.
	bool Deliver(Uint32 windowID, BMessage* message);

	SdlBackEnd& fBackEnd;
	uint32 fButtons = 0;
	uint32 fModifiers = 0;
	PendingKey fPending;
	Uint32 fPointerWindow = 0;
	// The bytes each held key sent, for its release; how often it repeated.
	std::map<SDL_Scancode, std::string> fHeldBytes;
	std::map<SDL_Scancode, int32> fRepeats;
};

}  // namespace sdl
}  // namespace display
