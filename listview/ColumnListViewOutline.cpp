#include "ColumnListView.h"

#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "CLVColumnLayoutPrivate.h"
#include "CLVListItem.h"
#include "CLVOutlineIndexPrivate.h"
#include "OutlineAssertPrivate.h"
#include "RowCastPrivate.h"

#include <Debug.h>
#include <Window.h>

#include <algorithm>
#include <limits.h>
#include <math.h>
#include <stdint.h>

// Rows and the outline: adding, removing, expanding and collapsing, and the full list.
//
// Call flow of the outline operations (hierarchical mode):
//
//   AddItem / AddList ----> AddItemPrivate / AddListPrivate --> InsertRun
//   AddUnder -------------> AddItemPrivate (at the superitem's subtree end)
//   RemoveItem(item|index) -> RemoveItems (the run, extended to the subitems at its end)
//   Expand / Collapse: one AddList / RemoveItems on the platform list for the whole subtree
//
// The full list is the master of the outline order; fOutline mirrors it (positions, levels, visible flags) and
// is told of every change right where the full list changes. The platform list holds the visible rows: those
// whose superitems are all expanded, in full-list order, so a row's visible index is the number of visible
// rows before it in the full list.

// #pragma mark - adding items


// A row in the full list of any hierarchical list view counts as listed: a row can tell only one outline of its
// changes and of its end.
bool
ColumnListView::IsListed(CLVListItem* item) const
{
	// A row in no outline index (the usual new row) is told without asking the index.
	return (item->fIndexChunk != NULL && item->OutlineOwner() != NULL)
		|| (!fHierarchical && BListView::IndexOf(item) >= 0);
}


bool
ColumnListView::AcceptableItems(BListItem* const* newItems, int32 count, BList* accepted) const
{
	// Each accepted row counts as listed until all are checked: one that comes twice ends the run at its
	// second appearance, as a row listed already does.
	bool complete = true;
	// This is the first pass over a batch's rows, which were mostly made a while ago and are out of the cache:
	// each is fetched a few rows ahead, as far as the add reads it (the platform part and the list item's own
	// fields, wherever the row's cache lines begin).
	const int32 kAhead = 8;
	const size_t kBytesRead = sizeof(CLVListItem);
	for (int32 i = 0; i < count; i++) {
		if (i + kAhead < count) {
			// The addresses are reckoned as numbers: the row ahead may be NULL (the check refuses it when it gets
			// there), and an offset from a null pointer is undefined even for a prefetch.
			const uintptr_t ahead = reinterpret_cast<uintptr_t>(newItems[i + kAhead]);
			for (size_t at = 0; at < kBytesRead; at += 64)
				__builtin_prefetch(reinterpret_cast<const void*>(ahead + at));
			__builtin_prefetch(reinterpret_cast<const void*>(ahead + kBytesRead - 1));
		}
		CLVListItem* item = clv::AsRow(newItems[i]);
		if (item == NULL || item->fAccepted || IsListed(item)) {
			complete = false;
			break;
		}
		item->fAccepted = true;
		accepted->AddItem(item);
	}
	return complete;
}


void
ColumnListView::ReleaseAccepted(CLVListItem* const* rows, int32 count, bool stamp)
{
	for (int32 i = 0; i < count; i++) {
		rows[i]->fAccepted = false;
		if (stamp)
			rows[i]->fLayoutSeen = fLayoutGeneration;
	}
}


bool
ColumnListView::AddItem(BListItem* item)
{
	CLVListItem* listItem = clv::AsRow(item);
	if (listItem == NULL)
		return false;
	return AddItemPrivate(listItem, fHierarchical ? fFullItemList.CountItems() : CountItems());
}


bool
ColumnListView::AddItem(BListItem* item, int32 fullListIndex)
{
	CLVListItem* listItem = clv::AsRow(item);
	if (listItem == NULL)
		return false;
	return AddItemPrivate(listItem, fullListIndex);
}


