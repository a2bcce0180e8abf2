/*
 * Lays its children out side by side, leaving the arithmetic to the shared group code with the
 * horizontal axis. layoutprefs() reports the limits and layout() applies a rectangle to the group
 * and then to its children.
 */
#include <HGroup.h>

#include "layout/GroupLayout.h"

#include <cstdarg>

// A group draws nothing of its own; it takes the panel colour, as the views around it usually have.
static const uint32 kGroupFlags = B_WILL_DRAW;

HGroup::HGroup(minimax constraints, MView* firstChild, ...) :
	BView(BRect(0, 0, 0, 0), "HGroup", B_FOLLOW_NONE, kGroupFlags)
{
	// mpm keeps the constraints given by the caller; ct_mpm is overwritten with the combined ones.
	mpm = constraints;
	ct_mpm = constraints;
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	va_list rest;
	va_start(rest, firstChild);
	layout::AddChildren(this, firstChild, rest);
	va_end(rest);
}

HGroup::HGroup(MView* firstChild, ...) :
	BView(BRect(0, 0, 0, 0), "HGroup", B_FOLLOW_NONE, kGroupFlags)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	va_list rest;
	va_start(rest, firstChild);
	layout::AddChildren(this, firstChild, rest);
	va_end(rest);
}

HGroup::~HGroup()
{
}

minimax
HGroup::layoutprefs()
{
	// Starts from mpm each time, not from the last result, so limits can shrink again when
	// children change.
	ct_mpm = layout::CombinedPrefs(this, mpm, layout::Axis::Horizontal);
	return ct_mpm;
}

BRect
HGroup::layout(BRect rect)
{
	MoveTo(rect.left, rect.top);
	ResizeTo(rect.Width(), rect.Height());
	// Only the size of rect counts here: children are placed in the group's own coordinates, from
	// 0.
	layout::LayOutChildren(this, rect, layout::Axis::Horizontal);
	return rect;
}

status_t
HGroup::Archive(BMessage* archive, bool deep) const
{
	return BView::Archive(archive, deep);
}

void
HGroup::DetachedFromWindow()
{
	BView::DetachedFromWindow();
}

void
HGroup::MouseDown(BPoint where)
{
	BView::MouseDown(where);
}

void
HGroup::_ReservedHGroup1()
{
}
void
HGroup::_ReservedHGroup2()
{
}
void
HGroup::_ReservedHGroup3()
{
}
