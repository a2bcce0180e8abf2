#pragma once

// Internal to the library (not installed): the sort keys as a sort reads them.

#include <SupportDefs.h>

#include <vector>

// One key: the column index it compares and the direction, taken from the key's column when a sort starts.
struct CLVSortKey {
	int32 columnIndex;
	bool descending;
};

// The keys, most significant first.
struct CLVSortKeys {
	std::vector<CLVSortKey> keys;
};
