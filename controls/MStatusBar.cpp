/*
 * Fits the platform's status bar into the layout kit, which asks for its limits through
 * layoutprefs and places it through layout.
 */
#include "MStatusBar.h"

static char sEmptyString[1] = "";
char* EMPTY_STRING = sEmptyString;

MStatusBar::MStatusBar(BRect frame, const char* name, const char* label, const char* trailingLabel) :
	BStatusBar(frame, name, label, trailingLabel),
	MView()
{
	SetText(EMPTY_STRING);
	SetTrailingText(EMPTY_STRING);
	SetFlags(Flags() | B_FULL_UPDATE_ON_RESIZE);
}

MStatusBar::~MStatusBar()
{
}

void
MStatusBar::AttachedToWindow()
{
	BStatusBar::AttachedToWindow();
}

minimax
MStatusBar::layoutprefs()
{
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
MStatusBar::layout(BRect frame)
{
	ResizeTo(frame.Width(), frame.Height());
	MoveTo(frame.LeftTop());
	// Draw takes the view's own coordinates: a frame of (10, 5, 110, 25) gives (0, 0, 100, 20).
	Draw(BRect(0, 0, frame.Width(), frame.Height()));
	return frame;
}
