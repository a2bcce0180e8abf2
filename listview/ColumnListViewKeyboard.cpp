// ColumnListView: the keys of the outline, the options of the additions to the classic interface, the header
// menu's message, and children on demand. Type-ahead is in ColumnListViewTypeAhead.cpp.
//
//   key      selected row                                   action
//   Right    collapsed superitem                            expand it
//            expanded superitem with a subitem shown        select its first subitem
//   Left     expanded superitem                             collapse it
//            any other row with a superitem                 select the superitem
//   +  -     superitem                                      expand, collapse
//   *        superitem                                      expand it and every superitem below it
// The outline keys act in hierarchical lists only; Command or Control held leaves every key to the platform.

#include "ColumnListView.h"

#include "CLVColumnLabelView.h"
#include "CLVListExtrasPrivate.h"
#include "CLVListItem.h"
#include "CLVOutlineIndexPrivate.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>


CLVListExtras*
ColumnListView::Extras() const
{
	if (fExtras == NULL)
		fExtras = new CLVListExtras;
	return fExtras;
}


void
ColumnListView::SetOptions(uint32 options)
{
	AssertWindowLocked();
	const uint32 changed = Extras()->options ^ options;
	Extras()->options = options;
	if ((changed & CLV_OPTION_SORT_MARKS) != 0 && fColumnLabelView != NULL && fColumnLabelView->Window() != NULL)
		fColumnLabelView->Invalidate();
}


uint32
ColumnListView::Options() const
{
	return fExtras ? fExtras->options : 0;
}


void
ColumnListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (bytes != NULL && numBytes >= 1) {
		int32 modifierKeys = (int32)modifiers();
		if (Window() != NULL && Window()->CurrentMessage() != NULL)
			Window()->CurrentMessage()->FindInt32("modifiers", &modifierKeys);
		if ((modifierKeys & (B_COMMAND_KEY | B_CONTROL_KEY)) == 0) {
			if (HandleOutlineKey((uint8)bytes[0], (uint32)modifierKeys))
				return;
			if (HandleTypeAheadKey(bytes, numBytes, (uint32)modifierKeys))
				return;
		}
	}
	BListView::KeyDown(bytes, numBytes);
}


void
ColumnListView::SelectAndShow(int32 index)
{
	Select(index);
	ScrollToSelection();
}


bool
ColumnListView::HandleOutlineKey(uint8 key, uint32)
{
	if (!fHierarchical)
		return false;
	if (key != B_RIGHT_ARROW && key != B_LEFT_ARROW && key != '+' && key != '-' && key != '*')
		return false;
	const int32 selected = CurrentSelection(0);
	CLVListItem* item = dynamic_cast<CLVListItem*>(ItemAt(selected));
	if (item == NULL)
		return true;

	switch (key) {
		case B_RIGHT_ARROW: {
			if (!item->fSuperItem)
				break;
			if (!item->IsExpanded()) {
				Expand(item);
				break;
			}
			CLVListItem* next = dynamic_cast<CLVListItem*>(ItemAt(selected + 1));
			if (next != NULL && next->fOutlineLevel > item->fOutlineLevel)
				SelectAndShow(selected + 1);
			break;
		}
		case B_LEFT_ARROW: {
			if (item->fSuperItem && item->IsExpanded()) {
				Collapse(item);
				break;
			}
			CLVListItem* superitem = Superitem(item);
			if (superitem != NULL)
				SelectAndShow(IndexOf(superitem));
			break;
		}
		case '+':
			if (item->fSuperItem)
				Expand(item);
			break;
		case '-':
			if (item->fSuperItem)
				Collapse(item);
			break;
		case '*': {
			if (!item->fSuperItem)
				break;
			// Every superitem below is marked expanded first, so that one expansion of the row shows the whole
			// subtree in one insertion. Rows with children on demand stay as they are: their hook runs when the
			// user opens them.
			if (item->IsExpanded())
				Collapse(item);
			const int32 position = fOutline->IndexOf(item);
			const int32 end = position >= 0 ? fOutline->SubtreeEnd(position) : position;
			for (int32 q = position + 1; q < end; q++) {
				CLVListItem* row = FullItemAtFast(q);
				if (row->fSuperItem && !row->fSubitemsOnDemand)
					row->SetExpanded(true);
			}
			Expand(item);
			ScrollToSelection();
			break;
		}
	}
	return true;
}


void
ColumnListView::MessageReceived(BMessage* message)
{
	if (message->what == CLV_TOGGLE_COLUMN) {
		int32 columnIndex = -1;
		CLVColumn* column = message->FindInt32("column", &columnIndex) == B_OK ? ColumnAt(columnIndex) : NULL;
		if (column != NULL && column->IsUserHideable())
			column->SetShown(!column->IsShown());
		return;
	}
	if (message->what == CLV_TOOLTIP_DUE) {
		int32 serial = 0;
		if (fExtras && fExtras->tooltip && message->FindInt32("serial", &serial) == B_OK)
			fExtras->tooltip->Due(serial);
		return;
	}
	BListView::MessageReceived(message);
}


// #pragma mark - children on demand


void
ColumnListView::AddSubitemsOnDemand(CLVListItem*)
{
}


bool
ColumnListView::PrepareOnDemandExpansion(CLVListItem* item)
{
	item->fSubitemsOnDemand = false;
	AddSubitemsOnDemand(item);
	if (!fHierarchical)
		return true;
	const int32 position = fOutline->IndexOf(item);
	if (position < 0)
		return false;
	if (fOutline->SubtreeEnd(position) > position + 1)
		return true;
	// Nothing came: the row is an ordinary row from now on, without its arrow.
	item->fSuperItem = false;
	if (Window() != NULL) {
		const int32 index = IndexOf(item);
		if (index >= 0)
			InvalidateItem(index);
	}
	return false;
}
