// CLVColumnLabelView: what the header does with the mouse (the state table is in the class's header).
//
//   MouseDown            classifies the press: a cell, a border (2 px either side) or nothing; starts the watcher
//   MessageReceived      the watcher's samples, by button state:
//     primary alone        FollowPointer: resize through SetWidth, or pass the drag threshold, then DragStep
//     none                 FinishGesture: erase the outline or the blue border, or sort on a click
//     anything else        FinishGesture without the click: keep what was reached, no sort
//   DragStep             jumps past neighbour groups while the pointer is beyond a snap limit (ShiftDragGroup,
//                        SetSnapMinMax after each), then moves the outline
//
// All of it runs in the window's thread, but the columns may change between two watcher messages (another
// thread holding the window's lock) or inside a hook the gesture calls (SetWidth, DisplayOrderChanged, the
// sort calls). Every change ends in a rebuild of the drag groups, which checks the gesture (RevalidateGesture):
// it ends when its column is gone or hidden, and otherwise takes the groups and limits again. So every step
// re-reads fActiveColumn after such a call before it trusts the group records again.

#include "CLVColumnLabelView.h"

#include "CLVColumn.h"
#include "ColumnListView.h"
#include "StateAssertPrivate.h"
#include "MouseWatcher.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include <math.h>

namespace {

// A border can be grabbed this far inside either cell next to it.
const float kResizeReach = 2.0;
// A press becomes a drag once the pointer is farther than this sideways from the press.
const float kDragThreshold = 2.0;
const float kNoPosition = -1.0;

bool
JoinsRight(const CLVColumn* column)
{
	return column != NULL && (column->Flags() & CLV_JOIN_HEADER_RIGHT) != 0;
}

}  // namespace


CLVColumnLabelView::InteractionState
CLVColumnLabelView::State() const
{
	if (fActiveColumn == NULL)
		return kIdle;
	CLV_STATE_ASSERT(!(fDragging && fResizing));
	if (fDragging)
		return kDragging;
	if (fResizing)
		return kResizing;
	return kPressed;
}


BRect
CLVColumnLabelView::CellOf(const CLVColumn* column) const
{
	const BRect bounds = Bounds();
	return BRect(column->fBeginX, bounds.top, column->fEndX, bounds.bottom);
}


BRect
CLVColumnLabelView::InteriorOf(const CLVColumn* column) const
{
	const BRect bounds = Bounds();
	return BRect(column->fBeginX + 1.0, bounds.top + 1.0, column->fEndX - 1.0, bounds.bottom - 1.0);
}


// #pragma mark - presses


void
CLVColumnLabelView::MouseDown(BPoint where)
{
	if (HandleOptionalPress(where))
		return;

	BPoint queuedWhere;
	uint32 buttons = 0;
	GetMouse(&queuedWhere, &buttons, true);
	// A fast click: its release is queued already, so the queue reports no button. The press is still a
	// press, with the buttons its own message carries, and the watcher's first sample ends it as a click.
	if (buttons == 0)
		buttons = ButtonsOfThisPress();
	if (buttons != B_PRIMARY_MOUSE_BUTTON)
		return;

	if (fActiveColumn != NULL) {
		// A gesture whose release never arrived.
		Invalidate();
		ForgetGesture();
	}

	int32 displayIndex = -1;
	CLVColumn* column = ShownColumnAt(where.x, &displayIndex);
	if (column == NULL)
		return;

	bool started;
	if (where.x <= column->fBeginX + kResizeReach) {
		// The border left of the column belongs to the shown column before it; the first column has none.
		CLVColumn* before = ShownColumnBefore(displayIndex);
		started = before != NULL && BeginResize(before, where);
	} else if (where.x >= column->fEndX - kResizeReach)
		started = BeginResize(column, where);
	else
		started = BeginPress(column, where);
	if (!started)
		return;

	if (StartMouseWatcher(this) < B_OK)
		ForgetGesture();
}


uint32
CLVColumnLabelView::ButtonsOfThisPress() const
{
	const BMessage* message = Window() != NULL ? Window()->CurrentMessage() : NULL;
	int32 buttons = 0;
	if (message == NULL || message->what != B_MOUSE_DOWN || message->FindInt32("buttons", &buttons) != B_OK)
		return 0;
	return (uint32)buttons;
}


CLVColumn*
CLVColumnLabelView::ShownColumnAt(float x, int32* displayIndex) const
{
	const int32 count = fDisplayList->CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = DisplayedColumnAt(i);
		if (column->IsShown() && column->fBeginX <= x && x <= column->fEndX) {
			*displayIndex = i;
			return column;
		}
	}
	return NULL;
}


