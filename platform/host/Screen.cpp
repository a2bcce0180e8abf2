// Whether windows are on the screen.

#include <host/Screen.h>

#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include "display/Display.h"
#include "interface/WindowState.h"

#include <chrono>
#include <thread>

namespace host {

bool
OnScreen()
{
	return display::IsLive();
}

bool
WaitUntilOnScreen(BWindow* window, bigtime_t timeout)
{
	auto start = std::chrono::steady_clock::now();
	auto left = [&] {
		auto spent = std::chrono::steady_clock::now() - start;
		return timeout - (bigtime_t)std::chrono::duration_cast<std::chrono::microseconds>(spent).count();
	};
	BMessenger messenger(window);
	// Everything drawn is handed to the port once the window, between two messages, has nothing invalid and
	// no damage left; the fence then waits for the display.
	while (true) {
		if (!messenger.LockTarget())
			return false;
		interface::WindowState& state = interface::WindowAccess::State(window);
		bool handed = state.invalid.CountRects() == 0 && state.damage.CountRects() == 0 && !state.updatePending;
		display::Port::Fence fence;
		if (handed && state.port)
			fence = state.port->PresentedFence();
		window->Unlock();
		if (handed)
			return !fence || fence(left());
		if (left() <= 0)
			return false;
		std::this_thread::sleep_for(std::chrono::microseconds(100));
	}
}

}  // namespace host
