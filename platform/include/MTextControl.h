#pragma once

// A labelled text field of the layout kit.
//
// Its constraints come from the text control: as high as the control is (its font decides), at least wide
// enough for the label and a few characters, as wide as it is given. layout(frame) resizes it to the
// frame's width (the height stays) and moves it there; the divider sits just right of the label.

#include <MView.h>
#include <TextControl.h>

class MTextControl : public MView, public BTextControl {
public:
	MTextControl(char* label, char* text);
	MTextControl(char* label, char* text, BMessage* message);
	virtual ~MTextControl();

	minimax layoutprefs() override;
	BRect layout(BRect rect) override;
};