CLVColumn*
CLVColumnLabelView::ShownColumnBefore(int32 displayIndex) const
{
	for (int32 i = displayIndex - 1; i >= 0; i--) {
		CLVColumn* column = DisplayedColumnAt(i);
		if (column->IsShown())
			return column;
	}
	return NULL;
}


bool
CLVColumnLabelView::BeginResize(CLVColumn* column, BPoint where)
{
	if ((column->fFlags & CLV_FIXED_WIDTH) != 0)
		return false;
	fActiveColumn = column;
	fResizing = true;
	fDragging = false;
	fPressPos = where;
	fLastMousePos = where;
	fResizeGrabOffset = where.x - column->fEndX;
	// Turns the border blue.
	const BRect bounds = Bounds();
	Invalidate(BRect(column->fEndX, bounds.top, column->fEndX, bounds.bottom));
	return true;
}


bool
CLVColumnLabelView::BeginPress(CLVColumn* column, BPoint where)
{
	fActiveColumn = column;
	fResizing = false;
	fDragging = false;
	fPressPos = where;
	fLastMousePos = where;
	SetSnapMinMax();
	// Every change of the columns rebuilds the drag groups, so they hold the column.
	CLV_STATE_ASSERT(fDraggedGroup != NULL);
	if (fDraggedGroup == NULL) {
		fActiveColumn = NULL;
		return false;
	}
	fDragGrabOffset = where.x - fDraggedGroup->beginX;
	// Shows the label in blue.
	Invalidate(InteriorOf(column));
	return true;
}


// #pragma mark - watcher messages


void
CLVColumnLabelView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case MW_MOUSE_MOVED:
		case MW_MOUSE_DOWN:
		case MW_MOUSE_UP:
			break;
		default:
			BView::MessageReceived(message);
			return;
	}
	if (fActiveColumn == NULL)
		return;

	BPoint where;
	int32 buttons = 0;
	int32 modifiers = 0;
	if (message->FindPoint("where", &where) != B_OK || message->FindInt32("buttons", &buttons) != B_OK)
		return;
	message->FindInt32("modifiers", &modifiers);

	if (buttons == B_PRIMARY_MOUSE_BUTTON)
		FollowPointer(where);
	else if (buttons == 0)
		FinishGesture(true, modifiers);
	else {
		// A second button joined in: the gesture ends where it is, without a sort call.
		FinishGesture(false, modifiers);
	}
	fLastMousePos = where;
}


// The primary button is still held.
void
CLVColumnLabelView::FollowPointer(BPoint where)
{
	if (State() == kResizing) {
		if (where.x == fLastMousePos.x)
			return;
		// The border keeps the distance from the pointer it had when it was grabbed.
		CLVColumn* column = fActiveColumn;
		float width = where.x - fResizeGrabOffset - column->fBeginX;
		if (width < column->fMinWidth)
			width = column->fMinWidth;
		if (width != column->fWidth)
			column->SetWidth(width);
		return;
	}

	if (State() == kPressed && fabsf(where.x - fPressPos.x) > kDragThreshold) {
		if ((fDraggedGroup->combinedFlags & CLV_FIXED_POSITION) != 0) {
			// The group may not move: the press is given up and its release will not sort.
			Invalidate(CellOf(fActiveColumn));
			fActiveColumn = NULL;
			return;
		}
		fDragging = true;
		fOutlineLeft = kNoPosition;
		fOutlineRight = kNoPosition;
	}

	if (State() == kDragging && where.x != fLastMousePos.x)
		DragStep(where);
}


// Keeps the width or order reached; erases the outline or the blue border and redraws the label. A release
// of a press that neither dragged nor resized is a click.
void
CLVColumnLabelView::FinishGesture(bool released, int32 modifiers)
{
	CLVColumn* column = fActiveColumn;
	// Taken before the sort call, whose hooks may take the column away.
	const BRect interior = InteriorOf(column);
	switch (State()) {
		case kDragging:
			EraseOutline();
			break;
		case kResizing: {
			const BRect bounds = Bounds();
			Invalidate(BRect(column->fEndX, bounds.top, column->fEndX, bounds.bottom));
			break;
		}
		case kPressed:
			if (released)
				ClickColumn(column, modifiers);
			break;
		case kIdle:
			return;
	}
	Invalidate(interior);
	ForgetGesture();
}


// #pragma mark - columns changed under a gesture


