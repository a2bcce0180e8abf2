// Bytes as sequences of list-view operations, on a flat or a hierarchical list view (the first byte's low
// bit), outside any window or in a shown one that draws it (bits 1 to 3), each step checked against a plain
// model of the rows and the columns. A broken invariant aborts with a
// description of the step; AddressSanitizer and LeakSanitizer catch the rest.

#include "ListOperations.h"

#include <stdio.h>
#include <stdlib.h>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string failure = listfuzz::RunListOperations(data, size);
	if (!failure.empty()) {
		fprintf(stderr, "list operations: %s\n", failure.c_str());
		abort();
	}
	return 0;
}
