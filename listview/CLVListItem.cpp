#include "CLVListItem.h"

#include "CLVColumn.h"
#include "CLVColumnLayoutPrivate.h"
#include "ColumnListView.h"
#include "CLVOutlineIndexPrivate.h"

#include <Region.h>
#include <View.h>

#include <math.h>

namespace {

using clv::kArrowSize;
using clv::kNoRect;

// The arrow's right edge sits this far inside the expander cell.
const float kArrowRightMargin = 3.0;

// Pixel values of the arrow grids: transparent, outline and fill.
const uint8 T = 0xFF;
const uint8 K = 0x00;
const uint8 F = 0x12;

}  // namespace


// One line per row of pixels.
// clang-format off
const uint8 CLVRightArrowData[132] = {
	T, T, T, K, T, T, T, T, T, T, T, T,
	T, T, T, K, K, T, T, T, T, T, T, T,
	T, T, T, K, F, K, T, T, T, T, T, T,
	T, T, T, K, F, F, K, T, T, T, T, T,
	T, T, T, K, F, F, F, K, T, T, T, T,
	T, T, T, K, F, F, F, F, K, T, T, T,
	T, T, T, K, F, F, F, K, T, T, T, T,
	T, T, T, K, F, F, K, T, T, T, T, T,
	T, T, T, K, F, K, T, T, T, T, T, T,
	T, T, T, K, K, T, T, T, T, T, T, T,
	T, T, T, K, T, T, T, T, T, T, T, T
};
// clang-format on

// One line per row of pixels.
// clang-format off
const uint8 CLVDownArrowData[132] = {
	T, T, T, T, T, T, T, T, T, T, T, T,
	T, T, T, T, T, T, T, T, T, T, T, T,
	T, T, T, T, T, T, T, T, T, T, T, T,
	K, K, K, K, K, K, K, K, K, K, K, T,
	T, K, F, F, F, F, F, F, F, K, T, T,
	T, T, K, F, F, F, F, F, K, T, T, T,
	T, T, T, K, F, F, F, K, T, T, T, T,
	T, T, T, T, K, F, K, T, T, T, T, T,
	T, T, T, T, T, K, T, T, T, T, T, T,
	T, T, T, T, T, T, T, T, T, T, T, T,
	T, T, T, T, T, T, T, T, T, T, T, T
};
// clang-format on


CLVListItem::CLVListItem(uint32 level, bool superitem, bool expanded, float minheight) :
	BListItem(level, expanded),
	fSuperItem(superitem),
	fOutlineLevel(level),
	fMinHeight(minheight),
	fExpanderButtonRect(kNoRect),
	fExpanderColumnRect(kNoRect),
	fSortingContextBList(NULL),
	fSortingContextCLV(NULL),
	fSortPlace(0),
	fSubitemsOnDemand(false),
	fEasyRow(false),
	fAccepted(false),
	fUnusedFlags(0)
{
}


CLVListItem::~CLVListItem()
{
	if (fIndexChunk == NULL)
		return;
	if (ColumnListView* owner = OutlineOwner())
		owner->RowDestroyed(this);
}


ColumnListView*
CLVListItem::OutlineOwner() const
{
	return CLVOutlineIndex::ViewOf(this);
}


void
CLVListItem::SetOutlineLevel(uint32 level)
{
	ColumnListView* owner = OutlineOwner();
	if (owner != NULL && level != fOutlineLevel)
		owner->RowLevelChanged(this, level);
	else
		fOutlineLevel = level;
}


// The expander column and the shifted columns after it take the outline indentation.
bool
CLVListItem::IsIndented(const CLVColumn* column)
{
	return (column->fFlags & CLV_EXPANDER_COLUMN) != 0 || column->fIndentShifted;
}


void
CLVListItem::Update(BView* owner, const BFont* font)
{
	BListItem::Update(owner, font);
	if (Height() < fMinHeight)
		SetHeight(fMinHeight);
}


void
CLVListItem::ColumnWidthChanged(int32, float, ColumnListView*)
{
}


