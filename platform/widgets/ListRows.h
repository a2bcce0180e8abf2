#pragma once

// The row store of a BListView: the item pointers in display order, with what the list's geometric and lookup
// questions need, so that none of them walks the rows.
//
// The rows are kept in chunks of at most kMaxChunk items, in order. Each chunk keeps its items, the tops of
// its rows relative to the chunk's first row, and its total height. Two Fenwick trees over the chunks sum
// their item counts and their heights, so that
//   At(index), Top(index)       O(log C) (C chunks), O(1) when the last chunk looked at holds the index
//   IndexAtY(y)                 O(log C + log kMaxChunk)
//   Insert / Remove of k rows   O(k + kMaxChunk + log C) anywhere, O(C) more when chunks are made (merges of
//                               shrunk chunks wait and go C / 8 at a time, O(1) each);
//                               O(k) appended to the last chunk while it has room (the trees' last node)
//   IndexOf(item)               O(log C): a tracked item knows its chunk and its offset there; after rows
//                               before it in its chunk came or went, one pass over the chunk finds it again
// A change inside a chunk moves the tops after it; only the rows it adds learn their offsets at once.
//
// The items are tagged with their chunk (which knows the store and its owner) so that a height change made on
// the item itself (SetHeight) reaches the caches; a chunk goes only once its items are in another or untagged.
// An item that is already tagged when it is added (it sits in another list, or twice in this one) cannot be
// tracked that way; while the store holds such an item, lookups fall back to a plain search and
// Refresh() recomputes the heights: correct, but linear.
//
// Heights are summed in double so that a million rows of any whole-number height stay exact.

#include <ListItem.h>
#include <SupportDefs.h>

#include <vector>

class BListView;

class ListRows {
public:
	explicit ListRows(BListView* owner);
	~ListRows();

	int32
	Count() const
	{
		return fCount;
	}
	bool
	IsEmpty() const
	{
		return fCount == 0;
	}
	BListItem* At(int32 index) const;
	// The items as one array, made on demand and kept until the next change.
	BListItem** Items();

	// Inserts count items at index (0 <= index <= Count()).
	bool Insert(int32 index, BListItem* const* items, int32 count);
	// Whether an item that the last Insert or InsertFromList added was selected (the list's selected span
	// then grows over it).
	bool
	InsertedSelected() const
	{
		return fInsertedSelected;
	}
	// The same from a BList's storage (void* elements, each a BListItem*).
	bool InsertFromList(int32 index, void* const* items, int32 count);
	// Removes the run [index, index + count), which must lie within the store.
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
	double
	ContentHeight() const
	{
		return fContentHeight;
	}

	// An item of this store changed its height from oldHeight.
	void HeightChanged(const BListItem* item, float oldHeight);
	// The list view whose store holds item (it tells that one of height and selection changes); NULL for an
	// item in no list.
	static BListView* OwnerOf(const BListItem* item);

	// True while some item here cannot report its own changes (see above).
	bool
	HasUntrackedItems() const
	{
		return fUntracked > 0;
	}
	// Recomputes heights and tops when untracked items may have changed behind the store's back.
	void Refresh();

private:
	struct Chunk {
		explicit Chunk(ListRows* store) :
			rows(store)
		{
		}
		ListRows* rows;  // the store, so that an item knows its list from its chunk
		std::vector<BListItem*> items;
		std::vector<double> tops;  // tops[i]: sum of (height + 1) of items[0 .. i)
		double height = 0.0;       // sum of (height + 1) of all items
		int32 index = -1;          // place in fChunks
	};

	// A chunk and the index of its first row.
	struct Place {
		int32 chunk;
		int32 offset;
	};

