#pragma once

// Internal to the library (not installed): sorting by keys made once per sort.
//
// A compare function that orders one column by a text per row, byte by byte after mapping each byte through a
// fold function (strcmp on the folded texts), can be registered as a text order. A sort by such a function
// then reads each row's text once: it makes per row a key of the folded bytes that follow the prefix all
// texts share, orders the keys with a stable radix sort and asks the compare function only for rows whose
// keys tie. Each comparison of a plain sort follows pointers into two rows; a radix pass reads keys that lie
// side by side.
//
// The order is exactly the plain stable sort's: the keys are used only where every row has a text in every
// sort key column (the full comparison is then a strict weak order, whose stable sort is unique); a key that
// is smaller means a text that is smaller, and keys that tie leave the rows in their order for the full
// comparison to decide.

#include "CLVSortKeysPrivate.h"

#include <vector>

// The text that compare compares for row in column; NULL where the row has none (compare then answers 0).
typedef const char* (*CLVSortTextFunc)(const CLVListItem* row, int32 column);
// The value a byte is compared by; only the byte 0 may map to 0.
typedef unsigned char (*CLVSortFoldFunc)(unsigned char byte);

// Tells the sorts that compare is a text order (see above). Safe from any thread; a few functions at most.
void CLVRegisterTextOrder(CLVCompareFuncPtr compare, CLVSortTextFunc textOf, CLVSortFoldFunc fold);

class CLVKeyedSort {
public:
	// Makes the keys of rows[0 .. count) for the sort by keys through compare. Usable() tells whether it could:
	// compare is a registered text order, there is a key, and every row has a text in every key column.
	CLVKeyedSort(CLVListItem* const* rows, int32 count, const std::vector<CLVSortKey>& keys, CLVCompareFuncPtr compare);

	// Whether compare is a registered text order (the keys may still be refused, see above).
	static bool GivesKeys(CLVCompareFuncPtr compare);

	bool
	Usable() const
	{
		return fUsable;
	}

	// Puts members (indexes into the rows) in the stable order of the keys, as the sort's comparison (reduced
	// to its sign) gives it.
	void Sort(int32* members, size_t count) const;

private:
	struct Entry {
		uint64 key;
		int32 member;
	};

	void RadixSort(std::vector<Entry>& entries) const;

	CLVListItem* const* fRows;
	const std::vector<CLVSortKey>& fSortKeys;
	CLVCompareFuncPtr fCompare;
	std::vector<uint64> fKeys;  // per row
	mutable std::vector<Entry> fEntries;
	bool fUsable;
};
