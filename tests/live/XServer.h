#pragma once

// A virtual X server for the tests of the real display back end, and the tools that act on it as a user and
// a window manager would: xdotool for the pointer and the keyboard, xwd for screenshots, and the window
// manager's close request.

#include <SupportDefs.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace live {

// Xvfb on a display number it picks itself (-displayfd), so that tests running side by side never meet.
class XServer {
public:
	XServer() = default;
	~XServer() { Stop(); }
	XServer(const XServer&) = delete;
	XServer& operator=(const XServer&) = delete;

	// Starts the server and waits until it takes connections; false with why set if it cannot.
	bool Start(std::string* why);
	// Ends the server (as when a user's session ends) and waits for it.
	void Stop();
	// ":N"
	const std::string&
	Name() const
	{
		return fName;
	}

private:
	int fPid = -1;
	std::string fName;
};

// Runs a shell command line against the display (DISPLAY is set in the environment); its standard output
// goes to output if given. Returns the exit status.
int Run(const std::string& command, std::string* output = nullptr);

// Polls condition until it holds or seconds have passed (the deadline is generous: it only bounds a failure).
bool WaitFor(const std::function<bool()>& condition, double seconds = 30);

// The X window of the screen window titled title, or 0.
unsigned long FindWindow(const std::string& title);

// The window's pixels as the X server has them (0xRRGGBB), from xwd.
struct Screenshot {
	int32 width = 0;
	int32 height = 0;
	std::vector<uint32> pixels;
	uint32
	At(int32 x, int32 y) const
	{
		return pixels[(size_t)y * width + x];
	}
};
bool TakeScreenshot(unsigned long window, Screenshot* shot);

// What a window manager's close button does: a WM_DELETE_WINDOW request to the window.
bool SendCloseRequest(unsigned long window);

}  // namespace live