void
CLVColumnLabelView::ForgetGesture()
{
	fActiveColumn = NULL;
	fDragging = false;
	fResizing = false;
	fDraggedGroupIndex = -1;
	fDraggedGroup = NULL;
	fGroupBefore = NULL;
	fGroupAfter = NULL;
	fGroupBeforeIndex = -1;
	fGroupAfterIndex = -1;
	fSnapMin = kNoPosition;
	fSnapMax = kNoPosition;
}


// As a second button would end it, but the column may be hidden already: the outline goes and the cell is
// drawn plain again (its border too, for a resize).
void
CLVColumnLabelView::EndGesture()
{
	if (State() == kIdle)
		return;
	if (fDragging)
		EraseOutline();
	Invalidate(CellOf(fActiveColumn));
	ForgetGesture();
}


// Called after every rebuild of the drag groups, that is after every change of the columns: also those made
// by another thread between two watcher messages, or by a hook that the gesture itself called.
void
CLVColumnLabelView::RevalidateGesture()
{
	const InteractionState state = State();
	if (state == kIdle)
		return;
	bool goesOn = fDisplayList->HasItem(fActiveColumn) && fActiveColumn->IsShown();
	if (goesOn && state == kResizing)
		goesOn = (fActiveColumn->fFlags & CLV_FIXED_WIDTH) == 0;
	if (goesOn && state != kResizing) {
		// The old records may be reused for other groups or freed: take the groups and limits again.
		SetSnapMinMax();
		goesOn = fDraggedGroup != NULL;
	}
	if (!goesOn) {
		EndGesture();
		return;
	}
	if (state == kDragging) {
		// The group may have changed width or place: the outline moves to where Draw now puts it.
		MoveOutline(fLastMousePos.x);
	}
}


// A plain click makes the column the primary sort key, or steps its mode when it is that already; a Shift-click
// adds it as a further key, or steps its mode when it is any key.
void
CLVColumnLabelView::ClickColumn(CLVColumn* column, int32 modifiers)
{
	if ((column->fFlags & CLV_SORTABLE) == 0)
		return;
	const int32 index = fParent->IndexOfColumn(column);
	const int32 rank = fParent->SortKeyRank(column);
	if ((modifiers & B_SHIFT_KEY) == 0) {
		if (rank == 0)
			fParent->ReverseSortMode(index);
		else
			fParent->SetSortKey(index);
	} else {
		if (rank >= 0)
			fParent->ReverseSortMode(index);
		else
			fParent->AddSortKey(index);
	}
}


// #pragma mark - dragging


// The drag groups in display order, with the dragged group D between its shown neighbours:
//
//        fGroupBefore            D              fGroupAfter
//     |b.beginX ... b.endX|beginX ... endX|a.beginX ... a.endX|
//                    ^ fSnapMin                ^ fSnapMax
//
// fSnapMin is where D's left edge would stand after jumping in front (b.beginX + its width), but no farther
// right than b's right edge; fSnapMax mirrors it. A pointer left of fSnapMin makes D jump; the limits are then
// taken again, so one message can carry D past several groups.
void
CLVColumnLabelView::DragStep(BPoint where)
{
	for (;;) {
		bool shifted = false;
		if (fSnapMin != kNoPosition && where.x < fSnapMin) {
			JumpInFront();
			shifted = true;
			if (fActiveColumn == NULL)
				return;
		}
		if (fSnapMax != kNoPosition && where.x > fSnapMax) {
			JumpBehind();
			shifted = true;
			if (fActiveColumn == NULL)
				return;
		}
		if (!shifted)
			break;
	}
	MoveOutline(where.x);
}


void
CLVColumnLabelView::JumpInFront()
{
	const float left = fGroupBefore->beginX;
	const float right = fDraggedGroup->endX;
	const bool joinedRight = JoinsRight(fDraggedGroup->lastShownColumn) || JoinsRight(fGroupBefore->lastShownColumn);
	CLVColumn* rightColumn = fGroupBefore->lastShownColumn;
	const uint32 rebuilds = fDragGroupRebuilds;
	ShiftDragGroup(fGroupBeforeIndex);
	InvalidateAfterJump(rebuilds, left, right, joinedRight, rightColumn);
}


void
CLVColumnLabelView::JumpBehind()
{
	const float left = fDraggedGroup->beginX;
	const float right = fGroupAfter->endX;
	const bool joinedRight = JoinsRight(fDraggedGroup->lastShownColumn) || JoinsRight(fGroupAfter->lastShownColumn);
	CLVColumn* rightColumn = fDraggedGroup->lastShownColumn;
	const uint32 rebuilds = fDragGroupRebuilds;
	ShiftDragGroup(fGroupAfterIndex + 1);
	InvalidateAfterJump(rebuilds, left, right, joinedRight, rightColumn);
}


