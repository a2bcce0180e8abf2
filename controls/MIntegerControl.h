#pragma once

#include <HGroup.h>
#include <InterfaceDefs.h>

class ArrowButton;
class BMessage;
class MTextControl;

// Defined for applications; the control never sends it on its own.
extern const uint32 MIntegerControlModified;
// Null when the library is loaded and never assigned or deleted by it. If an application sets it before
// controls are attached, each control's text field gets its own copy as its modification message.
extern BMessage* ModMsg;

// An entry field for a whole number between two limits: a labelled text field that accepts only digits and
// '-', with an up and a down arrow to its right. A click on an arrow adds or takes one step; holding it
// repeats on the window's pulse with a step that grows the longer it is held. The number is brought within
// the limits whenever it is read or written. A layout-kit group that places its three children itself.
class MIntegerControl : public HGroup {
public:
	// The limits may come in either order.
	MIntegerControl(const char* label, int32 value, int32 limit1, int32 limit2, alignment align);
	~MIntegerControl() override;

	// Reads the field, rewriting it when it is outside the limits.
	int32 Number();
	void SetNumber(int32 number);
	void SetLimits(int32 limit1, int32 limit2);

	void SetEnabled(bool enabled);
	bool IsEnabled();

	void MessageReceived(BMessage* message) override;
	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void Pulse() override;

	minimax layoutprefs() override;
	BRect layout(BRect frame) override;

private:
	MTextControl* fTextControl;
	ArrowButton* fUpArrow;    // "u_arrow"
	ArrowButton* fDownArrow;  // "d_arrow"
	float fArrowOffset;       // how far the arrows sit below the text field's top
	BRect fArrowFrame;        // at construction; its width is the arrow width of layout
	int32 fMinimum;           // never above fMaximum
	int32 fMaximum;
	int32 fPulseCount;  // pulses while an arrow is held; 0 at rest
	int32 fStep;        // what an arrow message adds or takes; 1 at rest
};
