#include "render/Utf8.h"

namespace render {

uint32
DecodeCharacter(const char* text, int32 remaining, int32* taken)
{
	const uint8* bytes = (const uint8*)text;
	uint8 first = bytes[0];
	*taken = 1;
	if (first < 0x80)
		return first;

	// The number of continuation bytes, and the range the first of them must lie in: the narrow ranges are
	// what rules out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
	int32 continuations;
	uint8 low = 0x80;
	uint8 high = 0xbf;
	uint32 code;
	if (first >= 0xc2 && first <= 0xdf) {
		continuations = 1;
		code = first & 0x1f;
	} else if (first >= 0xe0 && first <= 0xef) {
		continuations = 2;
		code = first & 0x0f;
		if (first == 0xe0)
			low = 0xa0;
		else if (first == 0xed)
			high = 0x9f;
	} else if (first >= 0xf0 && first <= 0xf4) {
		continuations = 3;
		code = first & 0x07;
		if (first == 0xf0)
			low = 0x90;
		else if (first == 0xf4)
			high = 0x8f;
	} else {
		return kReplacementCharacter;
	}

	for (int32 i = 1; i <= continuations; i++) {
		if (i >= remaining || bytes[i] < low || bytes[i] > high) {
			*taken = i;
			return kReplacementCharacter;
		}
		code = code << 6 | (bytes[i] & 0x3f);
		low = 0x80;
		high = 0xbf;
	}
	*taken = continuations + 1;
	return code;
}

}  // namespace render
