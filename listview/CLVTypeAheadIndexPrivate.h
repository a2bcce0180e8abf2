#pragma once

// Finds, among the rows of a list, the first one after a given row whose text starts with a prefix, without
// looking at every row.
//
// The index holds each row's text case-folded (ASCII letters to lower case), sorted, so the rows whose text
// starts with a prefix form one run found by two binary searches. Within that run the entries are cut into
// blocks of kBlock, each with its row numbers sorted; the first row after a given row is then the least of one
// binary search per whole block and a scan of the two partial blocks at the run's ends:
// O(log n + kBlock + (run / kBlock) log kBlock) per search.

#include <SupportDefs.h>

#include <string>
#include <vector>

class CLVTypeAheadIndex {
public:
	// Text of a row; NULL counts as empty.
	typedef const char* (*TextFunction)(int32 row, void* context);

	void Build(int32 rowCount, TextFunction text, void* context);
	void Clear();
	bool
	IsBuilt() const
	{
		return fBuilt;
	}
	int32
	RowCount() const
	{
		return fRowCount;
	}

	// The first row after `after` (rows after it, then from row 0, wrapping; after may be -1) whose folded text
	// starts with the folded prefix; -1 when none does. An empty prefix matches no row.
	int32 Find(const char* prefix, int32 after) const;

	static std::string Fold(const char* text);

private:
	static const int32 kBlock = 256;

	const char*
	KeyOf(int32 entry) const
	{
		return fPool.data() + fOffsets[(size_t)entry];
	}

	bool fBuilt = false;
	int32 fRowCount = 0;
	std::vector<char> fPool;        // every folded text, each followed by a zero byte
	std::vector<uint32> fOffsets;   // per entry, in text order: where its text starts in fPool
	std::vector<int32> fRows;       // per entry, in text order: its row
	std::vector<int32> fBlockRows;  // fRows with each block of kBlock entries sorted
};