// The shift rebuilds the drag groups once. More rebuilds mean that the list's display-order hook changed the
// columns as well, maybe taking rightColumn away and moving what the span covered: both views are redrawn.
void
CLVColumnLabelView::InvalidateAfterJump(
	uint32 rebuildsBefore, float left, float right, bool joinedRight, CLVColumn* rightColumn)
{
	if (fDragGroupRebuilds - rebuildsBefore > 1) {
		Invalidate();
		fParent->Invalidate();
		return;
	}
	InvalidateSwappedSpan(left, right, joinedRight, rightColumn);
}


// Redraws the two swapped groups. In the header one pixel more when the span's last cell is merged with the
// next one, whose left edge changes with it. In the list the rows' cells of indentation-shifted columns reach
// past their column by the indentation, so when the span ends in the expander column or in a shifted column that
// passes the indentation on, the span runs on over the shifted columns that follow it.
void
CLVColumnLabelView::InvalidateSwappedSpan(float left, float right, bool joinedRight, CLVColumn* rightColumn)
{
	const BRect bounds = Bounds();
	Invalidate(BRect(left, bounds.top, joinedRight ? right + 1.0 : right, bounds.bottom));

	float listRight = right;
	if ((rightColumn->fFlags & CLV_EXPANDER_COLUMN) != 0
		|| (rightColumn->fIndentShifted && (rightColumn->fFlags & CLV_PASS_INDENT) != 0)) {
		const int32 count = fDisplayList->CountItems();
		const int32 rightIndex = fDisplayList->IndexOf(rightColumn);
		for (int32 i = rightIndex + 1; rightIndex >= 0 && i < count; i++) {
			const CLVColumn* next = DisplayedColumnAt(i);
			if (!next->IsShown())
				continue;
			if (!next->fIndentShifted)
				break;
			listRight = next->fEndX;
		}
	}
	const BRect listBounds = fParent->Bounds();
	fParent->Invalidate(BRect(left, listBounds.top, listRight, listBounds.bottom));
}


float
CLVColumnLabelView::OutlineLeftFor(float mouseX) const
{
	const CLVDragGroup* group = DragGroupAt(fDraggedGroupIndex);
	float left = mouseX - fDragGrabOffset;
	if (group == NULL)
		return left;
	if (group->beginX > left && fGroupBeforeIndex == -1)
		left = group->beginX;
	if (group->beginX < left && fGroupAfterIndex == -1)
		left = group->beginX;
	return left;
}


// Invalidates the lines of the outline on screen (fOutlineLeft to fOutlineRight, if any) and of the one at its
// new place; the next Draw paints the new one and records it.
void
CLVColumnLabelView::MoveOutline(float mouseX)
{
	const float newLeft = OutlineLeftFor(mouseX);
	const float newRight = newLeft + fDragGroupWidth;

	// left1 and right1 are the outer edges of the two outlines, so the horizontal lines cover both.
	float left1 = newLeft;
	float left2 = fOutlineLeft;
	if (!(newLeft < fOutlineLeft || fOutlineLeft == kNoPosition)) {
		left1 = fOutlineLeft;
		left2 = newLeft;
	}
	float right1 = newRight;
	float right2 = fOutlineRight;
	if (!(newRight > fOutlineRight || fOutlineRight == kNoPosition)) {
		right1 = fOutlineRight;
		right2 = newRight;
	}
	InvalidateOutlineLines(left1, right1, left2, right2);
}


void
CLVColumnLabelView::EraseOutline()
{
	if (fOutlineLeft == kNoPosition && fOutlineRight == kNoPosition)
		return;
	InvalidateOutlineLines(fOutlineLeft, fOutlineRight, kNoPosition, kNoPosition);
}


// Vertical lines at left, right and, unless they are kNoPosition, left2 and right2, inside the top and bottom
// rows; horizontal lines from left to right on the top and bottom rows.
void
CLVColumnLabelView::InvalidateOutlineLines(float left, float right, float left2, float right2)
{
	const BRect bounds = Bounds();
	const float top = bounds.top + 1.0;
	const float bottom = bounds.bottom - 1.0;
	Invalidate(BRect(left, top, left, bottom));
	if (left2 != kNoPosition)
		Invalidate(BRect(left2, top, left2, bottom));
	Invalidate(BRect(right, top, right, bottom));
	if (right2 != kNoPosition)
		Invalidate(BRect(right2, top, right2, bottom));
	Invalidate(BRect(left, bounds.top, right, bounds.top));
	Invalidate(BRect(left, bounds.bottom, right, bounds.bottom));
}


// #pragma mark - drag groups


