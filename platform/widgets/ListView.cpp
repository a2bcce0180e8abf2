#include <ListView.h>

#include <List.h>
#include <Message.h>
#include <OS.h>
#include <ScrollBar.h>
#include <Window.h>

#include "app/ListAccess.h"
#include "interface/ViewAccess.h"
#include "widgets/ListRows.h"

#include <algorithm>
#include <math.h>
#include <vector>

BListView::BListView(BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	BInvoker(),
	fRows(new ListRows(this)),
	fListType(type),
	fSelectionMessage(NULL),
	fAnchorIndex(-1),
	fTrackedIndex(-1),
	fFirstSelected(-1),
	fLastSelected(-1),
	fSelectionSpanKnown(true),
	fLastQueryN(-1),
	fLastQueryIndex(-1),
	fDeferScrollBar(false)
{
}

BListView::~BListView()
{
	// A bar left to catch up takes the rows' last state while they are still here.
	if (BScrollBar* bar = ScrollBar(B_VERTICAL))
		bar->SyncPending();
	delete fRows;
	delete fSelectionMessage;
}

// #pragma mark - Hooks

void
BListView::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (!Messenger().IsValid())
		SetTarget(Window());
	UpdateAddedItems(0, CountItems());
	UpdateScrollBar();
}

void
BListView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	UpdateScrollBar();
}

void
BListView::TargetedByScrollView(BScrollView* scrollView)
{
	BView::TargetedByScrollView(scrollView);
	UpdateScrollBar();
}

void
BListView::Draw(BRect updateRect)
{
	if (fRows->HasUntrackedItems())
		fRows->Refresh();
	int32 count = CountItems();
	if (count == 0 || !updateRect.IsValid())
		return;
	int32 index = updateRect.top <= 0.0f ? 0 : fRows->IndexAtY(updateRect.top);
	if (index < 0)
		return;  // the update lies below the last row

	rgb_color lowColor = LowColor();
	rgb_color background = ViewColor();
	rgb_color selectedBackground = tint_color(background, B_HIGHLIGHT_BACKGROUND_TINT);
	BRect bounds = Bounds();
	double top = fRows->Top(index);
	for (; index < count && top <= updateRect.bottom; index++) {
		BListItem* item = fRows->At(index);
		double next = index + 1 < count ? fRows->Top(index + 1) : top + (double)item->Height() + 1.0;
		// Items may change the low colour as they draw: it is set for every row.
		SetLowColor(item->IsSelected() ? selectedBackground : background);
		item->DrawItem(this, BRect(bounds.left, (float)top, bounds.right, (float)(next - 1.0)), true);
		top = next;
	}
	SetLowColor(lowColor);
}

void
BListView::MouseDown(BPoint where)
{
	if (!IsFocus())
		MakeFocus(true);

	int32 clicks = 1;
	int32 modifierKeys = (int32)modifiers();
	if (Window() != NULL && Window()->CurrentMessage() != NULL) {
		BMessage* message = Window()->CurrentMessage();
		if (message->FindInt32("clicks", &clicks) != B_OK)
			clicks = 1;
		if (message->FindInt32("modifiers", &modifierKeys) != B_OK)
			modifierKeys = (int32)modifiers();
	}

	int32 index = IndexOf(where);
	if (index < 0 || !fRows->At(index)->IsEnabled())
		return;

	bool multiple = fListType == B_MULTIPLE_SELECTION_LIST;
	if (multiple && (modifierKeys & B_SHIFT_KEY) != 0) {
		int32 anchor = fAnchorIndex >= 0 && fAnchorIndex < CountItems() ? fAnchorIndex : CurrentSelection(0);
		if (anchor < 0) {
			Select(index);
			fAnchorIndex = index;
		} else {
			Select(std::min(anchor, index), std::max(anchor, index), true);
		}
		return;
	}
	if (multiple && (modifierKeys & (B_OPTION_KEY | B_COMMAND_KEY)) != 0) {
		if (IsItemSelected(index))
			Deselect(index);
		else
			Select(index, true);
		fAnchorIndex = index;
		return;
	}

	Select(index);
	fAnchorIndex = index;
	if (clicks >= 2) {
		Invoke();
		return;
	}
	fTrackedIndex = index;
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}