void
CLVListItem::FrameChanged(int32, BRect, ColumnListView*)
{
}


float
CLVListItem::ExpanderShift(int32 columnIndex, ColumnListView* owner)
{
	const CLVColumn* column = owner != NULL ? owner->ColumnAt(columnIndex) : NULL;
	return column != NULL && IsIndented(column) ? fOutlineLevel * CLV_INDENT_PER_LEVEL : 0.0f;
}


BRect
CLVListItem::ItemColumnFrame(int32 columnIndex, ColumnListView* owner)
{
	if (owner == NULL)
		return kNoRect;
	const clv::CLVColumnLayout& layout = *owner->fLayout;
	const int32 slot = layout.SlotOf(columnIndex);
	if (slot < 0)
		return kNoRect;
	const int32 visibleIndex = owner->IndexOf(this);
	if (visibleIndex < 0)
		return kNoRect;
	const BRect row = owner->ItemFrame(visibleIndex);
	float left;
	float right;
	if (!layout.CellSpan(slot, fOutlineLevel, &left, &right))
		return kNoRect;
	return BRect(left, row.top, right, row.bottom);
}


void
CLVListItem::DrawItem(BView* owner, BRect itemRect, bool complete)
{
	ColumnListView* list = static_cast<ColumnListView*>(owner);
	const clv::CLVColumnLayout& layout = *list->fLayout;
	// Width and order changes made while the row was out of view.
	list->CatchUpRow(this, -1);

	// The clip is asked once per row; it is one or a few rectangles, kept without allocating.
	BRegion region;
	if (complete)
		region.Set(itemRect);
	else
		owner->GetClippingRegion(&region);

	// Only the slots the clip can reach: the same cost for ten columns as for a thousand.
	const BRect clip = region.Frame();
	int32 first;
	int32 last;
	layout.SlotsReaching(clip.left, clip.right, &first, &last);
	for (int32 slot = first; slot < last; slot++) {
		const clv::CLVColumnSlot& column = layout.SlotAt(slot);
		float left;
		float right;
		const bool room = layout.CellSpan(slot, fOutlineLevel, &left, &right);
		const BRect cell(left, itemRect.top, right, itemRect.bottom);
		if (column.expander) {
			fExpanderColumnRect = cell;
			if (!region.Intersects(cell))
				continue;
			DrawItemColumn(owner, cell, column.columnIndex, complete);
			if (fSuperItem)
				DrawExpanderArrow(list, itemRect, column.end + fOutlineLevel * CLV_INDENT_PER_LEVEL, right);
		} else if (room && region.Intersects(cell))
			DrawItemColumn(owner, cell, column.columnIndex, complete);
	}

	const BRect rest(layout.LastEnd() + 1.0f, itemRect.top, owner->Bounds().right, itemRect.bottom);
	if (rest.left <= rest.right && region.Intersects(rest))
		DrawItemColumn(owner, rest, -1, complete);
}


// The arrow sits kArrowRightMargin inside the indented end of the expander column, centred vertically with the
// top margin rounded up; where the indentation run ends before the arrow does, its right side is cut off.
void
CLVListItem::DrawExpanderArrow(ColumnListView* list, BRect itemRect, float indentedEnd, float cellRight)
{
	const float arrowLeft = (indentedEnd - kArrowRightMargin) - kArrowSize;
	const float arrowRight = arrowLeft + kArrowSize;
	const float arrowTop = itemRect.top + ceilf((itemRect.bottom - itemRect.top - kArrowSize) * 0.5f);
	const float arrowBottom = arrowTop + kArrowSize;
	float overflow = arrowRight - cellRight;
	if (overflow < 0)
		overflow = 0;

	if (arrowLeft > cellRight) {
		fExpanderButtonRect = kNoRect;
		return;
	}
	fExpanderButtonRect.Set(arrowLeft, arrowTop, arrowRight - overflow, arrowBottom);
	clv::DrawArrow(list, IsExpanded() ? &list->fDownArrow : &list->fRightArrow, fExpanderButtonRect);
}
