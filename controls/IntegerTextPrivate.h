#pragma once

#include <SupportDefs.h>

// How the integer control reads its field: the decimal number at the start of text (stream extraction: an
// optional sign, then digits, stopping at the first character that cannot continue the number), made positive
// when the text does not begin with '-', then brought within [minimum, maximum]. A text that holds no number
// reads as 0 brought within the limits. *rewrite tells whether the field must be rewritten with the result:
// the number was outside the limits, or there was no number at all. minimum <= maximum.
int32 ReadIntegerText(const char* text, int32 minimum, int32 maximum, bool* rewrite);