// While a plain press is held, the selection follows the pointer: to the row under it in a single-selection
// list, over the run from the pressed row in a multiple-selection one. Past either end it takes the first or
// last row and scrolls it into view.
void
BListView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	BView::MouseMoved(where, transit, dragMessage);
	if (fTrackedIndex < 0)
		return;
	int32 buttons = 0;
	BMessage* message = Window() != NULL ? Window()->CurrentMessage() : NULL;
	if (message != NULL && message->FindInt32("buttons", &buttons) == B_OK && buttons == 0) {
		fTrackedIndex = -1;  // the release went elsewhere
		return;
	}
	int32 count = CountItems();
	int32 index = IndexOf(where);
	if (index < 0 && count > 0)
		index = where.y < 0.0f ? 0 : count - 1;
	if (index < 0 || index == fTrackedIndex || !fRows->At(index)->IsEnabled())
		return;
	fTrackedIndex = index;
	if (fListType == B_MULTIPLE_SELECTION_LIST && fAnchorIndex >= 0 && fAnchorIndex < count)
		Select(std::min(fAnchorIndex, index), std::max(fAnchorIndex, index));
	else
		Select(index);
	ScrollToRow(index);
}

void
BListView::MouseUp(BPoint where)
{
	fTrackedIndex = -1;
	BView::MouseUp(where);
}

void
BListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (bytes == NULL || numBytes < 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	int32 count = CountItems();
	// An anchor that is no longer selected (the application or a subclass selected another row) is stale.
	int32 cursor =
		fAnchorIndex >= 0 && fAnchorIndex < count && IsItemSelected(fAnchorIndex) ? fAnchorIndex : CurrentSelection(0);
	int32 modifierKeys = (int32)modifiers();
	if (Window() != NULL && Window()->CurrentMessage() != NULL)
		Window()->CurrentMessage()->FindInt32("modifiers", &modifierKeys);
	bool extend = fListType == B_MULTIPLE_SELECTION_LIST && (modifierKeys & B_SHIFT_KEY) != 0;

	switch ((uint8)bytes[0]) {
		case B_UP_ARROW:
			MoveSelectionTo(cursor < 0 ? count - 1 : std::max<int32>(cursor - 1, 0), extend);
			break;
		case B_DOWN_ARROW:
			MoveSelectionTo(cursor < 0 ? 0 : std::min<int32>(cursor + 1, count - 1), extend);
			break;
		case B_PAGE_UP:
			MoveSelectionTo(PageTarget(cursor, -1), extend);
			break;
		case B_PAGE_DOWN:
			MoveSelectionTo(PageTarget(cursor, 1), extend);
			break;
		case B_HOME:
			MoveSelectionTo(0, extend);
			break;
		case B_END:
			MoveSelectionTo(count - 1, extend);
			break;
		case B_ENTER:
		case B_SPACE:
			if (CurrentSelection(0) >= 0)
				Invoke();
			break;
		default:
			BView::KeyDown(bytes, numBytes);
			break;
	}
}

// The row a page away from `from`: the one at the visible height above or below its top, or the first or
// last row when that lies beyond the list.
int32
BListView::PageTarget(int32 from, int32 direction)
{
	int32 count = CountItems();
	if (count == 0)
		return -1;
	if (from < 0)
		return direction < 0 ? 0 : count - 1;
	double page = (double)Bounds().Height() + 1.0;
	double y = fRows->Top(from) + direction * page;
	int32 index = fRows->IndexAtY(y);
	if (index < 0)
		return direction < 0 ? 0 : count - 1;
	return index;
}

