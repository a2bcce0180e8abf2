/*
 * Draws a labelled push button and turns clicks, Space and Enter into invocations. The control's
 * value serves as the pressed look: MouseDown starts tracking, MouseMoved switches the value as
 * the pointer enters or leaves, and MouseUp resets it and invokes if the release was inside.
 * Redrawing follows from BControl::SetValue(), which invalidates the view when the value changes.
 */
#include <Button.h>

#include "controls/MouseTracking.h"

#include <Window.h>

#include <cmath>

namespace {

const rgb_color kFace = {232, 232, 232, 255};
const rgb_color kPressedFace = {176, 176, 176, 255};
const rgb_color kLight = {255, 255, 255, 255};
const rgb_color kShadow = {152, 152, 152, 255};
const rgb_color kFrame = {96, 96, 96, 255};
const rgb_color kText = {0, 0, 0, 255};
const rgb_color kDisabledText = {152, 152, 152, 255};
const rgb_color kFocus = {0, 0, 229, 255};

// Room around the label: the frame and bevel, and a margin.
const float kHorizontalInset = 12;
const float kVerticalInset = 5;

}  // namespace

BButton::BButton(
	BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fDefault(false)
{
}

BButton::~BButton()
{
}

// Grows a frame that is too low for the font. A higher frame and the width are left as they are.
void
BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	float width, height;
	GetPreferredSize(&width, &height);
	if (Bounds().Height() < height)
		ResizeTo(Bounds().Width(), height);
}

void
BButton::GetPreferredSize(float* width, float* height)
{
	font_height metrics;
	GetFontHeight(&metrics);
	// With a label 30.4 wide this gives 31 + 24 = 55. An ascent of 9.3 and a descent of 2.6 give a
	// height of 10 + 3 + 10 = 23. Either pointer may be NULL.
	if (width != NULL)
		*width = ceilf(Label() != NULL ? StringWidth(Label()) : 0) + 2 * kHorizontalInset;
	if (height != NULL)
		*height = ceilf(metrics.ascent) + ceilf(metrics.descent) + 2 * kVerticalInset;
}

void
BButton::Draw(BRect /*updateRect*/)
{
	BRect frame = Bounds();
	bool pressed = Value() != B_CONTROL_OFF;

	SetHighColor(fDefault ? kFrame : kShadow);
	StrokeRect(frame);
	// A default button has a second frame line, which makes its face one pixel smaller on each
	// side.
	if (fDefault) {
		frame.InsetBy(1, 1);
		StrokeRect(frame);
	}
	frame.InsetBy(1, 1);
	BeginLineArray(4);
	// Swapping the light and the shadow edge makes the pressed button look sunken.
	rgb_color topLeft = pressed ? kShadow : kLight;
	rgb_color bottomRight = pressed ? kLight : kShadow;
	AddLine(frame.LeftBottom(), frame.LeftTop(), topLeft);
	AddLine(frame.LeftTop(), frame.RightTop(), topLeft);
	// These two lines stop short of the corners that the other lines already cover, so no pixel is
	// drawn in both colors.
	AddLine(BPoint(frame.left + 1, frame.bottom), frame.RightBottom(), bottomRight);
	AddLine(BPoint(frame.right, frame.top + 1), BPoint(frame.right, frame.bottom - 1), bottomRight);
	EndLineArray();
	frame.InsetBy(1, 1);
	SetHighColor(pressed ? kPressedFace : kFace);
	FillRect(frame);

	if (Label() != NULL) {
		font_height metrics;
		GetFontHeight(&metrics);
		BRect bounds = Bounds();
		float x = floorf((bounds.left + bounds.right - StringWidth(Label())) / 2) + 1;
		// Centers the text from ascent to descent, not the baseline. With bounds from 0 to 23,
		// ascent 10 and descent 3 the baseline is 30 / 2 = 15, so the text spans 5 to 18 with 5
		// left on both sides.
		float y = floorf((bounds.top + bounds.bottom + ceilf(metrics.ascent) - ceilf(metrics.descent)) / 2);
		SetHighColor(IsEnabled() ? kText : kDisabledText);
		SetLowColor(pressed ? kPressedFace : kFace);
		SetDrawingMode(B_OP_OVER);
		DrawString(Label(), BPoint(x, y));
		SetDrawingMode(B_OP_COPY);
		if (IsFocus() && Window() != NULL && Window()->IsActive()) {
			float width = StringWidth(Label());
			SetHighColor(kFocus);
			StrokeLine(BPoint(x, y + 2), BPoint(x + width, y + 2));
		}
	}
}

void
BButton::MouseDown(BPoint where)
{
	if (!IsEnabled()) {
		BControl::MouseDown(where);
		return;
	}
	SetTracking(true);
	// Asks for pointer events outside the view too. Without them a release elsewhere wouldn't
	// arrive and the press would stay open.
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

void
BButton::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (!IsTracking()) {
		BControl::MouseMoved(where, transit, dragMessage);
		return;
	}
	// The button was released without a MouseUp here, so the press ends without an invocation.
	if (controls::PressWasLost(this)) {
		SetTracking(false);
		SetValue(B_CONTROL_OFF);
		return;
	}
	SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

void
BButton::MouseUp(BPoint where)
{
	if (!IsTracking()) {
		BControl::MouseUp(where);
		return;
	}
	// The press is over before the message goes out, so code run by Invoke() finds the button up
	// and not tracking.
	SetTracking(false);
	SetValue(B_CONTROL_OFF);
	if (Bounds().Contains(where))
		Invoke();
}

void
BButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER) && IsEnabled()) {
		Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void
BButton::MakeDefault(bool isDefault)
{
	if (isDefault == fDefault)
		return;
	fDefault = isDefault;
	if (Window() != NULL)
		Invalidate();
}

bool
BButton::IsDefault() const
{
	return fDefault;
}

// Reduces any nonzero value to B_CONTROL_ON. Setting 5 on a pressed button is then no change and
// causes no redraw.
void
BButton::SetValue(int32 value)
{
	BControl::SetValue(value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
}

status_t
BButton::Invoke(BMessage* message)
{
	return BControl::Invoke(message);
}
