#pragma once

#include <List.h>
#include <InterfaceDefs.h>
#include <Rect.h>

#include <string.h>

#include "CLVListItem.h"

class BBitmap;
class BFont;
class BView;
class ColumnListView;

// A ready-made row: per column a text (drawn in full, or shortened to fit the cell) or a bitmap.
//
// The row's cells live in one block (see BlockHeader and Cell below), inside the row while it fits there (a
// few short texts: the row is one allocation), on the heap beyond: per column its kind (in the low three bits,
// plus two flags) and alignment, and its content in the block's text area: the full text (an owned copy) and,
// for a text shortened to fit, how it is shortened (the length of the full text's part that is kept and the
// number of full stops after it: that is all the shortening ever writes); or the bitmap and its horizontal
// offset. The cells before the first column given a content or alignment are empty entries and take no room;
// the cell each column was last drawn or placed in is kept only in rows that need it (a shortened text, or a
// column that reports widths to the rows). The block grows in place as columns are set, and a compare reads
// the text next to the cell that holds it.
// Shortened texts are recomputed lazily: only for visible cells whose width or place changed, and only
// the part of the cell from the first changed character is redrawn.
class CLVEasyItem : public CLVListItem {
public:
	CLVEasyItem(uint32 level = 0, bool superitem = false, bool expanded = false, float minheight = 0.0);
	~CLVEasyItem() override;

	void Update(BView* owner, const BFont* font) override;
	void DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete) override;
	void ColumnWidthChanged(int32 column, float width, ColumnListView* view) override;
	void FrameChanged(int32 column, BRect frame, ColumnListView* view) override;

	// A row has cells for column indexes 0 to kMaxColumnIndex; a content or an alignment for any other index is
	// refused (nothing changes), since each index up to it would cost the row an entry, and so is a text of
	// kMaxTextLength bytes or more, or one that would take the row's contents past 4 GiB. The bitmap's
	// horizontal offset is kept as a whole number, truncated toward zero; one that is no number counts as 0, and
	// one beyond the range of int32 as its nearest end.
	static const int kMaxColumnIndex = 4095;
	static const size_t kMaxTextLength = (size_t)1 << 30;
	virtual void SetColumnContent(int column, const char* text, bool truncate = false);
	virtual void SetColumnContent(int column, const BBitmap* bitmap, float horizontalOffset, bool copy);

	const char* GetColumnContentText(int column);
	// Where the text of one cell sits (B_ALIGN_LEFT, B_ALIGN_RIGHT, B_ALIGN_CENTER); -1, the default, follows
	// the column's CLVColumn::Alignment(). A shortened text is shortened as before; only its place changes.
	void SetColumnAlignment(int column, int32 textAlignment);
	int32 ColumnAlignment(int column) const;

	// The column's text (NULL for a bitmap or an empty cell), for type-ahead, sizing to fit and tooltips.
	const char* ColumnText(int32 column) override;
	const BBitmap* GetColumnContentBitmap(int column);

	// A compare function for ColumnListView::SetSortFunction: the full texts of the column, with the
	// letters a to z folded to upper case; empty cells and bitmaps compare equal to everything.
	static int CompareItems(const CLVListItem* a, const CLVListItem* b, int32 column);

	BRect TruncateText(int32 column, float width);

