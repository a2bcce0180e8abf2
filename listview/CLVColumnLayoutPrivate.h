#pragma once

// Internal to the library (not installed): the geometry every part of the list view shares.
//
// CLVColumnLayout is written by the one pass that places the columns (ColumnListView::
// UpdateColumnSizesDataRectSizeScrollBars) and read by everything that needs a cell: drawing a row, a row's
// column frame, the strips a width change uncovers, the expander arrow. One slot per shown column, in display
// order, so that drawing a row costs the same whatever the number of hidden or scrolled-off columns, and a
// column index is found from its slot without a search.

#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

#include "StateAssertPrivate.h"

#include <utility>
#include <vector>

class BBitmap;
class BView;
class CLVColumn;

namespace clv {

// "No rectangle": a cell, a label or an arrow that is not there.
const BRect kNoRect(-1.0f, -1.0f, -1.0f, -1.0f);
inline bool
IsNoRect(const BRect& rect)
{
	return rect.left == -1.0f && rect.top == -1.0f && rect.right == -1.0f && rect.bottom == -1.0f;
}

// The right end of every cell when no indentation run cuts it.
const float kNoLimit = 100000.0f;

// The expander arrow is 11 x 11 pixels (bitmap bounds 0 to kArrowSize).
const float kArrowSize = 10.0f;

// The header's colour for a dragged border and a dragged cell's outline.
const rgb_color kAccentBlue = {0, 0, 229, 255};

// Draws the arrow's left part, as wide as button, into button (B_OP_OVER: the arrow's transparent pixels keep
// the cell).
void DrawArrow(BView* view, const BBitmap* arrow, BRect button);

struct CLVColumnSlot {
	CLVColumn* column;
	int32 columnIndex;
	float begin;
	float end;
	bool expander;
	bool indented;  // the expander column or a column shifted by the indentation
};

class CLVColumnLayout {
public:
	CLVColumnLayout();

	// Starts a layout of the columns in order of addition (shown or not; each a CLVColumn*).
	void Begin(void* const* columns, int32 count);
	// The column index of a column of the layout begun, found in O(log n); -1 for none.
	int32 IndexOf(const CLVColumn* column) const;
	void Add(CLVColumn* column, int32 columnIndex, float begin, float end, bool expander, bool indented);

	int32
	CountSlots() const
	{
		return (int32)fSlots.size();
	}
	const CLVColumnSlot&
	SlotAt(int32 slot) const
	{
		CLV_STATE_ASSERT(slot >= 0 && slot < CountSlots());
		return fSlots[(size_t)slot];
	}
	// The slot of a column index; -1 when the column is hidden or there is no such column.
	int32 SlotOf(int32 columnIndex) const;
	int32
	ExpanderColumn() const
	{
		return fExpanderSlot >= 0 ? fSlots[(size_t)fExpanderSlot].columnIndex : -1;
	}
	// The end of the run of columns moved by the indentation; kNoLimit without one.
	float
	IndentRunEnd() const
	{
		return fIndentRunEnd;
	}
	// The slots that an x range [left, right] can reach, as [*first, *last): the slots whose columns meet it,
	// widened to take in the indentation run, whose cells move right.
	void SlotsReaching(float left, float right, int32* first, int32* last) const;
	// The right end of the last shown column; -1 without one.
	float
	LastEnd() const
	{
		return fSlots.empty() ? -1.0f : fSlots.back().end;
	}

	// The horizontal span of the cell of a row at an outline level in a slot. The indentation widens the
	// expander cell and moves the shifted cells right, but nothing indented reaches past the end of the run:
	//
	//      expander   shifted A        B
	//     |0 ... 20|21 ......... 121|122 ...
	//     level 2: |0 ........ 60|61 .. 121|   (A cut at 121)
	//
	// False when the indentation leaves the cell no room.
	bool CellSpan(int32 slot, uint32 level, float* left, float* right) const;

private:
	std::vector<CLVColumnSlot> fSlots;
	std::vector<int32> fSlotOfColumn;
	std::vector<std::pair<const CLVColumn*, int32>> fIndexOf;  // by column pointer
	int32 fExpanderSlot;
	int32 fRunBegin;  // the indented slots are [fRunBegin, fRunEnd)
	int32 fRunEnd;
	float fIndentRunEnd;
};

}  // namespace clv