void
BListView::MoveSelectionTo(int32 index, bool extend)
{
	if (index < 0 || index >= CountItems())
		return;
	Select(index, extend);
	fAnchorIndex = index;
	ScrollToRow(index);
}

// #pragma mark - Adding and removing

bool
BListView::AddItem(BListItem* item)
{
	return AddItem(item, CountItems());
}

bool
BListView::AddItem(BListItem* item, int32 index)
{
	if (item == NULL || index < 0 || index > CountItems())
		return false;
	return InsertItems(index, &item, 1, AppendTop(index));
}

bool
BListView::AddList(BList* items)
{
	return AddList(items, CountItems());
}

bool
BListView::AddList(BList* items, int32 index)
{
	if (items == NULL || index < 0 || index > CountItems())
		return false;
	int32 count = items->CountItems();
	// A list in chunks is read through a copy: the caller's list stays as it is.
	void* const* elements = NULL;
	std::vector<void*> copy;
	if (app::ListAccess::Run(items, 0, &elements) < count) {
		copy.resize((size_t)count);
		void* const* run;
		for (int32 i = 0, length; (length = app::ListAccess::Run(items, i, &run)) > 0; i += length)
			std::copy(run, run + length, copy.begin() + i);
		elements = copy.data();
	}
	for (int32 i = 0; i < count; i++) {
		if (elements[i] == NULL)
			return false;
	}
	if (count == 0)
		return true;
	const double top = AppendTop(index);
	if (!fRows->InsertFromList(index, elements, count))
		return false;
	return InsertItems(index, NULL, count, top);
}

// Rows appended start where the rows end: known without a look-up. -1 for other places.
double
BListView::AppendTop(int32 index) const
{
	return index == CountItems() ? fRows->ContentHeight() : -1.0;
}

// Puts items into the rows at index (unless items is NULL: they are there already) and brings the selection
// span, the items' sizes, the screen and the bar up to date. top is where the first new row starts, when the
// caller knows it (else -1).
bool
BListView::InsertItems(int32 index, BListItem* const* items, int32 count, double top)
{
	if (items != NULL && !fRows->Insert(index, items, count))
		return false;

	// The selected span (or its bounds) moves with the rows it covers.
	if (fFirstSelected >= index) {
		fFirstSelected += count;
		fLastSelected += count;
	} else if (fFirstSelected >= 0 && fLastSelected >= index) {
		fLastSelected += count;
	}
	for (int32 i = index; fRows->InsertedSelected() && i < index + count; i++) {
		if (fRows->At(i)->IsSelected()) {
			fFirstSelected = fFirstSelected < 0 ? i : std::min(fFirstSelected, i);
			fLastSelected = std::max(fLastSelected, i);
		}
	}
	fLastQueryN = -1;
	if (fAnchorIndex >= index)
		fAnchorIndex += count;

	if (Window() != NULL)
		UpdateAddedItems(index, count, items != NULL ? items[0] : NULL);
	InvalidateFrom(index, top);
	// The rows only grew: a bar that is to catch up with them stays so.
	BScrollBar* bar = ScrollBar(B_VERTICAL);
	if (bar == NULL || bar->fPendingSync != &BListView::SyncScrollBar)
		UpdateScrollBar();
	return true;
}

void
BListView::UpdateAddedItems(int32 index, int32 count, BListItem* first)
{
	if (Window() == NULL || count <= 0)
		return;
	// A copy: an item's Update may set the view's font.
	const BFont font(interface::ViewAccess::State(this).draw.font);
	bool deferred = fDeferScrollBar;
	fDeferScrollBar = true;
	// The first row is the caller's when it has it (nothing ran since it was placed): no look-up.
	for (int32 i = index; i < index + count && i < fRows->Count(); i++)
		(i == index && first != NULL ? first : fRows->At(i))->Update(this, &font);
	fDeferScrollBar = deferred;
}

