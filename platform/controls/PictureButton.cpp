/*
 * Shows a button as one of up to four pictures, chosen by its value and enabled state, and handles
 * presses by mouse and keyboard. The button owns copies of the pictures, which Store() makes and
 * replaces. A press runs from MouseDown through MouseMoved to MouseUp, with ValueFor() giving the
 * value to show at each point. A one-state button is on just while pressed, and a two-state button
 * flips relative to the value it had when the press began.
 */
#include <PictureButton.h>

#include "controls/MouseTracking.h"

#include <Window.h>

BPictureButton::BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on, BMessage* message,
	uint32 behavior, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, NULL, message, resizingMode, flags),
	fEnabledOff(NULL),
	fEnabledOn(NULL),
	fDisabledOff(NULL),
	fDisabledOn(NULL),
	fBehavior(behavior == B_TWO_STATE_BUTTON ? (uint32)B_TWO_STATE_BUTTON : (uint32)B_ONE_STATE_BUTTON),
	fValueAtPress(B_CONTROL_OFF)
{
	// Store() deletes what the slot held before, so the slots have to be NULL by now.
	Store(&fEnabledOff, off);
	Store(&fEnabledOn, on);
}

BPictureButton::~BPictureButton()
{
	delete fEnabledOff;
	delete fEnabledOn;
	delete fDisabledOff;
	delete fDisabledOn;
}

void
BPictureButton::Store(BPicture** slot, const BPicture* picture)
{
	// The copy is made before the old picture is deleted, so a picture obtained from EnabledOn()
	// can be passed back in. NULL empties the slot.
	BPicture* copy = picture != NULL ? new BPicture(*picture) : NULL;
	delete *slot;
	*slot = copy;
}

void
BPictureButton::Draw(BRect /*updateRect*/)
{
	bool on = Value() != B_CONTROL_OFF;
	const BPicture* picture = NULL;
	if (!IsEnabled())
		picture = on ? fDisabledOn : fDisabledOff;
	// Without disabled pictures a disabled button shows its enabled ones.
	if (picture == NULL)
		picture = on ? fEnabledOn : fEnabledOff;
	if (picture != NULL)
		DrawPicture(picture, BPoint(0, 0));
}

// For a two-state button that was on at the press, this gives off inside and on outside, so
// dragging out undoes the change. It works from fValueAtPress because Value() itself changes
// during the press.
int32
BPictureButton::ValueFor(bool inside) const
{
	if (fBehavior == B_TWO_STATE_BUTTON)
		return inside ? !fValueAtPress : fValueAtPress;
	return inside ? B_CONTROL_ON : B_CONTROL_OFF;
}

void
BPictureButton::MouseDown(BPoint where)
{
	if (!IsEnabled()) {
		BControl::MouseDown(where);
		return;
	}
	// Must be saved before SetValue() below, which already shows the flipped value.
	fValueAtPress = Value() != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
	SetTracking(true);
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	SetValue(ValueFor(Bounds().Contains(where)));
}

void
BPictureButton::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (!IsTracking()) {
		BControl::MouseMoved(where, transit, dragMessage);
		return;
	}
	if (controls::PressWasLost(this)) {
		SetTracking(false);
		// A lost press counts as cancelled, so a two-state button returns to its value from before
		// the press.
		SetValue(fBehavior == B_TWO_STATE_BUTTON ? fValueAtPress : (int32)B_CONTROL_OFF);
		return;
	}
	SetValue(ValueFor(Bounds().Contains(where)));
}

void
BPictureButton::MouseUp(BPoint where)
{
	if (!IsTracking()) {
		BControl::MouseUp(where);
		return;
	}
	SetTracking(false);
	bool inside = Bounds().Contains(where);
	if (fBehavior == B_TWO_STATE_BUTTON) {
		// A release inside keeps the flipped value and one outside restores the old one. The value
		// is settled before Invoke(), so the receiver sees the final state.
		SetValue(ValueFor(inside));
	} else {
		SetValue(B_CONTROL_OFF);
	}
	if (inside)
		Invoke();
}

void
BPictureButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER) && IsEnabled()) {
		// The keyboard has no press phase, so the value flips at once. A one-state button invokes
		// without changing its look.
		if (fBehavior == B_TWO_STATE_BUTTON)
			SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
		Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void
BPictureButton::SetEnabledOn(BPicture* on)
{
	Store(&fEnabledOn, on);
	if (Window() != NULL)
		Invalidate();
}

void
BPictureButton::SetEnabledOff(BPicture* off)
{
	Store(&fEnabledOff, off);
	if (Window() != NULL)
		Invalidate();
}

void
BPictureButton::SetDisabledOn(BPicture* on)
{
	Store(&fDisabledOn, on);
	if (Window() != NULL)
		Invalidate();
}

void
BPictureButton::SetDisabledOff(BPicture* off)
{
	Store(&fDisabledOff, off);
	if (Window() != NULL)
		Invalidate();
}

// The button still owns the returned picture. The pointer is stale once SetEnabledOn() replaces
// it, and the same goes for the other three getters and their setters.
BPicture*
BPictureButton::EnabledOn() const
{
	return fEnabledOn;
}

BPicture*
BPictureButton::EnabledOff() const
{
	return fEnabledOff;
}

BPicture*
BPictureButton::DisabledOn() const
{
	return fDisabledOn;
}

BPicture*
BPictureButton::DisabledOff() const
{
	return fDisabledOff;
}

void
BPictureButton::SetBehavior(uint32 behavior)
{
	// Any value other than B_TWO_STATE_BUTTON selects one-state behavior. The current value stays
	// as it is.
	fBehavior = behavior == B_TWO_STATE_BUTTON ? (uint32)B_TWO_STATE_BUTTON : (uint32)B_ONE_STATE_BUTTON;
}

uint32
BPictureButton::Behavior() const
{
	return fBehavior;
}

void
BPictureButton::SetValue(int32 value)
{
	BControl::SetValue(value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
}

status_t
BPictureButton::Invoke(BMessage* message)
{
	return BControl::Invoke(message);
}
