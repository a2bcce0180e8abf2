#pragma once

// The text view inside a BTextControl: tells the control about edits, Enter and the loss of focus.

#include <TextControl.h>

class BTextControlInput : public BTextView {
public:
	BTextControlInput(BTextControl* owner, BRect frame, BRect textRect);

	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	// Keeps the text rectangle one pixel inside the bounds as the control's width changes.
	void FrameResized(float width, float height) override;

protected:
	void TextChanged() override;

private:
	BTextControl* fOwner;
};
