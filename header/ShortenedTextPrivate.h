#pragma once

// Internal to the library (not installed): the step a column's label and a row's shortened cell share when
// their width changes.

#include <SupportDefs.h>

namespace clv {

// Shortens full to width as GetTruncatedString does, into kept, which holds strlen(full) + 3 bytes and the
// text shortened before. Returns the index of the first character that changed, so that the caller redraws
// only from there, or -1 when kept stays as it was. Texts up to a few hundred bytes are shortened on the stack.
int32 ReshortenText(const char* full, char* kept, float width);

}  // namespace clv
