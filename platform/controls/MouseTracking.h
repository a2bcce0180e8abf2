#pragma once

// For views that follow a press through MouseMoved: whether the mouse message being handled says that no
// button is held any more, so the release was lost (for instance to another window) and the press is over.

#include <Message.h>
#include <View.h>
#include <Window.h>

namespace controls {

inline bool
PressWasLost(BView* view)
{
	BWindow* window = view->Window();
	BMessage* current = window != NULL ? window->CurrentMessage() : NULL;
	int32 buttons = 0;
	return current != NULL && current->what == B_MOUSE_MOVED && current->FindInt32("buttons", &buttons) == B_OK
		&& buttons == 0;
}

}  // namespace controls