bool
ColumnListView::AddList(BList* newItems)
{
	if (newItems == NULL)
		return false;
	return AddListPrivate(newItems, fHierarchical ? fFullItemList.CountItems() : CountItems());
}


bool
ColumnListView::AddList(BList* newItems, int32 fullListIndex)
{
	return AddListPrivate(newItems, fullListIndex);
}


bool
ColumnListView::AddItemPrivate(CLVListItem* item, int32 fullListIndex)
{
	AssertWindowLocked();
	if (item == NULL || IsListed(item))
		return false;
	if (!fHierarchical) {
		StampRows(&item, 1);
		return BListView::AddItem(item, fullListIndex);
	}
	if (fullListIndex < 0 || fullListIndex > fFullItemList.CountItems())
		return false;
	const uint32 level = item->fOutlineLevel;
	return InsertRow(
		item, fullListIndex, ShowsSubitems(level > 0 ? fOutline->LastBelowLevel(fullListIndex, level) : -1));
}


// A new row is visible when it has no superitem (superitem < 0) or its superitem is expanded and visible.
bool
ColumnListView::ShowsSubitems(int32 superitem) const
{
	return superitem < 0 || (FullItemAtFast(superitem)->IsExpanded() && fOutline->IsVisible(superitem));
}


bool
ColumnListView::InsertRow(CLVListItem* item, int32 fullListIndex, bool shown)
{
	const uint8 visible = shown ? 1 : 0;
	if (fullListIndex == fFullItemList.CountItems())
		return AppendRow(item, visible);
	return PlaceRun(&item, 1, fullListIndex, &visible, visible);
}


// PlaceRun for one row after the last, the commonest addition (an outline built in order): no rows follow to
// be adopted, and the visible rows all come before it.
bool
ColumnListView::AppendRow(CLVListItem* item, uint8 visible)
{
	if (!fFullItemList.AddItem(item))
		return false;
	fOutline->Append(item, visible);
	RowsJoined(&item, 1);
	if (visible == 0 || BListView::AddItem(item, CountItems()))
		return true;
	fOutline->Removing(fOutline->Count() - 1, 1);
	fFullItemList.RemoveItems(fFullItemList.CountItems() - 1, 1);
	return false;
}


// Adds the items in order from fullListIndex on. An item that cannot be added ends the run: those before it
// stay added and the result is false.
bool
ColumnListView::AddListPrivate(BList* newItems, int32 fullListIndex)
{
	AssertWindowLocked();
	if (newItems == NULL)
		return false;
	const int32 limit = fHierarchical ? fFullItemList.CountItems() : CountItems();
	if (fullListIndex < 0 || fullListIndex > limit)
		return false;

	BListItem* const* items = static_cast<BListItem* const*>(newItems->Items());
	if (!fHierarchical)
		return AddFlatList(items, newItems->CountItems(), fullListIndex);
	BList accepted(std::max<int32>(newItems->CountItems(), 1));
	const bool complete = AcceptableItems(items, newItems->CountItems(), &accepted);
	CLVListItem* const* rows = reinterpret_cast<CLVListItem* const*>(accepted.Items());
	const int32 count = accepted.CountItems();
	if (count == 0)
		return complete;
	ReleaseAccepted(rows, count, false);
	return InsertRun(rows, count, fullListIndex) && complete;
}


// A flat list view takes a batch in blocks that stay in the cache (512 ready-made rows are about 100 KB): each
// row is checked, stamped, placed and updated while it is there (passes over a whole long batch fetched every
// row from memory four times). The rows before the first one refused are added, as by one pass.
bool
ColumnListView::AddFlatList(BListItem* const* items, int32 count, int32 index)
{
	const int32 kBlockRows = 512;
	BList accepted(std::max<int32>(std::min(count, kBlockRows), 1));
	for (int32 start = 0; start < count; start += kBlockRows) {
		accepted.MakeEmpty();
		const bool complete = AcceptableItems(items + start, std::min(kBlockRows, count - start), &accepted);
		const int32 taken = accepted.CountItems();
		if (taken > 0) {
			// The rows are stamped in the same pass.
			ReleaseAccepted(reinterpret_cast<CLVListItem* const*>(accepted.Items()), taken, true);
			if (!BListView::AddList(&accepted, index))
				return false;
			index += taken;
		}
		if (!complete)
			return false;
	}
	return true;
}


