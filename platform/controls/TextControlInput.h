#pragma once

// The text view inside a BTextControl: tells the control about edits, Enter and the loss of focus.

#include <TextControl.h>

class BTextControlInput : public BTextView {
public:
	BTextControlInput(BTextControl* owner, BRect frame, BRect textRect);

	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	// Keeps the text rectangle one pixel inside the bounds as the control's width changes.
	virtual void FrameResized(float width, float height);

protected:
	virtual void TextChanged();

private:
	BTextControl* fOwner;
};
