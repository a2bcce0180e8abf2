/*
 * Builds a labelled one-line entry field from a control and a text view placed inside it. The
 * control draws the label, the bevel and the focus ring; the inner view edits the text and reports
 * back through TextModified, TextEntered and TextLostFocus. An edit sets fModifiedSinceInvoke and
 * sends the modification message if there is one; on an enabled control, Enter, or losing focus
 * with that flag set, invokes the control's own message. fDivider splits the width between label
 * and box, and LayOutText must run after it or the size has changed.
 */
#include <TextControl.h>

#include "controls/TextControlInput.h"

#include <Window.h>

#include <algorithm>
#include <cmath>

namespace {

// Bevel (2) + margin (1) between the text box's edge and the text view.
const float kTextInset = 3;

const rgb_color kShadow = {152, 152, 152, 255};
const rgb_color kDarkShadow = {96, 96, 96, 255};
const rgb_color kLight = {255, 255, 255, 255};
const rgb_color kFace = {216, 216, 216, 255};
const rgb_color kFocus = {0, 0, 229, 255};
const rgb_color kEnabledText = {0, 0, 0, 255};
const rgb_color kDisabledText = {152, 152, 152, 255};
const rgb_color kEnabledBox = {255, 255, 255, 255};
const rgb_color kDisabledBox = {240, 240, 240, 255};

// A line height of 14.3 gives 15 + 6 + 2 = 23. LayOutText takes 3 off at both ends, leaving the
// text view 17 high, and its text rectangle, from 1 to 16, is then exactly 15 high.
float
ControlHeight(float lineHeight)
{
	return ceilf(lineHeight) + 2 * kTextInset + 2;
}

}  // namespace

// ---- The text view inside ----

BTextControlInput::BTextControlInput(BTextControl* owner, BRect frame, BRect textRect) :
	BTextView(
		frame, "_input_", textRect, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS),
	fOwner(owner)
{
}

void
BTextControlInput::FrameResized(float width, float height)
{
	// The text rectangle is set first because BTextView::FrameResized scrolls to the caret by its
	// width. The lower limit of 1 keeps the rectangle from turning inside out in a tiny view.
	SetTextRect(BRect(1, 1, std::max(1.0f, width - 1), std::max(1.0f, height - 1)));
	BTextView::FrameResized(width, height);
}

void
BTextControlInput::KeyDown(const char* bytes, int32 numBytes)
{
	// Enter is kept from BTextView, which would insert a newline into this one-line field.
	if (numBytes == 1 && bytes[0] == B_ENTER) {
		fOwner->TextEntered();
		return;
	}
	if (numBytes == 1 && bytes[0] == B_TAB) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	BTextView::KeyDown(bytes, numBytes);
}

void
BTextControlInput::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BTextView::MakeFocus(focus);
	if (!focus)
		fOwner->TextLostFocus();
	// The focus mark is part of the control's bevel.
	if (fOwner->Window() != NULL)
		fOwner->Invalidate(fOwner->TextBox());
}

void
BTextControlInput::TextChanged()
{
	BTextView::TextChanged();
	fOwner->TextModified();
}

// ---- The control ----

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fText(NULL),
	fModificationMessage(NULL),
	fDivider(0),
	fLabelAlignment(B_ALIGN_LEFT),
	fModifiedSinceInvoke(false)
{
	// The frame is a placeholder until LayOutText, which needs the height and the divider set just
	// below.
	fText = new BTextControlInput(this, BRect(0, 0, 10, 10), BRect(1, 1, 9, 9));
	fText->SetWordWrap(false);
	ResizeTo(Bounds().Width(), ControlHeight(fText->LineHeight()));
	fDivider = label != NULL ? floorf(Bounds().Width() / 2) : 0;
	LayOutText();
	fText->SetText(text);
	// SetText reports the initial text as an edit through TextModified, so the flag is cleared
	// again; otherwise the first loss of focus could invoke.
	fModifiedSinceInvoke = false;
	AddChild(fText);
}