void
CLVColumnLabelView::SetSnapMinMax()
{
	fDraggedGroupIndex = -1;
	fDraggedGroup = NULL;
	fGroupBefore = NULL;
	fGroupBeforeIndex = -1;
	fGroupAfter = NULL;
	fGroupAfterIndex = -1;
	fSnapMin = kNoPosition;
	fSnapMax = kNoPosition;

	const int32 activeIndex = fDisplayList->IndexOf(fActiveColumn);
	const int32 groupCount = fDragGroups.CountItems();
	int32 i = 0;
	for (; i < groupCount; i++) {
		CLVDragGroup* group = DragGroupAt(i);
		if (activeIndex >= 0 && group->firstIndex <= activeIndex && activeIndex <= group->lastIndex) {
			fDraggedGroupIndex = i;
			fDraggedGroup = group;
			break;
		}
		if (group->anyShown) {
			fGroupBefore = group;
			fGroupBeforeIndex = i;
		}
	}
	if (fDraggedGroup == NULL) {
		fGroupBefore = NULL;
		fGroupBeforeIndex = -1;
		return;
	}
	for (i++; i < groupCount; i++) {
		CLVDragGroup* group = DragGroupAt(i);
		if (group->anyShown) {
			fGroupAfter = group;
			fGroupAfterIndex = i;
			break;
		}
	}

	// Pinned blocks: only a group made entirely of pinned columns may pass a group that holds one, and a group
	// that holds one may only pass groups made entirely of such columns. The neighbour pointers stay.
	const CLVDragGroup* dragged = fDraggedGroup;
	if (fGroupBefore != NULL) {
		if (((fGroupBefore->combinedFlags & CLV_PIN_TO_START) != 0 && !dragged->allPinnedToStart)
			|| ((dragged->combinedFlags & CLV_PIN_TO_END) != 0 && !fGroupBefore->allPinnedToEnd))
			fGroupBeforeIndex = -1;
	}
	if (fGroupAfter != NULL) {
		if (((fGroupAfter->combinedFlags & CLV_PIN_TO_END) != 0 && !dragged->allPinnedToEnd)
			|| ((dragged->combinedFlags & CLV_PIN_TO_START) != 0 && !fGroupAfter->allPinnedToStart))
			fGroupAfterIndex = -1;
	}

	fDragGroupWidth = dragged->endX - dragged->beginX;
	if (fGroupBeforeIndex != -1) {
		const float jumped = fGroupBefore->beginX + fDragGroupWidth;
		fSnapMin = jumped < fGroupBefore->endX ? jumped : fGroupBefore->endX;
	}
	if (fGroupAfterIndex != -1) {
		const float jumped = fGroupAfter->endX - fDragGroupWidth;
		fSnapMax = jumped > fGroupAfter->beginX ? jumped : fGroupAfter->beginX;
	}
}


// Appends the columns of the groups firstGroup to endGroup - 1, less the dragged one, in display order.
void
CLVColumnLabelView::AppendGroupColumns(BList* columns, int32 firstGroup, int32 endGroup) const
{
	for (int32 g = firstGroup; g < endGroup; g++) {
		if (g == fDraggedGroupIndex)
			continue;
		const CLVDragGroup* group = DragGroupAt(g);
		for (int32 i = group->firstIndex; i <= group->lastIndex; i++)
			columns->AddItem(fDisplayList->ItemAt(i));
	}
}


void
CLVColumnLabelView::ShiftDragGroup(int32 position)
{
	const int32 groupCount = fDragGroups.CountItems();
	// The drag step shifts only a group it found, to a place among the groups.
	CLV_STATE_ASSERT(fDraggedGroupIndex >= 0 && fDraggedGroupIndex < groupCount);
	CLV_STATE_ASSERT(position >= 0 && position <= groupCount);
	if (fDraggedGroupIndex < 0 || fDraggedGroupIndex >= groupCount || position < 0 || position > groupCount)
		return;

	const CLVDragGroup* dragged = DragGroupAt(fDraggedGroupIndex);
	BList columns(fDisplayList->CountItems());
	AppendGroupColumns(&columns, 0, position);
	for (int32 i = dragged->firstIndex; i <= dragged->lastIndex; i++)
		columns.AddItem(fDisplayList->ItemAt(i));
	AppendGroupColumns(&columns, position, groupCount);
	fParent->ReorderDisplayList(columns);
	// The drag's own change: the gesture goes on, with the limits taken again here.
	RebuildDragGroups();
	SetSnapMinMax();

	int32* order = fParent->DisplayOrder();
	fParent->DisplayOrderChanged(order);
	delete[] order;
}
