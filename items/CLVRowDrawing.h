#pragma once

// Helpers for a row class of one's own (a CLVListItem subclass with its own DrawItemColumn), so that its cells
// look like those of the ready-made rows in the same list: the same fill for selected and unselected rows, the
// same text colour and baseline, and drawing kept inside the cell.
//
//	void MyRow::DrawItemColumn(BView* owner, BRect cell, int32 columnIndex, bool complete)
//	{
//		CLVFillCell(owner, cell, IsSelected(), complete);
//		if (columnIndex < 0)
//			return;
//		CLVCellClip clip(owner, cell);
//		owner->SetHighColor(CLVRowTextColor);
//		owner->DrawString(fText, BPoint(cell.left + 2, cell.top + CLVTextBaseline(Height())));
//	}

#include <Font.h>
#include <InterfaceDefs.h>
#include <GraphicsDefs.h>
#include <Rect.h>
#include <Region.h>
#include <View.h>

#include <math.h>

const rgb_color CLVSelectedRowFill = {178, 178, 178, 255};
const rgb_color CLVUnselectedRowFill = {255, 255, 255, 255};
const rgb_color CLVRowTextColor = {0, 0, 0, 255};

// Sets the owner's low colour to the row's fill and the copy mode; paints the cell only when the row is selected
// or the whole row is being drawn (complete), since the list has already filled an unselected row otherwise.
inline void
CLVFillCell(BView* owner, BRect cell, bool selected, bool complete)
{
	rgb_color fill = selected ? CLVSelectedRowFill : CLVUnselectedRowFill;
	owner->SetLowColor(fill);
	owner->SetDrawingMode(B_OP_COPY);
	if (selected || complete) {
		owner->SetHighColor(fill);
		owner->FillRect(cell, B_SOLID_HIGH);
	}
}

// Distance from the row's top to the baseline of be_plain_font text centred in a row of that height; it may lie
// on a half pixel.
inline float
CLVTextBaseline(float rowHeight)
{
	font_height plain;
	be_plain_font->GetHeight(&plain);
	return (rowHeight - (ceilf(plain.ascent) + ceilf(plain.descent))) * 0.5f + ceilf(plain.ascent);
}

// Keeps the owner's drawing inside one cell while it lives, so a text wider than its column does not run into
// the next one; the clipping is lifted again when it goes.
class CLVCellClip {
public:
	CLVCellClip(BView* owner, BRect cell) :
		fOwner(owner)
	{
		BRegion clip(cell);
		fOwner->ConstrainClippingRegion(&clip);
	}
	~CLVCellClip() { fOwner->ConstrainClippingRegion(NULL); }

private:
	BView* fOwner;

	CLVCellClip(const CLVCellClip&);
	CLVCellClip& operator=(const CLVCellClip&);
};

// Where a text of textWidth pixels starts in a cell: 2 pixels in from the left (B_ALIGN_LEFT) or from the right
// (B_ALIGN_RIGHT), or centred between those margins.
inline float
CLVAlignedTextLeft(BRect cell, float textWidth, alignment textAlignment)
{
	switch (textAlignment) {
		case B_ALIGN_RIGHT:
			return cell.right - 2.0f - textWidth;
		case B_ALIGN_CENTER:
			return floorf(cell.left + 2.0f + ((cell.right - cell.left - 4.0f) - textWidth) * 0.5f);
		default:
			return cell.left + 2.0f;
	}
}
