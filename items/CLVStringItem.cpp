/*
 * Keeps an owned copy of each column's text in a list indexed by column, and draws it clipped to
 * its cell. SetColumnContent replaces a text through PrepListsForSet, which frees the old one; the
 * destructor frees what is left. Update caches the baseline that DrawItemColumn uses, so it has to
 * run before the first drawing. Setting a text redraws nothing by itself.
 */
#include "CLVStringItem.h"

#include <Region.h>
#include <View.h>

#include <string.h>

#include "ColumnListView.h"
#include "CLVRowDrawing.h"
#include "RowTextBaselinePrivate.h"


CLVStringItem::CLVStringItem(uint32 level, bool superitem, bool expanded, float minheight) :
	CLVListItem(level, superitem, expanded, minheight),
	fColumnTexts(20),
	fTextOffset(0.0)
{
}


CLVStringItem::~CLVStringItem()
{
	int32 count = fColumnTexts.CountItems();
	for (int32 column = 0; column < count; column++)
		delete[] TextAt(column);
}


void
CLVStringItem::PrepListsForSet(int column)
{
	// Pads with NULL: setting column 3 in an empty list adds four entries, and columns 0 to 2 read
	// as having no text.
	while (fColumnTexts.CountItems() <= column)
		fColumnTexts.AddItem(NULL);
	delete[] TextAt(column);
	// Cleared at once, since SetColumnContent stores nothing for an empty text and the destructor
	// would otherwise delete the old pointer again.
	fColumnTexts.ReplaceItem(column, NULL);
}


void
CLVStringItem::SetColumnContent(int column, const char* text)
{
	if (column < 0)
		return;
	PrepListsForSet(column);
	if (text == NULL || text[0] == '\0')
		return;
	size_t length = strlen(text);
	char* copy = new char[length + 1];
	memcpy(copy, text, length + 1);
	fColumnTexts.ReplaceItem(column, copy);
}


const char*
CLVStringItem::GetColumnContentText(int column)
{
	return TextAt(column);
}


void
CLVStringItem::DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete)
{
	CLVFillCell(owner, cell, IsSelected(), complete);

	const char* text = TextAt(column);
	if (text == NULL)
		return;

	CLVCellClip clip(owner, cell);
	owner->SetHighColor(CLVRowTextColor);
	CLVColumn* shown = static_cast<ColumnListView*>(owner)->ColumnAt(column);
	const alignment textAlignment = shown != NULL ? shown->Alignment() : B_ALIGN_LEFT;
	float left = cell.left + 2.0f;
	if (textAlignment != B_ALIGN_LEFT)
		left = CLVAlignedTextLeft(cell, owner->StringWidth(text), textAlignment);
	owner->DrawString(text, BPoint(left, cell.top + fTextOffset));
}


void
CLVStringItem::ColumnWidthChanged(int32 column, float width, ColumnListView* view)
{
	BRect resized = ItemColumnFrame(column, view);
	float delta = width - (resized.right - resized.left);
	// Entries may exist for indexes the list view has no column for; those have no cell.
	int32 count = fColumnTexts.CountItems();
	if (count > view->CountColumns())
		count = view->CountColumns();
	for (int32 other = 0; other < count; other++) {
		if (other == column)
			continue;
		BRect frame = ItemColumnFrame(other, view);
		if (!frame.IsValid() || frame.left < 0)
			continue;
		// Cells right of the resized column are invalidated at their shifted place: with a frame
		// 100 wide and a new width of 120, one at 101 to 150 becomes 121 to 170.
		if (resized.left < frame.left)
			frame.OffsetBy(delta, 0);
		view->Invalidate(frame);
	}
}


void
CLVStringItem::FrameChanged(int32 column, BRect frame, ColumnListView* view)
{
	if (ItemColumnFrame(column, view) != frame)
		view->Invalidate(frame);
}


void
CLVStringItem::Update(BView* owner, const BFont* font)
{
	// The base class goes first, as Height() is read after it.
	CLVListItem::Update(owner, font);
	fTextOffset = clv::RowTextBaseline(Height());
}


const char*
CLVStringItem::ColumnText(int32 column)
{
	return GetColumnContentText((int)column);
}
