#include "ColumnListView.h"

#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "CLVListItem.h"
#include "CLVOutlineIndex.h"

#include <Debug.h>
#include <Window.h>

#include <algorithm>
#include <limits.h>
#include <math.h>

// Call flow of the outline operations (hierarchical mode):
//
//   AddItem / AddList ----> AddItemPrivate / AddListPrivate --> InsertRun
//   AddUnder -------------> AddItemPrivate (at the superitem's subtree end)
//   RemoveItem(item|index) -> RemoveItems (the run, extended to the subitems at its end)
//   Expand / Collapse: one AddList / RemoveItems on the platform list for the whole subtree
//   SortItems --> SortHierarchical: sort each level once, write the full list back, reorder the visible rows
//
// The full list is the master of the outline order; fOutline mirrors it (positions, levels, visible flags) and
// is told of every change right where the full list changes. The platform list holds the visible rows: those
// whose superitems are all expanded, in full-list order, so a row's visible index is the number of visible
// rows before it in the full list.

namespace {

const float kNoLimit = 100000.0f;
const BRect kArrowBounds(0.0f, 0.0f, 10.0f, 10.0f);
const float kArrowSize = 10.0f;
const char* const kLockSource = "ColumnListView";
const char* const kLockMessage = "The looper must be locked.";

int
Sign(int value)
{
	return (value > 0) - (value < 0);
}

}  // namespace


// #pragma mark - construction


ColumnListView::ColumnListView(BRect frame, CLVContainerView** containerView, const char* name,
	uint32 resizingMode, uint32 flags, list_view_type type, bool hierarchical, bool horizontal, bool vertical,
	bool scroll_view_corner, border_style border, const BFont* labelFont)
	:
	BListView(frame, name, type, B_FOLLOW_ALL_SIDES, flags),
	fColumnLabelView(NULL),
	fContainer(NULL),
	fHierarchical(hierarchical),
	fColumnList(6),
	fColumnDisplayList(6),
	fSortKeyList(6),
	fFullItemList(32),
	fRightArrow(kArrowBounds, B_CMAP8, CLVRightArrowData, false, false),
	fDownArrow(kArrowBounds, B_CMAP8, CLVDownArrowData, false, false),
	fExpanderColumn(-1),
	fSortFunction(NULL),
	fOutline(new CLVOutlineIndex(&fFullItemList))
{
	if (labelFont == NULL)
		labelFont = be_plain_font;
	font_height height;
	labelFont->GetHeight(&height);
	const float labelFontHeight = ceilf(height.ascent) + ceilf(height.descent);
	const BRect headerFrame(frame.left, frame.top, frame.right, frame.top + 1.0f + labelFontHeight + 3.0f);
	fColumnLabelView = new CLVColumnLabelView(headerFrame, this, labelFont);

	EmbedInContainer(horizontal, vertical, scroll_view_corner, border, resizingMode, flags);
	if (containerView != NULL)
		*containerView = fContainer;

	UpdateColumnSizesDataRectSizeScrollBars(true);
	fColumnLabelView->UpdateDragGroups();
	fExpanderColumn = -1;
	fSortFunction = NULL;
}


ColumnListView::~ColumnListView()
{
	// A column's destructor calls back RemoveColumn, which finds it gone from fColumnList already.
	for (int32 i = fColumnList.CountItems() - 1; i >= 0; i--)
		delete static_cast<CLVColumn*>(fColumnList.RemoveItem(i));

	// fContainer is NULL here when the container is being destroyed and is deleting its children (see
	// ~CLVContainerView).
	if (fContainer != NULL && !fContainer->fIsBeingDestroyed) {
		CLVContainerView* container = fContainer;
		container->RemoveChild(this);
		if (container->Parent() != NULL || container->Window() != NULL)
			container->RemoveSelf();
		delete container;
	}
	fContainer = NULL;
}


CLVContainerView*
ColumnListView::CreateContainer(bool horizontal, bool vertical, bool scroll_view_corner, border_style border,
	uint32 resizingMode, uint32 flags)
{
	return new CLVContainerView(this, resizingMode, flags, horizontal, vertical, scroll_view_corner, border);
}


