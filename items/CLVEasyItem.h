#pragma once

#include <List.h>
#include <InterfaceDefs.h>
#include <Rect.h>

#include <vector>

#include "CLVListItem.h"

class BBitmap;
class BFont;
class BView;
class ColumnListView;

// A ready-made row: per column a text (drawn in full, or shortened to fit the cell) or a bitmap.
//
// The row's cells live in one heap block (see Cell in the .cpp): per column its kind (in the low three bits,
// plus two flags), the cell it was last drawn or placed in ((-1, -1, -1, -1) while unknown), and its content
// in the block's text area: the full text (an owned copy) and, for a text shortened to fit, the shortened
// text; or the bitmap and its horizontal offset. One allocation per row however many columns it fills, and a
// compare reads the text next to the cell that holds it.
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

	// A row has cells for column indexes 0 to kMaxColumnIndex; a content for any other index is refused
	// (nothing changes), since each index up to it would cost the row an entry. The bitmap's horizontal offset is
	// kept as a whole number, truncated toward zero; one that is no number counts as 0, and one beyond the
	// range of int32 as its nearest end.
	static const int kMaxColumnIndex = 4095;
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
	// The block: a header (the cell count and the block's size), the cells, then the text area, each entry
	// there 8-byte aligned. A cell's text and shortened members are byte offsets from the block's start (0:
	// none); a bitmap cell keeps its bitmap pointer at its text offset. Inline: a sort reads them n log n times.
	struct Cell {
		BRect rect;
		uint32 text;
		uint32 shortened;
		int32 extra;  // the bitmap's horizontal offset
		int32 kind;
	};
	struct BlockHeader {
		uint32 count;
		uint32 size;
	};
	int32
	CountCells() const
	{
		return fCells != NULL ? (int32) reinterpret_cast<const BlockHeader*>(fCells)->count : 0;
	}
	Cell*
	CellAt(int32 column) const
	{
		if (column < 0 || column >= CountCells())
			return NULL;
		return reinterpret_cast<Cell*>(fCells + sizeof(BlockHeader)) + column;
	}
	const char*
	TextOf(const Cell* cell) const
	{
		return fCells + cell->text;
	}
	char* ShortenedOf(const Cell* cell) const;
	const BBitmap* BitmapOf(const Cell* cell) const;
	// Puts a new content into column (extending the cells as needed) in a rebuilt block.
	void SetCell(int32 column, int32 kind, const char* text, const BBitmap* bitmap, int32 offset);
	void ReleaseEntry(int32 column);
	int32 KindAt(int32 column) const;
	void SetKind(int32 column, int32 kind);
	alignment AlignmentIn(BView* owner, int32 column) const;

	char* fCells;
	float fTextOffset;
	std::vector<int8> fAlignments;  // per column, -1 for the column's own; empty while no cell has its own
};

// A new copy (new[]) of text with the bytes 'a' to 'z' in upper case; the caller deletes it with delete[].
char* ToUpperStr(const char* text);
