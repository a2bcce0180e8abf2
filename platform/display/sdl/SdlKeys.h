#pragma once

// The keyboard as the platform reports it: SDL's scancodes, key symbols and modifier state turned into the
// platform's "key" codes, key bytes and modifier bits.

#include <SupportDefs.h>

#include <SDL.h>

#include <string>

namespace display {
namespace sdl {

// The platform's code of the physical key (0 for keys it has none for).
int32 PlatformKeyCode(SDL_Scancode scancode);

// The platform's modifier bits for SDL's modifier state.
uint32 PlatformModifiers(Uint16 state);

// The bytes a key sends when no text comes with it: the platform's byte for keys that are not characters
// (arrows, Home, End, Page keys, Tab, Return, Escape, Delete, Backspace, function keys), the control
// character for Control and a letter, else the key's own character (shifted when Shift is held); "" for keys
// that send nothing (modifier keys alone).
std::string KeyBytes(const SDL_Keysym& keysym);

// The character of the key without modifiers, or its platform byte when it is not a character; 0 if none.
int32 RawChar(const SDL_Keysym& keysym);

// Whether the key's bytes come from a text-input event (it types a character and no Control or Command key
// is held).
bool TypesText(const SDL_Keysym& keysym);

}  // namespace sdl
}  // namespace display
