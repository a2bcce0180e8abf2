#pragma once

// A list view whose rows are divided into columns, with a header strip above the rows, sort keys and, in
// hierarchical mode, an outline of superitems that expand and collapse.
//
// The list view never stands alone: its constructor builds the header view and a container (a scroll view) that
// holds header and list, and hands the container back for the application to add to its window.
//
// Two item lists are kept in a hierarchical list view: the full list (every row in outline order) and the
// platform list of the BListView base (the visible rows only: those whose superitems are all expanded). Indexes
// named fullListIndex are positions in the full list; in a flat list view the full list stays empty and every
// index is a visible index.

#include <Font.h>
#include <List.h>
#include <ListView.h>
#include <ScrollView.h>

#include "CLVColumn.h"
#include "CLVContainerView.h"
#include "CLVListItem.h"
#include "CLVOptions.h"
#include "PrefilledBitmap.h"

class CLVColumnLabelView;
class BMessage;
class BWindow;
class CLVContainerView;
class CLVListExtras;
class CLVListItem;
class CLVOutlineIndex;
struct CLVSortKeys;
namespace clv {
class CLVColumnLayout;
}

class ColumnListView : public BListView {
public:
	ColumnListView(BRect frame, CLVContainerView** containerView, const char* name = NULL,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE,
		list_view_type type = B_SINGLE_SELECTION_LIST, bool hierarchical = false, bool horizontal = true,
		bool vertical = true, bool scroll_view_corner = true, border_style border = B_NO_BORDER,
		const BFont* labelFont = be_plain_font);
	~ColumnListView() override;

	// Platform hooks and item operations, in the platform's order.
	void MouseDown(BPoint where) override;
	void FrameResized(float width, float height) override;
	void ScrollTo(BPoint where) override;
	using BListView::ScrollTo;
	bool AddItem(BListItem* item) override;
	bool AddItem(BListItem* item, int32 fullListIndex) override;
	bool AddList(BList* newItems) override;
	bool AddList(BList* newItems, int32 fullListIndex) override;
	bool RemoveItem(BListItem* item) override;
	BListItem* RemoveItem(int32 fullListIndex) override;
	bool RemoveItems(int32 fullListIndex, int32 count) override;
	void MakeEmpty() override;
	// The platform list's reordering calls, which take visible indexes. A flat list view does what the platform
	// does. In a hierarchical one a row's place carries its subitems, which a visible index cannot move:
	// SwapItems and MoveItem refuse (false, nothing changed; sort, or remove and add, instead), and
	// ReplaceItem puts item in the place of the row at that visible index in both lists, the old row leaving
	// alone and its subitems staying, and the outline follows item's level. ReplaceItem refuses an item that is
	// NULL, not a CLVListItem or listed already. They are not virtual in the platform: called through a
	// BListView pointer, the platform's own run, which know nothing of the outline.
	bool SwapItems(int32 a, int32 b);
	bool MoveItem(int32 from, int32 to);
	bool ReplaceItem(int32 index, BListItem* item);

	// Columns. A column belongs to at most one list view, which owns it until it is removed again.
	virtual bool AddColumn(CLVColumn* column);
	virtual bool AddColumnList(BList* newColumns);
	virtual bool RemoveColumn(CLVColumn* column);
	virtual bool RemoveColumns(CLVColumn* column, int32 count);
	// order[i] is the column index shown at display position i; one entry per column.
	virtual bool SetDisplayOrder(const int32* order);
	// Notifications after a column's width or the display order changed; they tell the rows of the columns
	// that carry CLV_REPORT_WIDTH_TO_ITEMS.
	virtual void ColumnWidthChanged(int32 columnIndex, float newWidth);
	virtual void DisplayOrderChanged(const int32* order);

	// Sorting. Each key or mode change sorts again, invalidates the header cells it affects and ends with
	// SortingChanged.
	virtual void SetSortKey(int32 columnIndex);
	virtual void AddSortKey(int32 columnIndex);
	virtual void SetSortMode(int32 columnIndex, CLVSortMode mode);
	virtual void SortingChanged();

