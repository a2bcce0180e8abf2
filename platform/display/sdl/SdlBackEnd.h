#pragma once

// The SDL2 back end: real windows on X11 or Wayland.
//
// One thread of its own ("display") owns every SDL call: it makes, moves, sizes, shows and closes the screen
// windows, copies presented pixels to them, and turns the window system's events into the platform's
// messages, which it posts to the windows. Window threads talk to it only through a queue of commands and
// each port's shadow of the pixels it presented, so they never wait for the display, and the screen never
// shows a half-drawn update: a present copies pixels only between two messages of the window.
//
// When the display goes away (the X server ends), every window and the application get B_QUIT_REQUESTED,
// the thread ends, and ports from then on show nothing.

#include "display/Display.h"

#include <Messenger.h>
#include <Point.h>

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace display {
namespace sdl {

class Input;

// What a window has presented and the display has not copied yet; shared by the window's port and the
// display thread, under its own lock.
struct Shadow {
	std::mutex lock;
	std::vector<uint32> pixels;  // the framebuffer's pixels as last presented
	int32 width = 0;
	int32 height = 0;
	std::vector<clipping_rect> dirty;
	bool whole = false;   // every pixel is to be copied (a new size)
	bool queued = false;  // a present command is waiting
	// Presents made, and the last of them the screen shows (its copy done and the server synced).
	uint64 presented = 0;
	uint64 shown = 0;
	bool closed = false;
	std::condition_variable changed;
};

struct Command {
	enum Kind {
		kOpen,
		kMove,
		kResize,
		kShow,
		kHide,
		kTitle,
		kPresent,
		kClose
	};
	Command(Kind kind_, uint32 port_) :
		kind(kind_),
		port(port_)
	{
	}
	Kind kind;
	uint32 port;
	int32 x = 0;
	int32 y = 0;
	int32 width = 0;
	int32 height = 0;
	std::string text;
	uint32 flags = 0;
	bool bordered = true;
	BMessenger window;
	std::shared_ptr<Shadow> shadow;
};

class SdlBackEnd : public LiveBackEnd {
public:
	SdlBackEnd();
	~SdlBackEnd() override;

	const char*
	Name() const override
	{
		return "sdl";
	}
	bool Start(const char** why) override;
	std::unique_ptr<Port> Open(const PortRequest& request) override;

	// From any thread; dropped once the display is gone.
	void Post(Command command);
	bool
	IsLost() const
	{
		return fLost.load();
	}

	// The display went away: called from within an X call on the display thread.
	void DisplayLost();

private:
	// A screen window and the window it shows.
	struct ScreenWindow {
		SDL_Window* sdl = nullptr;
		BMessenger window;
		std::shared_ptr<Shadow> shadow;
	};

	void Run();
	bool Initialize();
	void Execute(Command& command);
	void CopyToScreen(ScreenWindow& screen, bool whole);
	void HandleWindowEvent(const SDL_WindowEvent& event);
	void WatchConnection(SDL_Window* window);
	void QuitEverything();
	void Wake();
	void RunWaker(void* connection);
	// The X window wake-ups go to (0: none, the thread polls); the display thread picks one of its windows.
	void ChooseWakeTarget();
	unsigned long
	WakeTarget()
	{
		std::lock_guard<std::mutex> lock(fWakeLock);
		return fWakeTarget;
	}

	std::thread fThread;
	std::thread::id fThreadId;
	std::mutex fStartLock;
	std::condition_variable fStarted;
	int fStartState = 0;  // 0 starting, 1 running, -1 failed
	std::string fStartError;

	std::mutex fQueueLock;
	std::deque<Command> fQueue;
	std::atomic<uint32> fNextPort{1};
	std::atomic<bool> fLost{false};
	std::atomic<bool> fQuitSent{false};
	bool fWatching = false;

	// Wake-ups of the display thread, sent by a thread of their own over a connection of its own.
	std::mutex fWakeLock;
	std::condition_variable fWakeCondition;
	bool fWakeRequested = false;
	unsigned long fWakeTarget = 0;

	// Display thread only.
	std::map<uint32, ScreenWindow> fScreens;  // by port
	std::map<Uint32, uint32> fPortOfWindow;   // SDL window id -> port
	std::unique_ptr<Input> fInput;

	friend class Input;
};

}  // namespace sdl
}  // namespace display