private:
	// The block: the header, the stored cells [first, count), then (in rows that keep them, kHasRects) the
	// cached cell rectangles of columns 0 to count - 1, then the text area. A cell's data is the byte offset of its content
	// from the block's start: the full text, or the bitmap pointer followed by the int32 offset; a shortened
	// text keeps, in the four bytes before the full text, the kept length times four plus the number of full
	// stops. Inline: a sort reads them n log n times.
	static const uint16 kHasRects = 1;
	struct BlockHeader {
		uint16 first;    // the first stored cell; the ones before it are empty entries up to entries
		uint16 count;    // one past the last stored cell
		uint16 entries;  // columns 0 to entries - 1 have an entry (kind 1 or more), the others none (kind 0)
		uint16 flags;    // kHasRects
		uint32 used;     // bytes of the block in use (its size)
	};
	// Six bytes: the data offset in two halves keeps the cells 2-byte aligned.
	struct Cell {
		uint16 dataLow;
		uint16 dataHigh;
		uint8 kind;
		int8 alignment;  // -1 for the column's own
		uint32
		Data() const
		{
			return (uint32)dataLow | ((uint32)dataHigh << 16);
		}
		void
		SetData(uint32 data)
		{
			dataLow = (uint16)data;
			dataHigh = (uint16)(data >> 16);
		}
	};
	// A block that has outgrown the row lives on the heap: the row's own room then holds kApart where the
	// header's first cell would be (no column index reaches it) and the block's address after it.
	static const uint16 kApart = 0xFFFF;
	static const size_t kApartAddress = 8;
	bool
	IsApart() const
	{
		uint16 first;
		memcpy(&first, fInline, sizeof(first));
		return first == kApart;
	}
	char*
	Block() const
	{
		char* block = const_cast<char*>(fInline);
		if (IsApart())
			memcpy(&block, fInline + kApartAddress, sizeof(block));
		return block;
	}
	void SetApart(char* block);
	const BlockHeader*
	Header() const
	{
		return reinterpret_cast<const BlockHeader*>(Block());
	}
	BlockHeader*
	Header()
	{
		return reinterpret_cast<BlockHeader*>(Block());
	}
	// The stored cell of column, NULL for a column without one (an empty entry before the first stored cell,
	// or no entry).
	Cell*
	CellAt(int32 column) const
	{
		char* block = Block();
		const BlockHeader* header = reinterpret_cast<const BlockHeader*>(block);
		if (column < (int32)header->first || column >= (int32)header->count)
			return NULL;
		return reinterpret_cast<Cell*>(block + sizeof(BlockHeader)) + (column - header->first);
	}
	const char*
	TextOf(const Cell* cell) const
	{
		return Block() + cell->Data();
	}
	// The rectangles follow the cells unaligned: they are copied in and out.
	bool
	HasRects() const
	{
		return (Header()->flags & kHasRects) != 0;
	}
	size_t CellsEnd() const;
	BRect RectOf(int32 column) const;
	// Stores the cached cell of column; a row without rectangles gets them first.
	void SetRect(int32 column, BRect rect);
	bool NeedsRect(BView* owner, int32 column, int32 kind) const;
	// The shortened text of a cell into out (room for strlen(text) + 3 bytes); its length.
	size_t ShortenedInto(const Cell* cell, char* out) const;
	void SetShortened(Cell* cell, const char* shortened);
	void WriteShortening(Cell* cell, size_t kept, size_t stops);
	// The same for the shortened text that starts at text (the shortening goes in the four bytes before it).
	static void WriteShorteningAt(char* text, size_t kept, size_t stops);
	const BBitmap* BitmapOf(const Cell* cell) const;

	// Room for bytes more than the block uses (the block goes to the heap when the row's own room is short), so
	// that the Open and EnsureCell calls that follow need no allocation of their own: one per change.
	void Reserve(size_t bytes);
	// The bytes EnsureCell(column) adds.
	size_t CellGrowth(int32 column) const;
	// One past the cells a row's first stored cell, that of column, comes with (kFirstCells, as far as there are
	// columns).
	static const int32 kFirstCells = 3;
	static int32 FirstCellsEnd(int32 column);
	// Makes column a stored cell (new cells: an empty entry below entries, no entry above), in room reserved for
	// it; returns it.
	Cell* EnsureCell(int32 column);
	// Opens bytes at offset at in room reserved for them (moving what follows and the data offsets that point
	// there); returns the block.
	char* Open(size_t at, size_t bytes);
	void Close(size_t at, size_t bytes);
	// Puts a new content into column (a text of length bytes, or a bitmap), its rectangle unknown.
	bool SetCell(int32 column, int32 kind, const char* text, size_t length, const BBitmap* bitmap, int32 offset);
	bool AppendInline(int32 column, int32 kind, const char* text, size_t length);
	void ReleaseEntry(int32 column);
	int32 KindAt(int32 column) const;
	void SetKind(int32 column, int32 kind);
	alignment AlignmentIn(BView* owner, int32 column) const;

	float fTextOffset;
	// The block while it fits here (a row of a few short texts is one allocation), else where it is (see
	// kApart). A new row has an empty block: no stored cells, no entries.
	alignas(4) char fInline[72];
};

// A new copy (new[]) of text with the bytes 'a' to 'z' in upper case; the caller deletes it with delete[].
char* ToUpperStr(const char* text);