bool
BListView::RemoveItem(BListItem* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return false;
	RemoveRun(index, 1);
	return true;
}

BListItem*
BListView::RemoveItem(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == NULL)
		return NULL;
	RemoveRun(index, 1);
	return item;
}

// A run that reaches past the last item stops there.
bool
BListView::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || index >= CountItems() || count <= 0)
		return false;
	RemoveRun(index, std::min(count, CountItems() - index));
	return true;
}

void
BListView::MakeEmpty()
{
	if (IsEmpty())
		return;
	RemoveRun(0, CountItems());
}

// Takes [index, index + count) out. Removed items leave unselected; if any was selected the selection has
// changed and is announced.
void
BListView::RemoveRun(int32 index, int32 count)
{
	bool selectionLost = ForgetRun(index, count);
	InvalidateFrom(index);
	UpdateScrollBar();
	if (selectionLost)
		NotifySelection();
}

// The state part of a removal: rows, selection span and anchor. Tells whether a selected item went.
bool
BListView::ForgetRun(int32 index, int32 count)
{
	int32 end = index + count;  // one past the run
	bool selectionLost = false;
	if (fFirstSelected >= 0 && fFirstSelected < end && fLastSelected >= index) {
		int32 last = std::min(end - 1, fLastSelected);
		for (int32 i = std::max(index, fFirstSelected); i <= last; i++) {
			BListItem* item = fRows->At(i);
			if (item->fSelected) {
				item->fSelected = false;
				selectionLost = true;
			}
		}
	}

	if (fFirstSelected >= 0) {
		// Where the bounds land once the run is gone; an end that fell inside the run leaves them inexact.
		bool firstRemoved = fFirstSelected >= index && fFirstSelected < end;
		bool lastRemoved = fLastSelected >= index && fLastSelected < end;
		int32 low = fFirstSelected < index ? fFirstSelected : std::max(index, fFirstSelected - count);
		int32 high = fLastSelected >= end ? fLastSelected - count : std::min(fLastSelected, index - 1);
		if (low > high) {
			fFirstSelected = fLastSelected = -1;
			fSelectionSpanKnown = true;
		} else {
			fFirstSelected = low;
			fLastSelected = high;
			if (firstRemoved || lastRemoved)
				fSelectionSpanKnown = false;
		}
	}
	fLastQueryN = -1;
	if (fAnchorIndex >= end)
		fAnchorIndex -= count;
	else if (fAnchorIndex >= index)
		fAnchorIndex = -1;
	fTrackedIndex = -1;

	fRows->Remove(index, count);
	return selectionLost;
}

// An item is being destroyed while in the list: it leaves quietly, so the list never holds a dangling
// pointer. The screen and the bar follow only when the caller holds the window's lock.
void
BListView::ItemDestroyed(BListItem* item)
{
	int32 index = fRows->IndexOf(item);
	if (index < 0)
		return;
	ForgetRun(index, 1);
	if (Window() != NULL && Window()->IsLocked()) {
		InvalidateFrom(index);
		UpdateScrollBar();
	}
}

// #pragma mark - Lookup

BListItem*
BListView::ItemAt(int32 index) const
{
	return fRows->At(index);
}

int32
BListView::IndexOf(BListItem* item) const
{
	return fRows->IndexOf(item);
}

int32
BListView::IndexOf(BPoint point) const
{
	if (fRows->HasUntrackedItems())
		fRows->Refresh();
	return fRows->IndexAtY(point.y);
}

BListItem*
BListView::FirstItem() const
{
	return fRows->At(0);
}

BListItem*
BListView::LastItem() const
{
	return fRows->At(fRows->Count() - 1);
}

bool
BListView::HasItem(BListItem* item) const
{
	return IndexOf(item) >= 0;
}

int32
BListView::CountItems() const
{
	return fRows->Count();
}

