#include "MIntegerControl.h"

#include <MTextControl.h>
#include <Message.h>
#include <Messenger.h>
#include <TextView.h>

#include <cstdio>

#include "ArrowButton.h"
#include "IntegerTextPrivate.h"

const uint32 MIntegerControlModified = 'ICmd';
BMessage* ModMsg = NULL;

namespace {

const uint32 kUpMessage = 'ICup';
const uint32 kDownMessage = 'ICdn';

int32
Clamp(int64 value, int32 minimum, int32 maximum)
{
	if (value > maximum)
		return maximum;
	if (value < minimum)
		return minimum;
	return int32(value);
}

}  // namespace

MIntegerControl::MIntegerControl(const char* label, int32 value, int32 limit1, int32 limit2, alignment align) :
	HGroup((MView*)NULL),
	fTextControl(NULL),
	fUpArrow(NULL),
	fDownArrow(NULL),
	fArrowOffset(0),
	fArrowFrame(0, 0, -1, -1),
	fMinimum(0),
	fMaximum(0),
	fPulseCount(0),
	fStep(1)
{
	char text[32];
	snprintf(text, sizeof(text), "%ld", long(value));
	fTextControl = new MTextControl(const_cast<char*>(label), text);
	fTextControl->SetAlignment(B_ALIGN_RIGHT, align);
	// The field holds the value until the limits are known; SetLimits then brings it within them.
	SetLimits(limit1, limit2);

	BTextView* textView = fTextControl->TextView();
	for (uint32 c = 0; c < 256; c++)
		textView->DisallowChar(c);
	for (uint32 c = '0'; c <= '9'; c++)
		textView->AllowChar(c);
	textView->AllowChar('-');

	const float lineHeight = textView->LineHeight(0);
	fArrowOffset = lineHeight >= 15 ? lineHeight - 14 : 14 - lineHeight;
	const BRect field = fTextControl->Frame();
	fArrowFrame.Set(field.left, field.top + fArrowOffset, field.left + 15, field.top + 2 * fArrowOffset + 20);

	fUpArrow = new ArrowButton(fArrowFrame, "u_arrow", "", new BMessage(kUpMessage), ARROW_UP,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	fDownArrow = new ArrowButton(fArrowFrame, "d_arrow", "", new BMessage(kDownMessage), ARROW_DOWN,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);

	AddChild(fTextControl);
	AddChild(fUpArrow);
	AddChild(fDownArrow);
	SetFlags(Flags() | B_FULL_UPDATE_ON_RESIZE | B_PULSE_NEEDED);
}

MIntegerControl::~MIntegerControl()
{
}

int32
MIntegerControl::Number()
{
	bool rewrite = false;
	const int32 number = ReadIntegerText(fTextControl->Text(), fMinimum, fMaximum, &rewrite);
	if (rewrite)
		SetNumber(number);
	return number;
}

void
MIntegerControl::SetNumber(int32 number)
{
	char text[32];
	snprintf(text, sizeof(text), "%ld", long(Clamp(number, fMinimum, fMaximum)));
	fTextControl->SetText(text);
}

void
MIntegerControl::SetLimits(int32 limit1, int32 limit2)
{
	fMinimum = limit1 < limit2 ? limit1 : limit2;
	fMaximum = limit1 < limit2 ? limit2 : limit1;
	Number();
}

void
MIntegerControl::SetEnabled(bool enabled)
{
	fTextControl->SetEnabled(enabled);
	fUpArrow->SetEnabled(enabled);
	fDownArrow->SetEnabled(enabled);
}

bool
MIntegerControl::IsEnabled()
{
	return fTextControl->IsEnabled();
}

// The platform's text field keeps and deletes its modification message, so each field gets its own copy of
// the shared ModMsg; handing all of them the same pointer would delete it once per control.
void
MIntegerControl::AttachedToWindow()
{
	fTextControl->SetTarget(BMessenger(this));
	fTextControl->SetModificationMessage(ModMsg != NULL ? new BMessage(*ModMsg) : NULL);
	fUpArrow->SetTarget(BMessenger(this));
	fDownArrow->SetTarget(BMessenger(this));
}

// Every message that reaches the control also corrects an out-of-range field.
void
MIntegerControl::MessageReceived(BMessage* message)
{
	const int32 number = Number();
	switch (message->what) {
		case kDownMessage:
			SetNumber(Clamp(int64(number) - fStep, fMinimum, fMaximum));
			layout(Frame());
			break;
		case kUpMessage:
			SetNumber(Clamp(int64(number) + fStep, fMinimum, fMaximum));
			layout(Frame());
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}

void
MIntegerControl::Draw(BRect updateRect)
{
	BView::Draw(updateRect);
}

// Pulses 1 and 2 of a hold send nothing; from pulse 3 each one steps, by 1 at pulse 3 and by
// 10 x ((k - 2) / 2) at pulse k from 4 on. The messages are queued, not handled here.
void
MIntegerControl::Pulse()
{
	const bool up = fUpArrow->Value() != 0;
	const bool down = fDownArrow->Value() != 0;
	if (!up && !down) {
		fStep = 1;
		fPulseCount = 0;
		return;
	}
	fPulseCount++;
	if (fPulseCount <= 2)
		return;
	fStep = ((fPulseCount - 2) / 2) * 10;
	if (fStep <= 0)
		fStep = 1;

	BMessenger self(this);
	if (up)
		self.SendMessage(kUpMessage, (BHandler*)NULL);
	if (down)
		self.SendMessage(kDownMessage, (BHandler*)NULL);
}

minimax
MIntegerControl::layoutprefs()
{
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
MIntegerControl::layout(BRect frame)
{
	ResizeTo(frame.Width(), frame.Height());
	MoveTo(frame.LeftTop());

	const float arrowWidth = fArrowFrame.Width();
	const BRect text = fTextControl->layout(BRect(0, 0, frame.Width() - (2 * arrowWidth + 4), 20));
	const BRect up = fUpArrow->layout(
		BRect(text.right + 1, text.top + fArrowOffset, text.right + 1 + arrowWidth, text.bottom + fArrowOffset));
	fDownArrow->layout(
		BRect(up.right + 1, text.top + fArrowOffset, up.right + 1 + arrowWidth, text.bottom + fArrowOffset));
	return frame;
}