// The container is built around the list view's frame; the list then gives up the header's rows at its top:
//
//     G.top                  header (labelFontHeight + 5 rows)
//     G.top + header + 1     list, down to where the frame ended
void
ColumnListView::EmbedInContainer(bool horizontal, bool vertical, bool scroll_view_corner, border_style border,
	uint32 resizingMode, uint32 flags)
{
	const BRect listFrame = Frame();
	const BRect headerFrame = fColumnLabelView->Frame();

	fContainer = CreateContainer(horizontal, vertical, scroll_view_corner, border, resizingMode, flags);

	const BRect placed = Frame();
	ResizeTo(listFrame.right - listFrame.left, (listFrame.bottom - headerFrame.bottom) - 1.0f);
	MoveTo(placed.left, placed.top + (headerFrame.bottom - headerFrame.top) + 1.0f);
	fColumnLabelView->MoveTo(placed.left, placed.top);
	fContainer->AddChild(fColumnLabelView);
	fContainer->RemoveChild(this);
	fContainer->AddChild(this);
}


void
ColumnListView::AssertWindowLocked() const
{
	BWindow* window = Window();
	if (window != NULL && !window->IsLocked())
		_debuggerAssert(kLockSource, __LINE__, kLockMessage);
}


// #pragma mark - layout


void
ColumnListView::UpdateColumnSizesDataRectSizeScrollBars(bool scrollingAllowed)
{
	bool shifting = false;
	float x = -1.0f;
	float dataRight = 0.0f;
	const int32 count = fColumnDisplayList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = static_cast<CLVColumn*>(fColumnDisplayList.ItemAt(i));
		column->fIndentShifted = shifting;
		if (!column->IsShown())
			continue;
		column->fBeginX = x + 1.0f;
		column->fEndX = column->fBeginX + column->fWidth;
		x = column->fEndX;
		dataRight = column->fEndX;
		if (shifting && (column->fFlags & CLV_PASS_INDENT) == 0)
			shifting = false;
		if ((column->fFlags & CLV_EXPANDER_COLUMN) != 0)
			shifting = true;
	}

	// The platform keeps the rows' tops as prefix sums: the last row's bottom is the sum of (height + 1) less 1.
	const int32 rows = CountItems();
	const float dataBottom = rows > 0 ? ItemFrame(rows - 1).bottom : 0.0f;
	if (fContainer != NULL)
		fContainer->SetDataRect(BRect(0.0f, 0.0f, dataRight, dataBottom), scrollingAllowed);
}


void
ColumnListView::ColumnsChanged()
{
	if (fColumnLabelView->fActiveColumn != NULL)
		fColumnLabelView->fActiveColumn = NULL;
	UpdateColumnSizesDataRectSizeScrollBars(true);
	fColumnLabelView->UpdateDragGroups();
	fColumnLabelView->Invalidate();
	Invalidate();
}


void
ColumnListView::FrameResized(float width, float height)
{
	UpdateColumnSizesDataRectSizeScrollBars(true);
	BListView::FrameResized(width, height);
}


void
ColumnListView::ScrollTo(BPoint where)
{
	BListView::ScrollTo(where);
	// Where the list ended: a scroll bar takes back a scroll past its range, and the header stays over the
	// columns.
	fColumnLabelView->ScrollTo(BPoint(Bounds().left, 0.0f));
}


// #pragma mark - column registry


bool
ColumnListView::HasExpanderColumn() const
{
	const int32 count = fColumnList.CountItems();
	for (int32 i = 0; i < count; i++) {
		if ((static_cast<CLVColumn*>(fColumnList.ItemAt(i))->fFlags & CLV_EXPANDER_COLUMN) != 0)
			return true;
	}
	return false;
}


void
ColumnListView::UpdateExpanderColumnIndex()
{
	fExpanderColumn = -1;
	const int32 count = fColumnList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = static_cast<CLVColumn*>(fColumnList.ItemAt(i));
		if ((column->fFlags & CLV_EXPANDER_COLUMN) != 0 && column->IsShown())
			fExpanderColumn = i;
	}
}


float
ColumnListView::IndentRunEnd() const
{
	float end = kNoLimit;
	const int32 count = fColumnDisplayList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = static_cast<CLVColumn*>(fColumnDisplayList.ItemAt(i));
		if ((column->fFlags & CLV_EXPANDER_COLUMN) != 0 || column->fIndentShifted)
			end = column->fEndX;
	}
	return end;
}


bool
ColumnListView::AddColumn(CLVColumn* column)
{
	AssertWindowLocked();
	if (column == NULL || column->fParent != NULL)
		return false;
	const bool expander = (column->fFlags & CLV_EXPANDER_COLUMN) != 0;
	if (expander && (!fHierarchical || HasExpanderColumn()))
		return false;

	const int32 count = fColumnList.CountItems();
	if (!fColumnDisplayList.AddItem(column, count))
		return false;
	if (!fColumnList.AddItem(column)) {
		fColumnDisplayList.RemoveItem(count);
		return false;
	}
	if (expander && column->IsShown())
		fExpanderColumn = count;
	column->fParent = this;
	ColumnsChanged();
	return true;
}


