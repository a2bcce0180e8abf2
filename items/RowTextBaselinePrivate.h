#pragma once

// The text baseline of a ready-made row, set by every row's Update. The rows of a list share their height and
// the plain font, so the font's height is asked again only when either differs from the last row's on this
// thread (a copy of the font tells a change of it).

#include <Font.h>

#include "CLVRowDrawing.h"

namespace clv {

inline float
RowTextBaseline(float rowHeight)
{
	struct Last {
		BFont font;
		float rowHeight = -1.0f;
		float baseline = 0.0f;
	};
	// In the static thread-local block (the library is loaded with the program): no call into the dynamic
	// loader per row.
	thread_local Last last __attribute__((tls_model("initial-exec")));
	if (rowHeight != last.rowHeight || last.font != *be_plain_font) {
		last.font = *be_plain_font;
		last.rowHeight = rowHeight;
		last.baseline = CLVTextBaseline(rowHeight);
	}
	return last.baseline;
}

}  // namespace clv