// The visibility of each new row follows from its superitem: the nearest earlier row of a lower level. Among
// the new rows, the candidates form a stack: each new row pops those that are not lower than itself and then
// becomes one. When no new row is lower, the superitem is the nearest such row already in the list before
// the insertion point, one query of the outline index.
bool
ColumnListView::InsertRun(CLVListItem* const* items, int32 count, int32 fullListIndex)
{
	const int32 fullCount = fFullItemList.CountItems();
	if (fullListIndex < 0 || fullListIndex > fullCount)
		return false;
	if (count <= 0)
		return count == 0;

	struct Candidate {
		uint32 level;
		bool showsSubitems;
	};
	std::vector<Candidate> newRows;
	std::vector<uint8> visible((size_t)count);
	int32 visibleCount = 0;
	for (int32 j = 0; j < count; j++) {
		const uint32 level = items[j]->fOutlineLevel;
		while (!newRows.empty() && newRows.back().level >= level)
			newRows.pop_back();
		bool shown = true;
		if (!newRows.empty())
			shown = newRows.back().showsSubitems;
		else if (level > 0)
			shown = ShowsSubitems(fOutline->LastBelowLevel(fullListIndex, level));
		visible[(size_t)j] = shown ? 1 : 0;
		visibleCount += shown ? 1 : 0;
		newRows.push_back({level, shown && items[j]->IsExpanded()});
	}
	return PlaceRun(items, count, fullListIndex, visible.data(), visibleCount);
}


// Puts the run into the full list and the outline, and its visible rows (visible[j]: items[j] is) into the
// platform list.
bool
ColumnListView::PlaceRun(
	CLVListItem* const* items, int32 count, int32 fullListIndex, const uint8* visible, int32 visibleCount)
{
	if (count == 1) {
		if (!fFullItemList.AddItem(items[0], fullListIndex))
			return false;
	} else {
		BList run(count);
		for (int32 j = 0; j < count; j++)
			run.AddItem(items[j]);
		if (!fFullItemList.AddList(&run, fullListIndex))
			return false;
	}
	fOutline->Inserted(fullListIndex, count, visible);
	RowsJoined(items, count);
	if (visibleCount == 0) {
		UpdateAdoptedRows(fullListIndex, count);
		return true;
	}

	const int32 visibleIndex = fOutline->VisibleBefore(fullListIndex);
	bool added;
	if (count == 1) {
		added = BListView::AddItem(items[0], visibleIndex);
	} else {
		BList shown(visibleCount);
		for (int32 j = 0; j < count; j++) {
			if (visible[j])
				shown.AddItem(items[j]);
		}
		added = BListView::AddList(&shown, visibleIndex);
	}
	if (!added) {
		fOutline->Removing(fullListIndex, count);
		fFullItemList.RemoveItems(fullListIndex, count);
		return false;
	}
	UpdateAdoptedRows(fullListIndex, count);
	CLV_OUTLINE_ASSERT(fOutline->Count() == fFullItemList.CountItems());
	CLV_OUTLINE_ASSERT(CountItems() <= fFullItemList.CountItems());
	return true;
}


