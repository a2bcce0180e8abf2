/*
 * Keeps one process-wide set of view callbacks, created on first use so that static initialisers
 * can install it; callbacks start out null.
 */
#include "render/BitmapViewHooks.h"

#include <mutex>

namespace render {

namespace {

std::mutex sHooksLock;

BitmapViewHooks&
Hooks()
{
	static BitmapViewHooks hooks;
	return hooks;
}

}  // namespace

void
InstallBitmapViewHooks(const BitmapViewHooks& hooks)
{
	std::lock_guard<std::mutex> lock(sHooksLock);
	Hooks() = hooks;
}

const BitmapViewHooks&
InstalledBitmapViewHooks()
{
	std::lock_guard<std::mutex> lock(sHooksLock);
	return Hooks();
}

}  // namespace render