bool
ColumnListView::AddColumnList(BList* newColumns)
{
	AssertWindowLocked();
	if (newColumns == NULL)
		return false;
	const int32 count = fColumnList.CountItems();
	const int32 added = newColumns->CountItems();

	int32 expanders = HasExpanderColumn() ? 1 : 0;
	std::vector<CLVColumn*> columns;
	columns.reserve((size_t)added);
	for (int32 i = 0; i < added; i++) {
		CLVColumn* column = static_cast<CLVColumn*>(newColumns->ItemAt(i));
		if (column == NULL)
			return false;
		if ((column->fFlags & CLV_EXPANDER_COLUMN) != 0)
			expanders++;
		columns.push_back(column);
	}
	if (expanders > 1 || (expanders >= 1 && !fHierarchical))
		return false;
	for (CLVColumn* column : columns) {
		if (column->fParent != NULL)
			return false;
	}
	std::vector<CLVColumn*> sorted(columns);
	std::sort(sorted.begin(), sorted.end());
	if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
		return false;

	if (!fColumnDisplayList.AddList(newColumns))
		return false;
	if (!fColumnList.AddList(newColumns)) {
		fColumnDisplayList.RemoveItems(count, added);
		return false;
	}
	for (int32 i = 0; i < added; i++) {
		CLVColumn* column = columns[(size_t)i];
		if ((column->fFlags & CLV_EXPANDER_COLUMN) != 0 && column->IsShown())
			fExpanderColumn = count + i;
		column->fParent = this;
	}
	ColumnsChanged();
	return true;
}


bool
ColumnListView::RemoveColumn(CLVColumn* column)
{
	AssertWindowLocked();
	const int32 index = fColumnList.IndexOf(column);
	if (index < 0)
		return false;
	// A removed sort key leaves the order of the rows as it is.
	fSortKeyList.RemoveItem(column);
	fColumnDisplayList.RemoveItem(column);
	fColumnList.RemoveItem(index);
	column->fParent = NULL;
	UpdateExpanderColumnIndex();
	ColumnsChanged();
	return true;
}


bool
ColumnListView::RemoveColumns(CLVColumn* column, int32 count)
{
	AssertWindowLocked();
	const int32 first = fColumnList.IndexOf(column);
	if (first < 0 || count < 0 || count > fColumnList.CountItems() - first)
		return false;
	for (int32 i = first; i < first + count; i++) {
		CLVColumn* removed = static_cast<CLVColumn*>(fColumnList.ItemAt(i));
		fColumnDisplayList.RemoveItem(removed);
		fSortKeyList.RemoveItem(removed);
		removed->fParent = NULL;
	}
	if (count > 0)
		fColumnList.RemoveItems(first, count);
	UpdateExpanderColumnIndex();
	ColumnsChanged();
	return true;
}


bool
ColumnListView::SetDisplayOrder(const int32* order)
{
	AssertWindowLocked();
	if (order == NULL)
		return false;
	const int32 count = fColumnList.CountItems();
	std::vector<bool> seen((size_t)count, false);
	for (int32 i = 0; i < count; i++) {
		if (order[i] < 0 || order[i] >= count || seen[(size_t)order[i]])
			return false;
		seen[(size_t)order[i]] = true;
	}
	for (int32 i = 0; i < count; i++)
		fColumnDisplayList.ReplaceItem(i, fColumnList.ItemAt(order[i]));
	ColumnsChanged();
	DisplayOrderChanged(order);
	return true;
}


int32*
ColumnListView::DisplayOrder() const
{
	AssertWindowLocked();
	const int32 count = fColumnDisplayList.CountItems();
	int32* order = new int32[count];
	for (int32 i = 0; i < count; i++)
		order[i] = fColumnList.IndexOf(fColumnDisplayList.ItemAt(i));
	return order;
}


CLVColumn*
ColumnListView::ColumnAt(int32 columnIndex) const
{
	AssertWindowLocked();
	return static_cast<CLVColumn*>(fColumnList.ItemAt(columnIndex));
}


int32
ColumnListView::IndexOfColumn(CLVColumn* column) const
{
	AssertWindowLocked();
	return fColumnList.IndexOf(column);
}


int32
ColumnListView::CountColumns() const
{
	AssertWindowLocked();
	return fColumnList.CountItems();
}


