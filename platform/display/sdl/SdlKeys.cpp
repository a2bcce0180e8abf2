// The keyboard tables of the SDL back end.

#include "display/sdl/SdlKeys.h"

#include <InterfaceDefs.h>

namespace display {
namespace sdl {

namespace {

// Translates SDL's key reports into the platform's numbers and bytes by scanning small fixed
// tables. The physical key (scancode) gives the "key" code, while the symbol the layout puts on it
// (keycode) gives the byte or character, so the two can differ for one press. A symbol is looked
// up first among the keys that have a byte of their own and then tested for printable ASCII; one
// that is neither yields 0 or an empty string. Nothing is kept between calls, so the functions may
// be called in any order.
struct KeyCode {
	// The position on the keyboard, not what the layout types there: the key right of Tab gives
	// 0x27 whatever letter it carries.
	SDL_Scancode scancode;
	// Starts at 0x01, which leaves 0 free to mean that a key has no code.
	int32 code;
};

// The platform's key codes follow the rows of its keyboard, from the top left.
const KeyCode kKeyCodes[] = {
	{SDL_SCANCODE_ESCAPE, 0x01},
	{SDL_SCANCODE_F1, 0x02},
	{SDL_SCANCODE_F2, 0x03},
	{SDL_SCANCODE_F3, 0x04},
	{SDL_SCANCODE_F4, 0x05},
	{SDL_SCANCODE_F5, 0x06},
	{SDL_SCANCODE_F6, 0x07},
	{SDL_SCANCODE_F7, 0x08},
	{SDL_SCANCODE_F8, 0x09},
	{SDL_SCANCODE_F9, 0x0a},
	{SDL_SCANCODE_F10, 0x0b},
	{SDL_SCANCODE_F11, 0x0c},
	{SDL_SCANCODE_F12, 0x0d},
	{SDL_SCANCODE_PRINTSCREEN, 0x0e},
	{SDL_SCANCODE_SCROLLLOCK, 0x0f},
	{SDL_SCANCODE_PAUSE, 0x10},
	{SDL_SCANCODE_GRAVE, 0x11},
	{SDL_SCANCODE_1, 0x12},
	{SDL_SCANCODE_2, 0x13},
	{SDL_SCANCODE_3, 0x14},
	{SDL_SCANCODE_4, 0x15},
	{SDL_SCANCODE_5, 0x16},
	{SDL_SCANCODE_6, 0x17},
	{SDL_SCANCODE_7, 0x18},
	{SDL_SCANCODE_8, 0x19},
	{SDL_SCANCODE_9, 0x1a},
	{SDL_SCANCODE_0, 0x1b},
	{SDL_SCANCODE_MINUS, 0x1c},
	{SDL_SCANCODE_EQUALS, 0x1d},
	{SDL_SCANCODE_BACKSPACE, 0x1e},
	{SDL_SCANCODE_INSERT, 0x1f},
	{SDL_SCANCODE_HOME, 0x20},
	{SDL_SCANCODE_PAGEUP, 0x21},
	{SDL_SCANCODE_NUMLOCKCLEAR, 0x22},
	{SDL_SCANCODE_KP_DIVIDE, 0x23},
	{SDL_SCANCODE_KP_MULTIPLY, 0x24},
	{SDL_SCANCODE_KP_MINUS, 0x25},
	{SDL_SCANCODE_TAB, 0x26},
	{SDL_SCANCODE_Q, 0x27},
	{SDL_SCANCODE_W, 0x28},
	{SDL_SCANCODE_E, 0x29},
	{SDL_SCANCODE_R, 0x2a},
	{SDL_SCANCODE_T, 0x2b},
	{SDL_SCANCODE_Y, 0x2c},
	{SDL_SCANCODE_U, 0x2d},
	{SDL_SCANCODE_I, 0x2e},
	{SDL_SCANCODE_O, 0x2f},
	{SDL_SCANCODE_P, 0x30},
	{SDL_SCANCODE_LEFTBRACKET, 0x31},
	{SDL_SCANCODE_RIGHTBRACKET, 0x32},
	{SDL_SCANCODE_BACKSLASH, 0x33},
	{SDL_SCANCODE_DELETE, 0x34},
	{SDL_SCANCODE_END, 0x35},
	{SDL_SCANCODE_PAGEDOWN, 0x36},
	{SDL_SCANCODE_KP_7, 0x37},
	{SDL_SCANCODE_KP_8, 0x38},
	{SDL_SCANCODE_KP_9, 0x39},
	{SDL_SCANCODE_KP_PLUS, 0x3a},
	{SDL_SCANCODE_CAPSLOCK, 0x3b},
	{SDL_SCANCODE_A, 0x3c},
	{SDL_SCANCODE_S, 0x3d},
	{SDL_SCANCODE_D, 0x3e},
	{SDL_SCANCODE_F, 0x3f},
	{SDL_SCANCODE_G, 0x40},
	{SDL_SCANCODE_H, 0x41},
	{SDL_SCANCODE_J, 0x42},
	{SDL_SCANCODE_K, 0x43},
	{SDL_SCANCODE_L, 0x44},
	{SDL_SCANCODE_SEMICOLON, 0x45},
	{SDL_SCANCODE_APOSTROPHE, 0x46},
	{SDL_SCANCODE_RETURN, 0x47},
	{SDL_SCANCODE_KP_4, 0x48},
	{SDL_SCANCODE_KP_5, 0x49},
	{SDL_SCANCODE_KP_6, 0x4a},
	{SDL_SCANCODE_LSHIFT, 0x4b},
	{SDL_SCANCODE_Z, 0x4c},
	{SDL_SCANCODE_X, 0x4d},
	{SDL_SCANCODE_C, 0x4e},
	{SDL_SCANCODE_V, 0x4f},
	{SDL_SCANCODE_B, 0x50},
	{SDL_SCANCODE_N, 0x51},
	{SDL_SCANCODE_M, 0x52},
	{SDL_SCANCODE_COMMA, 0x53},
	{SDL_SCANCODE_PERIOD, 0x54},
	{SDL_SCANCODE_SLASH, 0x55},
	{SDL_SCANCODE_RSHIFT, 0x56},
	{SDL_SCANCODE_UP, 0x57},
	{SDL_SCANCODE_KP_1, 0x58},
	{SDL_SCANCODE_KP_2, 0x59},
	{SDL_SCANCODE_KP_3, 0x5a},
	{SDL_SCANCODE_KP_ENTER, 0x5b},
	{SDL_SCANCODE_LCTRL, 0x5c},
	{SDL_SCANCODE_LALT, 0x5d},
	{SDL_SCANCODE_SPACE, 0x5e},
	{SDL_SCANCODE_RALT, 0x5f},
	{SDL_SCANCODE_RCTRL, 0x60},
	{SDL_SCANCODE_LEFT, 0x61},
	{SDL_SCANCODE_DOWN, 0x62},
	{SDL_SCANCODE_RIGHT, 0x63},
	{SDL_SCANCODE_KP_0, 0x64},
	{SDL_SCANCODE_KP_PERIOD, 0x65},
	{SDL_SCANCODE_LGUI, 0x66},
	{SDL_SCANCODE_RGUI, 0x67},
	{SDL_SCANCODE_APPLICATION, 0x68},
};

// The keys that are not characters and the byte they send.
struct KeyByte {
	SDL_Keycode sym;
	// Must not be 0: the callers of SpecialByte take 0 as "not in the table".
	char byte;
};

// The function keys, Print Screen, Scroll Lock and Pause all send the same byte, so a receiver
// tells them apart by the "key" code: F1 is 0x02, F12 is 0x0d.
const KeyByte kKeyBytes[] = {
	{SDLK_LEFT, B_LEFT_ARROW},
	{SDLK_RIGHT, B_RIGHT_ARROW},
	{SDLK_UP, B_UP_ARROW},
	{SDLK_DOWN, B_DOWN_ARROW},
	{SDLK_HOME, B_HOME},
	{SDLK_END, B_END},
	{SDLK_PAGEUP, B_PAGE_UP},
	{SDLK_PAGEDOWN, B_PAGE_DOWN},
	{SDLK_INSERT, B_INSERT},
	{SDLK_DELETE, B_DELETE},
	{SDLK_BACKSPACE, B_BACKSPACE},
	{SDLK_TAB, B_TAB},
	{SDLK_RETURN, B_RETURN},
	{SDLK_KP_ENTER, B_ENTER},
	{SDLK_ESCAPE, B_ESCAPE},
	{SDLK_F1, B_FUNCTION_KEY},
	{SDLK_F2, B_FUNCTION_KEY},
	{SDLK_F3, B_FUNCTION_KEY},
	{SDLK_F4, B_FUNCTION_KEY},
	{SDLK_F5, B_FUNCTION_KEY},
	{SDLK_F6, B_FUNCTION_KEY},
	{SDLK_F7, B_FUNCTION_KEY},
	{SDLK_F8, B_FUNCTION_KEY},
	{SDLK_F9, B_FUNCTION_KEY},
	{SDLK_F10, B_FUNCTION_KEY},
	{SDLK_F11, B_FUNCTION_KEY},
	{SDLK_F12, B_FUNCTION_KEY},
	{SDLK_PRINTSCREEN, B_FUNCTION_KEY},
	{SDLK_SCROLLLOCK, B_FUNCTION_KEY},
	{SDLK_PAUSE, B_FUNCTION_KEY},
};

// The byte of a key that is not a character, or 0.
char
SpecialByte(SDL_Keycode sym)
{
	for (const KeyByte& entry : kKeyBytes) {
		if (entry.sym == sym)
			return entry.byte;
	}
	return 0;
}

bool
IsCharacter(SDL_Keycode sym)
{
	// Space to tilde. Tab, Return, Escape and Backspace lie below this range and Delete (0x7f)
	// just above it; SDL's symbols for arrows and other keys without a character are far larger.
	// No symbol is thus both a character and an entry of kKeyBytes.
	return sym >= 0x20 && sym < 0x7f;
}

}  // namespace

int32
PlatformKeyCode(SDL_Scancode scancode)
{
	for (const KeyCode& entry : kKeyCodes) {
		if (entry.scancode == scancode)
			return entry.code;
	}
	return 0;
}

// Goes through the table once and gathers the bits of all keys held, so combinations need no
// entries of their own.
uint32
PlatformModifiers(Uint16 state)
{
	// On a PC keyboard the platform's Command key is Alt, its Option key the Windows key.
	struct Bit {
		Uint16 sdl;
		uint32 side;
		// The bit that is set whichever side is held; 0 for the locks, which have no sides.
		uint32 either;
	};
	const Bit bits[] = {
		{KMOD_LSHIFT, B_LEFT_SHIFT_KEY, B_SHIFT_KEY},
		{KMOD_RSHIFT, B_RIGHT_SHIFT_KEY, B_SHIFT_KEY},
		{KMOD_LALT, B_LEFT_COMMAND_KEY, B_COMMAND_KEY},
		{KMOD_RALT, B_RIGHT_COMMAND_KEY, B_COMMAND_KEY},
		{KMOD_LCTRL, B_LEFT_CONTROL_KEY, B_CONTROL_KEY},
		{KMOD_RCTRL, B_RIGHT_CONTROL_KEY, B_CONTROL_KEY},
		{KMOD_LGUI, B_LEFT_OPTION_KEY, B_OPTION_KEY},
		{KMOD_RGUI, B_RIGHT_OPTION_KEY, B_OPTION_KEY},
		{KMOD_CAPS, B_CAPS_LOCK, 0},
		{KMOD_NUM, B_NUM_LOCK, 0},
		{KMOD_SCROLL, B_SCROLL_LOCK, 0},
	};
	uint32 modifiers = 0;
	for (const Bit& bit : bits) {
		// Left Shift alone gives B_LEFT_SHIFT_KEY and B_SHIFT_KEY; with the right one held too,
		// B_RIGHT_SHIFT_KEY joins them and B_SHIFT_KEY is simply set again.
		if ((state & bit.sdl) != 0)
			modifiers |= bit.side | bit.either;
	}
	return modifiers;
}

std::string
KeyBytes(const SDL_Keysym& keysym)
{
	// The byte of such a key does not depend on the modifiers: Shift and Tab still send B_TAB.
	if (char byte = SpecialByte(keysym.sym))
		return std::string(1, byte);
	if (!IsCharacter(keysym.sym))
		return std::string();
	// The range check above makes the narrowing lossless.
	char character = (char)keysym.sym;
	// Control is tested before Shift, so Control+C and Control+Shift+C both send 3 ('c' is 99, 99
	// - 97 + 1). Control with a digit falls through and sends the digit.
	if ((keysym.mod & KMOD_CTRL) != 0 && character >= 'a' && character <= 'z')
		return std::string(1, (char)(character - 'a' + 1));
	// SDL's symbol for a letter key is the lower-case letter, so the capital is made here: 'a'
	// (97) becomes 'A' (65).
	if ((keysym.mod & KMOD_SHIFT) != 0 && character >= 'a' && character <= 'z')
		character = (char)(character - 'a' + 'A');
	return std::string(1, character);
}

int32
RawChar(const SDL_Keysym& keysym)
{
	// The modifiers are not looked at: A with Shift held is still 'a'. The cast to uint8 keeps a
	// byte of 0x80 or more from turning negative where char is signed.
	if (char byte = SpecialByte(keysym.sym))
		return (uint8)byte;
	return IsCharacter(keysym.sym) ? (int32)keysym.sym : 0;
}

bool
TypesText(const SDL_Keysym& keysym)
{
	// Shift and the lock keys do not count against text, since they only change which character is
	// typed. For Tab, Return and the arrows this is false, and their bytes come from KeyBytes.
	return IsCharacter(keysym.sym) && (keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
}

}  // namespace sdl
}  // namespace display
