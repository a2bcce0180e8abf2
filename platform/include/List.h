#pragma once

// A growable array of pointers. Storage grows in steps of the block size. Out-of-range requests fail without
// changing the list: ItemAt gives NULL, IndexOf -1, AddItem/RemoveItems/MoveItem/SwapItems/ReplaceItem false.
//
// The free part of the storage is kept where the list last changed (a gap), so that a series of insertions or
// removals that moves through the list, as building or dismantling an outline does, moves each item at most
// once per pass instead of the whole tail on every change. Items() closes the gap, so the array it gives
// holds every item in order, as always.

#include <SupportDefs.h>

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
	bool _Reserve(int32 count);
	void _ShrinkIfSparse();
	// Moves the gap so that it starts before the item at index (index == CountItems(): to the end).
	void _MoveGap(int32 index) const;
	int32
	_Slot(int32 index) const
	{
		return index < fGapStart ? index : index + fCapacity - fCount;
	}

	mutable void** fItems;
	int32 fCount;
	int32 fCapacity;
	int32 fBlockSize;
	mutable int32 fGapStart;  // items [0, fGapStart) sit at their index, the others fCapacity - fCount later
};