// Tells each row of the full list the new width of its cell in the column. A shifted column's cells move right
// by the row's indentation and are cut at the end of the indentation run, so a deeper row has a narrower cell;
// the one-pixel strips between the column's end and the row's indented end are redrawn.
void
ColumnListView::ColumnWidthChanged(int32 columnIndex, float newWidth)
{
	CLVColumn* column = static_cast<CLVColumn*>(fColumnList.ItemAt(columnIndex));
	if (column == NULL || (column->fFlags & CLV_REPORT_WIDTH_TO_ITEMS) == 0)
		return;
	const bool shifted = column->fIndentShifted;
	const float limit = shifted ? IndentRunEnd() : kNoLimit;
	const float end = column->fEndX;
	const BRect bounds = Bounds();

	int32 visibleIndex = 0;
	for (int32 i = 0; i < fFullItemList.CountItems() && i < fOutline->Count(); i++) {
		CLVListItem* item = static_cast<CLVListItem*>(fFullItemList.ItemAtFast(i));
		const bool visible = fOutline->IsVisible(i);
		const int32 row = visible ? visibleIndex++ : -1;
		if (!shifted) {
			item->ColumnWidthChanged(columnIndex, newWidth, this);
			continue;
		}
		const float shift = item->fOutlineLevel * CLV_INDENT_PER_LEVEL;
		float itemWidth = newWidth;
		if (end + shift > limit)
			itemWidth = std::max(0.0f, newWidth - (end + shift - limit));
		if (shift > 0 && visible) {
			const BRect frame = ItemFrame(row);
			const BRect strip(end, frame.top, std::min(end + shift, limit), frame.bottom);
			if (strip.left <= strip.right && strip.Intersects(bounds))
				Invalidate(strip);
		}
		item->ColumnWidthChanged(columnIndex, itemWidth, this);
	}
}


void
ColumnListView::DisplayOrderChanged(const int32* /*order*/)
{
	const int32 columns = fColumnList.CountItems();
	for (int32 k = 0; k < columns; k++) {
		CLVColumn* column = static_cast<CLVColumn*>(fColumnList.ItemAt(k));
		if ((column->fFlags & CLV_REPORT_WIDTH_TO_ITEMS) == 0)
			continue;
		for (int32 i = 0; i < fFullItemList.CountItems(); i++) {
			CLVListItem* item = static_cast<CLVListItem*>(fFullItemList.ItemAtFast(i));
			item->FrameChanged(k, item->ItemColumnFrame(k, this), this);
		}
	}
}


// #pragma mark - adding items


bool
ColumnListView::IsListed(CLVListItem* item) const
{
	return fHierarchical ? fOutline->IndexOf(item) >= 0 : BListView::IndexOf(item) >= 0;
}


bool
ColumnListView::AcceptableItems(BList* newItems, BList* accepted) const
{
	const int32 count = newItems->CountItems();
	bool complete = true;
	for (int32 i = 0; i < count; i++) {
		CLVListItem* item = dynamic_cast<CLVListItem*>(static_cast<BListItem*>(newItems->ItemAt(i)));
		if (item == NULL || IsListed(item)) {
			complete = false;
			break;
		}
		accepted->AddItem(item);
	}
	const int32 acceptedCount = accepted->CountItems();
	if (acceptedCount < 2)
		return complete;

	// The same item twice, also before an item that cannot be added: keep the items before its second
	// appearance.
	CLVListItem* const* items = reinterpret_cast<CLVListItem* const*>(accepted->Items());
	std::vector<CLVListItem*> seen(items, items + acceptedCount);
	std::sort(seen.begin(), seen.end());
	if (std::adjacent_find(seen.begin(), seen.end()) == seen.end())
		return complete;
	std::vector<CLVListItem*> firstSeen;
	firstSeen.reserve((size_t)acceptedCount);
	for (int32 i = 0; i < acceptedCount; i++) {
		CLVListItem* item = static_cast<CLVListItem*>(accepted->ItemAt(i));
		auto place = std::lower_bound(firstSeen.begin(), firstSeen.end(), item);
		if (place != firstSeen.end() && *place == item) {
			accepted->RemoveItems(i, acceptedCount - i);
			break;
		}
		firstSeen.insert(place, item);
	}
	return false;
}


bool
ColumnListView::AddItem(BListItem* item)
{
	CLVListItem* listItem = dynamic_cast<CLVListItem*>(item);
	if (listItem == NULL)
		return false;
	return AddItemPrivate(listItem, fHierarchical ? fFullItemList.CountItems() : CountItems());
}


