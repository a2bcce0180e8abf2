#pragma once

// Internal to the library (not installed): the sort keys as a sort reads them.

#include "CLVColumn.h"

#include <SupportDefs.h>

#include <limits.h>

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


// A compare function's answer for a key in the key's direction (the negation of INT_MIN is taken as INT_MAX).
inline int
InKeyDirection(int result, bool descending)
{
	if (!descending)
		return result;
	return result == INT_MIN ? INT_MAX : -result;
}


// The sorts' comparison of a and b by keys: the first key whose column does not compare equal decides; a
// descending key reverses the answer (the negation of INT_MIN is taken as INT_MAX). With reduceToSign each
// answer of compare counts by its sign only. Inline, so that a sort's comparisons call compare directly.
inline int
CompareByKeys(const std::vector<CLVSortKey>& keys, CLVCompareFuncPtr compare, const CLVListItem* a,
	const CLVListItem* b, bool reduceToSign)
{
	for (const CLVSortKey& key : keys) {
		int result = compare(a, b, key.columnIndex);
		if (reduceToSign)
			result = (result > 0) - (result < 0);
		result = InKeyDirection(result, key.descending);
		if (result != 0)
			return result;
	}
	return 0;
}
