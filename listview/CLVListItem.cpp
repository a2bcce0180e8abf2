#include "CLVListItem.h"

#include "CLVColumn.h"
#include "ColumnListView.h"

#include <Region.h>
#include <View.h>

#include <math.h>

namespace {

const BRect kNoRect(-1.0, -1.0, -1.0, -1.0);

// The right end of every cell when no indentation run cuts it.
const float kNoLimit = 100000.0;

// The arrow is 11 x 11 pixels (bitmap bounds 0 to 10); its right edge sits this far inside the expander cell.
const float kArrowSize = 10.0;
const float kArrowRightMargin = 3.0;

// Pixel values of the arrow grids: transparent, outline and fill.
const uint8 T = 0xFF;
const uint8 K = 0x00;
const uint8 F = 0x12;

}  // namespace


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


CLVListItem::CLVListItem(uint32 level, bool superitem, bool expanded, float minheight)
	:
	BListItem(level, expanded),
	fSuperItem(superitem),
	fOutlineLevel(level),
	fMinHeight(minheight),
	fExpanderButtonRect(kNoRect),
	fExpanderColumnRect(kNoRect),
	fSortingContextBList(NULL),
	fSortingContextCLV(NULL),
	fSortPlace(0),
	fOutlineOwner(NULL)
{
}


CLVListItem::~CLVListItem()
{
	if (fOutlineOwner != NULL)
		fOutlineOwner->RowDestroyed(this);
}


void
CLVListItem::SetOutlineLevel(uint32 level)
{
	if (fOutlineOwner != NULL && level != fOutlineLevel)
		fOutlineOwner->RowLevelChanged(this, level);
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


// The indentation widens the expander cell and moves the shifted cells to the right, but nothing indented
// reaches past the end of the run that starts at the expander column:
//
//      expander   shifted A        B
//     |0 ... 20|21 ......... 121|122 ...
//     level 2: |0 ........ 60|61 .. 121|   (A cut at 121)
BRect
CLVListItem::ItemColumnFrame(int32 columnIndex, ColumnListView* owner)
{
	const CLVColumn* column = owner != NULL ? owner->ColumnAt(columnIndex) : NULL;
	if (column == NULL || !column->IsShown())
		return kNoRect;
	const int32 visibleIndex = owner->IndexOf(this);
	if (visibleIndex < 0)
		return kNoRect;
	const BRect row = owner->ItemFrame(visibleIndex);

	const bool isExpander = (column->fFlags & CLV_EXPANDER_COLUMN) != 0;
	float limit = kNoLimit;
	if (isExpander || column->fIndentShifted) {
		const BList& display = owner->fColumnDisplayList;
		for (int32 i = 0; i < display.CountItems(); i++) {
			const CLVColumn* other = static_cast<const CLVColumn*>(display.ItemAt(i));
			if (IsIndented(other))
				limit = other->fEndX;
		}
	}

	const float shift = fOutlineLevel * CLV_INDENT_PER_LEVEL;
	float left = column->fBeginX;
	float right = column->fEndX;
	if (isExpander) {
		right += shift;
		if (right > limit)
			right = limit;
	} else if (column->fIndentShifted) {
		left += shift;
		right += shift;
		if (shift > 0 && right > limit)
			right = limit;
	}
	if (left > right)
		return kNoRect;
	return BRect(left, row.top, right, row.bottom);
}


void
CLVListItem::DrawItem(BView* owner, BRect itemRect, bool complete)
{
	ColumnListView* list = static_cast<ColumnListView*>(owner);
	const BList& display = list->fColumnDisplayList;
	const int32 count = display.CountItems();

	float limit = itemRect.right;
	for (int32 i = 0; i < count; i++) {
		const CLVColumn* column = static_cast<const CLVColumn*>(display.ItemAt(i));
		if (IsIndented(column))
			limit = column->fEndX;
	}

	BRegion region;
	if (complete)
		region.Set(itemRect);
	else
		owner->GetClippingRegion(&region);

	const float shift = fOutlineLevel * CLV_INDENT_PER_LEVEL;
	float lastEnd = -1.0;
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = static_cast<CLVColumn*>(display.ItemAt(i));
		if (!column->IsShown())
			continue;
		const int32 columnIndex = list->fColumnList.IndexOf(column);
		float left = column->fBeginX;
		float right = column->fEndX;
		lastEnd = column->fEndX;
		const float s = IsIndented(column) ? shift : 0.0f;

		if (column->fFlags & CLV_EXPANDER_COLUMN) {
			right = fminf(right + s, limit);
			const BRect cell(left, itemRect.top, right, itemRect.bottom);
			fExpanderColumnRect = cell;
			if (!region.Intersects(cell))
				continue;
			DrawItemColumn(owner, cell, columnIndex, complete);
			if (fSuperItem)
				DrawExpanderArrow(list, itemRect, column->fEndX + s, right);
		} else {
			left += s;
			right += s;
			if (s > 0)
				right = fminf(right, limit);
			const BRect cell(left, itemRect.top, right, itemRect.bottom);
			if (left <= right && region.Intersects(cell))
				DrawItemColumn(owner, cell, columnIndex, complete);
		}
	}

	const BRect rest(lastEnd + 1.0, itemRect.top, owner->Bounds().right, itemRect.bottom);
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
	list->SetDrawingMode(B_OP_OVER);
	list->DrawBitmap(IsExpanded() ? &list->fDownArrow : &list->fRightArrow,
		BRect(0, 0, kArrowSize - overflow, kArrowSize), fExpanderButtonRect);
	list->SetDrawingMode(B_OP_COPY);
}
