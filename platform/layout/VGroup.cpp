/*
 * A view that arranges its children along the vertical axis. layoutprefs() combines their
 * preferences with the group's own mpm and keeps the result in ct_mpm; layout() moves the view to
 * its rectangle and then places the children within it.
 */
#include <VGroup.h>

#include "layout/GroupLayout.h"

#include <cstdarg>

// A group draws nothing of its own; it takes the panel colour, as the views around it usually have.
static const uint32 kGroupFlags = B_WILL_DRAW;

VGroup::VGroup(minimax constraints, MView* firstChild, ...) :
	BView(BRect(0, 0, 0, 0), "VGroup", B_FOLLOW_NONE, kGroupFlags)
{
	mpm = constraints;
	// The base constructor has already copied the default mpm into ct_mpm, so both are replaced;
	// otherwise ct_mpm would be out of date until the next layoutprefs().
	ct_mpm = constraints;
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	va_list rest;
	va_start(rest, firstChild);
	// Reads the remaining children from the list, so it must run between va_start and va_end.
	layout::AddChildren(this, firstChild, rest);
	va_end(rest);
}

VGroup::VGroup(MView* firstChild, ...) :
	BView(BRect(0, 0, 0, 0), "VGroup", B_FOLLOW_NONE, kGroupFlags)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	va_list rest;
	va_start(rest, firstChild);
	layout::AddChildren(this, firstChild, rest);
	va_end(rest);
}

VGroup::~VGroup()
{
}

minimax
VGroup::layoutprefs()
{
	ct_mpm = layout::CombinedPrefs(this, mpm, layout::Axis::Vertical);
	return ct_mpm;
}

BRect
VGroup::layout(BRect rect)
{
	MoveTo(rect.left, rect.top);
	ResizeTo(rect.Width(), rect.Height());
	layout::LayOutChildren(this, rect, layout::Axis::Vertical);
	return rect;
}

status_t
VGroup::Archive(BMessage* archive, bool deep) const
{
	return BView::Archive(archive, deep);
}

void
VGroup::DetachedFromWindow()
{
	BView::DetachedFromWindow();
}

void
VGroup::MouseDown(BPoint where)
{
	BView::MouseDown(where);
}

void
VGroup::_ReservedVGroup1()
{
}
void
VGroup::_ReservedVGroup2()
{
}
void
VGroup::_ReservedVGroup3()
{
}
