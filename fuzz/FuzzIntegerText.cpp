// Arbitrary texts and limits for the integer field's reading: the result always lies within the limits, and it
// matches a reference model built on strtol (leading white space, an optional sign, decimal digits; the nearer
// end of long's range on overflow), made positive unless the text begins with '-', then limited. The field
// must be rewritten exactly when there was no number or the number was outside the limits.

#include "IntegerTextPrivate.h"

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

int32
ReadInt32(const uint8_t* data)
{
	uint32 value;
	memcpy(&value, data, sizeof(value));
	return int32(value);
}

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 8)
		return 0;
	int32 minimum = ReadInt32(data);
	int32 maximum = ReadInt32(data + 4);
	if (minimum > maximum) {
		const int32 swap = minimum;
		minimum = maximum;
		maximum = swap;
	}
	const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);

	bool rewrite = false;
	const int32 result = ReadIntegerText(text.c_str(), minimum, maximum, &rewrite);
	if (result < minimum || result > maximum)
		abort();

	char* end = NULL;
	errno = 0;
	long expected = strtol(text.c_str(), &end, 10);
	const bool hasNumber = end != text.c_str();
	if (text.c_str()[0] != '-' && expected < 0)
		expected = expected == LONG_MIN ? LONG_MAX : -expected;
	bool expectedRewrite = !hasNumber;
	if (expected > maximum) {
		expected = maximum;
		expectedRewrite = true;
	}
	if (expected < minimum) {
		expected = minimum;
		expectedRewrite = true;
	}
	if (result != expected || rewrite != expectedRewrite)
		abort();
	return 0;
}
