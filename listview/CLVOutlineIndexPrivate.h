#pragma once

// The outline questions a hierarchical ColumnListView asks of its full list, answered without walking rows:
//
//   IndexOf(item)            item -> full-list position               O(log C), O(B) once after its
//                                                                     chunk changed before it
//   SuperitemOf(p)           nearest earlier row of a lower level      O(B + log C)
//   SubtreeEnd(p)            first row after p's subitems              O(B + log C)
//   VisibleBefore(p)         rows in the platform list before p        O(B + log C)
//   IsVisible / SetVisible   whether row p is in the platform list     O(log C), O(1) in order
//   IsRowVisible(item)       the same for a row                        O(1), O(B) as IndexOf
//   SubtreeKnownToEndList    whether all rows after item are deeper    O(depth); the first append after a
//                            (known since the last append)             change that is not one O(depth (B + log C))
//   ShowRows(begin, end)     an expansion's rows made visible          O(end - begin + log C)
//   LevelAt / SetLevel       the outline level of row p                O(log C) / O(B + log C)
//   Inserted / Removing      k rows anywhere                           O(k + B + log C)
//
// The full list (a BList of CLVListItem*) stays the master of the order; this index mirrors it. The list view
// reports every change right where it makes it: Inserted after an insertion, Removing before a removal,
// Reordered after a permutation.
//
// The rows are mirrored in chunks of at most kMaxChunk (B) rows, in order; each chunk keeps its rows, their
// outline levels and visible flags (whether the row is in the platform list, which the full list cannot
// tell), and its row count, visible count and lowest level. Two Fenwick trees over the chunks (C of them) sum
// the counts and the visible counts, a segment tree over the chunks keeps their lowest levels, and each row
// knows its chunk and its offset there (an offset that rows added or removed before it made stale is found
// again in its chunk when it is looked up, so a change touches only the rows it adds or removes). A change
// rewrites one chunk and O(log C) tree nodes, wherever in the list it happens and in whatever order changes
// come. Chunks that shrank too small wait for their merge and go C / 8 at a time, in one pass (O(1) each).

#include <SupportDefs.h>

#include <vector>

class BList;
class CLVListItem;
class ColumnListView;

class CLVOutlineIndex {
public:
	// view: the list view whose full list it is, which its rows name as their outline owner (NULL for none).
	explicit CLVOutlineIndex(const BList* fullList, ColumnListView* view = NULL);
	~CLVOutlineIndex();

	// The list view of the index that holds row; NULL for a row in no index, or once the view let go.
	static ColumnListView* ViewOf(const CLVListItem* row);
	// The view goes: its rows name no outline owner from now on.
	void
	DetachView()
	{
		fView = NULL;
	}

	// Mirrors of the full list's changes. visible holds one flag per inserted row, or is NULL for all false.
	void Inserted(int32 position, int32 count, const uint8* visible);
	// The same for one row added after the last, the commonest change.
	void Append(CLVListItem* row, uint8 visible);
	void Removing(int32 position, int32 count);
	// The list now holds the same rows in another order; visible holds the flags in the new order, and levels
	// the rows' levels in that order (NULL: read from the rows).
	void Reordered(const uint8* visible, const uint32* levels = NULL);
	void Cleared();

	int32
	Count() const
	{
		return fCount;
	}

	// -1 when the item is not in the list.
	int32 IndexOf(const CLVListItem* item) const;
	// Asks for the lines of the item's place (its row, level and flag in its chunk) at once, ahead of a change
	// that looks it up and writes next to it, which would otherwise wait for each of them in turn.
	void PrefetchPlace(const CLVListItem* item) const;
	// Whether item is in the list and visible.
	bool IsRowVisible(const CLVListItem* item) const;
	// True when item is in the list and every row after it is deeper (its subtree ends the list, so a subitem
	// added under it goes last), as far as the index knows without a search: it knows since the last append
	// (an outline built in order adds under such rows only). False for other rows, and for all after a change
	// that was not an append, until the next append.
	bool
	SubtreeKnownToEndList(const CLVListItem* item) const
	{
		return fOpenKnown && IsOpen(item);
	}

	uint32 LevelAt(int32 position) const;
	void SetLevel(int32 position, uint32 level);
	// The superitem's position; -1 for a row without one.
	int32 SuperitemOf(int32 position) const;
	// The last position before end whose level is below level; -1 if there is none.
	int32 LastBelowLevel(int32 end, uint32 level) const;
	// The position after the last subitem of the row at position (at any depth).
	int32 SubtreeEnd(int32 position) const;
	// The first position at or after from whose level is at most level; Count() if there is none.
	int32 NextAtMostLevel(int32 from, uint32 level) const;
	// The lowest level in [begin, end) (begin < end).
	uint32 MinLevel(int32 begin, int32 end) const;

