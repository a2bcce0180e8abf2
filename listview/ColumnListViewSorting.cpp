#include "ColumnListView.h"

#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "CLVKeyedSortPrivate.h"
#include "CLVListItem.h"
#include "CLVOutlineIndexPrivate.h"
#include "CLVSortKeysPrivate.h"
#include "OutlineAssertPrivate.h"
#include "StableSortPrivate.h"

#include <Debug.h>
#include <Window.h>

#include <algorithm>
#include <math.h>
#include <numeric>

// Sort keys and sorting: a flat list through the platform list's sort, a hierarchical one level by level,
// keeping subitems under their superitem, then the visible rows reordered to match.

namespace {

// What the comparisons of the flat sort running on this thread read, taken when it starts: the compare
// function and the keys, the first two held here, since they decide most comparisons. Read here instead of from
// each row, which would cost a second cache line per row and comparison, and instead of through the list view
// and its key list, a chain of loads on every comparison. The library is loaded with the program, so the
// variable can live in the static thread-local block: reading it is one load instead of a call into the
// dynamic loader on every comparison.
struct FlatSortContext {
	CLVCompareFuncPtr compare;
	const CLVSortKey* keys;
	const CLVSortKey* keysEnd;
	// The first two keys again (the first twice when there is only one), read without the pointers above.
	CLVSortKey first;
	CLVSortKey second;
};

thread_local FlatSortContext sFlatSort __attribute__((tls_model("initial-exec"))) = {};


// Sorts one group of siblings (the subitems of one superitem, or the rows that have none) as the outline sort
// does: a group holds runs of falling level when levels jump by more than one, and each run is sorted by
// itself, since moving a deeper row behind a shallower sibling would make it that sibling's subitem.
// sortRun(first, count) sorts one run stably.
template <typename Row, typename LevelOf, typename SortRun>
void
SortGroupRuns(Row* group, int32 count, LevelOf levelOf, SortRun sortRun)
{
	for (int32 run = 0; run < count;) {
		const uint32 level = levelOf(group[run]);
		int32 runEnd = run + 1;
		while (runEnd < count && levelOf(group[runEnd]) == level)
			runEnd++;
		sortRun(group + run, (size_t)(runEnd - run));
		run = runEnd;
	}
}


// The rows of the full list grouped by superitem: group g is members[groupStart[g]] up to
// members[groupStart[g + 1]], the top level for g = 0 and the subitems of row g - 1 otherwise, each group in
// outline order. Built by counting, in two passes. levels[p] is row p's level, read while the rows are read in
// their order.
struct SiblingGroups {
	std::vector<int32> groupStart;
	std::vector<int32> members;
	std::vector<uint32> levels;
};


SiblingGroups
GroupBySuperitem(CLVListItem* const* items, int32 count)
{
	SiblingGroups groups;
	groups.groupStart.assign((size_t)count + 2, 0);
	groups.levels.resize((size_t)count);
	std::vector<int32> superitem((size_t)count);
	std::vector<int32> open;
	for (int32 p = 0; p < count; p++) {
		const uint32 level = items[p]->OutlineLevel();
		groups.levels[(size_t)p] = level;
		while (!open.empty() && groups.levels[(size_t)open.back()] >= level)
			open.pop_back();
		superitem[(size_t)p] = open.empty() ? -1 : open.back();
		groups.groupStart[(size_t)superitem[(size_t)p] + 2]++;
		open.push_back(p);
	}
	for (size_t g = 1; g < groups.groupStart.size(); g++)
		groups.groupStart[g] += groups.groupStart[g - 1];
	groups.members.resize((size_t)count);
	std::vector<int32> cursor(groups.groupStart.begin(), groups.groupStart.end() - 1);
	for (int32 p = 0; p < count; p++)
		groups.members[(size_t)cursor[(size_t)superitem[(size_t)p] + 1]++] = p;
	return groups;
}


// Hands emit the rows in outline order as the groups now stand: each row followed by its own group, depth
// first, without recursion.
template <typename Emit>
void
WalkOutline(const SiblingGroups& groups, Emit emit)
{
	struct Frame {
		int32 group;
		int32 next;
	};
	const std::vector<int32>& groupStart = groups.groupStart;
	std::vector<Frame> walk;
	walk.push_back({0, groupStart[0]});
	while (!walk.empty()) {
		Frame& top = walk.back();
		if (top.next == groupStart[(size_t)top.group + 1]) {
			walk.pop_back();
			continue;
		}
		const int32 p = groups.members[(size_t)top.next++];
		emit(p);
		if (groupStart[(size_t)p + 2] > groupStart[(size_t)p + 1])
			walk.push_back({p + 1, groupStart[(size_t)p + 1]});
	}
}

}  // namespace


