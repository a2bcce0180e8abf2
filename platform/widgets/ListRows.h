#pragma once

// The row store of a BListView: the item pointers in display order, plus two caches that answer the list's
// geometric and lookup questions without walking the rows.
//
// - Row tops: row i starts at the sum of (height + 1) of the rows before it. The tops are prefix sums kept in
//   an array that is valid up to fTopsValid; a change at index k only lowers that mark to k, and the array is
//   extended again on demand. ItemFrame and the y-to-row search are O(1) and O(log n) once it is valid.
// - Index hints: each item held by exactly one list records its index there, valid below fHintsValid; a change
//   at k lowers the mark and the hints are rewritten on the next lookup. IndexOf(item) is O(1) amortized with
//   no allocation per row.
//
// The items are tagged with their owner so that a height change made on the item itself (SetHeight) reaches
// the caches. An item that is already tagged when it is added (it sits in another list, or twice in this one)
// cannot be tracked that way; while the store holds such an item, lookups fall back to a plain search and
// Refresh() recomputes the heights: correct, but linear.
//
// Heights are summed in double so that a million rows of any whole-number height stay exact.

#include <SupportDefs.h>

#include <vector>

class BListItem;
class BListView;

class ListRows {
public:
	explicit ListRows(BListView* owner);
	~ListRows();

	int32 Count() const { return (int32)fItems.size(); }
	bool IsEmpty() const { return fItems.empty(); }
	BListItem* At(int32 index) const
	{
		return index >= 0 && index < Count() ? fItems[(size_t)index] : NULL;
	}
	BListItem** Items() { return fItems.data(); }

	// Inserts count items at index (0 <= index <= Count()); O(n + count).
	bool Insert(int32 index, BListItem* const* items, int32 count);
	// The same from a BList's storage (void* elements, each a BListItem*).
	bool InsertFromList(int32 index, void* const* items, int32 count);
	// Removes the run [index, index + count), which must lie within the store; O(n + count).
	void Remove(int32 index, int32 count);
	void Clear();
	void Swap(int32 a, int32 b);
	// Takes the item at from out and puts it back so that it ends at index to.
	void Move(int32 from, int32 to);
	// Puts item at index and returns the item that was there.
	BListItem* Replace(int32 index, BListItem* item);
	// A stable sort; compare gets two BListItem** values.
	void Sort(int (*compare)(const void*, const void*));

	// -1 when the item is not here.
	int32 IndexOf(const BListItem* item) const;
	// Top of row index (0 <= index < Count()).
	double Top(int32 index) const;
	// The row covering y: rows own [top, next top); -1 above the first row and below the last.
	int32 IndexAtY(double y) const;
	// Sum of (height + 1) over all rows: the pixel rows the list covers.
	double ContentHeight() const { return fContentHeight; }

	// An item of this store changed its height from oldHeight.
	void HeightChanged(const BListItem* item, float oldHeight);
	// True while some item here cannot report its own changes (see above).
	bool HasUntrackedItems() const { return fUntracked > 0; }
	// Recomputes heights and tops when untracked items may have changed behind the store's back.
	void Refresh();

private:
	bool OpenGap(int32 index, int32 count);
	void FillGap(int32 index, int32 count);
	void Tag(BListItem* item);
	void Untag(BListItem* item);
	void LowerTopsMark(int32 index) const;
	void LowerHintsMark(int32 index) const;
	void ExtendTopsThrough(int32 index) const;
	void RewriteHints() const;

	BListView* fOwner;
	std::vector<BListItem*> fItems;
	double fContentHeight;
	int32 fUntracked;

	// Caches, extended by the const lookups that need them.
	mutable std::vector<double> fTops;
	mutable int32 fTopsValid;
	mutable int32 fHintsValid;
};
