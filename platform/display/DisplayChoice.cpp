// The choice of display back end, and the headless one.

#include "display/Display.h"
#include "kernel/ScreenPolicy.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace display {

namespace {

class HeadlessBackEnd : public BackEnd {
public:
	const char*
	Name() const override
	{
		return "headless";
	}
	std::unique_ptr<Port>
	Open(const PortRequest&) override
	{
		return nullptr;
	}
};

// Set by static initialisers, perhaps before this file's own.
std::atomic<LiveBackEnd* (*)()> gMakeLive{nullptr};

std::once_flag gChosen;
BackEnd* gCurrent = nullptr;
bool gIsLive = false;

bool
IsSet(const char* name)
{
	const char* value = getenv(name);
	return value != NULL && value[0] != '\0';
}

// The live back end started, or NULL with why set.
LiveBackEnd*
StartLive(const char** why)
{
	LiveBackEnd* (*make)() = gMakeLive.load();
	if (make == nullptr) {
		*why = "this build has no SDL2 display back end";
		return nullptr;
	}
	LiveBackEnd* live = make();
	if (!live->Start(why)) {
		delete live;
		return nullptr;
	}
	return live;
}

[[noreturn]] void
FailForced(const char* why)
{
	fprintf(stderr,
		"colonnade: COLONNADE_DISPLAY=sdl, but no display could be opened: %s "
		"(DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
		why, IsSet("DISPLAY") ? getenv("DISPLAY") : "(unset)",
		IsSet("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "(unset)");
	fflush(stderr);
	// Other threads may be running the program's windows: leave without running static destructors under them.
	_exit(1);
}

void
Choose()
{
	kernel::MarkScreenChosen();
	static HeadlessBackEnd headless;
	gCurrent = &headless;
	if (kernel::MustStayOffScreen())
		return;
	const char* asked = getenv("COLONNADE_DISPLAY");
	if (asked != NULL && strcmp(asked, "headless") == 0)
		return;
	const char* why = "";
	if (asked != NULL && strcmp(asked, "sdl") == 0) {
		LiveBackEnd* live = StartLive(&why);
		if (live == nullptr)
			FailForced(why);
		gCurrent = live;
		gIsLive = true;
		return;
	}
	if (asked != NULL && asked[0] != '\0')
		fprintf(stderr, "colonnade: COLONNADE_DISPLAY=%s is neither \"headless\" nor \"sdl\"; ignored\n", asked);
	if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
		return;
	LiveBackEnd* live = StartLive(&why);
	if (live == nullptr) {
		fprintf(stderr, "colonnade: no window on the display (%s); running headless\n", why);
		return;
	}
	gCurrent = live;
	gIsLive = true;
}

}  // namespace

BackEnd&
Current()
{
	std::call_once(gChosen, Choose);
	return *gCurrent;
}

bool
IsLive()
{
	Current();
	return gIsLive;
}

void
RegisterLive(LiveBackEnd* (*make)())
{
	gMakeLive.store(make);
}

}  // namespace display
