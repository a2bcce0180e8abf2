#include "ShortenedTextPrivate.h"

#include "GetTruncatedString.h"

#include <string.h>

namespace {

// A resize step shortens the same texts again and again: short ones do without the heap.
const size_t kStackBufferSize = 256;

}  // namespace


namespace clv {

int32
ReshortenText(const char* full, char* kept, float width)
{
	const size_t needed = strlen(full) + 3;
	char stackBuffer[kStackBufferSize];
	char* buffer = needed <= kStackBufferSize ? stackBuffer : new char[needed];
	GetTruncatedString(full, buffer, width);

	int32 firstChange = -1;
	if (strcmp(buffer, kept) != 0) {
		firstChange = 0;
		while (buffer[firstChange] != '\0' && buffer[firstChange] == kept[firstChange])
			firstChange++;
		strcpy(kept, buffer);
	}
	if (buffer != stackBuffer)
		delete[] buffer;
	return firstChange;
}

}  // namespace clv