// #pragma mark - sort keys


int32
ColumnListView::SortKeyRank(const CLVColumn* column) const
{
	return fSortKeyList.IndexOf(const_cast<CLVColumn*>(column));
}


void
ColumnListView::InvalidateHeaderCell(CLVColumn* column)
{
	const BRect bounds = fColumnLabelView->Bounds();
	fColumnLabelView->Invalidate(BRect(column->fBeginX, bounds.top, column->fEndX, bounds.bottom));
}


void
ColumnListView::InvalidateSortKeyCells()
{
	const int32 count = fSortKeyList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* key = SortKeyAt(i);
		if (key->fSortMode != CLV_SORT_NONE)
			InvalidateHeaderCell(key);
	}
}


void
ColumnListView::SetSortKey(int32 columnIndex)
{
	AssertWindowLocked();
	CLVColumn* column = NULL;
	if (columnIndex >= 0) {
		column = SortableColumnAt(columnIndex);
		if (column == NULL)
			return;
	}
	if (column == NULL || fSortKeyList.FirstItem() != column) {
		InvalidateSortKeyCells();
		fSortKeyList.MakeEmpty();
		if (column != NULL)
			AppendSortKey(column, columnIndex);
	}
	SortingChanged();
}


// The common tail of SetSortKey and AddSortKey: the column becomes the least significant key, ascending if it
// had no mode, and the rows are sorted by the new keys.
void
ColumnListView::AppendSortKey(CLVColumn* column, int32 columnIndex)
{
	fSortKeyList.AddItem(column);
	// A column without a mode gets one through SetSortMode, which sorts by the new keys already.
	if (column->fSortMode == CLV_SORT_NONE)
		SetSortMode(columnIndex, CLV_SORT_ASCENDING);
	else
		SortItems();
	InvalidateHeaderCell(column);
}


void
ColumnListView::AddSortKey(int32 columnIndex)
{
	AssertWindowLocked();
	if (columnIndex >= 0) {
		CLVColumn* column = SortableColumnAt(columnIndex);
		if (column == NULL)
			return;
		if (!fSortKeyList.HasItem(column))
			AppendSortKey(column, columnIndex);
	}
	SortingChanged();
}


void
ColumnListView::SetSortMode(int32 columnIndex, CLVSortMode mode)
{
	AssertWindowLocked();
	CLVColumn* column = SortableColumnAt(columnIndex);
	if (column == NULL)
		return;
	if (mode != CLV_SORT_ASCENDING && mode != CLV_SORT_DESCENDING && mode != CLV_SORT_NONE)
		return;
	if (mode != column->fSortMode) {
		column->fSortMode = mode;
		if (mode == CLV_SORT_NONE)
			fSortKeyList.RemoveItem(column);
		SortItems();
		InvalidateHeaderCell(column);
	}
	SortingChanged();
}


void
ColumnListView::ReverseSortMode(int32 columnIndex)
{
	AssertWindowLocked();
	CLVColumn* column = SortableColumnAt(columnIndex);
	if (column == NULL)
		return;
	switch (column->fSortMode) {
		case CLV_SORT_ASCENDING:
			SetSortMode(columnIndex, CLV_SORT_DESCENDING);
			break;
		case CLV_SORT_DESCENDING:
			SetSortMode(columnIndex, CLV_SORT_NONE);
			break;
		case CLV_SORT_NONE:
			SetSortMode(columnIndex, CLV_SORT_ASCENDING);
			break;
	}
}


void
ColumnListView::SetSorting(int32 numberOfKeys, int32* sortKeys, CLVSortMode* sortModes)
{
	AssertWindowLocked();
	if (numberOfKeys < 0 || (numberOfKeys > 0 && (sortKeys == NULL || sortModes == NULL)))
		return;
	InvalidateSortKeyCells();
	fSortKeyList.MakeEmpty();
	for (int32 i = 0; i < numberOfKeys; i++) {
		if (i == 0)
			SetSortKey(sortKeys[0]);
		else
			AddSortKey(sortKeys[i]);
		SetSortMode(sortKeys[i], sortModes[i]);
	}
	SortingChanged();
}


