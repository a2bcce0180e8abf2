// CLVColumnLabelView: what the header does for the list view's options: sizing a column to fit on a double
// click on its right border, the header menu on a secondary press, and the sort marks.

#include "CLVColumnLabelView.h"

#include "CLVColumn.h"
#include "ColumnListView.h"

#include <InterfaceDefs.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <Window.h>

#include <stdio.h>

namespace {

// As far as the resize gesture reaches on either side of a border.
const float kBorderReach = 2.0f;

const rgb_color kMarkColor = {80, 80, 80, 255};

}  // namespace


CLVColumn*
CLVColumnLabelView::BorderColumnAt(float x) const
{
	int32 displayIndex = -1;
	CLVColumn* column = ShownColumnAt(x, &displayIndex);
	if (column == NULL)
		return NULL;
	if (x <= column->fBeginX + kBorderReach)
		return ShownColumnBefore(displayIndex);
	if (x >= column->fEndX - kBorderReach)
		return column;
	return NULL;
}


bool
CLVColumnLabelView::HandleOptionalPress(BPoint where)
{
	const uint32 options = fParent != NULL ? fParent->Options() : 0;
	if (options == 0 || Window() == NULL || Window()->CurrentMessage() == NULL)
		return false;
	const BMessage* press = Window()->CurrentMessage();
	int32 buttons = 0;
	int32 clicks = 1;
	press->FindInt32("buttons", &buttons);
	press->FindInt32("clicks", &clicks);

	if ((options & CLV_OPTION_AUTO_SIZE_ON_DOUBLE_CLICK) != 0 && buttons == B_PRIMARY_MOUSE_BUTTON && clicks >= 2) {
		CLVColumn* column = BorderColumnAt(where.x);
		if (column == NULL || (column->Flags() & CLV_FIXED_WIDTH) != 0)
			return false;
		if (fActiveColumn != NULL) {
			Invalidate();
			ForgetGesture();
		}
		fParent->SizeColumnToFit(fParent->IndexOfColumn(column));
		return true;
	}
	if ((options & CLV_OPTION_HEADER_MENU) != 0 && (buttons & B_SECONDARY_MOUSE_BUTTON) != 0) {
		if (fActiveColumn != NULL) {
			Invalidate();
			fActiveColumn = NULL;
		}
		return OpenHeaderMenu(where);
	}
	return false;
}


// The columns that allow it, in display order, each marked while shown; choosing one sends the list view
// CLV_TOGGLE_COLUMN (ColumnListView::MessageReceived hides or shows it). The menu deletes itself once closed.
bool
CLVColumnLabelView::OpenHeaderMenu(BPoint where)
{
	BPopUpMenu* menu = new BPopUpMenu("columns", false, false);
	const int32 count = fDisplayList->CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = DisplayedColumnAt(i);
		if (!column->IsUserHideable())
			continue;
		const char* label = column->GetLabel() != NULL ? column->GetLabel() : column->Name();
		BMessage* message = new BMessage(CLV_TOGGLE_COLUMN);
		message->AddInt32("column", fParent->IndexOfColumn(column));
		BMenuItem* item = new BMenuItem(label != NULL ? label : "?", message);
		item->SetMarked(column->IsShown());
		menu->AddItem(item);
	}
	if (menu->CountItems() == 0) {
		delete menu;
		return false;
	}
	menu->SetTargetForItems(fParent);
	menu->SetAsyncAutoDestruct(true);
	menu->Go(ConvertToScreen(where), true, true, true);
	return true;
}


// A small triangle at the cell's right end, pointing up for ascending and down for descending, with the key's
// rank to its left from the second key on.
void
CLVColumnLabelView::DrawSortMark(CLVColumn* column, BRect interior)
{
	if (fParent == NULL || (fParent->Options() & CLV_OPTION_SORT_MARKS) == 0)
		return;
	const int32 rank = fParent->SortKeyRank(column);
	if (rank < 0 || column->SortMode() == CLV_SORT_NONE)
		return;
	const float right = interior.right - 4.0f;
	const float left = right - 6.0f;
	if (left - 2.0f < interior.left)
		return;
	const float middle = floorf((interior.top + interior.bottom) * 0.5f);
	SetHighColor(kMarkColor);
	if (column->SortMode() == CLV_SORT_ASCENDING)
		FillTriangle(BPoint(left, middle + 2.0f), BPoint(right, middle + 2.0f), BPoint(left + 3.0f, middle - 2.0f));
	else
		FillTriangle(BPoint(left, middle - 2.0f), BPoint(right, middle - 2.0f), BPoint(left + 3.0f, middle + 2.0f));
	if (rank > 0) {
		char number[12];
		snprintf(number, sizeof(number), "%d", (int)(rank + 1));
		const float width = StringWidth(number);
		if (left - 2.0f - width >= interior.left) {
			SetDrawingMode(B_OP_OVER);
			DrawString(number, BPoint(left - 2.0f - width, interior.top + fFontAscent));
			SetDrawingMode(B_OP_COPY);
		}
	}
}
