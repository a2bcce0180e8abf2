#pragma once

// Fonts of exact metrics, for tests that check layout against known numbers.

#include <Font.h>

namespace host {

// A font of size size whose GetHeight gives exactly ascent, descent and leading and whose StringWidth of n
// bytes is exactly n x advancePerByte. At another size (SetSize) every metric scales with the size. Its glyphs
// draw as boxes: byte b's box fills the columns from round(x) to round(x + advancePerByte) - 2 of the glyph at
// pen offset x (at least one column) and the rows from ascent above the baseline down to the baseline; a
// space or a control byte draws nothing. The same values give the same face, so such fonts compare equal.
BFont TestFont(float ascent, float descent, float leading, float advancePerByte, float size = 10.0f);

}  // namespace host