int32
ColumnListView::Sorting(int32* sortKeys, CLVSortMode* sortModes) const
{
	AssertWindowLocked();
	const int32 count = fSortKeyList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* key = SortKeyAt(i);
		if (sortKeys != NULL)
			sortKeys[i] = ColumnIndexOf(key);
		if (sortModes != NULL)
			sortModes[i] = key->fSortMode;
	}
	return count;
}


void
ColumnListView::SortingChanged()
{
}


void
ColumnListView::SetSortFunction(CLVCompareFuncPtr compare)
{
	AssertWindowLocked();
	fSortFunction = compare;
}


// #pragma mark - sorting


void
ColumnListView::RefreshSortKeys()
{
	fSortKeys->keys.clear();
	const int32 count = fSortKeyList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* key = SortKeyAt(i);
		fSortKeys->keys.push_back({ColumnIndexOf(key), key->fSortMode == CLV_SORT_DESCENDING});
	}
}


int
ColumnListView::CompareItems(const CLVListItem* a, const CLVListItem* b, bool reduceToSign) const
{
	return CompareByKeys(fSortKeys->keys, fSortFunction, a, b, reduceToSign);
}


void
ColumnListView::SortItems()
{
	AssertWindowLocked();
	const int32 count = fHierarchical ? fFullItemList.CountItems() : CountItems();
	if (count == 0)
		return;
	RefreshSortKeys();
	if (fHierarchical)
		SortHierarchical();
	else
		SortFlat();
	RowsReordered();
}


void
ColumnListView::SortFlat()
{
	const int32 count = CountItems();
	const BListItem** visible = Items();
	for (int32 i = 0; i < count; i++)
		static_cast<CLVListItem*>(const_cast<BListItem*>(visible[i]))->fSortingContextCLV = this;
	// Without a function or keys every comparison is equal, and a stable sort keeps the order.
	if (fSortFunction == NULL || fSortKeys->keys.empty())
		return;
	// Sorted by keys made once, the platform's sort is handed each row's place: one number per row to
	// compare instead of the texts. The rows are gathered for that only when the function can give keys.
	std::vector<CLVListItem*> rows;
	if (CLVKeyedSort::GivesKeys(fSortFunction)) {
		rows.resize((size_t)count);
		for (int32 i = 0; i < count; i++)
			rows[(size_t)i] = static_cast<CLVListItem*>(const_cast<BListItem*>(visible[i]));
	}
	const CLVKeyedSort keyed(rows.data(), (int32)rows.size(), fSortKeys->keys, fSortFunction);
	if (keyed.Usable()) {
		std::vector<int32> order((size_t)count);
		std::iota(order.begin(), order.end(), 0);
		keyed.Sort(order.data(), (size_t)count);
		for (int32 place = 0; place < count; place++)
			rows[(size_t)order[(size_t)place]]->fSortPlace = place;
		BListView::SortItems(&PlaceSortAdapter);
		return;
	}
	// The keys are copied: the sort reads them whatever the compare function does to this list's keys.
	const std::vector<CLVSortKey> keys = fSortKeys->keys;
	const FlatSortContext outer = sFlatSort;
	sFlatSort = {fSortFunction, keys.data(), keys.data() + keys.size(), keys.front(), keys[keys.size() > 1 ? 1 : 0]};
	BListView::SortItems(&PlainSortAdapter);
	sFlatSort = outer;
}


namespace {

// The comparison by the keys from the third on, for rows the first two found equal.
__attribute__((noinline)) int
CompareByLaterKeys(const CLVListItem* first, const CLVListItem* second)
{
	const FlatSortContext& sort = sFlatSort;
	int result = 0;
	for (const CLVSortKey* key = sort.keys + 2; result == 0 && key < sort.keysEnd; key++)
		result = InKeyDirection(sort.compare(first, second, key->columnIndex), key->descending);
	return result;
}

}  // namespace


// The key comparison of the two rows, unreduced (as CompareItems gives it). The keys from the third on are
// out of line, so that the comparisons the first two decide, nearly all of them, do little more than call the
// function.
int
ColumnListView::PlainSortAdapter(const void* a, const void* b)
{
	const FlatSortContext& sort = sFlatSort;
	const CLVListItem* first = static_cast<const CLVListItem*>(*static_cast<BListItem* const*>(a));
	const CLVListItem* second = static_cast<const CLVListItem*>(*static_cast<BListItem* const*>(b));
	int result = InKeyDirection(sort.compare(first, second, sort.first.columnIndex), sort.first.descending);
	if (result != 0 || sort.keysEnd - sort.keys == 1)
		return result;
	result = InKeyDirection(sort.compare(first, second, sort.second.columnIndex), sort.second.descending);
	if (result != 0 || sort.keysEnd - sort.keys == 2)
		return result;
	return CompareByLaterKeys(first, second);
}


