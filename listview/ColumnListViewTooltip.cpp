// ColumnListView: tooltips for texts that do not fit their cells (CLV_OPTION_TOOLTIPS); the waiting and the
// window are CLVTooltip's.

#include "ColumnListView.h"

#include "CLVListExtrasPrivate.h"
#include "CLVListItem.h"

#include <Window.h>

namespace {

// A cell's text starts 2 pixels in and is shortened 2 pixels before the cell's end.
const float kCellTextMargins = 4.0f;

}  // namespace


void
ColumnListView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	BListView::MouseMoved(where, transit, dragMessage);
	// An existing tooltip still gets updates after the option is turned off: UpdateTooltip then
	// finds no text and calls Leave on it.
	if ((Options() & CLV_OPTION_TOOLTIPS) != 0 || (fExtras && fExtras->tooltip))
		UpdateTooltip(where, transit);
}


BWindow*
ColumnListView::TooltipWindow() const
{
	// NULL while no tooltip object exists; asking for the window does not make one.
	return fExtras && fExtras->tooltip ? fExtras->tooltip->Window() : NULL;
}


void
ColumnListView::UpdateTooltip(BPoint where, uint32 transit)
{
	CLVListExtras* extras = Extras();
	if (!extras->tooltip)
		extras->tooltip.reset(new CLVTooltip);
	CLVTooltip* tooltip = extras->tooltip.get();

	CLVListItem* item = NULL;
	int32 columnIndex = -1;
	BRect cell;
	const char* text = NULL;
	if ((Options() & CLV_OPTION_TOOLTIPS) != 0 && transit != B_EXITED_VIEW && transit != B_OUTSIDE_VIEW) {
		// Below the last row there is no item, so the loop does not run, columnIndex stays -1 and
		// the call ends in Leave.
		item = dynamic_cast<CLVListItem*>(ItemAt(IndexOf(where)));
		const int32 count = fColumnDisplayList.CountItems();
		for (int32 i = 0; item != NULL && i < count; i++) {
			CLVColumn* column = DisplayedColumnAt(i);
			// Both edges count, so a point on an edge shared by two columns goes to the one
			// displayed first.
			if (column->IsShown() && column->fBeginX <= where.x && where.x <= column->fEndX) {
				columnIndex = IndexOfColumn(column);
				break;
			}
		}
		if (columnIndex >= 0) {
			cell = item->ItemColumnFrame(columnIndex, this);
			text = cell.Contains(where) ? item->ColumnText(columnIndex) : NULL;
		}
	}
	// NULL is ruled out before the text is measured. In a cell 100 wide, a text of 96 fits (96 + 4
	// <= 100), while one of 97 goes on to Hover.
	if (text == NULL || text[0] == 0 || StringWidth(text) + kCellTextMargins <= cell.Width()) {
		tooltip->Leave();
		return;
	}
	tooltip->Hover(item, columnIndex, text, ConvertToScreen(cell), BMessenger(this));
}
