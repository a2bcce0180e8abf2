#include "CLVTypeAheadIndexPrivate.h"

#include <algorithm>
#include <numeric>
#include <string.h>

namespace {

inline char
FoldByte(char c)
{
	return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Whether key starts with prefix (both folded), and their order otherwise.
int
ComparePrefix(const char* key, const char* prefix, size_t length)
{
	return strncmp(key, prefix, length);
}

}  // namespace


std::string
CLVTypeAheadIndex::Fold(const char* text)
{
	std::string folded(text != NULL ? text : "");
	for (char& c : folded)
		c = FoldByte(c);
	return folded;
}


void
CLVTypeAheadIndex::Clear()
{
	fBuilt = false;
	fRowCount = 0;
	fPool.clear();
	fOffsets.clear();
	fRows.clear();
	fBlockRows.clear();
}


void
CLVTypeAheadIndex::Build(int32 rowCount, TextFunction text, void* context)
{
	Clear();
	if (rowCount < 0)
		rowCount = 0;
	fRowCount = rowCount;
	std::vector<uint32> offsets((size_t)rowCount);
	fPool.reserve((size_t)rowCount * 8);
	for (int32 row = 0; row < rowCount; row++) {
		offsets[(size_t)row] = (uint32)fPool.size();
		const char* t = text(row, context);
		if (t != NULL) {
			for (; *t != 0; t++)
				fPool.push_back(FoldByte(*t));
		}
		fPool.push_back(0);
	}

	// Sorted by the first eight bytes packed into a number first (a cheap compare on local data), then the runs
	// that tie on them by the whole text.
	struct Entry {
		uint64 head;
		int32 row;
	};
	const char* pool = fPool.data();
	std::vector<Entry> entries((size_t)rowCount);
	for (int32 row = 0; row < rowCount; row++) {
		const char* t = pool + offsets[(size_t)row];
		uint64 head = 0;
		int i = 0;
		for (; i < 8 && t[i] != 0; i++)
			head = (head << 8) | (uint8)t[i];
		if (i > 0)
			head <<= 8 * (8 - i);  // an empty text stays 0: a shift by the whole width is undefined
		entries[(size_t)row] = Entry{head, row};
	}
	// A stable radix sort on the heads, 16 bits a pass from the lowest: entries that tie keep their row order.
	// A pass whose digit is the same for every entry (the low bytes of short texts) is skipped.
	{
		std::vector<Entry> scratch(entries.size());
		std::vector<uint32> counts(65536 + 1);
		for (int shift = 0; shift < 64; shift += 16) {
			std::fill(counts.begin(), counts.end(), 0);
			for (const Entry& e : entries)
				counts[((e.head >> shift) & 0xffff) + 1]++;
			if (!entries.empty() && counts[((entries[0].head >> shift) & 0xffff) + 1] == entries.size())
				continue;
			for (size_t d = 1; d < counts.size(); d++)
				counts[d] += counts[d - 1];
			for (const Entry& e : entries)
				scratch[counts[(e.head >> shift) & 0xffff]++] = e;
			entries.swap(scratch);
		}
	}
	fRows.resize((size_t)rowCount);
	for (size_t e = 0; e < entries.size(); e++)
		fRows[e] = entries[e].row;
	for (size_t start = 0; start < entries.size();) {
		size_t end = start + 1;
		while (end < entries.size() && entries[end].head == entries[start].head)
			end++;
		// Only texts longer than eight bytes can differ after the packed head.
		if (end - start > 1 && (entries[start].head & 0xff) != 0) {
			std::stable_sort(fRows.begin() + (long)start, fRows.begin() + (long)end,
				[&](int32 a, int32 b) { return strcmp(pool + offsets[(size_t)a], pool + offsets[(size_t)b]) < 0; });
		}
		start = end;
	}
	fOffsets.resize((size_t)rowCount);
	for (size_t entry = 0; entry < fRows.size(); entry++)
		fOffsets[entry] = offsets[(size_t)fRows[entry]];

	// Each block's rows in ascending order, without sorting: rows taken in ascending order, each into the block
	// its entry lies in.
	std::vector<int32> entryOfRow((size_t)rowCount);
	for (size_t entry = 0; entry < fRows.size(); entry++)
		entryOfRow[(size_t)fRows[entry]] = (int32)entry;
	fBlockRows.resize(fRows.size());
	std::vector<int32> fill((fRows.size() + kBlock - 1) / kBlock);
	for (size_t block = 0; block < fill.size(); block++)
		fill[block] = (int32)(block * kBlock);
	for (int32 row = 0; row < rowCount; row++)
		fBlockRows[(size_t)fill[(size_t)(entryOfRow[(size_t)row] / kBlock)]++] = row;
	fBuilt = true;
}


int32
CLVTypeAheadIndex::Find(const char* prefix, int32 after) const
{
	if (!fBuilt || prefix == NULL || prefix[0] == 0)
		return -1;
	const std::string folded = Fold(prefix);
	const size_t length = folded.size();
	const char* key = folded.c_str();

	// The run of entries whose text starts with the prefix.
	int32 lo = 0;
	int32 hi = fRowCount;
	while (lo < hi) {
		int32 mid = lo + (hi - lo) / 2;
		if (ComparePrefix(KeyOf(mid), key, length) < 0)
			lo = mid + 1;
		else
			hi = mid;
	}
	const int32 first = lo;
	hi = fRowCount;
	while (lo < hi) {
		int32 mid = lo + (hi - lo) / 2;
		if (ComparePrefix(KeyOf(mid), key, length) <= 0)
			lo = mid + 1;
		else
			hi = mid;
	}
	const int32 end = lo;
	if (first >= end)
		return -1;

	// The least row after `after`, and the least row of all for wrapping.
	int32 bestAfter = -1;
	int32 least = -1;
	auto consider = [&](int32 row) {
		if (row > after && (bestAfter < 0 || row < bestAfter))
			bestAfter = row;
		if (least < 0 || row < least)
			least = row;
	};
	int32 entry = first;
	while (entry < end) {
		const int32 blockStart = entry - entry % kBlock;
		const int32 blockEnd = blockStart + kBlock;
		if (entry == blockStart && blockEnd <= end) {
			const int32* rows = fBlockRows.data() + blockStart;
			const int32* found = std::upper_bound(rows, rows + kBlock, after);
			if (found != rows + kBlock)
				consider(*found);
			consider(rows[0]);
			entry = blockEnd;
		} else {
			const int32 stop = std::min(end, blockEnd);
			for (; entry < stop; entry++)
				consider(fRows[(size_t)entry]);
		}
	}
	return bestAfter >= 0 ? bestAfter : least;
}
