// The marks of host/Screen.h.

#include "kernel/ScreenPolicy.h"

#include <host/Screen.h>

#include <atomic>

namespace {

// Plain values, so that static initialisers of any translation unit may set them before this file's run.
std::atomic<bool> gKeepOffScreen{false};
std::atomic<bool> gAllowScreen{false};
std::atomic<bool> gChosen{false};

}  // namespace

namespace host {

void
KeepOffScreen()
{
	gKeepOffScreen.store(true);
}

bool
AllowScreen()
{
	if (gChosen.load())
		return false;
	gAllowScreen.store(true);
	return true;
}

}  // namespace host

namespace kernel {

bool
MustStayOffScreen()
{
	return gKeepOffScreen.load() && !gAllowScreen.load();
}

void
MarkScreenChosen()
{
	gChosen.store(true);
}

}  // namespace kernel