bool
BListView::IsEmpty() const
{
	return fRows->IsEmpty();
}

const BListItem**
BListView::Items() const
{
	return const_cast<const BListItem**>(fRows->Items());
}

void
BListView::DoForEach(bool (*func)(BListItem* item))
{
	if (func == NULL)
		return;
	int32 count = CountItems();
	for (int32 i = 0; i < count && i < CountItems(); i++) {
		if (func(fRows->At(i)))
			break;
	}
}

void
BListView::DoForEach(bool (*func)(BListItem* item, void* data), void* data)
{
	if (func == NULL)
		return;
	int32 count = CountItems();
	for (int32 i = 0; i < count && i < CountItems(); i++) {
		if (func(fRows->At(i), data))
			break;
	}
}

// #pragma mark - Reordering

bool
BListView::SwapItems(int32 a, int32 b)
{
	BListItem* first = ItemAt(a);
	BListItem* second = ItemAt(b);
	if (first == NULL || second == NULL)
		return false;
	if (a == b)
		return true;
	bool sameHeight = first->Height() == second->Height();
	fRows->Swap(a, b);
	if (first->fSelected != second->fSelected) {
		// A selected item moved to the other place: widen the bounds over both places.
		fFirstSelected = std::min(fFirstSelected, std::min(a, b));
		fLastSelected = std::max(fLastSelected, std::max(a, b));
		fSelectionSpanKnown = false;
	}
	fLastQueryN = -1;
	if (sameHeight) {
		InvalidateItem(a);
		InvalidateItem(b);
	} else {
		InvalidateFrom(std::min(a, b));
	}
	return true;
}

bool
BListView::MoveItem(int32 from, int32 to)
{
	if (ItemAt(from) == NULL || ItemAt(to) == NULL)
		return false;
	if (from == to)
		return true;
	fRows->Move(from, to);
	int32 low = std::min(from, to);
	int32 high = std::max(from, to);
	if (fFirstSelected >= 0 && fFirstSelected <= high && fLastSelected >= low) {
		fFirstSelected = std::min(fFirstSelected, low);
		fLastSelected = std::max(fLastSelected, high);
		fSelectionSpanKnown = false;
	}
	fLastQueryN = -1;
	if (fAnchorIndex == from)
		fAnchorIndex = to;
	InvalidateFrom(low);
	return true;
}

// The new item takes the old one's place in the selection as well.
bool
BListView::ReplaceItem(int32 index, BListItem* item)
{
	if (item == NULL || ItemAt(index) == NULL)
		return false;
	BListItem* old = fRows->At(index);
	if (old == item)
		return true;
	bool selected = old->fSelected;
	old->fSelected = false;
	fRows->Replace(index, item);
	item->fSelected = selected;
	fLastQueryN = -1;
	if (Window() != NULL) {
		BFont font;
		GetFont(&font);
		item->Update(this, &font);
	}
	InvalidateFrom(index);
	UpdateScrollBar();
	return true;
}

void
BListView::SortItems(int (*compare)(const void*, const void*))
{
	if (compare == NULL || CountItems() < 2)
		return;
	BListItem* anchor = ItemAt(fAnchorIndex);
	fRows->Sort(compare);
	ForgetSelectionSpan();
	fAnchorIndex = anchor != NULL ? IndexOf(anchor) : -1;
	if (Window() != NULL)
		Invalidate();
}

// #pragma mark - Geometry and drawing

BRect
BListView::RowFrame(int32 index) const
{
	BRect bounds = Bounds();
	double top = fRows->Top(index);
	// The next row's top gives the bottom without reading the item (one memory access less per row).
	double bottom = index + 1 < fRows->Count() ? fRows->Top(index + 1) - 1.0 : top + (double)fRows->At(index)->Height();
	return BRect(bounds.left, (float)top, bounds.right, (float)bottom);
}

