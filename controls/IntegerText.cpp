#include "IntegerTextPrivate.h"

#include <climits>
#include <sstream>

int32
ReadIntegerText(const char* text, int32 minimum, int32 maximum, bool* rewrite)
{
	if (text == NULL)
		text = "";
	std::istringstream stream(text);
	long value = 0;
	const bool parsed = static_cast<bool>(stream >> value);
	// Extraction also fails on a number too long for a long, but then gives the nearer end of its range,
	// which the limits below handle like any other number.
	const bool hasNumber = parsed || value != 0;
	if (text[0] != '-' && value < 0)
		value = value == LONG_MIN ? LONG_MAX : -value;  // " -9...9" with leading space: no overflow

	*rewrite = !hasNumber;
	if (value > maximum) {
		value = maximum;
		*rewrite = true;
	}
	if (value < minimum) {
		value = minimum;
		*rewrite = true;
	}
	return int32(value);
}
