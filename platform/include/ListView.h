#pragma once

// A vertical list of BListItems with single or multiple selection.
//
// Rows are stacked top to bottom with no gap: row i's top is the sum of (height + 1) of the rows before it, its
// bottom that top plus its height, and every row spans the view's bounds horizontally. Row positions and item
// indices are kept in caches, so ItemFrame, IndexOf(BPoint) and IndexOf(BListItem*) do not walk
// the list, and Draw visits only the rows that meet the update rectangle.
//
// The list never deletes its items. Selection is kept in the items' own flags; the list remembers only the
// span from its first to its last selected row.
//
// A vertical BScrollBar that targets the list (usually made by a BScrollView) follows the rows' total height:
// its range is 0 to (rows' height - visible height), its proportion visible / total.

#include <Invoker.h>
#include <ListItem.h>
#include <View.h>

class BList;
class BScrollBar;
class BScrollView;
class ListRows;

enum list_view_type {
	B_SINGLE_SELECTION_LIST = 0,
	B_MULTIPLE_SELECTION_LIST = 1,
};

class BListView : public BView, public BInvoker {
public:
	BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	~BListView() override;

	// Hooks of the view.
	void Draw(BRect updateRect) override;
	// A press selects the row under it (Shift extends, Option or Command toggles in a multiple-selection
	// list; a second click invokes); dragging with the button held moves the selection along.
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void AttachedToWindow() override;
	void FrameResized(float width, float height) override;
	void TargetedByScrollView(BScrollView* scrollView) override;
	// Scrolls as any view does; the vertical bar follows.
	void ScrollTo(BPoint where) override;
	void
	ScrollTo(float x, float y)
	{
		ScrollTo(BPoint(x, y));
	}

	// Items. Adding while attached gives each new item Update(this, font) with the view's font. A removed item
	// leaves unselected, and if it was selected the change is announced as any selection change; a run given
	// to RemoveItems that reaches past the last item stops there.
	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 index);  // false if index < 0 or > CountItems()
	virtual bool AddList(BList* items);
	virtual bool AddList(BList* items, int32 index);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 index);  // NULL for a bad index
	virtual bool RemoveItems(int32 index, int32 count);
	virtual void MakeEmpty();

	BListItem* ItemAt(int32 index) const;
	int32 IndexOf(BListItem* item) const;  // -1 when absent
	int32 IndexOf(BPoint point) const;     // by y only; -1 outside the rows
	BListItem* FirstItem() const;
	BListItem* LastItem() const;
	bool HasItem(BListItem* item) const;
	int32 CountItems() const;
	bool IsEmpty() const;
	// Calls func on each item in order until one call returns true.
	void DoForEach(bool (*func)(BListItem* item));
	void DoForEach(bool (*func)(BListItem* item, void* data), void* data);
	// The item array, in order; valid until the next change of the list.
	const BListItem** Items() const;

	bool SwapItems(int32 a, int32 b);
	bool MoveItem(int32 from, int32 to);
	bool ReplaceItem(int32 index, BListItem* item);
	// A stable sort; compare gets two BListItem** values. Selected items stay selected.
	void SortItems(int (*compare)(const void*, const void*));

	// Geometry, in the list's coordinates; an invalid rectangle for a bad index.
	BRect ItemFrame(int32 index);
	void InvalidateItem(int32 index);
	// Scrolls the least distance that shows the first selected row whole.
	void ScrollToSelection();

	// Selection. Out-of-range indices change nothing; extend keeps the current selection. Both forms work in
	// a single-selection list too. A change calls SelectionChanged, then sends the selection message.
	void Select(int32 index, bool extend = false);
	void Select(int32 from, int32 to, bool extend = false);
	void Deselect(int32 index);
	void DeselectAll();
	// Deselects every item outside [from, to].
	void DeselectExcept(int32 from, int32 to);
	bool IsItemSelected(int32 index) const;
	// The index of the n-th selected item, -1 if there are fewer.
	int32 CurrentSelection(int32 n = 0) const;
	virtual void SelectionChanged();

	virtual void SetListType(list_view_type type);
	list_view_type
	ListType() const
	{
		return fListType;
	}

	// Messages. The list owns both; the invocation message is the invoker's own message.
	virtual void SetSelectionMessage(BMessage* message);
	virtual void SetInvocationMessage(BMessage* message);
	BMessage*
	SelectionMessage() const
	{
		return fSelectionMessage;
	}
	uint32 SelectionCommand() const;
	BMessage* InvocationMessage() const;
	uint32 InvocationCommand() const;
	// Sends a copy of message (the invocation message if NULL) with "when", "source" and one "index" per
	// selected item.
	status_t Invoke(BMessage* message = NULL) override;

private:
	friend class BListItem;

	BListView(const BListView&) = delete;
	BListView& operator=(const BListView&) = delete;

	bool InsertItems(int32 index, BListItem* const* items, int32 count, double top);
	double AppendTop(int32 index) const;
	void UpdateAddedItems(int32 index, int32 count, BListItem* first = NULL);
	void RemoveRun(int32 index, int32 count);
	bool ForgetRun(int32 index, int32 count);
	void InvalidateFrom(int32 index, double knownTop = -1.0);
	BRect RowFrame(int32 index) const;

	// Selection primitives: they change flags and the selected span, and tell whether anything changed.
	bool SelectRun(int32 from, int32 to);
	bool DeselectRange(int32 from, int32 to, int32 keepFrom, int32 keepTo);
	void SetItemSelected(int32 index, bool selected);
	void NotifySelection();
	void EnsureSelectionSpan() const;
	void ForgetSelectionSpan() const;

	// Input.
	void MoveSelectionTo(int32 index, bool extend);
	int32 PageTarget(int32 from, int32 direction);
	void ScrollToRow(int32 index);

	// The vertical scroll bar.
	void UpdateScrollBar();
	void SetScrollBar(BScrollBar* bar);
	static void SyncScrollBar(BView* target);

	// Heard from items.
	void ItemHeightChanged(BListItem* item, float oldHeight);
	void ItemSelectionChanged(BListItem* item);
	void ItemDestroyed(BListItem* item);

	ListRows* fRows;
	list_view_type fListType;
	BMessage* fSelectionMessage;
	int32 fAnchorIndex;   // where a Shift-click or Shift-arrow extends from; -1 for none
	int32 fTrackedIndex;  // the row under a plain press being dragged; -1 when no press is tracked

	// The selected span [fFirstSelected, fLastSelected] (-1 when nothing is selected); master values are the
	// items' flags, and fSelectionSpanKnown is false when the span must be found again from them.
	mutable int32 fFirstSelected;
	mutable int32 fLastSelected;
	mutable bool fSelectionSpanKnown;
	// CurrentSelection(n) walking forward from the last answer (n - 1 -> n) costs O(1) amortized.
	mutable int32 fLastQueryN;
	mutable int32 fLastQueryIndex;

	// Set while items are updated in bulk, so the bar is brought up to date once.
	bool fDeferScrollBar;
};
