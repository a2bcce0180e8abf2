#pragma once

// A labelled one-line text field: the label on the left, the text in a bevelled box on the right, edited by a
// child BTextView.
//
// With a NULL label the text takes the whole width; otherwise the divider between them starts at half the
// width. The control's height comes from its font when it is made (the frame's height is ignored): the text
// view's line height, rounded up, plus 8 (a two-pixel bevel and a one-pixel margin on each side, and the
// text view's own one-pixel inset). Enter invokes the control (its model message); every change of the text
// sends the modification message, when there is one. Both messages carry "when" and "source".

#include <Control.h>
#include <TextView.h>

class BTextControl : public BControl {
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* text, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BTextControl();

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MakeFocus(bool focus = true) override;
	void FrameResized(float width, float height) override;
	void GetPreferredSize(float* width, float* height) override;
	void ResizeToPreferred() override;

	virtual void SetText(const char* text);
	const char* Text() const;
	BTextView* TextView() const;

	void SetLabel(const char* label) override;
	// The x coordinate (control coordinates) where the text box starts.
	virtual void SetDivider(float dividingLine);
	float Divider() const;

	virtual void SetAlignment(alignment label, alignment text);
	void GetAlignment(alignment* label, alignment* text) const;

	// Takes ownership of message; NULL deletes the current one.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

	// Also makes the text uneditable and greys it.
	void SetEnabled(bool enabled) override;

private:
	friend class BTextControlInput;

	void LayOutText();
	BRect TextBox() const;
	void TextModified();
	void TextEntered();
	void TextLostFocus();

	BTextView* fText;
	BMessage* fModificationMessage;
	float fDivider;
	alignment fLabelAlignment;
	bool fModifiedSinceInvoke;
};