	Place Locate(int32 index) const;
	// Whether item is tracked by this store (placed in one of its chunks, or about to be).
	bool Owns(const BListItem* item) const;
	// The chunk of a tracked item of this store; NULL for any other.
	Chunk* ChunkOf(const BListItem* item) const;
	void Tag(BListItem* item);
	void Untag(BListItem* item);
	// Rewrites the offsets and tops of chunk c from offset on, and its height; returns the height change.
	double Rewrite(Chunk* c, int32 offset);
	// Puts items into chunk c at offset and takes count items out at offset; the tops after them move, and
	// only new items learn their place (the others' offsets are found again when they are looked up).
	// Tops from behindFrom (at most offset) on may be behind by the height change of rows before them: they and
	// the chunk's height take it in the same pass. Returns the chunk's height change, behind included.
	double InsertIntoChunk(
		Chunk* c, int32 offset, BListItem* const* items, int32 count, int32 behindFrom = 0, double behind = 0.0);
	// Puts count items at the end of chunk c, which has room for them; nothing in it is stale.
	void AppendToChunk(Chunk* c, BListItem* const* items, int32 count);
	double EraseFromChunk(Chunk* c, int32 offset, int32 count);
	// Moves the tops of c from from on, and its height, by delta.
	void ShiftTops(Chunk* c, int32 from, double delta);
	void InsertRun(int32 index, BListItem* const* items, int32 count);
	void RemoveRun(int32 index, int32 count);
	// After chunks were made, removed or reordered: their indexes and the trees, from scratch, O(C).
	void Reindex();
	// Takes the empty chunks at the end out, O(log C): a list taken down from its end would pay Reindex every
	// few removals.
	void DropEmptyTail();
	void AddCount(int32 chunk, int32 delta);
	void AddHeight(int32 chunk, double delta);
	int32 CountBefore(int32 chunk) const;
	double HeightBefore(int32 chunk) const;
	// Splits a chunk grown past kMaxChunk; one shrunk below kMinChunk counts toward the next MergeSmallChunks.
	void Balance(int32 chunk);
	void MergeSmallChunks();
	void ReleaseSpare(Chunk* c);
	void Changed();
	// Height changes within one chunk are summed up and its tops rewritten once, before anything reads or
	// changes the chunks: a run of rows that take their heights one by one (just added) costs one pass.
	void FlushHeights() const;
	void FlushHeightsNow();
	// Sets the tops of the stale chunk's changed rows and ends its staleness; returns how far the tops from
	// *behindFrom on and its height (also in fHeightTree) are behind.
	double TakeStaleTops(int32* behindFrom);
	// A chunk of count items (already tagged), their tops and offsets set; not yet in fChunks.
	Chunk* NewChunk(BListItem* const* items, int32 count);
	// Fills the store from items (already tagged), in chunks of kFillChunk.
	void Fill(const std::vector<BListItem*>& items);

	BListView* fOwner;
	// The chunk of the items tagged and not yet placed: they belong to this store, in no chunk yet.
	Chunk fPending;
	std::vector<Chunk*> fChunks;
	std::vector<int32> fCountTree;    // Fenwick tree, 1-based, over the chunks' item counts
	std::vector<double> fHeightTree;  // the same over their heights
	int32 fCount;
	double fContentHeight;
	int32 fUntracked;
	int32 fMergesDue;  // merges of small chunks put off since the last pass (Balance)
	bool fInsertedSelected;

	// The chunk last located and the index of its first row; -1 when unknown.
	mutable int32 fCachedChunk;
	mutable int32 fCachedStart;
	// The chunk whose rows [fStaleFrom, fStaleTo] changed their heights since its tops were set (NULL: none);
	// its tops after fStaleFrom, its height and fHeightTree do not show that yet.
	Chunk* fStaleChunk;
	int32 fStaleFrom;
	int32 fStaleTo;
	// Items() as one array; valid while fFlatValid.
	std::vector<BListItem*> fFlat;
	bool fFlatValid;
};

// Inline: every height and selection change of an item asks it.
inline BListView*
ListRows::OwnerOf(const BListItem* item)
{
	const Chunk* c = static_cast<const Chunk*>(item->fRowChunk);
	return c != NULL ? c->rows->fOwner : NULL;
}
