#pragma once

// The outline questions a hierarchical ColumnListView asks of its full list, answered without walking rows:
//
//   IndexOf(item)            item -> full-list position               O(1) amortized
//   SuperitemOf(p)           nearest earlier row of a lower level      O(log n)
//   SubtreeEnd(p)            first row after p's subitems              O(log n)
//   VisibleBefore(p)         rows in the platform list before p        O(log n)
//   IsVisible / SetVisible   whether row p is in the platform list     O(1) / O(log n)
//
// The full list (a BList of CLVListItem*) stays the master of the order; this index mirrors it. The list view
// reports every change right where it makes it: Inserted after an insertion, Removing before a removal,
// Reordered after a permutation. Which rows are in the platform list cannot be derived from the full list, so
// the per-row visible flags are kept here as a master copy and shifted with the rows.
//
// Two caches sit on top of that, each rebuilt from the list when a change invalidated it:
// - a segment tree over the rows holding, per node, the lowest outline level and the number of visible rows
//   below it. Changes at the end of the list (appending, removing the last rows) and visibility changes update
//   it in O(log n); a change elsewhere marks it stale and the next query rebuilds it in O(n).
// - an item -> position hash map that is right for the positions below fMapValid. A change at position k lowers
//   that mark to k; a lookup that misses extends the map again from the mark.
// A change in the middle of the list already moves O(n) pointers in the BList itself; the rebuilds cost the
// same order, and only once per change however many queries follow.

#include <SupportDefs.h>

#include <vector>

class BList;
class CLVListItem;

class CLVOutlineIndex {
public:
	explicit CLVOutlineIndex(const BList* fullList);

	// Mirrors of the full list's changes. visible holds one flag per inserted row, or is NULL for all false.
	void Inserted(int32 position, int32 count, const uint8* visible);
	void Removing(int32 position, int32 count);
	// The list now holds the same rows in another order; visible holds the flags in the new order.
	void Reordered(const uint8* visible);
	void Cleared();

	int32 Count() const { return (int32)fVisible.size(); }

	// -1 when the item is not in the list.
	int32 IndexOf(const CLVListItem* item);

	uint32 LevelAt(int32 position) const;
	// The superitem's position; -1 for a row without one.
	int32 SuperitemOf(int32 position);
	// The position after the last subitem of the row at position (at any depth).
	int32 SubtreeEnd(int32 position);
	// The first position at or after from whose level is at most level; Count() if there is none.
	int32 NextAtMostLevel(int32 from, uint32 level);
	// The lowest level in [begin, end) (begin < end).
	uint32 MinLevel(int32 begin, int32 end);

	bool IsVisible(int32 position) const { return fVisible[(size_t)position] != 0; }
	void SetVisible(int32 position, bool visible);
	// The number of visible rows in [0, position).
	int32 VisibleBefore(int32 position);
	// The first visible position in [from, end), or end.
	int32 NextVisible(int32 from, int32 end);

private:
	// Open-addressed map from item pointers to positions; linear probing, deletion by backward shift.
	class PositionMap {
	public:
		PositionMap();
		int32 Find(const void* key) const;
		void Set(const void* key, int32 value);
		void Erase(const void* key);
		void Clear();

	private:
		struct Slot {
			const void* key;
			int32 value;
		};
		size_t SlotOf(const void* key) const;
		void Grow();

		std::vector<Slot> fSlots;
		size_t fUsed;
	};

	CLVListItem* ItemAt(int32 position) const;

	void EnsureTree();
	void RebuildTree();
	void SetLeaf(int32 position);
	void ClearLeaf(int32 position);
	void UpdateAncestors(size_t leaf);
	int32 LastBelowLevel(size_t node, int32 lo, int32 hi, int32 end, uint32 level) const;
	int32 FirstAtMostLevel(size_t node, int32 lo, int32 hi, int32 from, uint32 level) const;
	int32 FirstVisible(size_t node, int32 lo, int32 hi, int32 from) const;

	void LowerMapMark(int32 position);

	const BList* fList;

	// Master copy: one flag per row of the full list, set while the row is in the platform list.
	std::vector<uint8> fVisible;

	// Segment tree: node 1 is the root, the leaves start at fLeafBase (a power of two). Leaves past the last
	// row hold level UINT32_MAX and no visible row.
	std::vector<uint32> fMinLevel;
	std::vector<int32> fVisibleCount;
	size_t fLeafBase;
	bool fTreeStale;

	PositionMap fMap;
	int32 fMapValid;	// the map is right for every position below this mark
};