// Rows right after a new run that are deeper than its shallowest row become subitems of new rows. Each such
// row is visible exactly when its superitem is expanded and visible, as a row added there would be; the rows
// whose visibility that changes leave or join the platform list. Usually the row after the run is not deeper
// and this costs one comparison.
void
ColumnListView::UpdateAdoptedRows(int32 runStart, int32 runCount)
{
	const int32 runEnd = runStart + runCount;
	if (runEnd >= fFullItemList.CountItems())
		return;
	const uint32 minLevel = runCount == 1 ? fOutline->LevelAt(runStart) : fOutline->MinLevel(runStart, runEnd);
	if (fOutline->LevelAt(runEnd) <= minLevel)
		return;
	// The run's own rows are taken again so that their subitems find their superitems among them.
	const int32 end = fOutline->NextAtMostLevel(runEnd, minLevel);
	UpdateVisibility(runStart, end);
}


void
ColumnListView::UpdateVisibility(int32 begin, int32 end)
{
	std::vector<uint8> shown((size_t)(end - begin));
	OutlineVisibility(begin, end, shown.data());
	ApplyVisibility(begin, end, shown.data());
}


void
ColumnListView::OutlineVisibility(int32 begin, int32 end, uint8* shown)
{
	// Rows of the range that may be superitems of later ones, nearest last: their levels rise from the bottom.
	std::vector<int32> open;
	for (int32 q = begin; q < end; q++) {
		const uint32 level = fOutline->LevelAt(q);
		while (!open.empty() && fOutline->LevelAt(open.back()) >= level)
			open.pop_back();
		bool visible;
		if (!open.empty()) {
			const int32 superitem = open.back();
			visible = shown[(size_t)(superitem - begin)] != 0 && FullItemAtFast(superitem)->IsExpanded();
		} else {
			const int32 superitem = fOutline->LastBelowLevel(begin, level);
			visible = superitem < 0 || (fOutline->IsVisible(superitem) && FullItemAtFast(superitem)->IsExpanded());
		}
		shown[(size_t)(q - begin)] = visible ? 1 : 0;
		open.push_back(q);
	}
}


void
ColumnListView::ApplyVisibility(int32 begin, int32 end, const uint8* shown)
{
	int32 visibleIndex = -1;
	for (int32 q = begin; q < end;) {
		const bool was = fOutline->IsVisible(q);
		const bool now = shown[(size_t)(q - begin)] != 0;
		if (was == now) {
			if (now && visibleIndex >= 0)
				visibleIndex++;
			q++;
			continue;
		}
		if (visibleIndex < 0)
			visibleIndex = fOutline->VisibleBefore(q);
		int32 runEnd = q + 1;
		while (runEnd < end && fOutline->IsVisible(runEnd) == was && (shown[(size_t)(runEnd - begin)] != 0) == now)
			runEnd++;
		if (was) {
			BListView::RemoveItems(visibleIndex, runEnd - q);
			for (int32 r = q; r < runEnd; r++)
				fOutline->SetVisible(r, false);
		} else {
			BList rows(runEnd - q);
			for (int32 r = q; r < runEnd; r++) {
				rows.AddItem(fFullItemList.ItemAtFast(r));
				fOutline->SetVisible(r, true);
			}
			BListView::AddList(&rows, visibleIndex);
			visibleIndex += runEnd - q;
		}
		q = runEnd;
	}
	CLV_OUTLINE_ASSERT(CountItems() <= fFullItemList.CountItems());
}


// A row that joins has heard nothing of this list's changes: it may have left before hearing some, or counted
// another list's. It hears of them when it is next drawn. (Its outline owner is this list view from its place
// in the outline index.)
void
ColumnListView::RowsJoined(CLVListItem* const* rows, int32 count)
{
	for (int32 j = 0; j < count; j++)
		rows[j]->fLayoutSeen = 0;
}


// The rows whose superitem may change are those after the row up to the first one that is not deeper than
// both its old and its new level; with the row itself they take the visibility the outline now gives them.
void
ColumnListView::RowLevelChanged(CLVListItem* row, uint32 level)
{
	AssertWindowLocked();
	const uint32 oldLevel = row->fOutlineLevel;
	row->fOutlineLevel = level;
	const int32 position = fOutline->IndexOf(row);
	if (position < 0)
		return;
	fOutline->SetLevel(position, level);
	const int32 end = fOutline->NextAtMostLevel(position + 1, std::min(oldLevel, level));
	UpdateVisibility(position, end);
	if (Window() != NULL && fOutline->IsVisible(position))
		InvalidateItem(fOutline->VisibleBefore(position));
}