BRect
BListView::ItemFrame(int32 index)
{
	if (index < 0 || index >= CountItems())
		return BRect();
	if (fRows->HasUntrackedItems())
		fRows->Refresh();
	return RowFrame(index);
}

void
BListView::InvalidateItem(int32 index)
{
	if (Window() == NULL || index < 0 || index >= CountItems())
		return;
	Invalidate(RowFrame(index));
}

// Everything from row index down to the bottom of the view: rows there moved or changed. knownTop is row
// index's top when the caller has it (else -1).
void
BListView::InvalidateFrom(int32 index, double knownTop)
{
	if (interface::ViewAccess::Owner(this) == NULL)
		return;
	BRect bounds = Bounds();
	float top = knownTop >= 0.0 ? (float)knownTop
		: index < CountItems()  ? (float)fRows->Top(index)
								: (float)fRows->ContentHeight();
	if (top > bounds.bottom)
		return;
	Invalidate(BRect(bounds.left, std::max(top, bounds.top), bounds.right, bounds.bottom));
}

void
BListView::ScrollTo(BPoint where)
{
	BView::ScrollTo(where);
}

void
BListView::ScrollToSelection()
{
	int32 index = CurrentSelection(0);
	if (index >= 0)
		ScrollToRow(index);
}

// Scrolls the least distance that shows the whole row (its top when it is taller than the view).
void
BListView::ScrollToRow(int32 index)
{
	if (index < 0 || index >= CountItems())
		return;
	BRect frame = RowFrame(index);
	BRect bounds = Bounds();
	if (frame.top < bounds.top || frame.Height() > bounds.Height())
		ScrollTo(BPoint(bounds.left, frame.top));
	else if (frame.bottom > bounds.bottom)
		ScrollTo(BPoint(bounds.left, frame.bottom - bounds.Height()));
}

// #pragma mark - Selection

void
BListView::SetItemSelected(int32 index, bool selected)
{
	fRows->At(index)->fSelected = selected;
	InvalidateItem(index);
}

void
BListView::ForgetSelectionSpan() const
{
	if (fFirstSelected < 0 && fSelectionSpanKnown)
		return;
	// The bounds may have gone stale along with the indices: search the whole list next time.
	fFirstSelected = 0;
	fLastSelected = fRows->Count() - 1;
	fSelectionSpanKnown = fLastSelected < 0;
	if (fSelectionSpanKnown)
		fFirstSelected = -1;
	fLastQueryN = -1;
}

// Narrows the bounds [fFirstSelected, fLastSelected] to the first and last selected row.
void
BListView::EnsureSelectionSpan() const
{
	if (fSelectionSpanKnown)
		return;
	int32 first = std::max<int32>(fFirstSelected, 0);
	int32 last = std::min<int32>(fLastSelected, fRows->Count() - 1);
	while (first <= last && !fRows->At(first)->fSelected)
		first++;
	while (last >= first && !fRows->At(last)->fSelected)
		last--;
	if (first > last)
		fFirstSelected = fLastSelected = -1;
	else {
		fFirstSelected = first;
		fLastSelected = last;
	}
	fSelectionSpanKnown = true;
	fLastQueryN = -1;
}

// Selects every row of [from, to]; true if one was not selected before.
bool
BListView::SelectRun(int32 from, int32 to)
{
	bool changed = false;
	for (int32 i = from; i <= to; i++) {
		if (!fRows->At(i)->fSelected) {
			SetItemSelected(i, true);
			changed = true;
		}
	}
	if (fFirstSelected < 0) {
		fFirstSelected = from;
		fLastSelected = to;
	} else {
		fFirstSelected = std::min(fFirstSelected, from);
		fLastSelected = std::max(fLastSelected, to);
	}
	return changed;
}

