#pragma once

// What the two ready-made rows draw alike, so that rows of both kinds look the same in one list: the cell fill,
// the text colour and the text's baseline in the row.

#include <Font.h>
#include <GraphicsDefs.h>
#include <Rect.h>
#include <View.h>

#include <math.h>

namespace rowcells {

const rgb_color kSelectedFill = {178, 178, 178, 255};
const rgb_color kUnselectedFill = {255, 255, 255, 255};
const rgb_color kTextColor = {0, 0, 0, 255};

// Sets the owner's low colour to the row's fill and the copy mode; paints the cell only when the row is selected
// or the whole row is being drawn.
inline void FillCell(BView* owner, BRect cell, bool selected, bool complete)
{
	rgb_color fill = selected ? kSelectedFill : kUnselectedFill;
	owner->SetLowColor(fill);
	owner->SetDrawingMode(B_OP_COPY);
	if (selected || complete) {
		owner->SetHighColor(fill);
		owner->FillRect(cell, B_SOLID_HIGH);
	}
}

// Distance from the row's top to the baseline of be_plain_font text centred in a row of that height; it may lie
// on a half pixel.
inline float TextOffset(float rowHeight)
{
	font_height plain;
	be_plain_font->GetHeight(&plain);
	return (rowHeight - (ceilf(plain.ascent) + ceilf(plain.descent))) * 0.5f + ceilf(plain.ascent);
}

}  // namespace rowcells