bool
ColumnListView::AddItem(BListItem* item, int32 fullListIndex)
{
	CLVListItem* listItem = dynamic_cast<CLVListItem*>(item);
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
	if (!fHierarchical)
		return BListView::AddItem(item, fullListIndex);
	return InsertRun(&item, 1, fullListIndex);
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

	BList accepted(std::max<int32>(newItems->CountItems(), 1));
	const bool complete = AcceptableItems(newItems, &accepted);
	if (!accepted.IsEmpty()) {
		bool added;
		if (fHierarchical) {
			added = InsertRun(reinterpret_cast<CLVListItem* const*>(accepted.Items()), accepted.CountItems(),
				fullListIndex);
		} else
			added = BListView::AddList(&accepted, fullListIndex);
		if (!added)
			return false;
	}
	return complete;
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
		else if (level > 0) {
			const int32 superitem = fOutline->LastBelowLevel(fullListIndex, level);
			if (superitem >= 0) {
				shown = static_cast<CLVListItem*>(fFullItemList.ItemAtFast(superitem))->IsExpanded()
					&& fOutline->IsVisible(superitem);
			}
		}
		visible[(size_t)j] = shown ? 1 : 0;
		visibleCount += shown ? 1 : 0;
		newRows.push_back({level, shown && items[j]->IsExpanded()});
	}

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
	fOutline->Inserted(fullListIndex, count, visible.data());
	if (visibleCount == 0) {
		UpdateAdoptedRows(fullListIndex, count);
		return true;
	}

	const int32 visibleIndex = fOutline->VisibleBefore(fullListIndex);
	const bool appending = visibleIndex == CountItems();
	bool added;
	if (count == 1) {
		if (!appending)
			UpdateRowsBeforeShowing(items, 1);
		added = BListView::AddItem(items[0], visibleIndex);
	} else {
		BList shown(visibleCount);
		for (int32 j = 0; j < count; j++) {
			if (visible[(size_t)j])
				shown.AddItem(items[j]);
		}
		if (!appending)
			UpdateRowsBeforeShowing(reinterpret_cast<CLVListItem* const*>(shown.Items()), visibleCount);
		added = BListView::AddList(&shown, visibleIndex);
	}
	if (!added) {
		fOutline->Removing(fullListIndex, count);
		fFullItemList.RemoveItems(fullListIndex, count);
		return false;
	}
	UpdateAdoptedRows(fullListIndex, count);
	return true;
}


// Rows right after a new run that are deeper than its shallowest row become subitems of new rows. Each such
// row is visible exactly when its superitem is expanded and visible, as a row added there would be; the rows
// whose visibility that changes leave or join the platform list. Usually the row after the run is not deeper
// and this costs one comparison.
void
ColumnListView::UpdateAdoptedRows(int32 runStart, int32 runCount)
{
	const int32 fullCount = fFullItemList.CountItems();
	const int32 runEnd = runStart + runCount;
	uint32 minLevel = fOutline->LevelAt(runStart);
	for (int32 q = runStart + 1; q < runEnd; q++)
		minLevel = std::min(minLevel, fOutline->LevelAt(q));
	if (runEnd >= fullCount || fOutline->LevelAt(runEnd) <= minLevel)
		return;

	// The candidates for superitem, nearest last; the run's shallowest row stays at the bottom.
	std::vector<int32> open;
	for (int32 q = runStart; q < runEnd; q++) {
		while (!open.empty() && fOutline->LevelAt(open.back()) >= fOutline->LevelAt(q))
			open.pop_back();
		open.push_back(q);
	}
	std::vector<uint8> shown;
	bool changed = false;
	int32 end = runEnd;
	for (; end < fullCount && fOutline->LevelAt(end) > minLevel; end++) {
		while (fOutline->LevelAt(open.back()) >= fOutline->LevelAt(end))
			open.pop_back();
		const int32 superitem = open.back();
		const bool superitemShown = superitem >= runEnd ? shown[(size_t)(superitem - runEnd)] != 0
			: fOutline->IsVisible(superitem);
		const bool visible = superitemShown
			&& static_cast<CLVListItem*>(fFullItemList.ItemAtFast(superitem))->IsExpanded();
		shown.push_back(visible ? 1 : 0);
		changed = changed || visible != fOutline->IsVisible(end);
		open.push_back(end);
	}
	if (!changed)
		return;

	const int32 firstVisible = fOutline->VisibleBefore(runEnd);
	const int32 wereVisible = fOutline->VisibleBefore(end) - firstVisible;
	if (wereVisible > 0)
		BListView::RemoveItems(firstVisible, wereVisible);
	BList rows;
	for (int32 q = runEnd; q < end; q++) {
		fOutline->SetVisible(q, shown[(size_t)(q - runEnd)] != 0);
		if (shown[(size_t)(q - runEnd)])
			rows.AddItem(fFullItemList.ItemAtFast(q));
	}
	if (!rows.IsEmpty()) {
		UpdateRowsBeforeShowing(reinterpret_cast<CLVListItem* const*>(rows.Items()), rows.CountItems());
		BListView::AddList(&rows, firstVisible);
	}
}