	// Outline (hierarchical list views only).
	virtual bool AddUnder(BListItem* newItem, BListItem* superitem);
	virtual void Expand(CLVListItem* item);
	virtual void Collapse(CLVListItem* item);

	// A replacement must return a container whose target is this list view.
	virtual CLVContainerView* CreateContainer(bool horizontal, bool vertical, bool scroll_view_corner,
		border_style border, uint32 resizingMode, uint32 flags);

	// Column registry.
	int32* DisplayOrder() const;  // new[]'d, one entry per column; the caller delete[]s it
	CLVColumn* ColumnAt(int32 columnIndex) const;
	int32 IndexOfColumn(CLVColumn* column) const;
	int32 CountColumns() const;

	// Sort keys.
	void ReverseSortMode(int32 columnIndex);
	void SetSorting(int32 numberOfKeys, int32* sortKeys, CLVSortMode* sortModes);
	// Fills one entry per key in each array (CountColumns() entries always suffice); returns the key count.
	int32 Sorting(int32* sortKeys, CLVSortMode* sortModes) const;
	void SetSortFunction(CLVCompareFuncPtr compare);
	void SortItems();

	// The full list.
	bool IsExpanded(int32 fullListIndex) const;
	CLVListItem* Superitem(const CLVListItem* item) const;
	int32 FullListNumberOfSubitems(const CLVListItem* item) const;
	CLVListItem* FullListItemAt(int32 fullListIndex) const;
	int32 FullListIndexOf(const CLVListItem* item) const;
	int32 FullListIndexOf(BPoint point) const;
	CLVListItem* FullListFirstItem() const;
	CLVListItem* FullListLastItem() const;
	bool FullListHasItem(const CLVListItem* item) const;
	int32 FullListCountItems() const;
	bool FullListIsEmpty() const;
	int32 FullListCurrentSelection(int32 index = 0) const;
	void FullListDoForEach(bool (*func)(CLVListItem*));
	void FullListDoForEach(bool (*func)(CLVListItem*, void*), void* data);

	// Lays out the shown columns in display order and hands the data rectangle to the container.
	void UpdateColumnSizesDataRectSizeScrollBars(bool scrollingAllowed = true);
	// Raises the debugger assertion when the list view is in a window that the calling thread has not locked.
	void AssertWindowLocked() const;
	// A self-check for tests and fuzzers, O(n): NULL when the full list, the outline index, the platform list
	// and the rows agree (every row where the outline puts it, shown exactly when the outline shows it), else
	// a description of what does not. Debug builds assert its cheap parts (the lists' counts) as they go.
	const char* OutlineInconsistency() const;

	// Additions to the classic interface. None of them changes what the list does until the application asks
	// for it through a call, an option or an override of a hook.
	//
	// Keys the platform list leaves alone: Right expands the selected superitem (or moves to its first subitem
	// when it is expanded), Left collapses it (or moves to its superitem), '+' and '-' expand and collapse, '*'
	// expands the whole subtree; printable characters select by type-ahead. The platform list's own keys
	// (arrows up and down, Home, End, Page Up and Down, Return and Space) stay its own.
	void KeyDown(const char* bytes, int32 numBytes) override;
	// CLV_TOGGLE_COLUMN from the header menu hides or shows the column; other messages go to the platform list.
	void MessageReceived(BMessage* message) override;
	// With CLV_OPTION_TOOLTIPS: a pointer resting on a cell whose text does not fit shows the full text after
	// CLV_TOOLTIP_DELAY; TooltipWindow() is the window showing it now (NULL when none).
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	BWindow* TooltipWindow() const;

	// Options (CLV_OPTION_... bits, see CLVOptions.h), all off unless set.
	void SetOptions(uint32 options);
	uint32 Options() const;