void
ColumnListView::RowDestroyed(CLVListItem* row)
{
	const int32 position = fOutline->IndexOf(row);
	if (position >= 0)
		RemoveRun(position, fOutline->SubtreeEnd(position) - position);
}


bool
ColumnListView::AddUnder(BListItem* newItem, BListItem* superitem)
{
	AssertWindowLocked();
	if (!fHierarchical)
		return false;
	CLVListItem* item = clv::AsRow(newItem);
	CLVListItem* parent = clv::AsRow(superitem);
	if (item == NULL || parent == NULL)
		return false;
	// An outline built in order adds under a row whose subtree ends the list: the new row goes last, found
	// without a search. Otherwise every row between the superitem and the end of its subtree is deeper than
	// the new row, and the insertion reads and writes the superitem's place in the outline index.
	const bool last = fOutline->SubtreeKnownToEndList(parent);
	if (!last)
		fOutline->PrefetchPlace(parent);
	const int32 parentIndex = last ? -1 : fOutline->IndexOf(parent);
	if ((!last && parentIndex < 0) || IsListed(item))
		return false;

	// The row is in no outline: its level is only set (SetOutlineLevel would ask for its outline again).
	const uint32 oldLevel = item->fOutlineLevel;
	item->fOutlineLevel = parent->fOutlineLevel + 1;
	const int32 index =
		last ? fFullItemList.CountItems() : fOutline->NextAtMostLevel(parentIndex + 1, parent->fOutlineLevel);
	if (InsertRow(item, index, parent->IsExpanded() && fOutline->IsRowVisible(parent)))
		return true;
	item->fOutlineLevel = oldLevel;
	return false;
}


// #pragma mark - removing items


bool
ColumnListView::RemoveItem(BListItem* item)
{
	AssertWindowLocked();
	CLVListItem* listItem = dynamic_cast<CLVListItem*>(item);
	if (listItem == NULL)
		return false;
	if (!fHierarchical)
		return BListView::RemoveItem(item);
	const int32 index = fOutline->IndexOf(listItem);
	if (index < 0)
		return false;
	return RemoveItems(index, fOutline->SubtreeEnd(index) - index);
}


BListItem*
ColumnListView::RemoveItem(int32 fullListIndex)
{
	AssertWindowLocked();
	if (!fHierarchical)
		return BListView::RemoveItem(fullListIndex);
	CLVListItem* item = FullItemAt(fullListIndex);
	if (item == NULL)
		return NULL;
	return RemoveItems(fullListIndex, fOutline->SubtreeEnd(fullListIndex) - fullListIndex) ? item : NULL;
}


// The run is extended over the subitems of its last rows: every following row deeper than the run's lowest
// level goes with it. The run's visible rows are contiguous in the platform list and go in one removal.
bool
ColumnListView::RemoveItems(int32 fullListIndex, int32 count)
{
	AssertWindowLocked();
	if (!fHierarchical) {
		// The platform stops a run at the last row; a run past the end is refused here, as in the outline. A
		// negative index is refused first, so that the difference below cannot overflow.
		if (fullListIndex < 0 || count > CountItems() - fullListIndex)
			return false;
		return BListView::RemoveItems(fullListIndex, count);
	}
	return RemoveRun(fullListIndex, count);
}