bool
ColumnListView::AddUnder(BListItem* newItem, BListItem* superitem)
{
	AssertWindowLocked();
	if (!fHierarchical)
		return false;
	CLVListItem* item = dynamic_cast<CLVListItem*>(newItem);
	CLVListItem* parent = dynamic_cast<CLVListItem*>(superitem);
	if (item == NULL || parent == NULL)
		return false;
	const int32 parentIndex = fOutline->IndexOf(parent);
	if (parentIndex < 0 || fOutline->IndexOf(item) >= 0)
		return false;

	const uint32 oldLevel = item->fOutlineLevel;
	item->SetOutlineLevel(parent->fOutlineLevel + 1);
	if (AddItemPrivate(item, fOutline->SubtreeEnd(parentIndex)))
		return true;
	item->SetOutlineLevel(oldLevel);
	return false;
}


// Rows that go into the platform list already have the height the platform would give them there, so that
// no row changes its height once it is in the list: the platform's row cache would then be invalidated from
// the first row whose place it has not looked up since the last insertion, for each such row.
void
ColumnListView::UpdateRowsBeforeShowing(CLVListItem* const* rows, int32 count)
{
	if (Window() == NULL)
		return;
	BFont font;
	GetFont(&font);
	for (int32 i = 0; i < count; i++)
		rows[i]->Update(this, &font);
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
	CLVListItem* item = static_cast<CLVListItem*>(fFullItemList.ItemAt(fullListIndex));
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
		// The platform stops a run at the last row; a run past the end is refused here, as in the outline.
		if (count > CountItems() - fullListIndex)
			return false;
		return BListView::RemoveItems(fullListIndex, count);
	}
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
	const BRect button = item->fExpanderButtonRect;
	SetDrawingMode(B_OP_OVER);
	DrawBitmap(expanded ? &fDownArrow : &fRightArrow, BRect(0.0f, 0.0f, button.right - button.left, kArrowSize),
		button);
	SetDrawingMode(B_OP_COPY);
}


// The rows that become visible are the subtree's rows that lie under no collapsed superitem; a collapsed one
// is shown and its own subtree skipped in one step. They go into the platform list in one insertion.
void
ColumnListView::Expand(CLVListItem* item)
{
	AssertWindowLocked();
	if (item == NULL)
		return;
	if (!item->fSuperItem)
		item->fSuperItem = true;
	if (item->IsExpanded())
		return;
	item->SetExpanded(true);
	if (!fHierarchical)
		return;
	const int32 position = fOutline->IndexOf(item);
	if (position < 0 || !fOutline->IsVisible(position))
		return;
	RedrawExpanderArrow(item, true);

	const int32 end = fOutline->SubtreeEnd(position);
	BList shown;
	for (int32 q = position + 1; q < end;) {
		CLVListItem* row = static_cast<CLVListItem*>(fFullItemList.ItemAtFast(q));
		if (!fOutline->IsVisible(q)) {
			shown.AddItem(row);
			fOutline->SetVisible(q, true);
		}
		if (row->fSuperItem && !row->IsExpanded())
			q = fOutline->SubtreeEnd(q);
		else
			q++;
	}
	if (!shown.IsEmpty()) {
		UpdateRowsBeforeShowing(reinterpret_cast<CLVListItem* const*>(shown.Items()), shown.CountItems());
		BListView::AddList(&shown, fOutline->VisibleBefore(position) + 1);
	}
}


void
ColumnListView::Collapse(CLVListItem* item)
{
	AssertWindowLocked();
	if (item == NULL)
		return;
	if (!item->fSuperItem)
		item->fSuperItem = true;
	if (!item->IsExpanded())
		return;
	item->SetExpanded(false);
	if (!fHierarchical)
		return;
	const int32 position = fOutline->IndexOf(item);
	if (position < 0 || !fOutline->IsVisible(position))
		return;
	RedrawExpanderArrow(item, false);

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
		if (item != NULL && item->fSuperItem && item->fExpanderButtonRect.Contains(where)) {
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
	CLVListItem* item = static_cast<CLVListItem*>(fFullItemList.ItemAt(fullListIndex));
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
	return superitem >= 0 ? static_cast<CLVListItem*>(fFullItemList.ItemAtFast(superitem)) : NULL;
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
	return static_cast<CLVListItem*>(fFullItemList.ItemAt(fullListIndex));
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
	return static_cast<CLVListItem*>(fFullItemList.FirstItem());
}


CLVListItem*
ColumnListView::FullListLastItem() const
{
	AssertWindowLocked();
	return static_cast<CLVListItem*>(fFullItemList.LastItem());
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
		CLVListItem* item = static_cast<CLVListItem*>(fFullItemList.ItemAt(i));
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
		CLVListItem* item = static_cast<CLVListItem*>(fFullItemList.ItemAt(i));
		if (item == NULL || func(item, data))
			return;
	}
}