	// Type-ahead searches this column's text (-1, the default: the most significant sort key, or the first
	// shown column when there is none). Typing selects the next visible row whose text starts with the typed
	// prefix, letters case-folded; after a pause of the key-repeat delay a new prefix begins.
	void SetTypeAheadColumn(int32 columnIndex);
	int32 TypeAheadColumn() const;
	// The same search from code: the first visible row after the selection (from the selected row itself when
	// includeSelected) whose text starts with prefix, wrapping at the end; it is selected and scrolled into
	// view. Returns its index, or -1 with nothing changed.
	int32 SelectByPrefix(const char* prefix, bool includeSelected = false);

	// Sizes a shown column that lacks CLV_FIXED_WIDTH to fit its label and the widest of its texts in the rows
	// the list shows now (within its minimum and maximum width). Returns false with nothing changed otherwise.
	bool SizeColumnToFit(int32 columnIndex);

	// The user's layout: display order, widths, shown states, sort keys and modes, written into a message that
	// flattens. A column is matched by the name it was given (CLVColumn::SetName) or else by its index; entries
	// that match no column or have the wrong type are skipped without failing the rest.
	status_t SaveLayout(BMessage* into) const;
	status_t RestoreLayout(const BMessage* from);

	// Children on demand: a superitem marked with CLVListItem::SetSubitemsOnDemand shows its arrow; its first
	// expansion calls this hook, in which the application adds the subitems with AddUnder. A row that has
	// none afterwards loses its arrow. The default adds nothing.
	virtual void AddSubitemsOnDemand(CLVListItem* item);

	CLVColumnLabelView*
	ColumnLabelView() const
	{
		return fColumnLabelView;
	}
	CLVContainerView*
	Container() const
	{
		return fContainer;
	}
	bool
	IsHierarchical() const
	{
		return fHierarchical;
	}

protected:
	void EmbedInContainer(bool horizontal, bool vertical, bool scroll_view_corner, border_style border,
		uint32 resizingMode, uint32 flags);
	// The common tail of every change to the set or order of columns.
	void ColumnsChanged();
	void MakeEmptyPrivate();

	bool AddItemPrivate(CLVListItem* item, int32 fullListIndex);
	bool AddListPrivate(BList* newItems, int32 fullListIndex);

	// Steps of the hierarchical sort, for subclasses; they give the order SortItems gives and lose no row, also
	// where levels jump by more than one. SortItemsInThisLevel returns a new list (the caller deletes it) with
	// the row at fullListIndex and its following siblings (the rows under the same superitem), sorted;
	// SortFullListSegment inserts into newList at insertionPoint those rows sorted, each followed by its own
	// sorted subitems. Neither changes the full list.
	BList* SortItemsInThisLevel(int32 fullListIndex);
	void SortListArray(CLVListItem** items, int32 count);
	void SortFullListSegment(int32 startIndex, int32 insertionPoint, BList* newList);
	static int HierarchicalBListSortFunc(BListItem** a, BListItem** b);
	static int PlainBListSortFunc(BListItem** a, BListItem** b);

	// Subclasses may read these. The item lists change only through the operations above, which keep the
	// outline index in step.
	CLVColumnLabelView* fColumnLabelView;
	CLVContainerView* fContainer;
	bool fHierarchical;
	BList fColumnList;         // every column in order of addition: a column's index here is its column index
	BList fColumnDisplayList;  // the same columns, left to right
	BList fSortKeyList;        // sort keys, most significant first
	BList fFullItemList;       // hierarchical mode: every item in outline order; empty in a flat list view
	PrefilledBitmap fRightArrow;
	PrefilledBitmap fDownArrow;
	int32 fExpanderColumn;  // column index of the shown expander column; -1 when there is none
	CLVCompareFuncPtr fSortFunction;

private:
	friend class CLVColumn;
	friend class CLVColumnLabelView;
	friend class CLVListItem;
	friend class CLVContainerView;

	// The key comparison over fSortKeys: the first key that tells the two items apart decides. With
	// reduceToSign each result of the compare function counts only by its sign.
	int CompareItems(const CLVListItem* a, const CLVListItem* b, bool reduceToSign) const;
	void RefreshSortKeys();
	void SortFlat();
	void SortHierarchical();
	// After a hierarchical sort: the platform list takes the visible rows of sorted (visible[r] for sorted[r])
	// in their new order, keeping its selection; nothing happens when they are in that order already.
	void ReorderVisibleRows(CLVListItem* const* sorted, const uint8* visible, int32 count);
	void AppendSortedSegment(int32 startIndex, BList* segment);
	static int PlainSortAdapter(const void* a, const void* b);
	static int PlaceSortAdapter(const void* a, const void* b);