bool
ColumnListView::RemoveRun(int32 fullListIndex, int32 count)
{
	const int32 fullCount = fFullItemList.CountItems();
	if (fullListIndex < 0 || count <= 0 || fullListIndex >= fullCount || count > fullCount - fullListIndex)
		return false;

	const uint32 minLevel = fOutline->MinLevel(fullListIndex, fullListIndex + count);
	const int32 end = fOutline->NextAtMostLevel(fullListIndex + count, minLevel);
	const int32 firstVisible = fOutline->VisibleBefore(fullListIndex);
	const int32 visibleCount = fOutline->VisibleBefore(end) - firstVisible;
	if (visibleCount > 0 && !BListView::RemoveItems(firstVisible, visibleCount))
		return false;
	fOutline->Removing(fullListIndex, end - fullListIndex);
	fFullItemList.RemoveItems(fullListIndex, end - fullListIndex);
	CLV_OUTLINE_ASSERT(fOutline->Count() == fFullItemList.CountItems());
	CLV_OUTLINE_ASSERT(CountItems() <= fFullItemList.CountItems());
	return true;
}


bool
ColumnListView::SwapItems(int32 a, int32 b)
{
	AssertWindowLocked();
	return !fHierarchical && BListView::SwapItems(a, b);
}


bool
ColumnListView::MoveItem(int32 from, int32 to)
{
	AssertWindowLocked();
	return !fHierarchical && BListView::MoveItem(from, to);
}


bool
ColumnListView::ReplaceItem(int32 index, BListItem* item)
{
	AssertWindowLocked();
	CLVListItem* row = dynamic_cast<CLVListItem*>(item);
	if (row == NULL || IsListed(row))
		return false;
	if (!fHierarchical)
		return BListView::ReplaceItem(index, row);
	CLVListItem* old = VisibleRowAt(index);
	if (old == NULL)
		return false;
	if (!BListView::ReplaceItem(index, row))
		return false;

	const int32 position = fOutline->IndexOf(old);
	const uint8 visible = 1;
	fOutline->Removing(position, 1);
	fFullItemList.ReplaceItem(position, row);
	fOutline->Inserted(position, 1, &visible);
	const int32 end = fOutline->NextAtMostLevel(position + 1, std::min(old->fOutlineLevel, row->fOutlineLevel));
	UpdateVisibility(position, end);
	return true;
}


void
ColumnListView::MakeEmpty()
{
	AssertWindowLocked();
	MakeEmptyPrivate();
}


void
ColumnListView::MakeEmptyPrivate()
{
	fFullItemList.MakeEmpty();
	fOutline->Cleared();
	BListView::MakeEmpty();
}


// #pragma mark - expanding and collapsing


void
ColumnListView::RedrawExpanderArrow(CLVListItem* item, bool expanded)
{
	if (fExpanderColumn < 0 || Window() == NULL)
		return;
	item->DrawItemColumn(this, item->fExpanderColumnRect, fExpanderColumn, true);
	// An arrow outside the bounds would change no pixel (an outline expanded row by row, mostly out of view):
	// only the drawing mode it leaves is set.
	if (item->fExpanderButtonRect.Intersects(Bounds()))
		clv::DrawArrow(this, expanded ? &fDownArrow : &fRightArrow, item->fExpanderButtonRect);
	else
		SetDrawingMode(B_OP_COPY);
}


// The common first half of Expand and Collapse: the item becomes a superitem and takes the new state. Returns
// the item's full-list position when its subtree's rows have to be shown or hidden, else -1.
int32
ColumnListView::SetExpandedFlag(CLVListItem* item, bool expanded)
{
	AssertWindowLocked();
	if (item == NULL)
		return -1;
	item->fSuperItem = true;
	if (item->IsExpanded() == expanded)
		return -1;
	if (expanded && item->fSubitemsOnDemand && !PrepareOnDemandExpansion(item))
		return -1;
	item->SetExpanded(expanded);
	if (!fHierarchical)
		return -1;
	const int32 position = fOutline->IndexOf(item);
	if (position < 0 || !fOutline->IsVisible(position))
		return -1;
	if (expanded)
		fOutline->PrefetchSubitems(position);
	RedrawExpanderArrow(item, expanded);
	return position;
}