// #pragma mark - sort keys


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
		CLVColumn* key = static_cast<CLVColumn*>(fSortKeyList.ItemAt(i));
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
		column = static_cast<CLVColumn*>(fColumnList.ItemAt(columnIndex));
		if (column == NULL || (column->fFlags & CLV_SORTABLE) == 0)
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
	if (column->fSortMode == CLV_SORT_NONE)
		SetSortMode(columnIndex, CLV_SORT_ASCENDING);
	SortItems();
	InvalidateHeaderCell(column);
}


void
ColumnListView::AddSortKey(int32 columnIndex)
{
	AssertWindowLocked();
	if (columnIndex >= 0) {
		CLVColumn* column = static_cast<CLVColumn*>(fColumnList.ItemAt(columnIndex));
		if (column == NULL || (column->fFlags & CLV_SORTABLE) == 0)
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
	if (columnIndex < 0)
		return;
	CLVColumn* column = static_cast<CLVColumn*>(fColumnList.ItemAt(columnIndex));
	if (column == NULL || (column->fFlags & CLV_SORTABLE) == 0)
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
	if (columnIndex < 0)
		return;
	CLVColumn* column = static_cast<CLVColumn*>(fColumnList.ItemAt(columnIndex));
	if (column == NULL || (column->fFlags & CLV_SORTABLE) == 0)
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
		CLVColumn* key = static_cast<CLVColumn*>(fSortKeyList.ItemAt(i));
		if (sortKeys != NULL)
			sortKeys[i] = fColumnList.IndexOf(key);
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
	fSortKeys.clear();
	const int32 count = fSortKeyList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* key = static_cast<CLVColumn*>(fSortKeyList.ItemAt(i));
		fSortKeys.push_back({fColumnList.IndexOf(key), key->fSortMode == CLV_SORT_DESCENDING});
	}
}


// Any mode but descending counts as ascending. The negation of INT_MIN is taken as INT_MAX.
int
ColumnListView::CompareItems(const CLVListItem* a, const CLVListItem* b, bool reduceToSign) const
{
	for (const SortKey& key : fSortKeys) {
		int result = fSortFunction(a, b, key.columnIndex);
		if (reduceToSign)
			result = Sign(result);
		if (key.descending)
			result = result == INT_MIN ? INT_MAX : -result;
		if (result != 0)
			return result;
	}
	return 0;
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
}


void
ColumnListView::SortFlat()
{
	BListItem** items = Items();
	const int32 count = CountItems();
	for (int32 i = 0; i < count; i++)
		static_cast<CLVListItem*>(items[i])->fSortingContextCLV = this;
	// Without a function or keys every comparison is equal, and a stable sort keeps the order.
	if (fSortFunction == NULL || fSortKeys.empty())
		return;
	BListView::SortItems(&PlainSortAdapter);
}


