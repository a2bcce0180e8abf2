#pragma once

// Reading UTF-8 text one character at a time. Measuring, drawing and every place that steps through text by
// characters use this one reader, so they agree on where a character ends, also in text that is not UTF-8.

#include <SupportDefs.h>

namespace render {

constexpr uint32 kReplacementCharacter = 0xfffd;

// The character that starts text (remaining > 0 bytes), and in *taken the bytes it spans. A sequence that is
// not well-formed UTF-8 (a stray byte, an overlong form, a surrogate, a value past U+10FFFF, a sequence cut
// short) reads as U+FFFD and spans its longest start that could still have become valid, at least one byte:
// so each bad sequence reads as one U+FFFD and the reader picks up again at the next byte that can begin a
// character.
uint32 DecodeCharacter(const char* text, int32 remaining, int32* taken);

// The bytes of the character that starts text, as DecodeCharacter counts them.
inline int32
CharacterLength(const char* text, int32 remaining)
{
	int32 taken;
	DecodeCharacter(text, remaining, &taken);
	return taken;
}

}  // namespace render