int
ColumnListView::PlainBListSortFunc(BListItem** a, BListItem** b)
{
	const CLVListItem* first = static_cast<const CLVListItem*>(*a);
	const CLVListItem* second = static_cast<const CLVListItem*>(*b);
	const ColumnListView* list = first->fSortingContextCLV;
	if (list == NULL || list->fSortFunction == NULL)
		return 0;
	return list->CompareItems(first, second, false);
}


// Each level is sorted once, as a whole: the rows are grouped by superitem in one pass, each group is
// stable-sorted by runs of one level (SortGroupRuns), and a preorder walk writes the full list back. The visible
// rows keep their set and take the order the full list now gives them. Whatever the compare function answers,
// the grouping does not depend on it, so the sort only permutes rows within their groups.
void
ColumnListView::SortHierarchical()
{
	if (fSortFunction == NULL || fSortKeys->keys.empty())
		return;
	const int32 count = fFullItemList.CountItems();
	CLVListItem** items = reinterpret_cast<CLVListItem**>(fFullItemList.Items());

	SiblingGroups groups = GroupBySuperitem(items, count);
	const CLVKeyedSort keyed(items, count, fSortKeys->keys, fSortFunction);
	auto before = [this, items](int32 x, int32 y) { return CompareItems(items[x], items[y], true) < 0; };
	auto sortRun = [&](int32* run, size_t length) {
		if (keyed.Usable())
			keyed.Sort(run, length);
		else
			colonnade::StableSort(run, length, before);
	};
	auto levelOf = [items](int32 p) { return items[p]->fOutlineLevel; };
	for (int32 g = 0; g <= count; g++) {
		const int32 begin = groups.groupStart[(size_t)g];
		SortGroupRuns(groups.members.data() + begin, groups.groupStart[(size_t)g + 1] - begin, levelOf, sortRun);
	}

	// Each row's new place among the visible rows, found by the walk in the new order; the rows are then told
	// their contexts and places in their old order, in which they were most likely made and so lie in memory.
	std::vector<uint8> shown((size_t)count);
	for (int32 p = 0; p < count; p++)
		shown[(size_t)p] = fOutline->IsVisible(p) ? 1 : 0;
	// The levels in the new order go to the outline index, which would otherwise read them from the rows in
	// that order, each a cache miss at scale.
	std::vector<CLVListItem*> sorted;
	std::vector<uint8> visible;
	std::vector<uint32> levels;
	std::vector<int32> place((size_t)count, -1);
	sorted.reserve((size_t)count);
	visible.reserve((size_t)count);
	levels.reserve((size_t)count);
	int32 visibleCount = 0;
	WalkOutline(groups, [&](int32 p) {
		sorted.push_back(items[p]);
		visible.push_back(shown[(size_t)p]);
		levels.push_back(groups.levels[(size_t)p]);
		if (shown[(size_t)p])
			place[(size_t)p] = visibleCount++;
	});
	CLV_OUTLINE_ASSERT((int32)sorted.size() == count);
	for (int32 p = 0; p < count; p++) {
		CLVListItem* item = items[p];
		item->fSortingContextBList = &fFullItemList;
		item->fSortingContextCLV = this;
		if (place[(size_t)p] >= 0)
			item->fSortPlace = place[(size_t)p];
	}

	std::copy(sorted.begin(), sorted.end(), items);
	fOutline->Reordered(visible.data(), levels.data());
	ReorderVisibleRows(sorted.data(), visible.data(), count);
}


// The visible rows carry their new places (fSortPlace).
void
ColumnListView::ReorderVisibleRows(CLVListItem* const* sorted, const uint8* visible, int32 count)
{
	// The platform list needs reordering only if some visible row moved.
	const int32 visibleCount = CountItems();
	const BListItem** rows = Items();
	bool inOrder = true;
	int32 v = 0;
	for (int32 r = 0; r < count && inOrder; r++) {
		if (visible[r])
			inOrder = v < visibleCount && rows[v++] == sorted[r];
	}
	if (inOrder && v == visibleCount)
		return;
	// The platform's sort keeps the selection; it is handed each row's new place. Looking the place up in an
	// index costs a cache miss or two per comparison, so each visible row carries its place itself.
	BListView::SortItems(&PlaceSortAdapter);
}