int
ColumnListView::PlainSortAdapter(const void* a, const void* b)
{
	return PlainBListSortFunc(const_cast<BListItem**>(static_cast<BListItem* const*>(a)),
		const_cast<BListItem**>(static_cast<BListItem* const*>(b)));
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
// stable-sorted, and a preorder walk writes the full list back. The visible rows keep their set and take the
// order the full list now gives them.
//
// A group normally holds rows of one level. Rows of several levels under one superitem (a row more than one
// level deeper than the row before it) come in runs of falling level, and each run is sorted by itself, since
// moving a deeper row behind a shallower sibling would make it that sibling's subitem.
void
ColumnListView::SortHierarchical()
{
	if (fSortFunction == NULL || fSortKeys.empty())
		return;
	const int32 count = fFullItemList.CountItems();
	CLVListItem** items = reinterpret_cast<CLVListItem**>(fFullItemList.Items());

	// groupStart[g] .. groupStart[g + 1]: the rows of group g, which is the top level for g = 0 and the
	// subitems of row g - 1 otherwise.
	std::vector<int32> groupStart((size_t)count + 2, 0);
	std::vector<int32> superitem((size_t)count);
	{
		std::vector<int32> open;
		for (int32 p = 0; p < count; p++) {
			const uint32 level = items[p]->fOutlineLevel;
			while (!open.empty() && items[open.back()]->fOutlineLevel >= level)
				open.pop_back();
			superitem[(size_t)p] = open.empty() ? -1 : open.back();
			groupStart[(size_t)superitem[(size_t)p] + 2]++;
			open.push_back(p);
		}
	}
	for (size_t g = 1; g < groupStart.size(); g++)
		groupStart[g] += groupStart[g - 1];
	std::vector<int32> members((size_t)count);
	{
		std::vector<int32> cursor(groupStart.begin(), groupStart.end() - 1);
		for (int32 p = 0; p < count; p++)
			members[(size_t)cursor[(size_t)superitem[(size_t)p] + 1]++] = p;
	}

	auto before = [this, items](int32 x, int32 y) { return CompareItems(items[x], items[y], true) < 0; };
	for (int32 g = 0; g <= count; g++) {
		const int32 end = groupStart[(size_t)g + 1];
		for (int32 run = groupStart[(size_t)g]; run < end;) {
			const uint32 level = items[members[(size_t)run]]->fOutlineLevel;
			int32 runEnd = run + 1;
			while (runEnd < end && items[members[(size_t)runEnd]]->fOutlineLevel == level)
				runEnd++;
			if (runEnd - run > 1)
				std::stable_sort(members.begin() + run, members.begin() + runEnd, before);
			run = runEnd;
		}
	}

	std::vector<CLVListItem*> sorted;
	std::vector<uint8> visible;
	sorted.reserve((size_t)count);
	visible.reserve((size_t)count);
	{
		struct Frame {
			int32 group;
			int32 next;
		};
		std::vector<Frame> walk;
		walk.push_back({0, groupStart[0]});
		while (!walk.empty()) {
			Frame& top = walk.back();
			if (top.next == groupStart[(size_t)top.group + 1]) {
				walk.pop_back();
				continue;
			}
			const int32 p = members[(size_t)top.next++];
			sorted.push_back(items[p]);
			visible.push_back(fOutline->IsVisible(p) ? 1 : 0);
			if (groupStart[(size_t)p + 2] > groupStart[(size_t)p + 1])
				walk.push_back({p + 1, groupStart[(size_t)p + 1]});
		}
	}

	std::copy(sorted.begin(), sorted.end(), items);
	fOutline->Reordered(visible.data());
	for (CLVListItem* item : sorted) {
		item->fSortingContextBList = &fFullItemList;
		item->fSortingContextCLV = this;
	}

	// The platform list needs reordering only if some visible row moved.
	const int32 visibleCount = CountItems();
	BListItem** rows = Items();
	bool inOrder = true;
	for (int32 r = 0, v = 0; r < count && inOrder; r++) {
		if (visible[(size_t)r])
			inOrder = v < visibleCount && rows[v++] == sorted[(size_t)r];
	}
	if (inOrder && visibleCount == (int32)std::count(visible.begin(), visible.end(), 1))
		return;

	// The platform's sort keeps the selection; it is handed each row's new place. Looking the place up in an
	// index costs a cache miss or two per comparison, so each visible row carries its place itself.
	int32 place = 0;
	for (int32 r = 0; r < count; r++) {
		if (visible[(size_t)r])
			sorted[(size_t)r]->fSortPlace = place++;
	}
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
	std::stable_sort(items, items + count,
		[this](const CLVListItem* a, const CLVListItem* b) { return CompareItems(a, b, true) < 0; });
}


BList*
ColumnListView::SortItemsInThisLevel(int32 fullListIndex)
{
	BList* level = new BList(16);
	CLVListItem* first = static_cast<CLVListItem*>(fFullItemList.ItemAt(fullListIndex));
	if (first == NULL)
		return level;
	const uint32 depth = first->fOutlineLevel;
	const int32 count = fFullItemList.CountItems();
	for (int32 q = fullListIndex; q < count; q = fOutline->SubtreeEnd(q)) {
		CLVListItem* item = static_cast<CLVListItem*>(fFullItemList.ItemAtFast(q));
		if (item->fOutlineLevel != depth)
			break;
		level->AddItem(item);
	}
	SortListArray(reinterpret_cast<CLVListItem**>(level->Items()), level->CountItems());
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
		if (position + 1 < count
			&& static_cast<CLVListItem*>(fFullItemList.ItemAtFast(position + 1))->fOutlineLevel
				> item->fOutlineLevel) {
			walk.push_back({SortItemsInThisLevel(position + 1), 0});
		}
	}
}
