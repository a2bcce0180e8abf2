#include "CLVColumnLabelView.h"

#include "CLVColumn.h"
#include "CLVColumnLayoutPrivate.h"
#include "ColumnListView.h"
#include "StateAssertPrivate.h"

#include <Font.h>
#include <Region.h>

#include <math.h>

namespace {

const rgb_color kBackground = {216, 216, 216, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kLightEdge = {255, 255, 255, 255};
const rgb_color kDarkEdge = {152, 152, 152, 255};
using clv::kAccentBlue;

const uint32 kGroupFlagsMask = CLV_FIXED_POSITION | CLV_PIN_TO_START | CLV_PIN_TO_END;

}  // namespace


CLVColumnLabelView::CLVColumnLabelView(BRect frame, ColumnListView* parent, const BFont* font) :
	BView(frame, NULL, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS),
	fFontAscent(0.0),
	fDisplayList(&parent->fColumnDisplayList),
	fActiveColumn(NULL),
	fLastMousePos(-1.0, -1.0),
	fPressPos(-1.0, -1.0),
	fDragging(false),
	fResizing(false),
	fDragGroups(10),
	fDraggedGroupIndex(-1),
	fDraggedGroup(NULL),
	fGroupBefore(NULL),
	fGroupAfter(NULL),
	fGroupBeforeIndex(-1),
	fGroupAfterIndex(-1),
	fDragGrabOffset(0.0),
	fResizeGrabOffset(0.0),
	fDragGroupWidth(0.0),
	fOutlineLeft(-1.0),
	fOutlineRight(-1.0),
	fSnapMin(-1.0),
	fSnapMax(-1.0),
	fParent(parent),
	fDragGroupRebuilds(0)
{
	SetFont(font, B_FONT_ALL);
	SetViewColor(kBackground);
	SetLowColor(kBackground);
	SetHighColor(kBlack);

	font_height height;
	font->GetHeight(&height);
	fFontAscent = ceilf(height.ascent);
}


CLVColumnLabelView::~CLVColumnLabelView()
{
	while (!fDragGroups.IsEmpty())
		delete static_cast<CLVDragGroup*>(fDragGroups.RemoveItem(fDragGroups.CountItems() - 1));
}


void
CLVColumnLabelView::UpdateDragGroups()
{
	RebuildDragGroups();
	RevalidateGesture();
}


void
CLVColumnLabelView::RebuildDragGroups()
{
	// Records are reused in order so that a rebuild during a drag allocates nothing.
	BList spare(fDragGroups);
	fDragGroups.MakeEmpty();
	int32 spareUsed = 0;

	CLVDragGroup* group = NULL;
	bool continuing = false;
	const int32 count = fDisplayList->CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = DisplayedColumnAt(i);
		const bool shown = column->IsShown();
		if (!continuing) {
			if (spareUsed < spare.CountItems())
				group = static_cast<CLVDragGroup*>(spare.ItemAt(spareUsed++));
			else
				group = new CLVDragGroup;
			fDragGroups.AddItem(group);
			group->firstIndex = i;
			group->lastIndex = i;
			group->combinedFlags = 0;
			if (shown) {
				group->beginX = column->fBeginX;
				group->endX = column->fEndX;
				group->lastShownColumn = column;
				group->anyShown = true;
			} else {
				group->beginX = -1.0;
				group->endX = -1.0;
				group->lastShownColumn = NULL;
				group->anyShown = false;
			}
			group->allPinnedToStart = (column->fFlags & CLV_PIN_TO_START) != 0;
			group->allPinnedToEnd = (column->fFlags & CLV_PIN_TO_END) != 0;
		} else {
			group->lastIndex = i;
			if (shown) {
				if (group->beginX == -1.0)
					group->beginX = column->fBeginX;
				group->endX = column->fEndX;
				group->lastShownColumn = column;
				group->anyShown = true;
			}
			if (!(column->fFlags & CLV_PIN_TO_START))
				group->allPinnedToStart = false;
			if (!(column->fFlags & CLV_PIN_TO_END))
				group->allPinnedToEnd = false;
		}
		group->combinedFlags |= column->fFlags & kGroupFlagsMask;
		continuing = (column->fFlags & CLV_MOVE_WITH_RIGHT) != 0;
	}

	for (int32 i = spareUsed; i < spare.CountItems(); i++)
		delete static_cast<CLVDragGroup*>(spare.ItemAt(i));
	fDragGroupRebuilds++;
}


bool
CLVColumnLabelView::IsSortKey(const CLVColumn* column) const
{
	return column->fSortMode != CLV_SORT_NONE && fParent->SortKeyRank(column) >= 0;
}


// The cell at displayIndex merges into the next shown column's cell, unless a hidden column without
// CLV_JOIN_HEADER_RIGHT stands between them or no shown column follows.
bool
CLVColumnLabelView::IsMergedRight(int32 displayIndex) const
{
	const CLVColumn* column = DisplayedColumnAt(displayIndex);
	if (!(column->fFlags & CLV_JOIN_HEADER_RIGHT))
		return false;
	const int32 count = fDisplayList->CountItems();
	for (int32 i = displayIndex + 1; i < count; i++) {
		const CLVColumn* next = DisplayedColumnAt(i);
		if (next->IsShown())
			return true;
		if (!(next->fFlags & CLV_JOIN_HEADER_RIGHT))
			return false;
	}
	return false;
}


