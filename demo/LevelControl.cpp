/*
 * Tells the window of a new number after an arrow message, once per change.
 */
#include "LevelControl.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

namespace gallery {

namespace {

// What the control's arrows send it.
const uint32 kArrowUp = 'ICup';
const uint32 kArrowDown = 'ICdn';

}  // namespace


LevelControl::LevelControl(const char* label, int32 value, int32 minimum, int32 maximum) :
	MIntegerControl(label, value, minimum, maximum, B_ALIGN_RIGHT),
	fReported(value)
{
	fReported = Number();
}


void
LevelControl::MessageReceived(BMessage* message)
{
	// The base class goes first, as Number() is read only after it has handled the arrow.
	MIntegerControl::MessageReceived(message);
	if (message->what != kArrowUp && message->what != kArrowDown)
		return;
	const int32 levels = Number();
	// An arrow message that left the number as it was posts nothing.
	if (levels == fReported || Window() == NULL)
		return;
	fReported = levels;
	BMessage changed(kLevelsChanged);
	changed.AddInt32("levels", levels);
	Window()->PostMessage(&changed);
}

}  // namespace gallery