	// The lists' items as what they hold: NULL past either end, except FullItemAtFast, whose index must lie
	// in the full list.
	CLVColumn* ColumnAtIndex(int32 columnIndex) const;
	// NULL unless columnIndex names a sortable column.
	CLVColumn* SortableColumnAt(int32 columnIndex) const;
	CLVColumn* DisplayedColumnAt(int32 displayIndex) const;
	CLVColumn* SortKeyAt(int32 rank) const;
	CLVListItem* FullItemAt(int32 fullListIndex) const;
	CLVListItem* FullItemAtFast(int32 fullListIndex) const;
	CLVListItem* VisibleRowAt(int32 index) const;
	// A column's index in fColumnList, -1 for none; O(log n) once the columns are laid out.
	int32 ColumnIndexOf(const CLVColumn* column) const;

	// For the header and the columns: a column's rank among the sort keys (0: the most significant), -1 when
	// it is none.
	int32 SortKeyRank(const CLVColumn* column) const;
	// For the header's drag: the display order becomes columns (the same columns, reordered) and the columns
	// are laid out again. The header tells of the new order once its gesture has taken it.
	void ReorderDisplayList(const BList& columns);

	// Header cell of a column, in the header view's coordinates.
	void InvalidateHeaderCell(CLVColumn* column);
	void InvalidateSortKeyCells();
	// Makes column the least significant sort key and sorts.
	void AppendSortKey(CLVColumn* column, int32 columnIndex);

	bool HasExpanderColumn() const;
	void RedrawExpanderArrow(CLVListItem* item, bool expanded);
	int32 SetExpandedFlag(CLVListItem* item, bool expanded);

	// Items of newItems from the first on, up to the first that cannot be added (NULL, not a CLVListItem,
	// already in this list view or in a hierarchical one, or twice in newItems). Returns whether every item qualified.
	// The accepted items stay marked (fAccepted) until ReleaseAccepted, which also stamps them with the layout
	// generation (a flat list view's rows join it so) when stamp is true.
	bool AcceptableItems(BListItem* const* newItems, int32 count, BList* accepted) const;
	void ReleaseAccepted(CLVListItem* const* rows, int32 count, bool stamp);
	bool AddFlatList(BListItem* const* items, int32 count, int32 index);
	bool IsListed(CLVListItem* item) const;
	// Hierarchical insertion of a run of new rows at a full-list index, visible ones into the platform list.
	bool InsertRun(CLVListItem* const* items, int32 count, int32 fullListIndex);
	// One new row whose superitem is at the full-list index superitem (-1: none).
	bool InsertRow(CLVListItem* item, int32 fullListIndex, bool shown);
	bool AppendRow(CLVListItem* item, uint8 visible);
	bool ShowsSubitems(int32 superitem) const;
	bool PlaceRun(
		CLVListItem* const* items, int32 count, int32 fullListIndex, const uint8* visible, int32 visibleCount);
	// After a run was inserted: the following rows it takes as subitems are shown or hidden accordingly.
	void UpdateAdoptedRows(int32 runStart, int32 runCount);
	// Shows and hides the rows of [begin, end) as the outline now gives them: OutlineVisibility, then
	// ApplyVisibility.
	void UpdateVisibility(int32 begin, int32 end);
	// Whether each row of [begin, end) lies under expanded superitems only (shown[q - begin]), from the rows
	// before begin as the index holds them and the new flags of the rows of the range before each row.
	void OutlineVisibility(int32 begin, int32 end, uint8* shown);
	// Brings the platform list and the visible flags of [begin, end) to shown, one platform call per run of
	// rows that join or leave it; the rows that stay keep their place and selection.
	void ApplyVisibility(int32 begin, int32 end, const uint8* shown);
	// The removal of RemoveItems, without the lock check (a row's destructor calls it).
	bool RemoveRun(int32 fullListIndex, int32 count);
	// The rows [begin, end) of the full list joined it.
	void RowsJoined(CLVListItem* const* rows, int32 count);

