#pragma once

// The storage of a large BList that changes far from where it last changed: the pointers in chunks of at most
// kChunkCapacity, with a Fenwick tree of the chunks' counts. Inserting or removing anywhere moves at most one
// chunk's pointers and costs O(log chunks) (a chunk that fills up is split, chunks that run low are merged,
// both O(chunks) but only once per many changes of that chunk); reading at an index is O(1) when it falls in
// the chunk last read or the one after it, O(log chunks) otherwise.
//
// A list becomes chunked without copying its items: its flat array is kept, cut into slices that the chunks
// point into, each followed by a spare entry (no items). A slice that must grow is cut where the items go in:
// its shorter side and the items are copied into a block of their own that takes the spare entry's place in
// the order (so that no entry is inserted, which would rebuild the tree), the rest stays in place; with no
// spare left beside it, it is copied whole. The array is freed when no slice is left, or its live slices are
// copied out once most have gone (so that it does not keep dead memory for long).
//
// A list chunked at one far jump may go on from there in order (a level of an outline added among the rows of
// the one before, rows removed one after another): the owner watches the changes after the jump, and when the
// first few all fall near each other it takes the array back as one, in place, with its free part there
// (Unchunk), since a gap moves through such a series for nothing.

#include <SupportDefs.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace app {

class ListChunks {
public:
	static constexpr int32 kChunkCapacity = 512;
	// The pieces a flat array is cut into: half a chunk, so that each can take many insertions before it splits.
	static constexpr int32 kSliceLength = kChunkCapacity / 2;
	// Chunks that appending makes are filled to this, leaving room for later insertions among their items.
	static constexpr int32 kAppendFill = kChunkCapacity * 7 / 8;

	// Takes over storage (a malloc block of secondStart + secondCount items) holding the items
	// [0, firstCount) at its start and [firstCount, firstCount + secondCount) from secondStart on. NULL when
	// out of memory (storage stays the caller's).
	static ListChunks* Adopt(void** storage, int32 firstCount, int32 secondStart, int32 secondCount);
	// Watches the changes that follow a far jump to index (see Settled).
	void
	WatchFrom(int32 index)
	{
		fSettling = 0;
		fLastChange = index;
	}
	// Notes a change at index: true once the changes since the jump were all near the one before, kSettle of
	// them. The first far one ends the watch.
	bool Settled(int32 index);
	// Gives the items back as one array, in the adopted storage (grown if it must be): *items, its *capacity,
	// the items [0, *gapStart) at their index and the others at index + *capacity - Count(), where *gapStart
	// is the start of the chunk holding gapIndex. Every chunk is gone then. False when the storage is gone (its
	// slices were copied out) or could not grow, with nothing changed.
	bool Unchunk(int32 gapIndex, void*** items, int32* capacity, int32* gapStart);
	~ListChunks();

	int32
	Count() const
	{
		return fCount;
	}
	// index in [0, Count()).
	void*
	At(int32 index) const
	{
		const uint64 hint = fHint.load(std::memory_order_relaxed);
		const Chunk& chunk = fChunks.data()[hint >> 32];
		const uint32 offset = (uint32)index - (uint32)hint;
		if (offset < (uint32)chunk.count)
			return chunk.items[offset];
		return FoundAt(index);
	}
	void Set(int32 index, void* item);
	// The items stored one after another from index on: *items is the first; returns how many (0 from Count()).
	int32 Run(int32 index, void* const** items) const;
	void CopyTo(void** out) const;
	int32 IndexOf(const void* item) const;

	// index in [0, Count()], count > 0. False when out of memory, with nothing changed.
	bool Insert(int32 index, void* const* items, int32 count);
	// Insert at Count(); most items of a growing list come so: the last chunk takes them while it is not full
	// (its tree entry is the only one that counts it).
	bool
	AppendOne(void* item)
	{
		if (fChunks.empty() || fChunks.back().count >= std::min(kAppendFill, fChunks.back().capacity))
			return Append(&item, 1);
		Chunk& last = fChunks.back();
		last.items[last.count++] = item;
		fTree[fChunks.size()]++;
		fCount++;
		return true;
	}
	// index and count within the items. The owner turns a list left short flat again.
	void Remove(int32 index, int32 count);

	// For the model test: chunks, none empty but spare entries, none over capacity, counts and tree agree.
	bool IsConsistent() const;
	int32
	CountChunks() const
	{
		return (int32)fChunks.size();
	}

private:
	struct Chunk {
		void** items;
		int32 count;
		int32 capacity;
		bool slice;  // points into fStorage
	};

	ListChunks();
	ListChunks(const ListChunks&) = delete;
	ListChunks& operator=(const ListChunks&) = delete;

	void AddSlices(void** items, int32 count);
	void* FoundAt(int32 index) const;
	// Chunk c and its first index, for index in [0, Count()).
	void Locate(int32 index, int32* chunk, int32* start) const;
	void
	SetHint(int32 chunk, int32 start) const
	{
		fHint.store((uint64)(uint32)chunk << 32 | (uint32)start, std::memory_order_relaxed);
	}
	void AddToCount(int32 chunk, int32 delta);
	// The items in the first chunks chunks.
	int32 Prefix(int32 chunks) const;
	bool Append(void* const* items, int32 count);
	void Rebuild();

	bool MakeRoom(Chunk& chunk, int32 needed);
	bool SplitSlice(int32 chunk, int32 start, int32 offset, void* const* items, int32 count);
	bool Splice(int32 chunk, int32 offset, void* const* items, int32 count);
	bool MergeAround(int32 chunk);
	bool Merge(int32 first);
	void Release(Chunk& chunk);
	void CopyOutSlices();

	std::vector<Chunk> fChunks;
	// Fenwick tree of the chunks' counts, 1-based, padded to 2 * fTopBit entries with values no index reaches
	std::vector<int32> fTree;
	int32 fTopBit;  // highest power of two <= fChunks.size()
	int32 fCount;
	void** fStorage;  // the adopted array, while slices point into it
	int32 fStorageCapacity;
	// Changes near each other since a far jump (-1: not watching), and where the last one was.
	int32 fSettling;
	int32 fLastChange;
	int32 fLiveSlices;
	int32 fSlicesMade;
	// The chunk last read and its first index, one word so that readers on several threads see a matching pair;
	// always a chunk that exists.
	mutable std::atomic<uint64> fHint;
};

}  // namespace app