// A raised cell: light top and left, dark bottom and right. A cell merged with its left neighbour has no left
// line and its bottom line starts one pixel earlier; a cell merged with its right neighbour has no right edge and
// its top and bottom lines reach its last pixel. The cell being resized is always closed, with a blue border.
void
CLVColumnLabelView::DrawColumnCell(CLVColumn* column, BRect bounds, bool prevMerged, bool mergedRight)
{
	const float begin = column->fBeginX;
	const float end = column->fEndX;
	const bool resizingThis = column == fActiveColumn && fResizing;
	const float right = (mergedRight && !resizingThis) ? end : end - 1.0;

	BeginLineArray(4);
	AddLine(BPoint(begin, bounds.top), BPoint(right, bounds.top), kLightEdge);
	if (!prevMerged)
		AddLine(BPoint(begin, bounds.top + 1.0), BPoint(begin, bounds.bottom), kLightEdge);
	AddLine(BPoint(prevMerged ? begin : begin + 1.0, bounds.bottom), BPoint(right, bounds.bottom), kDarkEdge);
	if (resizingThis)
		AddLine(BPoint(end, bounds.top), BPoint(end, bounds.bottom), kAccentBlue);
	else if (!mergedRight)
		AddLine(BPoint(end, bounds.top), BPoint(end, bounds.bottom), kDarkEdge);
	EndLineArray();

	const BRect interior(begin + 1.0, bounds.top + 1.0, end - 1.0, bounds.bottom - 1.0);
	BRegion clip;
	clip.Set(interior);
	ConstrainClippingRegion(&clip);
	column->DrawColumnHeader(this, interior, IsSortKey(column), column == fActiveColumn && !fResizing, fFontAscent);
	DrawSortMark(column, interior);
	ConstrainClippingRegion(NULL);
}


// The area right of the last shown column: one raised cell without a right edge.
void
CLVColumnLabelView::DrawOpenArea(BRect bounds, float lastEnd)
{
	BeginLineArray(3);
	AddLine(BPoint(lastEnd + 1.0, bounds.top), BPoint(bounds.right, bounds.top), kLightEdge);
	AddLine(BPoint(lastEnd + 1.0, bounds.top + 1.0), BPoint(lastEnd + 1.0, bounds.bottom), kLightEdge);
	AddLine(BPoint(lastEnd + 2.0, bounds.bottom), BPoint(bounds.right, bounds.bottom), kDarkEdge);
	EndLineArray();
}


// The outline follows the pointer but stays at the group's own place in a direction the group cannot move.
void
CLVColumnLabelView::DrawDragOutline(BRect bounds)
{
	// A drag holds its group from the press on; every change of the columns takes it again or ends the drag.
	CLV_STATE_ASSERT(DragGroupAt(fDraggedGroupIndex) != NULL);
	if (DragGroupAt(fDraggedGroupIndex) == NULL)
		return;
	const float left = OutlineLeftFor(fLastMousePos.x);
	const float right = left + fDragGroupWidth;

	BeginLineArray(4);
	AddLine(BPoint(left, bounds.top), BPoint(right, bounds.top), kAccentBlue);
	AddLine(BPoint(left, bounds.bottom), BPoint(right, bounds.bottom), kAccentBlue);
	AddLine(BPoint(left, bounds.top + 1.0), BPoint(left, bounds.bottom - 1.0), kAccentBlue);
	AddLine(BPoint(right, bounds.top + 1.0), BPoint(right, bounds.bottom - 1.0), kAccentBlue);
	EndLineArray();
	fOutlineLeft = left;
	fOutlineRight = right;
}


// Nothing is filled: cells and the open area show the view colour. A cell outside update_rect is not drawn but
// still passes its merge state on to the next shown cell.
void
CLVColumnLabelView::Draw(BRect update_rect)
{
	const BRect bounds = Bounds();
	float lastEnd = -1.0;
	bool prevMerged = false;

	const int32 count = fDisplayList->CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = DisplayedColumnAt(i);
		if (!column->IsShown())
			continue;
		lastEnd = column->fEndX;
		const bool mergedRight = IsMergedRight(i);
		const BRect cell(column->fBeginX, bounds.top, column->fEndX, bounds.bottom);
		if (update_rect.Intersects(cell))
			DrawColumnCell(column, bounds, prevMerged, mergedRight);
		prevMerged = mergedRight;
	}

	if (bounds.right > lastEnd) {
		const BRect openArea(lastEnd + 1.0, bounds.top, bounds.right, bounds.bottom);
		if (update_rect.Intersects(openArea))
			DrawOpenArea(bounds, lastEnd);
	}

	if (fActiveColumn != NULL && fDragging)
		DrawDragOutline(bounds);
}
