// The process's pointer and keyboard state, and modifiers().

#include <InterfaceDefs.h>

#include "interface/InputState.h"
#include "kernel/HostSync.h"

#include <mutex>

namespace {

// One mutex guards both the pointer record and the key repeat delay, so threads that set them and
// threads that read them exchange complete values.
HostMutex gPointerLock;
interface::PointerState gPointer;
bigtime_t gKeyRepeatDelay = 250000;

}  // namespace

namespace interface {

// Returns a copy taken under the lock, so position, buttons and modifiers come from one moment.
PointerState
CurrentPointer()
{
	std::lock_guard<HostMutex> lock(gPointerLock);
	return gPointer;
}

// Leaves the modifiers as they are; SetModifiers changes those alone.
void
SetPointer(BPoint screenWhere, uint32 buttons)
{
	std::lock_guard<HostMutex> lock(gPointerLock);
	gPointer.where = screenWhere;
	gPointer.buttons = buttons;
}

void
SetModifiers(uint32 modifiers)
{
	std::lock_guard<HostMutex> lock(gPointerLock);
	gPointer.modifiers = modifiers;
}

}  // namespace interface

uint32
modifiers()
{
	return interface::CurrentPointer().modifiers;
}

status_t
get_key_repeat_delay(bigtime_t* delay)
{
	if (delay == NULL)
		return B_BAD_VALUE;
	std::lock_guard<HostMutex> lock(gPointerLock);
	*delay = gKeyRepeatDelay;
	return B_OK;
}

status_t
set_key_repeat_delay(bigtime_t delay)
{
	// Zero is accepted; a negative delay leaves the stored one unchanged.
	if (delay < 0)
		return B_BAD_VALUE;
	std::lock_guard<HostMutex> lock(gPointerLock);
	gKeyRepeatDelay = delay;
	return B_OK;
}
