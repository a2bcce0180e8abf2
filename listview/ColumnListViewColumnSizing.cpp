// ColumnListView: sizing a column to fit its label and the texts of the rows in view.
//
// Only the rows in view are measured: they are what the user looks at when asking for the fit, and measuring
// every row of a long list would make a double click take seconds.

#include "ColumnListView.h"

#include "CLVColumnLabelView.h"
#include "CLVListItem.h"

#include <algorithm>
#include <math.h>

namespace {

// A cell's text starts 2 pixels in and is shortened 2 pixels before the cell's end.
const float kCellTextMargins = 4.0f;
// A header label starts 9 pixels into its cell; as much again is left after it.
const float kLabelMargins = 17.0f;
// Room for the sort mark and its rank at the right end of a header cell.
const float kSortMarkRoom = 16.0f;

}  // namespace


bool
ColumnListView::SizeColumnToFit(int32 columnIndex)
{
	AssertWindowLocked();
	CLVColumn* column = ColumnAt(columnIndex);
	if (column == NULL || !column->IsShown() || (column->Flags() & CLV_FIXED_WIDTH) != 0)
		return false;

	float width = 0.0f;
	if (column->GetLabel() != NULL) {
		width = fColumnLabelView->StringWidth(column->GetLabel()) + kLabelMargins;
		if ((Options() & CLV_OPTION_SORT_MARKS) != 0)
			width += kSortMarkRoom;
	}

	const int32 count = CountItems();
	if (count > 0) {
		const BRect bounds = Bounds();
		int32 first = IndexOf(BPoint(0.0f, bounds.top));
		int32 last = IndexOf(BPoint(0.0f, bounds.bottom));
		if (first < 0)
			first = 0;
		if (last < 0)
			last = count - 1;
		for (int32 i = first; i <= last; i++) {
			CLVListItem* item = dynamic_cast<CLVListItem*>(ItemAt(i));
			if (item == NULL)
				continue;
			const char* text = item->ColumnText(columnIndex);
			if (text == NULL || text[0] == 0)
				continue;
			const float needed = item->ExpanderShift(columnIndex, this) + StringWidth(text) + kCellTextMargins;
			width = std::max(width, needed);
		}
	}

	width = ceilf(width);
	width = std::max(width, column->MinWidth());
	if (column->MaxWidth() > 0.0f)
		width = std::min(width, std::max(column->MaxWidth(), column->MinWidth()));
	column->SetWidth(width);
	return true;
}