BTextControl::~BTextControl()
{
	delete fModificationMessage;
}

BRect
BTextControl::TextBox() const
{
	BRect bounds = Bounds();
	return BRect(bounds.left + fDivider, bounds.top, bounds.right, bounds.bottom);
}

void
BTextControl::LayOutText()
{
	BRect frame = TextBox();
	frame.InsetBy(kTextInset, kTextInset);
	// A box narrower than both insets would give a negative width; it becomes zero instead.
	if (frame.right < frame.left)
		frame.right = frame.left;
	fText->MoveTo(frame.left, frame.top);
	fText->ResizeTo(frame.Width(), frame.Height());
	fText->SetTextRect(BRect(1, 1, std::max(1.0f, frame.Width() - 1), std::max(1.0f, frame.Height() - 1)));
}

void
BTextControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	rgb_color box = IsEnabled() ? kEnabledBox : kDisabledBox;
	fText->SetViewColor(box);
	fText->SetLowColor(box);
}

void
BTextControl::FrameResized(float width, float height)
{
	BControl::FrameResized(width, height);
	LayOutText();
	Invalidate();
}

void
BTextControl::Draw(BRect /*updateRect*/)
{
	BRect box = TextBox();
	bool enabled = IsEnabled();

	// The label, on the text's baseline.
	if (Label() != NULL && fDivider > 0) {
		font_height metrics;
		GetFontHeight(&metrics);
		float width = StringWidth(Label());
		float x = 0;
		// Right-aligned and centred labels keep 4 pixels clear of the box. With a divider of 100
		// and a label 60 wide, x is 36 or 18; a label too wide for its part starts at 0.
		if (fLabelAlignment == B_ALIGN_RIGHT)
			x = fDivider - 4 - width;
		else if (fLabelAlignment == B_ALIGN_CENTER)
			x = floorf((fDivider - 4 - width) / 2);
		// The text view lies kTextInset down and draws its first line at its rectangle's top plus
		// the rounded-up ascent. The same sum lines the label up with it: for an ascent of 10.4, 3
		// + 1 + 11 = 15.
		float baseline = kTextInset + fText->TextRect().top + ceilf(metrics.ascent);
		SetHighColor(enabled ? kEnabledText : kDisabledText);
		SetLowColor(ViewColor());
		SetDrawingMode(B_OP_OVER);
		DrawString(Label(), BPoint(std::max(0.0f, x), baseline));
		SetDrawingMode(B_OP_COPY);
	}

	// The box: a sunken two-pixel bevel around the text's colour; the inner ring shows the focus.
	rgb_color inside = enabled ? kEnabledBox : kDisabledBox;
	SetHighColor(inside);
	FillRect(box.InsetByCopy(2, 2));

	bool focused = fText->IsFocus() && Window() != NULL && Window()->IsActive();
	BeginLineArray(8);
	AddLine(box.LeftBottom(), box.LeftTop(), kShadow);
	AddLine(box.LeftTop(), box.RightTop(), kShadow);
	AddLine(BPoint(box.left + 1, box.bottom), box.RightBottom(), kLight);
	AddLine(BPoint(box.right, box.top + 1), BPoint(box.right, box.bottom - 1), kLight);
	BRect inner = box.InsetByCopy(1, 1);
	rgb_color innerDark = focused ? kFocus : enabled ? kDarkShadow : kShadow;
	rgb_color innerLight = focused ? kFocus : kFace;
	AddLine(inner.LeftBottom(), inner.LeftTop(), innerDark);
	AddLine(inner.LeftTop(), inner.RightTop(), innerDark);
	AddLine(BPoint(inner.left + 1, inner.bottom), inner.RightBottom(), innerLight);
	AddLine(BPoint(inner.right, inner.top + 1), BPoint(inner.right, inner.bottom - 1), innerLight);
	EndLineArray();
}

void
BTextControl::MouseDown(BPoint where)
{
	if (IsEnabled() && !fText->IsFocus())
		fText->MakeFocus(true);
	BControl::MouseDown(where);
}

