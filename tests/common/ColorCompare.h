#pragma once

// Pixel colour comparisons shared by the suites that read back the framebuffer.

#include <GraphicsDefs.h>

#include <string>

// Red, green and blue equal; alpha is ignored, since framebuffer pixels are opaque.
inline bool
SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline bool
SameColorAndAlpha(rgb_color a, rgb_color b)
{
	return SameColor(a, b) && a.alpha == b.alpha;
}

inline std::string
Describe(rgb_color c)
{
	return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ", "
		+ std::to_string(c.alpha) + ")";
}

#define EXPECT_COLOR(expected, actual)                                                                                 \
	EXPECT_PRED2(::SameColor, expected, actual) << ::Describe(actual) << " instead of " << ::Describe(expected)

#define ASSERT_COLOR(expected, actual)                                                                                 \
	ASSERT_PRED2(::SameColor, expected, actual) << ::Describe(actual) << " instead of " << ::Describe(expected)
