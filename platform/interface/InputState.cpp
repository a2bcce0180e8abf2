// The process's pointer and keyboard state, and modifiers().

#include <InterfaceDefs.h>

#include "interface/InputState.h"
#include "kernel/HostSync.h"

#include <mutex>

namespace {

HostMutex gPointerLock;
interface::PointerState gPointer;

}  // namespace

namespace interface {

PointerState CurrentPointer()
{
	std::lock_guard<HostMutex> lock(gPointerLock);
	return gPointer;
}

void SetPointer(BPoint screenWhere, uint32 buttons)
{
	std::lock_guard<HostMutex> lock(gPointerLock);
	gPointer.where = screenWhere;
	gPointer.buttons = buttons;
}

void SetModifiers(uint32 modifiers)
{
	std::lock_guard<HostMutex> lock(gPointerLock);
	gPointer.modifiers = modifiers;
}

}  // namespace interface

uint32 modifiers()
{
	return interface::CurrentPointer().modifiers;
}
