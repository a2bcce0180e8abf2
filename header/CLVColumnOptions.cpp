// CLVColumn: the name, alignment, maximum width and hiding permission that the additions to the classic interface
// read (saved layouts, aligned cells, sizing to fit, the header menu).

#include "CLVColumn.h"

#include "CLVColumnLabelView.h"
#include "ColumnListView.h"

#include <View.h>


void
CLVColumn::SetName(const char* name)
{
	fName = name != NULL ? name : "";
}


void
CLVColumn::SetAlignment(alignment textAlignment)
{
	if (textAlignment != B_ALIGN_LEFT && textAlignment != B_ALIGN_RIGHT && textAlignment != B_ALIGN_CENTER)
		return;
	if (textAlignment == fAlignment)
		return;
	fAlignment = textAlignment;
	// Every row's cell moves its text: redraw the column's part of the list.
	if (fParent != NULL && fParent->Window() != NULL && IsShown()) {
		BRect bounds = fParent->Bounds();
		fParent->Invalidate(BRect(fBeginX, bounds.top, fEndX, bounds.bottom));
	}
}


void
CLVColumn::SetMaxWidth(float maxWidth)
{
	if (!(maxWidth >= 0.0f))
		return;
	fMaxWidth = maxWidth;
}


void
CLVColumn::InvalidateMovedContent(float newEnd)
{
	if (fParent == NULL || fParent->Window() == NULL)
		return;
	if (fAlignment != B_ALIGN_LEFT) {
		const BRect bounds = fParent->Bounds();
		fParent->Invalidate(BRect(fBeginX, bounds.top, newEnd, bounds.bottom));
	}
	if ((fParent->Options() & CLV_OPTION_SORT_MARKS) != 0 && fParent->SortKeyRank(this) >= 0) {
		CLVColumnLabelView* header = fParent->ColumnLabelView();
		const BRect bounds = header->Bounds();
		header->Invalidate(BRect(fBeginX, bounds.top, newEnd, bounds.bottom));
	}
}