// Deselects the rows of [from, to] outside [keepFrom, keepTo]; true if any was selected.
bool
BListView::DeselectRange(int32 from, int32 to, int32 keepFrom, int32 keepTo)
{
	EnsureSelectionSpan();
	if (fFirstSelected < 0)
		return false;
	from = std::max(from, fFirstSelected);
	to = std::min(to, fLastSelected);
	bool changed = false;
	for (int32 i = from; i <= to; i++) {
		if (i >= keepFrom && i <= keepTo) {
			i = keepTo;
			continue;
		}
		if (fRows->At(i)->fSelected) {
			SetItemSelected(i, false);
			changed = true;
		}
	}
	if (changed) {
		fSelectionSpanKnown = false;  // the bounds still hold; narrowed on demand
		fLastQueryN = -1;
	}
	return changed;
}

void
BListView::Select(int32 index, bool extend)
{
	Select(index, index, extend);
}

void
BListView::Select(int32 from, int32 to, bool extend)
{
	int32 count = CountItems();
	if (from < 0 || to < 0 || from >= count || to >= count || from > to)
		return;
	bool changed = false;
	if (!extend)
		changed = DeselectRange(0, count - 1, from, to);
	changed = SelectRun(from, to) || changed;
	if (!extend) {
		// Exactly [from, to] is selected now.
		fFirstSelected = from;
		fLastSelected = to;
		fSelectionSpanKnown = true;
	}
	fLastQueryN = -1;
	if (changed)
		NotifySelection();
}

void
BListView::Deselect(int32 index)
{
	if (index < 0 || index >= CountItems())
		return;
	if (DeselectRange(index, index, 1, 0))
		NotifySelection();
}

void
BListView::DeselectAll()
{
	if (DeselectRange(0, CountItems() - 1, 1, 0)) {
		fFirstSelected = fLastSelected = -1;
		fSelectionSpanKnown = true;
		NotifySelection();
	}
}

void
BListView::DeselectExcept(int32 from, int32 to)
{
	if (from < 0 || to < 0 || from >= CountItems() || to >= CountItems() || from > to)
		return;
	if (DeselectRange(0, CountItems() - 1, from, to)) {
		fFirstSelected = std::max(fFirstSelected, from);
		fLastSelected = std::min(fLastSelected, to);
		NotifySelection();
	}
}

bool
BListView::IsItemSelected(int32 index) const
{
	BListItem* item = fRows->At(index);
	return item != NULL && item->IsSelected();
}

int32
BListView::CurrentSelection(int32 n) const
{
	if (n < 0)
		return -1;
	EnsureSelectionSpan();
	if (fFirstSelected < 0)
		return -1;
	if (n == 0)
		return fFirstSelected;
	if (n == fLastQueryN)
		return fLastQueryIndex;

	int32 seen;
	int32 index;
	if (fLastQueryN >= 0 && fLastQueryN < n) {
		seen = fLastQueryN;
		index = fLastQueryIndex;
	} else {
		seen = 0;
		index = fFirstSelected;
	}
	while (seen < n) {
		index++;
		while (index <= fLastSelected && !fRows->At(index)->fSelected)
			index++;
		if (index > fLastSelected)
			return -1;
		seen++;
	}
	fLastQueryN = n;
	fLastQueryIndex = index;
	return index;
}

void
BListView::SelectionChanged()
{
}

void
BListView::NotifySelection()
{
	SelectionChanged();
	if (fSelectionMessage != NULL)
		Invoke(fSelectionMessage);
}

void
BListView::SetListType(list_view_type type)
{
	if (type == fListType)
		return;
	fListType = type;
	// A single-selection list keeps only its first selected item.
	if (type == B_SINGLE_SELECTION_LIST) {
		int32 first = CurrentSelection(0);
		if (first >= 0 && DeselectRange(first + 1, CountItems() - 1, 1, 0)) {
			fFirstSelected = fLastSelected = first;
			fSelectionSpanKnown = true;
			NotifySelection();
		}
	}
}

// #pragma mark - Messages

