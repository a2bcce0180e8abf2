#pragma once

// Where a window's pixels are shown. A window always draws into its own framebuffer; a display back end only
// shows those pixels somewhere and feeds the window system's input back as the platform's messages. Windows
// reach the back end through a Port, one per shown window, and never learn which back end runs:
//
//   headless  nothing is shown (no port is made); the test driver is the only user.
//   sdl       a real window on the desktop (X11 or Wayland), in sdl/.
//
// Which one runs is decided once, when the first window is shown (Choice below). Port calls come from the
// window's thread with the window locked; none of them waits for the display.

#include <Rect.h>
#include <Region.h>
#include <OS.h>
#include <SupportDefs.h>

#include <functional>
#include <memory>

class BWindow;

namespace render {
class Surface;
}

namespace display {

// One window's presence on the display.
class Port {
public:
	virtual ~Port() = default;

	// The content area's place on the screen and its size in pixels.
	virtual void Move(int32 left, int32 top) = 0;
	virtual void Resize(int32 width, int32 height) = 0;
	virtual void Show() = 0;
	virtual void Hide() = 0;
	virtual void SetTitle(const char* title) = 0;
	// Shows the pixels of dirty (framebuffer coordinates) from surface; the rest of the screen window keeps
	// what it showed. A surface of another size than the last one is shown whole.
	virtual void Present(const render::Surface& surface, const BRegion& dirty) = 0;
	// Ends the window on the display; the port is deleted right after.
	virtual void Close() = 0;
	// A wait for the display to show everything presented so far: true once it does, false if it does not
	// within timeout microseconds (of real time), or the window or the display is gone. The wait may be called
	// from any thread, also after the port is deleted.
	typedef std::function<bool(bigtime_t timeout)> Fence;
	virtual Fence PresentedFence() = 0;
};

// What a window asks of a port when it is made.
struct PortRequest {
	BWindow* window = nullptr;
	BRect frame;  // content area, screen coordinates
	const char* title = "";
	uint32 flags = 0;      // the window's flags (B_NOT_RESIZABLE, ...)
	bool bordered = true;  // false for windows without a border or tab
};

class BackEnd {
public:
	virtual ~BackEnd() = default;
	virtual const char* Name() const = 0;
	// A port for a window being shown for the first time; NULL when the back end shows nothing.
	virtual std::unique_ptr<Port> Open(const PortRequest& request) = 0;
};

// A back end that opens real windows. Start() connects to the display; on failure it returns false and sets
// why to a short text.
class LiveBackEnd : public BackEnd {
public:
	virtual bool Start(const char** why) = 0;
};

// The back end of this process, chosen at the first call:
//   - headless for programs that use the test driver (host/Screen.h), unless they asked for the screen;
//   - otherwise by COLONNADE_DISPLAY: "headless" stays headless; "sdl" needs the live back end and ends the
//     program with a message naming the cause when it cannot start;
//   - otherwise live when DISPLAY or WAYLAND_DISPLAY is set and the live back end starts (a note on stderr
//     when it does not), headless when neither is set.
BackEnd& Current();
bool IsLive();

// Registered by the live back end's own source when it is built in (at static initialisation).
void RegisterLive(LiveBackEnd* (*make)());

}  // namespace display
