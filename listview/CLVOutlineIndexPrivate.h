#pragma once

// The outline questions a hierarchical ColumnListView asks of its full list, answered without walking rows:
//
//   IndexOf(item)            item -> full-list position               O(1) amortized
//   SuperitemOf(p)           nearest earlier row of a lower level      O(log n)
//   SubtreeEnd(p)            first row after p's subitems              O(log n)
//   VisibleBefore(p)         rows in the platform list before p        O(log n)
//   IsVisible / SetVisible   whether row p is in the platform list     O(1) / O(log n)
//   LevelAt / SetLevel       the outline level of row p                O(1) / O(log n)
//
// The full list (a BList of CLVListItem*) stays the master of the order; this index mirrors it. The list view
// reports every change right where it makes it: Inserted after an insertion, Removing before a removal,
// Reordered after a permutation.
//
// Per row it keeps two compact arrays, shifted with the rows like the BList itself: the outline levels and the
// visible flags (whether the row is in the platform list, which the full list cannot tell). On top of them:
// - a segment tree holding, per node, the lowest level and the number of visible rows below it. Changes at the
//   end of the list and visibility changes update it in O(log n); a change elsewhere marks it stale from that
//   position, and the next query recomputes the nodes above the stale leaves from the compact arrays.
// - an item -> position hash map. Its entries are not rewritten when rows move: a change in the middle of the
//   list is logged as a shift (rows from p on move by d), and a lookup applies the shifts logged since its
//   entry was written. After kMaxShifts shifts the map is rebuilt, so a change in the middle costs O(n / 64)
//   hash writes amortized.
// A change in the middle of the list thus costs a few passes of the kind the BList's own memmove makes.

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

	uint32 LevelAt(int32 position) const { return fLevels[(size_t)position]; }
	void SetLevel(int32 position, uint32 level);
	// The superitem's position; -1 for a row without one.
	int32 SuperitemOf(int32 position);
	// The last position before end whose level is below level; -1 if there is none.
	int32 LastBelowLevel(int32 end, uint32 level);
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

	// How often the position map was rebuilt from the list (tests check that moves do not force it).
	int32 MapRebuilds() const { return fMapRebuilds; }

	// A self-check, O(n): NULL when the mirror agrees with the list (count, levels, the tree over every leaf
	// that is not waiting to be recomputed, the position of every row in the map), else what disagrees. It
	// repairs nothing, unlike the lookups.
	const char* Inconsistency() const;

private:
	// Open-addressed map from item pointers to (position, shift epoch); linear probing, deletion by backward
	// shift.
	class PositionMap {
	public:
		struct Slot {
			const void* key;
			int32 position;
			int32 epoch;	// shifts logged before the position was written
		};

		PositionMap();
		Slot* Find(const void* key);
		const Slot* Find(const void* key) const { return const_cast<PositionMap*>(this)->Find(key); }
		size_t Used() const { return fUsed; }
		void Set(const void* key, int32 position, int32 epoch);
		void Erase(const void* key);
		void Clear();

	private:
		size_t SlotOf(const void* key) const;
		void Grow();

		std::vector<Slot> fSlots;
		size_t fUsed;
	};

	struct Shift {
		int32 from;		// rows at this position or later moved
		int32 delta;	// by this many places
	};

	CLVListItem* ItemAt(int32 position) const;
	void RebuildMap();

	void EnsureTree();
	void RebuildTree();
	void MarkTreeStale(int32 position);
	void SetLeaf(int32 position);
	void ClearLeaf(int32 position);
	void Combine(size_t node);
	void UpdateAncestors(size_t leaf);
	int32 LastBelowLevel(size_t node, int32 lo, int32 hi, int32 end, uint32 level) const;
	int32 FirstAtMostLevel(size_t node, int32 lo, int32 hi, int32 from, uint32 level) const;
	int32 FirstVisible(size_t node, int32 lo, int32 hi, int32 from) const;

	const BList* fList;

	// Per row, in full-list order: the outline level, and whether the row is in the platform list.
	std::vector<uint32> fLevels;
	std::vector<uint8> fVisible;

	// Segment tree: node 1 is the root, the leaves start at fLeafBase (a power of two). Leaves past the last
	// row hold level UINT32_MAX and no visible row. Leaves from fTreeStaleFrom on, and the nodes above them,
	// wait to be recomputed; fTreeExtent is the number of leaves that held rows when the tree was last right.
	std::vector<uint32> fMinLevel;
	std::vector<int32> fVisibleCount;
	size_t fLeafBase;
	int32 fTreeStaleFrom;
	int32 fTreeExtent;

	PositionMap fMap;
	std::vector<Shift> fShifts;
	bool fMapComplete;	// every row has an entry (whose position may still need the shifts since its epoch)
	int32 fMapRebuilds;
};
