#pragma once

// The shortening as it was first written, kept as the reference the faster one must match for every input: it
// measures each candidate whole, so it costs the text's length for each of up to that many candidates.

#include <Font.h>

#include <string.h>

namespace truncation_reference {

inline void
GetTruncatedString(const char* full, char* out, float width)
{
	const int32 length = (int32)strlen(full);
	memcpy(out, full, length + 1);

	for (int32 keep = length - 1; keep >= -2; keep--) {
		if (be_plain_font->StringWidth(out) <= width)
			return;
		while (keep > 0 && out[keep - 1] == ' ')
			keep--;
		if (keep > 0 || (keep == 0 && out[0] == ' '))
			out[keep] = '.';
		if (keep >= 0)
			out[keep + 1] = '.';
		if (keep >= -1)
			out[keep + 2] = '.';
		out[keep + 3] = '\0';
	}
}

}  // namespace truncation_reference