// Focus belongs to the inner view, which takes the keys, so the request is passed on to it.
void
BTextControl::MakeFocus(bool focus)
{
	fText->MakeFocus(focus);
}

void
BTextControl::GetPreferredSize(float* width, float* height)
{
	if (width != NULL) {
		float labelWidth = Label() != NULL ? ceilf(StringWidth(Label())) + 8 : 0;
		*width = labelWidth + std::max(ceilf(fText->StringWidth(fText->Text())), 20.0f) + 2 * kTextInset + 2;
	}
	if (height != NULL)
		*height = ControlHeight(fText->LineHeight());
}

void
BTextControl::ResizeToPreferred()
{
	float width, height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
	LayOutText();
}

void
BTextControl::SetText(const char* text)
{
	// A text set by the program is not the user's edit: leaving the field does not invoke for it.
	bool modified = fModifiedSinceInvoke;
	// If the text differs, TextModified still runs inside this call and sends the modification
	// message; only the flag is put back.
	fText->SetText(text);
	fModifiedSinceInvoke = modified;
}

const char*
BTextControl::Text() const
{
	return fText->Text();
}

BTextView*
BTextControl::TextView() const
{
	return fText;
}

void
BTextControl::SetLabel(const char* label)
{
	BControl::SetLabel(label);
}

void
BTextControl::SetDivider(float dividingLine)
{
	fDivider = std::max(0.0f, floorf(dividingLine + 0.5f));
	LayOutText();
	if (Window() != NULL)
		Invalidate();
}

float
BTextControl::Divider() const
{
	return fDivider;
}

void
BTextControl::SetAlignment(alignment label, alignment text)
{
	fText->SetAlignment(text);
	if (label != fLabelAlignment) {
		fLabelAlignment = label;
		if (Window() != NULL)
			Invalidate(BRect(0, 0, fDivider, Bounds().bottom));
	}
}

void
BTextControl::GetAlignment(alignment* label, alignment* text) const
{
	if (label != NULL)
		*label = fLabelAlignment;
	if (text != NULL)
		*text = fText->Alignment();
}

// Takes ownership: the message is deleted when it is replaced or when the control goes. Passing
// the current one again must do nothing, or it would be deleted while still in use.
void
BTextControl::SetModificationMessage(BMessage* message)
{
	if (message == fModificationMessage)
		return;
	delete fModificationMessage;
	fModificationMessage = message;
}

BMessage*
BTextControl::ModificationMessage() const
{
	return fModificationMessage;
}

void
BTextControl::SetEnabled(bool enabled)
{
	if (enabled == IsEnabled())
		return;
	BControl::SetEnabled(enabled);
	fText->MakeEditable(enabled);
	fText->MakeSelectable(enabled);
	fText->SetFlags(enabled ? fText->Flags() | B_NAVIGABLE : fText->Flags() & ~B_NAVIGABLE);
	rgb_color color = enabled ? kEnabledText : kDisabledText;
	fText->SetFontAndColor(NULL, 0, &color);
	rgb_color box = enabled ? kEnabledBox : kDisabledBox;
	fText->SetViewColor(box);
	fText->SetLowColor(box);
	// BControl::SetEnabled has already run, so TextLostFocus finds the control disabled and does
	// not invoke. A pending edit stays flagged.
	if (!enabled && fText->IsFocus())
		fText->MakeFocus(false);
	if (fText->Window() != NULL)
		fText->Invalidate();
}

void
BTextControl::TextModified()
{
	fModifiedSinceInvoke = true;
	if (fModificationMessage != NULL)
		Invoke(fModificationMessage);
}

void
BTextControl::TextEntered()
{
	// Cleared before invoking, so that a loss of focus during or after the invocation does not
	// send the same edit twice.
	fModifiedSinceInvoke = false;
	if (IsEnabled())
		Invoke();
}

void
BTextControl::TextLostFocus()
{
	if (fModifiedSinceInvoke && IsEnabled()) {
		fModifiedSinceInvoke = false;
		Invoke();
	}
}
