#pragma once

// The one pointer and keyboard of the process: where the pointer is (screen coordinates), which buttons and
// modifier keys are held. The driver writes it as it injects events; GetMouse and modifiers() read it.

#include <Point.h>
#include <SupportDefs.h>

namespace interface {

struct PointerState {
	BPoint where;
	uint32 buttons = 0;
	uint32 modifiers = 0;
};

PointerState CurrentPointer();
void SetPointer(BPoint screenWhere, uint32 buttons);
void SetModifiers(uint32 modifiers);

}  // namespace interface