int
ColumnListView::PlaceSortAdapter(const void* a, const void* b)
{
	const int32 first = static_cast<const CLVListItem*>(*static_cast<BListItem* const*>(a))->fSortPlace;
	const int32 second = static_cast<const CLVListItem*>(*static_cast<BListItem* const*>(b))->fSortPlace;
	return first < second ? -1 : first > second ? 1 : 0;
}


// Orders visible rows by their place in the full list; the position comes from the list view's index rather
// than from a search of the list.
int
ColumnListView::HierarchicalBListSortFunc(BListItem** a, BListItem** b)
{
	const CLVListItem* first = static_cast<const CLVListItem*>(*a);
	const CLVListItem* second = static_cast<const CLVListItem*>(*b);
	const BList* list = first->fSortingContextBList;
	if (list == NULL)
		return 0;
	const ColumnListView* view = first->fSortingContextCLV;
	int32 firstIndex;
	int32 secondIndex;
	if (view != NULL && list == &view->fFullItemList) {
		firstIndex = view->fOutline->IndexOf(first);
		secondIndex = view->fOutline->IndexOf(second);
	} else {
		firstIndex = list->IndexOf(first);
		secondIndex = list->IndexOf(second);
	}
	return firstIndex < secondIndex ? -1 : 1;
}


void
ColumnListView::SortListArray(CLVListItem** items, int32 count)
{
	if (fSortFunction == NULL || items == NULL || count < 2)
		return;
	RefreshSortKeys();
	colonnade::StableSort(items, (size_t)count,
		[this](const CLVListItem* a, const CLVListItem* b) { return CompareItems(a, b, true) < 0; });
}


// The group that the row at fullListIndex belongs to, from that row on: it and its following siblings, found
// by stepping over subtrees while the rows still lie under the same superitem. Sorted as the outline sort
// sorts a group, so that the steps below give the public sort's order and every row.
BList*
ColumnListView::SortItemsInThisLevel(int32 fullListIndex)
{
	BList* level = new BList(16);
	const int32 count = fFullItemList.CountItems();
	if (fullListIndex < 0 || fullListIndex >= count)
		return level;
	const int32 superitem = fOutline->SuperitemOf(fullListIndex);
	for (int32 q = fullListIndex; q < count; q = fOutline->SubtreeEnd(q)) {
		if (superitem >= 0 && fOutline->LevelAt(q) <= fOutline->LevelAt(superitem))
			break;
		level->AddItem(fFullItemList.ItemAtFast(q));
	}
	if (fSortFunction == NULL || level->CountItems() < 2)
		return level;
	RefreshSortKeys();
	SortGroupRuns(
		reinterpret_cast<CLVListItem**>(level->Items()), level->CountItems(),
		[](const CLVListItem* row) { return row->fOutlineLevel; },
		[this](CLVListItem** run, size_t length) {
			colonnade::StableSort(run, length,
				[this](const CLVListItem* a, const CLVListItem* b) { return CompareItems(a, b, true) < 0; });
		});
	return level;
}


void
ColumnListView::SortFullListSegment(int32 startIndex, int32 insertionPoint, BList* newList)
{
	if (newList == NULL)
		return;
	BList segment(20);
	AppendSortedSegment(startIndex, &segment);
	newList->AddList(&segment, insertionPoint);
}


// Appends the sorted level at startIndex, each row followed by its own sorted subitems. Walks with a stack
// of levels in progress rather than by recursion, so that a deep outline cannot exhaust the thread's stack.
void
ColumnListView::AppendSortedSegment(int32 startIndex, BList* segment)
{
	struct Level {
		BList* items;
		int32 next;
	};
	const int32 count = fFullItemList.CountItems();
	std::vector<Level> walk;
	walk.push_back({SortItemsInThisLevel(startIndex), 0});
	while (!walk.empty()) {
		Level& top = walk.back();
		if (top.next == top.items->CountItems()) {
			delete top.items;
			walk.pop_back();
			continue;
		}
		CLVListItem* item = static_cast<CLVListItem*>(top.items->ItemAt(top.next++));
		segment->AddItem(item);
		const int32 position = fOutline->IndexOf(item);
		if (position + 1 < count && FullItemAtFast(position + 1)->fOutlineLevel > item->fOutlineLevel) {
			walk.push_back({SortItemsInThisLevel(position + 1), 0});
		}
	}
}