// The rows that become visible are the subtree's rows that lie under no collapsed superitem; a collapsed one
// is shown and its own subtree skipped in one step. They go into the platform list in one insertion.
void
ColumnListView::Expand(CLVListItem* item)
{
	const int32 position = SetExpandedFlag(item, true);
	if (position < 0)
		return;
	const int32 end = fOutline->SubtreeEnd(position);
	// The list's storage stays from one expansion to the next (a list grown for each cost three allocations).
	BList* kept = fOutline->LendShownList();
	BList own(std::max<int32>(end - position - 1, 1));
	BList* shown = kept != NULL ? kept : &own;
	fOutline->ShowRows(position + 1, end, shown);
	if (!shown->IsEmpty())
		BListView::AddList(shown, fOutline->VisibleBefore(position) + 1);
	fOutline->ReturnShownList(kept);
}


void
ColumnListView::Collapse(CLVListItem* item)
{
	const int32 position = SetExpandedFlag(item, false);
	if (position < 0)
		return;
	// The subitems keep their own expanded flags; only their place in the platform list goes.
	const int32 end = fOutline->SubtreeEnd(position);
	const int32 firstVisible = fOutline->VisibleBefore(position) + 1;
	const int32 visibleCount = fOutline->VisibleBefore(end) - firstVisible;
	if (visibleCount <= 0)
		return;
	for (int32 q = fOutline->NextVisible(position + 1, end); q < end; q = fOutline->NextVisible(q + 1, end))
		fOutline->SetVisible(q, false);
	BListView::RemoveItems(firstVisible, visibleCount);
}


void
ColumnListView::MouseDown(BPoint where)
{
	const int32 index = IndexOf(where);
	if (index >= 0) {
		CLVListItem* item = dynamic_cast<CLVListItem*>(ItemAt(index));
		// The arrow's rectangle is where it was drawn last; with the expander column hidden no arrow is shown,
		// so none takes the click.
		if (item != NULL && item->fSuperItem && fExpanderColumn >= 0 && item->fExpanderButtonRect.Contains(where)) {
			if (item->IsExpanded())
				Collapse(item);
			else
				Expand(item);
			return;
		}
	}
	BListView::MouseDown(where);
}


// #pragma mark - the full list


bool
ColumnListView::IsExpanded(int32 fullListIndex) const
{
	AssertWindowLocked();
	CLVListItem* item = FullItemAt(fullListIndex);
	return item != NULL && item->IsExpanded();
}


CLVListItem*
ColumnListView::Superitem(const CLVListItem* item) const
{
	AssertWindowLocked();
	if (item == NULL || item->fOutlineLevel == 0)
		return NULL;
	const int32 position = fOutline->IndexOf(item);
	if (position < 0)
		return NULL;
	const int32 superitem = fOutline->SuperitemOf(position);
	return superitem >= 0 ? FullItemAtFast(superitem) : NULL;
}


int32
ColumnListView::FullListNumberOfSubitems(const CLVListItem* item) const
{
	AssertWindowLocked();
	const int32 position = fOutline->IndexOf(item);
	if (position < 0)
		return 0;
	return fOutline->SubtreeEnd(position) - position - 1;
}


CLVListItem*
ColumnListView::FullListItemAt(int32 fullListIndex) const
{
	AssertWindowLocked();
	return FullItemAt(fullListIndex);
}


int32
ColumnListView::FullListIndexOf(const CLVListItem* item) const
{
	AssertWindowLocked();
	return fOutline->IndexOf(item);
}


int32
ColumnListView::FullListIndexOf(BPoint point) const
{
	AssertWindowLocked();
	const int32 visibleIndex = IndexOf(point);
	if (visibleIndex < 0)
		return -1;
	return fOutline->IndexOf(static_cast<const CLVListItem*>(ItemAt(visibleIndex)));
}


CLVListItem*
ColumnListView::FullListFirstItem() const
{
	AssertWindowLocked();
	return FullItemAt(0);
}