void
BListView::SetSelectionMessage(BMessage* message)
{
	if (message == fSelectionMessage)
		return;
	delete fSelectionMessage;
	fSelectionMessage = message;
}

void
BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}

uint32
BListView::SelectionCommand() const
{
	return fSelectionMessage != NULL ? fSelectionMessage->what : 0;
}

BMessage*
BListView::InvocationMessage() const
{
	return Message();
}

uint32
BListView::InvocationCommand() const
{
	return Command();
}

status_t
BListView::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	BMessage copy(*message);
	EnsureSelectionSpan();
	if (fFirstSelected >= 0) {
		for (int32 i = fFirstSelected; i <= fLastSelected; i++) {
			if (fRows->At(i)->fSelected)
				copy.AddInt32("index", i);
		}
	}
	// The invoker adds "when" and "source": this list view.
	return SendInvocation(&copy, this);
}

// #pragma mark - Scroll bar

// Brings the bar up to date, or leaves that to the bar (it does it before it is next read, changed or drawn)
// while the new range keeps its value where it is: a run of additions then sets the bar once.
void
BListView::UpdateScrollBar()
{
	if (fDeferScrollBar)
		return;
	BScrollBar* bar = ScrollBar(B_VERTICAL);
	if (bar == NULL)
		return;
	if (fRows->HasUntrackedItems())
		fRows->Refresh();
	float visible = Bounds().Height() + 1.0f;
	float total = (float)fRows->ContentHeight();
	float max = total > visible ? total - visible : 0.0f;
	if (bar->fValue >= 0.0f && bar->fValue <= max)
		bar->PutOffSync(&BListView::SyncScrollBar);
	else
		SetScrollBar(bar);
}

void
BListView::SyncScrollBar(BView* target)
{
	BListView* list = static_cast<BListView*>(target);
	if (BScrollBar* bar = list->ScrollBar(B_VERTICAL))
		list->SetScrollBar(bar);
}

void
BListView::SetScrollBar(BScrollBar* bar)
{
	if (fRows->HasUntrackedItems())
		fRows->Refresh();
	BRect bounds = Bounds();
	float visible = bounds.Height() + 1.0f;
	float total = (float)fRows->ContentHeight();
	float max = total > visible ? total - visible : 0.0f;

	float oldMin;
	float oldMax;
	bar->GetRange(&oldMin, &oldMax);
	if (oldMin != 0.0f || oldMax != max)
		bar->SetRange(0.0f, max);
	float proportion = total > visible ? visible / total : 1.0f;
	if (bar->Proportion() != proportion)
		bar->SetProportion(proportion);

	float smallStep = IsEmpty() ? 20.0f : FirstItem()->Height() + 1.0f;
	if (smallStep < 1.0f)
		smallStep = 1.0f;
	float bigStep = std::max(smallStep, bounds.Height());
	float oldSmall;
	float oldBig;
	bar->GetSteps(&oldSmall, &oldBig);
	if (oldSmall != smallStep || oldBig != bigStep)
		bar->SetSteps(smallStep, bigStep);
}

// #pragma mark - Heard from items

void
BListView::ItemHeightChanged(BListItem* item, float oldHeight)
{
	fRows->HeightChanged(item, oldHeight);
	UpdateScrollBar();
}

// An item's Select or Deselect was called directly: the span may have grown or lost an end.
void
BListView::ItemSelectionChanged(BListItem* item)
{
	int32 index = fRows->IndexOf(item);
	fLastQueryN = -1;
	if (index < 0)
		return;
	if (item->fSelected) {
		if (fFirstSelected < 0) {
			fFirstSelected = fLastSelected = index;
			fSelectionSpanKnown = true;
		} else {
			fFirstSelected = std::min(fFirstSelected, index);
			fLastSelected = std::max(fLastSelected, index);
		}
	} else if (fFirstSelected >= 0 && (index == fFirstSelected || index == fLastSelected)) {
		fSelectionSpanKnown = false;
	}
}
