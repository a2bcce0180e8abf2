#include "ColumnListView.h"

#include "CLVColumnLabelView.h"
#include "CLVColumnLayoutPrivate.h"
#include "CLVContainerView.h"
#include "CLVListExtrasPrivate.h"
#include "CLVListItem.h"
#include "CLVOutlineIndexPrivate.h"
#include "CLVSortKeysPrivate.h"
#include "StateAssertPrivate.h"

#include <Debug.h>
#include <Window.h>

#include <algorithm>
#include <limits.h>
#include <math.h>

// The list view's frame, its container and its columns; the rows and the outline are in
// ColumnListViewOutline.cpp, sorting in ColumnListViewSorting.cpp.

namespace {

const BRect kArrowBounds(0.0f, 0.0f, clv::kArrowSize, clv::kArrowSize);
const char* const kLockSource = "ColumnListView";
const char* const kLockMessage = "The looper must be locked.";

}  // namespace


// #pragma mark - construction


ColumnListView::ColumnListView(BRect frame, CLVContainerView** containerView, const char* name, uint32 resizingMode,
	uint32 flags, list_view_type type, bool hierarchical, bool horizontal, bool vertical, bool scroll_view_corner,
	border_style border, const BFont* labelFont) :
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
	fOutline(new CLVOutlineIndex(&fFullItemList, this)),
	fLayout(new clv::CLVColumnLayout),
	fSortKeys(new CLVSortKeys),
	fExtras(NULL)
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
	fSortFunction = NULL;
}


ColumnListView::~ColumnListView()
{
	// Rows outlive the list view; none may call back into it.
	fOutline->DetachView();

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

	delete fExtras;
	delete fSortKeys;
	delete fLayout;
	delete fOutline;
}


CLVContainerView*
ColumnListView::CreateContainer(
	bool horizontal, bool vertical, bool scroll_view_corner, border_style border, uint32 resizingMode, uint32 flags)
{
	return new CLVContainerView(this, resizingMode, flags, horizontal, vertical, scroll_view_corner, border);
}


// The container is built around the list view's frame; the list then gives up the header's rows at its top:
//
//     G.top                  header (labelFontHeight + 5 rows)
//     G.top + header + 1     list, down to where the frame ended
void
ColumnListView::EmbedInContainer(
	bool horizontal, bool vertical, bool scroll_view_corner, border_style border, uint32 resizingMode, uint32 flags)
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
	fLayout->Begin(static_cast<void* const*>(fColumnList.Items()), fColumnList.CountItems());
	const int32 count = fColumnDisplayList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = DisplayedColumnAt(i);
		column->fIndentShifted = shifting;
		if (!column->IsShown())
			continue;
		column->fBeginX = x + 1.0f;
		column->fEndX = column->fBeginX + column->fWidth;
		x = column->fEndX;
		dataRight = column->fEndX;
		const bool expander = (column->fFlags & CLV_EXPANDER_COLUMN) != 0;
		fLayout->Add(column, fLayout->IndexOf(column), column->fBeginX, column->fEndX, expander, expander || shifting);
		if (shifting && (column->fFlags & CLV_PASS_INDENT) == 0)
			shifting = false;
		if (expander)
			shifting = true;
	}
	fExpanderColumn = fLayout->ExpanderColumn();

	// The platform keeps the rows' tops as prefix sums: the last row's bottom is the sum of (height + 1) less 1.
	const int32 rows = CountItems();
	const float dataBottom = rows > 0 ? ItemFrame(rows - 1).bottom : 0.0f;
	if (fContainer != NULL)
		fContainer->SetDataRect(BRect(0.0f, 0.0f, dataRight, dataBottom), scrollingAllowed);
}


void
ColumnListView::ReorderDisplayList(const BList& columns)
{
	const int32 count = columns.CountItems();
	CLV_STATE_ASSERT(count == fColumnDisplayList.CountItems());
	for (int32 i = 0; i < count; i++)
		fColumnDisplayList.ReplaceItem(i, columns.ItemAt(i));
	UpdateColumnSizesDataRectSizeScrollBars(true);
}


void
ColumnListView::ColumnsChanged()
{
	fColumnLabelView->EndGesture();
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
		if ((ColumnAtIndex(i)->fFlags & CLV_EXPANDER_COLUMN) != 0)
			return true;
	}
	return false;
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
		columns[(size_t)i]->fParent = this;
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
	const bool wasDisplayed = fColumnDisplayList.RemoveItem(column);
	CLV_STATE_ASSERT(wasDisplayed);
	(void)wasDisplayed;
	fColumnList.RemoveItem(index);
	column->fParent = NULL;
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
		CLVColumn* removed = ColumnAtIndex(i);
		const bool wasDisplayed = fColumnDisplayList.RemoveItem(removed);
		CLV_STATE_ASSERT(wasDisplayed);
		(void)wasDisplayed;
		fSortKeyList.RemoveItem(removed);
		removed->fParent = NULL;
	}
	if (count > 0)
		fColumnList.RemoveItems(first, count);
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
		order[i] = ColumnIndexOf(DisplayedColumnAt(i));
	return order;
}