CLVListItem*
ColumnListView::FullListLastItem() const
{
	AssertWindowLocked();
	return FullItemAt(fFullItemList.CountItems() - 1);
}


bool
ColumnListView::FullListHasItem(const CLVListItem* item) const
{
	AssertWindowLocked();
	return fOutline->IndexOf(item) >= 0;
}


int32
ColumnListView::FullListCountItems() const
{
	AssertWindowLocked();
	return fFullItemList.CountItems();
}


bool
ColumnListView::FullListIsEmpty() const
{
	AssertWindowLocked();
	return fFullItemList.IsEmpty();
}


int32
ColumnListView::FullListCurrentSelection(int32 index) const
{
	AssertWindowLocked();
	const int32 visibleIndex = CurrentSelection(index);
	if (visibleIndex < 0)
		return -1;
	return fOutline->IndexOf(static_cast<const CLVListItem*>(ItemAt(visibleIndex)));
}


void
ColumnListView::FullListDoForEach(bool (*func)(CLVListItem*))
{
	AssertWindowLocked();
	if (func == NULL)
		return;
	const int32 count = fFullItemList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVListItem* item = FullItemAt(i);
		if (item == NULL || func(item))
			return;
	}
}


void
ColumnListView::FullListDoForEach(bool (*func)(CLVListItem*, void*), void* data)
{
	AssertWindowLocked();
	if (func == NULL)
		return;
	const int32 count = fFullItemList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVListItem* item = FullItemAt(i);
		if (item == NULL || func(item, data))
			return;
	}
}


// #pragma mark - self-check


const char*
ColumnListView::OutlineInconsistency() const
{
	const int32 visibleCount = CountItems();
	if (!fHierarchical) {
		if (!fFullItemList.IsEmpty() || fOutline->Count() != 0)
			return "a flat list view holds rows in its full list";
		for (int32 v = 0; v < visibleCount; v++) {
			if (VisibleRowAt(v)->OutlineOwner() != NULL)
				return "a row of a flat list view is tied to an outline";
		}
		return NULL;
	}
	if (const char* problem = fOutline->Inconsistency())
		return problem;

	// A row under a hidden row is hidden, under a shown expanded one shown, under a shown collapsed superitem
	// hidden. Under a shown collapsed row that is no superitem (which the outline rules do not allow, but an
	// application can make) either is accepted: Expand passes such a row by, an insertion does not.
	const int32 count = fFullItemList.CountItems();
	std::vector<int32> open;
	int32 v = 0;
	for (int32 p = 0; p < count; p++) {
		const CLVListItem* row = static_cast<const CLVListItem*>(fFullItemList.ItemAtFast(p));
		if (row->OutlineOwner() != this)
			return "a row of the full list is not tied to this list view";
		while (!open.empty() && fOutline->LevelAt(open.back()) >= row->fOutlineLevel)
			open.pop_back();
		const bool visible = fOutline->IsVisible(p);
		if (!open.empty()) {
			const int32 superitem = open.back();
			const CLVListItem* above = static_cast<const CLVListItem*>(fFullItemList.ItemAtFast(superitem));
			const bool aboveShown = fOutline->IsVisible(superitem);
			if (!aboveShown && visible)
				return "a row is shown under a hidden superitem";
			if (aboveShown && above->IsExpanded() && !visible)
				return "a row is hidden under a shown, expanded superitem";
			if (aboveShown && !above->IsExpanded() && above->fSuperItem && visible)
				return "a row is shown under a collapsed superitem";
		} else if (!visible)
			return "a row without a superitem is hidden";
		if (visible) {
			if (v >= visibleCount || ItemAt(v) != row)
				return "the platform list does not hold the shown rows in full-list order";
			v++;
		}
		open.push_back(p);
	}
	if (v != visibleCount)
		return "the platform list holds rows the outline does not show";
	return NULL;
}
