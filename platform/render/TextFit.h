#pragma once

// Shortening a text to fit a width, for labels that must stay inside their frame. The text is cut between
// characters (as Utf8.h reads them, so a cut never splits one) and an ellipsis marks where.

#include <Font.h>

#include <string>

namespace render {

enum class ShortenAt {
	kEnd,
	kMiddle
};

// The text itself when it fits within width in font; otherwise as much of its start (kEnd), or of its start and
// its end (kMiddle), as fits together with an ellipsis between. "" when not even the ellipsis fits.
std::string ShortenToWidth(const BFont& font, const std::string& text, float width, ShortenAt where);

}  // namespace render