CLVColumn*
ColumnListView::ColumnAt(int32 columnIndex) const
{
	AssertWindowLocked();
	return ColumnAtIndex(columnIndex);
}


int32
ColumnListView::IndexOfColumn(CLVColumn* column) const
{
	AssertWindowLocked();
	return ColumnIndexOf(column);
}


// The layout's index answers in O(log n) while it is current, as it is after every change of the columns;
// the search is for a moment between a change and its layout.
int32
ColumnListView::ColumnIndexOf(const CLVColumn* column) const
{
	const int32 index = fLayout->IndexOf(column);
	if (index >= 0 && ColumnAtIndex(index) == column)
		return index;
	return fColumnList.IndexOf(const_cast<CLVColumn*>(column));
}


int32
ColumnListView::CountColumns() const
{
	AssertWindowLocked();
	return fColumnList.CountItems();
}


// Tells the rows the new width of their cells in the column: the rows in view at once, every other row of the
// list when it is next drawn (CatchUpRow). A shifted column's cells move right by the row's indentation and are
// cut at the end of the indentation run, so a deeper row has a narrower cell; the one-pixel strips between the
// column's end and the row's indented end are redrawn.
void
ColumnListView::ColumnWidthChanged(int32 columnIndex, float newWidth)
{
	CLVColumn* column = ColumnAtIndex(columnIndex);
	if (column == NULL || (column->fFlags & CLV_REPORT_WIDTH_TO_ITEMS) == 0)
		return;
	column->fWidthGeneration = ++fLayoutGeneration;
	column->fReportedWidth = newWidth;
	TellRowsInView();
}


// Every row hears the new frame of its cells in the columns that report to rows: those in view at once, the
// others when they are next drawn.
void
ColumnListView::DisplayOrderChanged(const int32* /*order*/)
{
	fOrderGeneration = ++fLayoutGeneration;
	TellRowsInView();
}


void
ColumnListView::TellRowsInView()
{
	const int32 count = CountItems();
	if (count == 0)
		return;
	const BRect bounds = Bounds();
	int32 first = IndexOf(BPoint(bounds.left, std::max(bounds.top, 0.0f)));
	if (first < 0)
		return;
	int32 last = IndexOf(BPoint(bounds.left, bounds.bottom));
	if (last < 0)
		last = count - 1;
	for (int32 i = first; i <= last; i++) {
		CLVListItem* row = dynamic_cast<CLVListItem*>(ItemAt(i));
		if (row != NULL)
			CatchUpRow(row, i);
	}
}


void
ColumnListView::CatchUpRow(CLVListItem* row, int32 visibleIndex)
{
	const uint32 seen = row->fLayoutSeen;
	if (seen == fLayoutGeneration)
		return;
	row->fLayoutSeen = fLayoutGeneration;
	const int32 columns = fColumnList.CountItems();
	for (int32 k = 0; k < columns; k++) {
		CLVColumn* column = ColumnAtIndex(k);
		if ((column->fFlags & CLV_REPORT_WIDTH_TO_ITEMS) != 0 && column->fWidthGeneration > seen)
			TellWidth(row, k, column, column->fReportedWidth, visibleIndex);
	}
	if (fOrderGeneration <= seen)
		return;
	for (int32 k = 0; k < columns; k++) {
		CLVColumn* column = ColumnAtIndex(k);
		if ((column->fFlags & CLV_REPORT_WIDTH_TO_ITEMS) != 0)
			row->FrameChanged(k, row->ItemColumnFrame(k, this), this);
	}
}


void
ColumnListView::TellWidth(CLVListItem* row, int32 columnIndex, CLVColumn* column, float width, int32 visibleIndex)
{
	if (!fHierarchical || !column->fIndentShifted) {
		row->ColumnWidthChanged(columnIndex, width, this);
		return;
	}
	const float limit = fLayout->IndentRunEnd();
	const float end = column->fEndX;
	const float shift = row->fOutlineLevel * CLV_INDENT_PER_LEVEL;
	float itemWidth = width;
	if (end + shift > limit)
		itemWidth = std::max(0.0f, width - (end + shift - limit));
	if (shift > 0 && visibleIndex >= 0) {
		const BRect frame = ItemFrame(visibleIndex);
		const BRect strip(end, frame.top, std::min(end + shift, limit), frame.bottom);
		if (strip.left <= strip.right && strip.Intersects(Bounds()))
			Invalidate(strip);
	}
	row->ColumnWidthChanged(columnIndex, itemWidth, this);
}


void
ColumnListView::StampRows(CLVListItem* const* rows, int32 count)
{
	for (int32 i = 0; i < count; i++)
		rows[i]->fLayoutSeen = fLayoutGeneration;
}
