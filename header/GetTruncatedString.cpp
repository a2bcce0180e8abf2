#include "GetTruncatedString.h"

#include <Font.h>

#include <string.h>

// The candidates for "Column" are "Column", "Colum...", "Colu...", ..., "C...", then the marker shrinks while the
// first character stays: "C..", "C.", "C". keep counts the characters kept in front of the marker; below zero it
// says how many full stops the marker has lost. Each pass writes at most out[keep + 3], and keep starts at
// strlen(full) - 1, which is where the bound on the buffer comes from.
void
GetTruncatedString(const char* full, char* out, float width)
{
	const int32 length = (int32)strlen(full);
	memcpy(out, full, length + 1);

	for (int32 keep = length - 1; keep >= -2; keep--) {
		if (be_plain_font->StringWidth(out) <= width)
			return;

		// The kept part never ends in spaces: "Hello..." rather than "Hello ...". Lowering keep here also lowers
		// it for every later pass, so no candidate is tried twice.
		while (keep > 0 && out[keep - 1] == ' ')
			keep--;

		// With nothing kept, a leading space is replaced by the marker's first stop; any other first character
		// stays in front of a shrinking marker.
		if (keep > 0 || (keep == 0 && out[0] == ' '))
			out[keep] = '.';
		if (keep >= 0)
			out[keep + 1] = '.';
		if (keep >= -1)
			out[keep + 2] = '.';
		out[keep + 3] = '\0';
	}
}
