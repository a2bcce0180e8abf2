/*
 * Fits a text control into a layout: the constructor derives its limits once from the label's
 * width and the control's height, and layoutprefs() returns them unchanged.
 */
#include <MTextControl.h>

#include <cmath>

namespace {

// Room for the label (and the gap after it) plus a few characters of text.
const float kLabelGap = 8;
const float kMinimumTextWidth = 40;

float
LabelWidth(const BTextControl* control, const char* label)
{
	// Without a label there is no gap either, so the divider sits at 0.
	if (label == NULL || label[0] == '\0')
		return 0;
	return ceilf(control->StringWidth(label)) + kLabelGap;
}

}  // namespace

MTextControl::MTextControl(char* label, char* text) :
	MTextControl(label, text, NULL)
{
}

MTextControl::MTextControl(char* label, char* text, BMessage* message) :
	BTextControl(
		BRect(0, 0, 100, 20), NULL, label, text, message, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE)
{
	SetDivider(LabelWidth(this, label));
	float height = Frame().Height();
	// A label 52.3 wide gives a divider of 53 + 8 = 61 and a minimum width of 101. Equal minimum
	// and maximum heights let the control grow in width only.
	mpm = minimax((int)(Divider() + kMinimumTextWidth), (int)height, MINIMAX_NO_LIMIT, (int)height, 1.0f);
	ct_mpm = mpm;
}

MTextControl::~MTextControl()
{
}

minimax
MTextControl::layoutprefs()
{
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
MTextControl::layout(BRect rect)
{
	ResizeTo(rect.Width(), rect.Height());
	MoveTo(rect.left, rect.top);
	return rect;
}
