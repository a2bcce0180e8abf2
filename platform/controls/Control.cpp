/*
 * Keeps the state that controls share, which is the label, the value and the enabled and tracking
 * flags, and passes invocations on to BInvoker. The setters for label, value and enabled state
 * return early when nothing changes, and otherwise invalidate the view if it is in a window.
 * Subclasses set the tracking flag around a mouse press and react to it in their own mouse
 * methods.
 */
#include <Control.h>

#include <Window.h>

#include <cstdlib>
#include <cstring>

BControl::BControl(
	BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	BInvoker(message, NULL),
	fLabel(label != NULL ? strdup(label) : NULL),
	fValue(B_CONTROL_OFF),
	fEnabled(true),
	fNavigable((flags & B_NAVIGABLE) != 0),
	fTracking(false)
{
}

BControl::~BControl()
{
	free(fLabel);
}

void
BControl::AttachedToWindow()
{
	// A valid target set before attaching is kept; otherwise the window receives the messages.
	if (!Messenger().IsValid())
		SetTarget(Window());
	rgb_color color = Parent() != NULL ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(color);
	SetLowColor(color);
	BView::AttachedToWindow();
}

void
BControl::MessageReceived(BMessage* message)
{
	BView::MessageReceived(message);
}

void
BControl::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	if (Window() != NULL)
		Invalidate();
}

void
BControl::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	if (IsFocus())
		Invalidate();
}

void
BControl::SetLabel(const char* label)
{
	// This also covers a call with the control's own Label(), which would otherwise be freed
	// before it is copied.
	if ((label == NULL && fLabel == NULL) || (label != NULL && fLabel != NULL && strcmp(label, fLabel) == 0))
		return;
	free(fLabel);
	fLabel = label != NULL ? strdup(label) : NULL;
	if (Window() != NULL)
		Invalidate();
}

const char*
BControl::Label() const
{
	return fLabel;
}

void
BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	if (Window() != NULL)
		Invalidate();
}

int32
BControl::Value() const
{
	return fValue;
}

// Stores the value without a redraw, which is left to the caller.
void
BControl::SetValueNoUpdate(int32 value)
{
	fValue = value;
}

void
BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// fNavigable remembers the flag from construction, so enabling doesn't make a control
	// navigable that wasn't created so.
	if (!enabled)
		SetFlags(Flags() & ~B_NAVIGABLE);
	else if (fNavigable)
		SetFlags(Flags() | B_NAVIGABLE);
	// A disabled control must not keep the keyboard focus.
	if (!enabled && IsFocus())
		MakeFocus(false);
	if (Window() != NULL)
		Invalidate();
}

bool
BControl::IsEnabled() const
{
	return fEnabled;
}

void
BControl::GetPreferredSize(float* width, float* height)
{
	font_height metrics;
	GetFontHeight(&metrics);
	if (width != NULL)
		*width = fLabel != NULL ? StringWidth(fLabel) + 8 : 8;
	if (height != NULL)
		*height = metrics.ascent + metrics.descent + metrics.leading + 6;
}

status_t
BControl::Invoke(BMessage* message)
{
	return SendInvocation(message, this);
}

bool
BControl::IsTracking() const
{
	return fTracking;
}

void
BControl::SetTracking(bool tracking)
{
	fTracking = tracking;
}
