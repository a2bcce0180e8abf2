// CLVColumn: the name, alignment, maximum width and hiding permission that the additions to the classic interface
// read (saved layouts, aligned cells, sizing to fit, the header menu).

#include "CLVColumn.h"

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
