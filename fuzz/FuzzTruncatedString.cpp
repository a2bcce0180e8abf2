// Random texts and widths for GetTruncatedString: the buffer of strlen + 3 bytes is never overrun (the heap
// buffer is exactly that size, so AddressSanitizer sees any write past it), the result is NUL-terminated, and it
// either fits the width or is the last candidate (the first character alone, "." for a leading space, "" for
// an empty text).

#include "GetTruncatedString.h"

#include <Font.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

namespace {

std::string
LastCandidate(const std::string& text)
{
	if (text.empty())
		return "";
	if (text[0] == ' ')
		return ".";
	return text.substr(0, 1);
}

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2)
		return 0;
	// Widths from about -2100 to 2100 in quarter pixels: negative, zero, tight and generous room.
	const int16_t rawWidth = (int16_t)(data[0] | (data[1] << 8));
	const float width = (float)(rawWidth % 8448) / 4.0f;
	std::string text((const char*)data + 2, size - 2);
	text = text.substr(0, text.find('\0'));
	if (text.size() > 512)
		text.resize(512);

	const size_t bufferSize = text.size() + 3;
	std::unique_ptr<char[]> out(new char[bufferSize]);
	memset(out.get(), 0x7F, bufferSize);
	GetTruncatedString(text.c_str(), out.get(), width);

	const void* terminator = memchr(out.get(), '\0', bufferSize);
	if (terminator == NULL)
		abort();
	const std::string result(out.get());
	if (be_plain_font->StringWidth(result.c_str()) > width && result != LastCandidate(text))
		abort();
	return 0;
}
