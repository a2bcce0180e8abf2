#include "GetTruncatedString.h"

#include <Font.h>

#include <string.h>

// The candidates for "Column" are "Column", "Colum...", "Colu...", ..., "C...", then the marker shrinks while the
// first character stays: "C..", "C.", "C". The kept part never ends in a space ("Hello..." rather than
// "Hello ..."), and a text that starts with a space loses it to the marker's first stop (" ab": " a...", "...",
// "..", "."). The result is the first candidate that fits, else the last.
//
// The plain font measures a text as the sum of its characters' advances, added one after another from the
// left. So every candidate's width is the running sum over the text up to its cut, plus the advances of what
// the cut leaves (a character cut in the middle reads as something else) and of the marker, added in the same
// order: one pass over the text measures each character once and gives each candidate exactly the width that
// measuring it whole would give. The pass keeps the longest candidate that fits.

namespace {

const char kStop = '.';

// The bytes of the character that starts text, read as the platform reads UTF-8: a well-formed sequence is one
// character; a sequence that is not (a stray byte, an overlong form, a surrogate, a value past U+10FFFF, a
// sequence cut short) is one character spanning its longest start that could still have become valid.
int32
CharacterLength(const char* text, int32 remaining)
{
	const uint8* bytes = (const uint8*)text;
	const uint8 first = bytes[0];
	if (first < 0x80)
		return 1;
	int32 continuations;
	uint8 low = 0x80;
	uint8 high = 0xbf;
	if (first >= 0xc2 && first <= 0xdf)
		continuations = 1;
	else if (first >= 0xe0 && first <= 0xef) {
		continuations = 2;
		if (first == 0xe0)
			low = 0xa0;
		else if (first == 0xed)
			high = 0x9f;
	} else if (first >= 0xf0 && first <= 0xf4) {
		continuations = 3;
		if (first == 0xf0)
			low = 0x90;
		else if (first == 0xf4)
			high = 0x8f;
	} else
		return 1;
	for (int32 i = 1; i <= continuations; i++) {
		if (i >= remaining || bytes[i] < low || bytes[i] > high)
			return i;
		low = 0x80;
		high = 0xbf;
	}
	return continuations + 1;
}

// The plain font's advances of single characters, each one-byte character measured once.
class Advances {
public:
	Advances() { memset(fKnown, 0, sizeof(fKnown)); }

	float
	Of(const char* character, int32 length)
	{
		if (length != 1)
			return be_plain_font->StringWidth(character, length);
		const uint8 byte = (uint8)character[0];
		if (!fKnown[byte]) {
			fByteAdvance[byte] = be_plain_font->StringWidth(character, 1);
			fKnown[byte] = true;
		}
		return fByteAdvance[byte];
	}

	// start plus the advances of the characters of text, added one by one as the font adds them.
	float
	Sum(float start, const char* text, int32 length)
	{
		float width = start;
		for (int32 i = 0; i < length;) {
			const int32 characterLength = CharacterLength(text + i, length - i);
			width += Of(text + i, characterLength);
			i += characterLength;
		}
		return width;
	}

private:
	float fByteAdvance[256];
	bool fKnown[256];
};

// The width of full's first cut bytes followed by the three stops, where the characters before begin (at most
// a few bytes before cut) have the running width widthToBegin.
float
CandidateWidth(Advances& advances, const char* full, int32 begin, int32 cut, float widthToBegin)
{
	char tail[8];
	const int32 kept = cut - begin;
	memcpy(tail, full + begin, (size_t)kept);
	memset(tail + kept, kStop, 3);
	return advances.Sum(widthToBegin, tail, kept + 3);
}

}  // namespace


void
GetTruncatedString(const char* full, char* out, float width)
{
	const int32 length = (int32)strlen(full);
	memcpy(out, full, (size_t)length + 1);
	if (length == 0)
		return;

	// The candidates that keep cut > 0 bytes, cut from 1 to length - 1, skipping cuts right after a space; the
	// text itself. cut never splits the running sum: begin is where the character holding byte cut - 1 starts.
	Advances advances;
	int32 best = -1;
	float widthToBegin = 0;
	for (int32 begin = 0; begin < length;) {
		const int32 characterLength = CharacterLength(full + begin, length - begin);
		const int32 end = begin + characterLength;
		for (int32 cut = begin + 1; cut <= end && cut < length; cut++) {
			if (full[cut - 1] == ' ')
				continue;
			if (CandidateWidth(advances, full, begin, cut, widthToBegin) <= width)
				best = cut;
		}
		widthToBegin += advances.Of(full + begin, characterLength);
		begin = end;
	}
	if (widthToBegin <= width)
		return;
	if (best > 0) {
		memset(out + best, kStop, 3);
		out[best + 3] = '\0';
		return;
	}

	// Nothing kept but the first byte, or a stop in place of a first space: "C..", "C.", "C" or "...", "..", ".".
	const char first = full[0] == ' ' ? kStop : full[0];
	const char marker[3] = {first, kStop, kStop};
	for (int32 markerLength = 3; markerLength >= 2; markerLength--) {
		if (advances.Sum(0, marker, markerLength) <= width) {
			memcpy(out, marker, (size_t)markerLength);
			out[markerLength] = '\0';
			return;
		}
	}
	out[0] = first;
	out[1] = '\0';
}