	// Width and display-order changes reach the rows in view at once and every other row when it is next
	// drawn, so that a step of a border drag costs the same at any number of rows. Each change is a new
	// generation; a row has heard of every change up to its fLayoutSeen.
	void TellRowsInView();
	// Brings a row up to date with the changes since it last heard (visibleIndex: its row in the platform list
	// when it is in view, for the strips a shifted column uncovers; -1 when it is being drawn).
	void CatchUpRow(CLVListItem* row, int32 visibleIndex);
	void TellWidth(CLVListItem* row, int32 columnIndex, CLVColumn* column, float width, int32 visibleIndex);
	// Rows that join the list have heard of every change before.
	void StampRows(CLVListItem* const* rows, int32 count);
	uint32 fLayoutGeneration = 0;
	uint32 fOrderGeneration = 0;
	// Called by a listed row.
	void RowDestroyed(CLVListItem* row);
	void RowLevelChanged(CLVListItem* row, uint32 level);

	// Mirrors fFullItemList: positions of items, superitems, subtree ends and which rows are visible, each
	// answered in O(log n). A cache: const lookups may bring it up to date. Owned, as are the two below.
	CLVOutlineIndex* fOutline;
	// The shown columns as the layout pass placed them; fExpanderColumn is read from it.
	clv::CLVColumnLayout* fLayout;
	// The sort keys as column indexes, taken when a sort starts.
	CLVSortKeys* fSortKeys;

	// State of the additions above, made when first needed.
	friend class CLVListExtras;
	CLVListExtras* Extras() const;
	bool HandleOutlineKey(uint8 key, uint32 modifierKeys);
	bool HandleTypeAheadKey(const char* bytes, int32 numBytes, uint32 modifierKeys);
	void SelectAndShow(int32 index);
	// The visible rows changed order: the type-ahead index is built again on the next search.
	void RowsReordered();
	// Called before an expansion: the hook for a row marked for children on demand. False when the row has no
	// subitems afterwards (it is no superitem any more).
	bool PrepareOnDemandExpansion(CLVListItem* item);
	void UpdateTooltip(BPoint where, uint32 transit);
	mutable CLVListExtras* fExtras;  // owned; NULL until first needed

	ColumnListView(const ColumnListView&);
	ColumnListView& operator=(const ColumnListView&);
};


inline CLVColumn*
ColumnListView::ColumnAtIndex(int32 columnIndex) const
{
	return static_cast<CLVColumn*>(fColumnList.ItemAt(columnIndex));
}


inline CLVColumn*
ColumnListView::SortableColumnAt(int32 columnIndex) const
{
	CLVColumn* column = ColumnAtIndex(columnIndex);
	return column != NULL && (column->Flags() & CLV_SORTABLE) != 0 ? column : NULL;
}


inline CLVColumn*
ColumnListView::DisplayedColumnAt(int32 displayIndex) const
{
	return static_cast<CLVColumn*>(fColumnDisplayList.ItemAt(displayIndex));
}


inline CLVColumn*
ColumnListView::SortKeyAt(int32 rank) const
{
	return static_cast<CLVColumn*>(fSortKeyList.ItemAt(rank));
}


inline CLVListItem*
ColumnListView::FullItemAt(int32 fullListIndex) const
{
	if (fullListIndex < 0 || fullListIndex >= fFullItemList.CountItems())
		return NULL;
	return FullItemAtFast(fullListIndex);
}


inline CLVListItem*
ColumnListView::FullItemAtFast(int32 fullListIndex) const
{
	return static_cast<CLVListItem*>(fFullItemList.ItemAtFast(fullListIndex));
}


inline CLVListItem*
ColumnListView::VisibleRowAt(int32 index) const
{
	return static_cast<CLVListItem*>(ItemAt(index));
}
