#pragma once

// Fonts of exact metrics, for tests that check layout against known numbers.

#include <Font.h>

namespace host {

// A font of size size whose GetHeight gives exactly ascent, descent and leading and whose StringWidth of n
// bytes is exactly n x advancePerByte. At another size (SetSize) every metric scales with the size. Its glyphs
// draw as boxes: a byte's box starts at the glyph's origin column and is max(1, round(advancePerByte) - 1)
// columns wide, and fills the round(ascent) rows above the baseline; a space or a control byte draws nothing. The same values give the same face, so such fonts compare equal.
BFont TestFont(float ascent, float descent, float leading, float advancePerByte, float size = 10.0f);

}  // namespace host
