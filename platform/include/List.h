#pragma once

// A growable array of pointers. Storage grows in steps of the block size. Out-of-range requests fail without
// changing the list: ItemAt gives NULL, IndexOf -1, AddItem/RemoveItems/MoveItem/SwapItems/ReplaceItem false.
//
// The free part of the storage is kept where the list last changed (a gap), so that a series of insertions or
// removals that moves through the list, as building or dismantling an outline does, moves each item at most
// once per pass instead of the whole tail on every change. Items() closes the gap, so the array it gives
// holds every item in order, as always.
//
// A large list whose changes keep jumping far from the gap (each would move the items in between) goes into
// chunks with counts, so that a change anywhere costs O(log n) plus one chunk: its array is cut into chunks
// (kept, not copied). A list that jumps once and then changes near there takes its array back. ItemAt stays
// O(1) for reads in or next to the chunk last read. Items() (and SortItems) make the chunks one array again,
// so the array it gives is valid until the next change, as always.

#include <SupportDefs.h>

namespace app {
class ListChunks;
struct ListAccess;
}  // namespace app

class BList {
public:
	BList(int32 blockSize = 20);
	BList(const BList& other);
	virtual ~BList();

	BList& operator=(const BList& other);
	bool operator==(const BList& other) const;
	bool operator!=(const BList& other) const;

	// Adding. Index must be in [0, CountItems()]; later items move down.
	bool AddItem(void* item, int32 index);
	bool AddItem(void* item);
	// All items of list, inserted in one move.
	bool AddList(const BList* list, int32 index);
	bool AddList(const BList* list);

	// Removing.
	bool RemoveItem(void* item);
	void* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count);
	bool ReplaceItem(int32 index, void* item);
	void MakeEmpty();

	// Reordering. SortItems passes pointers to the elements (void** as const void*); equal items keep their
	// order.
	void SortItems(int (*compareFunc)(const void*, const void*));
	bool SwapItems(int32 indexA, int32 indexB);
	bool MoveItem(int32 fromIndex, int32 toIndex);

	// Reading.
	void* ItemAt(int32 index) const;
	void*
	ItemAtFast(int32 index) const
	{
		if (fChunks != NULL)
			return _ChunkedItemAt(index);
		return fItems[index < fGapStart ? index : index + fCapacity - fCount];
	}
	void* FirstItem() const;
	void* LastItem() const;
	void* Items() const;

	bool HasItem(void* item) const;
	bool HasItem(const void* item) const;
	int32 IndexOf(void* item) const;
	int32 IndexOf(const void* item) const;
	int32
	CountItems() const
	{
		return fCount;
	}
	bool
	IsEmpty() const
	{
		return fCount == 0;
	}

	// Calls func on each item in order until it returns true.
	void DoForEach(bool (*func)(void* item));
	void DoForEach(bool (*func)(void* item, void* arg), void* arg);

private:
	// The host's own code reads a list in runs without making it one array (app/ListAccess.h).
	friend struct app::ListAccess;

	bool _Reserve(int32 count);
	void _ShrinkIfSparse();
	// Moves the gap so that it starts before the item at index (index == CountItems(): to the end).
	void _MoveGap(int32 index) const;
	int32
	_Slot(int32 index) const
	{
		return index < fGapStart ? index : index + fCapacity - fCount;
	}
	// Counts a change at index (-1: a move) that moves the gap over moved items; chunks a large list whose
	// changes keep jumping, or that jumps far.
	void _ChunkIfFar(int32 moved, int32 index);
	// After a change at index to a chunked list: one array again if the changes since its jump stayed near.
	void _UnchunkIfSettled(int32 index);
	// One array again (false: out of memory, still chunked).
	bool _Flatten() const;
	void _FlattenIfShort();
	void* _ChunkedItemAt(int32 index) const;
	// The items stored one after another from index: *items is the first, the result how many.
	int32 _Run(int32 index, void* const** items) const;

	mutable void** fItems;
	int32 fCount;
	mutable int32 fCapacity;
	int32 fBlockSize;
	mutable int32 fGapStart;           // items [0, fGapStart) sit at their index, the others fCapacity - fCount later
	mutable app::ListChunks* fChunks;  // non-NULL: the items are there, fItems is NULL
	int64 fTravel;                     // the gap's far moves, less what near changes paid back
};