	bool IsVisible(int32 position) const;
	void SetVisible(int32 position, bool visible);
	// Makes visible the rows of [begin, end) that lie under no collapsed superitem of the range (such a
	// superitem is made visible, its subitems are passed over) and appends those that were hidden to shown, in
	// order: what an expansion shows, in one pass over the chunks.
	void ShowRows(int32 begin, int32 end, BList* shown);
	// Asks the memory for the rows that ShowRows(position + 1, ...) will read first (those rows were hidden
	// and are mostly cold), so that other work can be done while they come.
	void PrefetchSubitems(int32 position);
	// A list for an expansion's shown rows, emptied, whose storage stays from the last expansion; NULL while
	// it is lent (an expansion that a shown row's Update starts takes a list of its own). Given back with
	// ReturnShownList.
	BList* LendShownList();
	void ReturnShownList(BList* list);
	// The number of visible rows in [0, position).
	int32 VisibleBefore(int32 position) const;
	// The first visible position in [from, end), or end.
	int32 NextVisible(int32 from, int32 end) const;

	// A self-check, O(n): NULL when the mirror agrees with the list (count, rows, levels, the chunks' sums and
	// the trees over them, every row's place), else what disagrees.
	const char* Inconsistency() const;

private:
	struct Chunk {
		const CLVOutlineIndex* owner;  // so that a row knows its index from its chunk
		std::vector<CLVListItem*> rows;
		std::vector<uint32> levels;
		std::vector<uint8> visible;
		int32 visibleCount;
		uint32 minLevel;
		int32 index;  // place in fChunks
	};

	struct Place {
		int32 chunk;
		int32 offset;
	};

	// A row whose subtree ends the list, and its level.
	struct OpenRow {
		const CLVListItem* row;
		uint32 level;
	};

	Place Locate(int32 position) const;
	bool Holds(const CLVListItem* row) const;
	const Chunk* ChunkOf(const CLVListItem* item) const;
	// item's offset in c, its chunk (a stale offset is found again and kept); -1 when c does not hold it.
	int32 OffsetIn(const Chunk* c, const CLVListItem* item) const;
	bool AppendToLastChunk(CLVListItem* row, uint32 level, uint8 visible);
	// The rows appended: each ends the subtrees of the open rows not above it and opens its own.
	void Appended(CLVListItem* const* rows, const uint32* levels, int32 count);
	void FindOpenRows();
	// Asks for the rows of c in [from, to) at most level deep, the first of them, ahead of reading them.
	void PrefetchRows(const Chunk* c, int32 from, int32 to, uint32 level);
	bool IsOpen(const CLVListItem* item) const;
	// Rewrites the rows' places from offset on and the chunk's sums; returns the change of its visible count.
	int32 Rewrite(Chunk* c, int32 offset);
	void Reseat(Chunk* c, int32 offset);
	// Tells the rows [from, to) of c their chunk and offset.
	void ReseatRange(Chunk* c, int32 from, int32 to);
	int32 Recount(Chunk* c);
	void InsertRows(int32 position, CLVListItem* const* rows, const uint32* levels, const uint8* visible, int32 count);
	void Balance(int32 chunk);
	void MergeSmallChunks();
	void Cut(Chunk* c, int32 size);
	void Reindex();
	// Takes the empty chunks at the end out, O(log C).
	void DropEmptyTail();
	// Puts a new chunk after the last one.
	void AppendChunk(Chunk* c);
	void Fill(std::vector<CLVListItem*>& rows, std::vector<uint32>& levels, std::vector<uint8>& visible);
	Chunk* NewChunk(CLVListItem* const* rows, const uint32* levels, const uint8* visible, int32 count);
	void ReleaseRows(Chunk* c, int32 from, int32 to);

	void AddCount(int32 chunk, int32 delta);
	void AddVisible(int32 chunk, int32 delta);
	int32 CountBefore(int32 chunk) const;
	int32 VisibleChunksBefore(int32 chunk) const;
	void SetChunkMin(int32 chunk);
	// The last chunk before chunk, and the first after it, whose lowest level is below (at most) level; -1.
	int32 LastChunkBelow(int32 chunk, uint32 level) const;
	int32 FirstChunkAtMost(int32 chunk, uint32 level) const;

	const BList* fList;
	ColumnListView* fView;
	std::vector<Chunk*> fChunks;
	std::vector<int32> fCountTree;    // Fenwick, 1-based
	std::vector<int32> fVisibleTree;  // Fenwick, 1-based
	std::vector<uint32> fMinTree;     // segment tree over the chunks' lowest levels, root 1
	size_t fMinBase;                  // first leaf of fMinTree (a power of two)
	int32 fMergesDue;                 // merges of small chunks put off since the last pass (Balance)
	int32 fCount;
	// The chunk last located and the position of its first row; -1 when unknown.
	mutable int32 fCachedChunk;
	mutable int32 fCachedStart;
	// The rows whose subtrees end the list, shallowest first (their levels rise): the last row and its
	// superitems. Appends keep them; any other change makes them unknown until the next append finds them
	// again (a list changed in the middle would otherwise pay that search on every change).
	std::vector<OpenRow> fOpen;
	bool fOpenKnown;
	BList* fShownList;  // owned
	bool fShownListLent;
};
