// Random texts and widths for GetTruncatedString, checked against the reference implementation that measures
// every candidate whole: the same result for every input. Also: the buffer of strlen + 3 bytes is never
// overrun (the heap buffer is exactly that size, so AddressSanitizer sees any write past it) and the result is
// NUL-terminated.
//
// Input: two bytes of width, a mode byte, then the text (up to the first NUL).
//   mode bit 0 clear: the text as it is, up to 1024 bytes; the width from -2112 to 2112 in quarter pixels.
//   mode bit 0 set: a long text, the given text repeated to ((mode >> 2) + 1) x 3200 bytes (up to 200 KB):
//     bit 1 set: room for all but 0 to 128 pixels, so the cut lands near the end, where the reference is quick
//       and the running sum of widths is largest;
//     bit 1 clear: a width as above (a cell's), compared with the reference on the text's first 2 KB, which
//       decide the result whenever the width is below theirs (advances are never negative).

#include "GetTruncatedString.h"
#include "TruncationReference.h"

#include <Font.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

namespace {

const size_t kShortLimit = 1024;
const size_t kLongUnit = 3200;
const size_t kPrefix = 2048;

std::string
Shortened(const std::string& text, float width)
{
	const size_t bufferSize = text.size() + 3;
	std::unique_ptr<char[]> out(new char[bufferSize]);
	memset(out.get(), 0x7F, bufferSize);
	GetTruncatedString(text.c_str(), out.get(), width);
	if (memchr(out.get(), '\0', bufferSize) == NULL)
		abort();
	return std::string(out.get());
}

std::string
Reference(const std::string& text, float width)
{
	std::unique_ptr<char[]> out(new char[text.size() + 3]);
	truncation_reference::GetTruncatedString(text.c_str(), out.get(), width);
	return std::string(out.get());
}

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 3)
		return 0;
	const int16_t rawWidth = (int16_t)(data[0] | (data[1] << 8));
	const float cellWidth = (float)(rawWidth % 8448) / 4.0f;
	const uint8_t mode = data[2];
	std::string text((const char*)data + 3, size - 3);
	text = text.substr(0, text.find('\0'));

	if ((mode & 1) == 0) {
		if (text.size() > kShortLimit)
			text.resize(kShortLimit);
		if (Shortened(text, cellWidth) != Reference(text, cellWidth))
			abort();
		return 0;
	}

	if (text.empty())
		return 0;
	const size_t length = (size_t)((mode >> 2) + 1) * kLongUnit;
	std::string pattern = text;
	while (text.size() < length)
		text += pattern;
	text.resize(length);
	if ((mode & 2) != 0) {
		const float width = be_plain_font->StringWidth(text.c_str()) - (float)((uint16_t)rawWidth & 0x3FF) / 8.0f;
		if (Shortened(text, width) != Reference(text, width))
			abort();
		return 0;
	}
	// The running width up to an ASCII byte m is the prefix's own width (no character spans an ASCII byte), and
	// every candidate that keeps more than the prefix is at least as wide.
	const std::string prefix = text.substr(0, kPrefix);
	size_t m = kPrefix - 8;
	while (m > kPrefix / 2 && (uint8_t)text[m] >= 0x80)
		m--;
	if ((uint8_t)text[m] < 0x80 && cellWidth < be_plain_font->StringWidth(text.c_str(), (int32)m)
		&& Shortened(text, cellWidth) != Reference(prefix, cellWidth))
		abort();
	return 0;
}
