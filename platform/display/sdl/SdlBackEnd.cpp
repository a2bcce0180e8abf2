// The SDL2 back end: the display thread, its commands and the screen windows.

#include "display/sdl/SdlBackEnd.h"

#include <AppDefs.h>
#include <Application.h>
#include <Message.h>
#include <Window.h>

#include "display/sdl/SdlInput.h"
#include "render/Surface.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

namespace display {
namespace sdl {

namespace {

// More dirty rectangles than this are shown as their bounding box: one copy of a few more pixels costs less
// than many small transfers.
const size_t kMaxRects = 64;
// How long the display thread waits for window-system events before it looks at the commands again: while
// it has no window to wake it through, and once it has.
const int kCommandLatencyMs = 4;
const int kIdleWaitMs = 100;

std::string gStartError;

#if defined(SDL_VIDEO_DRIVER_X11)
SdlBackEnd* gWatched = nullptr;
XIOErrorHandler gPreviousIOErrorHandler = nullptr;
std::atomic<Display*> gWakeDisplay{nullptr};

// Xlib's own handler ends the program when the server goes away. On the display thread the program is told to
// quit instead (DisplayLost does not return); the wake-up connection just stops; other connections of the
// program keep the previous handler.
int
OnConnectionLost(Display* display)
{
	if (gWatched != nullptr)
		gWatched->DisplayLost();
	if (display == gWakeDisplay.load()) {
		// Only the waker thread uses this connection; it ends here as the display thread does.
		pthread_exit(NULL);
	}
	return gPreviousIOErrorHandler != nullptr ? gPreviousIOErrorHandler(display) : 0;
}

void
OnConnectionLostExit(Display* display, void*)
{
	OnConnectionLost(display);
}
#endif

// A port of the SDL back end: the window thread's side.
class SdlPort : public Port {
public:
	SdlPort(SdlBackEnd& backEnd, uint32 id, std::shared_ptr<Shadow> shadow) :
		fBackEnd(backEnd),
		fId(id),
		fShadow(std::move(shadow))
	{
	}

	~SdlPort() override { Close(); }

	void
	Move(int32 left, int32 top) override
	{
		Send(Command::kMove, left, top);
	}
	void
	Resize(int32 width, int32 height) override
	{
		Send(Command::kResize, width, height);
	}
	void
	Show() override
	{
		Send(Command::kShow, 0, 0);
	}
	void
	Hide() override
	{
		Send(Command::kHide, 0, 0);
	}

	void
	SetTitle(const char* title) override
	{
		Command command(Command::kTitle, fId);
		command.text = title != NULL ? title : "";
		fBackEnd.Post(std::move(command));
	}

	void
	Present(const render::Surface& surface, const BRegion& dirty) override
	{
		if (fClosed)
			return;
		bool post = false;
		{
			std::lock_guard<std::mutex> lock(fShadow->lock);
			Shadow& shadow = *fShadow;
			const int32 width = surface.Width();
			const int32 height = surface.Height();
			if (width != shadow.width || height != shadow.height) {
				shadow.width = width;
				shadow.height = height;
				shadow.pixels.assign((size_t)width * height, 0);
				shadow.dirty.clear();
				shadow.whole = true;
				for (int32 y = 0; y < height; y++)
					memcpy(&shadow.pixels[(size_t)y * width], surface.Row(y), (size_t)width * 4);
			} else {
				clipping_rect bounds = surface.Bounds();
				for (int32 i = 0; i < dirty.CountRects(); i++) {
					clipping_rect rect = dirty.RectAtInt(i);
					rect.left = std::max(rect.left, bounds.left);
					rect.top = std::max(rect.top, bounds.top);
					rect.right = std::min(rect.right, bounds.right);
					rect.bottom = std::min(rect.bottom, bounds.bottom);
					if (rect.left > rect.right || rect.top > rect.bottom)
						continue;
					const size_t bytes = (size_t)(rect.right - rect.left + 1) * 4;
					for (int32 y = rect.top; y <= rect.bottom; y++)
						memcpy(&shadow.pixels[(size_t)y * width + rect.left], surface.Row(y) + rect.left, bytes);
					shadow.dirty.push_back(rect);
				}
			}
			shadow.presented++;
			if (!shadow.queued) {
				shadow.queued = true;
				post = true;
			}
		}
		if (post)
			Send(Command::kPresent, 0, 0);
	}

	Fence
	PresentedFence() override
	{
		uint64 target;
		{
			std::lock_guard<std::mutex> lock(fShadow->lock);
			target = fShadow->presented;
		}
		std::shared_ptr<Shadow> shadow = fShadow;
		SdlBackEnd* backEnd = &fBackEnd;
		return [shadow, backEnd, target](bigtime_t timeout) {
			auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeout);
			std::unique_lock<std::mutex> lock(shadow->lock);
			while (shadow->shown < target) {
				if (shadow->closed || backEnd->IsLost() || std::chrono::steady_clock::now() >= deadline)
					return false;
				shadow->changed.wait_for(lock, std::chrono::milliseconds(20));
			}
			return true;
		};
	}

	void
	Close() override
	{
		if (fClosed.exchange(true))
			return;
		{
			std::lock_guard<std::mutex> lock(fShadow->lock);
			fShadow->closed = true;
			fShadow->changed.notify_all();
		}
		Send(Command::kClose, 0, 0);
	}

private:
	void
	Send(Command::Kind kind, int32 x, int32 y)
	{
		Command command(kind, fId);
		command.x = x;
		command.y = y;
		fBackEnd.Post(std::move(command));
	}

	SdlBackEnd& fBackEnd;
	uint32 fId;
	std::shared_ptr<Shadow> fShadow;
	std::atomic<bool> fClosed{false};
};

// A write to a server that went away fails with EPIPE on the calling thread instead of ending the program.
void
BlockBrokenPipes()
{
	sigset_t pipe;
	sigemptyset(&pipe);
	sigaddset(&pipe, SIGPIPE);
	pthread_sigmask(SIG_BLOCK, &pipe, NULL);
}

LiveBackEnd*
MakeSdlBackEnd()
{
	return new SdlBackEnd;
}

// The back end is there whenever this file is linked in.
const bool kRegistered = (RegisterLive(MakeSdlBackEnd), true);

}  // namespace

SdlBackEnd::SdlBackEnd() = default;

SdlBackEnd::~SdlBackEnd()
{
	// Only a back end that failed to start is deleted; its thread has ended by then.
	if (fThread.joinable())
		fThread.join();
}

bool
SdlBackEnd::Start(const char** why)
{
	(void)kRegistered;
	fThread = std::thread(&SdlBackEnd::Run, this);
	std::unique_lock<std::mutex> lock(fStartLock);
	fStarted.wait(lock, [this] { return fStartState != 0; });
	if (fStartState > 0) {
		fThread.detach();
		return true;
	}
	lock.unlock();
	fThread.join();
	gStartError = fStartError;
	*why = gStartError.c_str();
	return false;
}

std::unique_ptr<Port>
SdlBackEnd::Open(const PortRequest& request)
{
	const uint32 id = fNextPort++;
	auto shadow = std::make_shared<Shadow>();
	Command command(Command::kOpen, id);
	command.x = (int32)request.frame.left;
	command.y = (int32)request.frame.top;
	command.text = request.title != NULL ? request.title : "";
	command.flags = request.flags;
	command.bordered = request.bordered;
	command.window = BMessenger(request.window);
	command.width = request.frame.IntegerWidth() + 1;
	command.height = request.frame.IntegerHeight() + 1;
	command.shadow = shadow;
	Post(std::move(command));
	return std::unique_ptr<Port>(new SdlPort(*this, id, shadow));
}

void
SdlBackEnd::Post(Command command)
{
	if (fLost.load())
		return;
	bool wake;
	{
		std::lock_guard<std::mutex> lock(fQueueLock);
		wake = fQueue.empty();
		fQueue.push_back(std::move(command));
	}
	if (wake)
		Wake();
}

void
SdlBackEnd::Wake()
{
	{
		std::lock_guard<std::mutex> lock(fWakeLock);
		fWakeRequested = true;
	}
	fWakeCondition.notify_one();
}

void
SdlBackEnd::RunWaker(void* connection)
{
#if defined(SDL_VIDEO_DRIVER_X11)
	// An event sent to one of the screen windows over a connection of this thread's own ends the display
	// thread's wait at once. Only this thread talks over it, so that a server gone away is met here (see
	// OnConnectionLost), never in a window's thread.
	BlockBrokenPipes();
	Display* display = static_cast<Display*>(connection);
	Atom atom = XInternAtom(display, "_COLONNADE_WAKE", False);
	while (true) {
		std::unique_lock<std::mutex> lock(fWakeLock);
		fWakeCondition.wait(lock, [this] { return fWakeRequested || fLost.load(); });
		if (fLost.load())
			return;
		fWakeRequested = false;
		unsigned long target = fWakeTarget;
		lock.unlock();
		if (target == 0)
			continue;
		XEvent event;
		memset(&event, 0, sizeof event);
		event.xclient.type = ClientMessage;
		event.xclient.window = target;
		event.xclient.message_type = atom;
		event.xclient.format = 32;
		XSendEvent(display, target, False, NoEventMask, &event);
		XFlush(display);
	}
#else
	(void)connection;
#endif
}

void
SdlBackEnd::ChooseWakeTarget()
{
#if defined(SDL_VIDEO_DRIVER_X11)
	unsigned long target = 0;
	for (auto& entry : fScreens) {
		SDL_SysWMinfo info;
		SDL_VERSION(&info.version);
		if (SDL_GetWindowWMInfo(entry.second.sdl, &info) && info.subsystem == SDL_SYSWM_X11) {
			target = info.info.x11.window;
			break;
		}
	}
	std::lock_guard<std::mutex> lock(fWakeLock);
	fWakeTarget = target;
#endif
}

void
SdlBackEnd::DisplayLost()
{
	fLost.store(true);
	fWakeCondition.notify_all();
	// The waker may meet the end of the connection first; the display thread ends whenever it meets it.
	if (std::this_thread::get_id() != fThreadId)
		return;
	QuitEverything();
	// Xlib ends the program if its handler returns, and SDL cannot go on over a dead connection: the display
	// thread ends here, in the middle of the call that found the server gone. Window threads never call SDL.
	pthread_exit(NULL);
}

// #pragma mark - the display thread

bool
SdlBackEnd::Initialize()
{
	// The program's own signal handling stays; closing the last window is the window's business.
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
	// A drag that leaves the window still reaches it.
	SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
	// The click that activates a window also reaches it; the window decides what it does with it.
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, "500");
	// Window surfaces in shared memory, updated per rectangle, rather than a texture redrawn whole.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
	const char* x11 = getenv("DISPLAY");
	const char* wayland = getenv("WAYLAND_DISPLAY");
	if ((x11 == NULL || x11[0] == '\0') && (wayland == NULL || wayland[0] == '\0')) {
		fStartError = "neither DISPLAY nor WAYLAND_DISPLAY is set";
		return false;
	}
	if (SDL_Init(SDL_INIT_VIDEO) != 0) {
		fStartError = SDL_GetError();
		if (fStartError.empty())
			fStartError = "SDL could not start its video subsystem";
		return false;
	}
	// Only a desktop will do: not a console's frame buffer, nor SDL's windows of nothing.
	const char* driver = SDL_GetCurrentVideoDriver();
	if (driver == NULL || (strcmp(driver, "x11") != 0 && strcmp(driver, "wayland") != 0)) {
		fStartError =
			std::string("SDL found no desktop, only the video driver ") + (driver != NULL ? driver : "(none)");
		SDL_Quit();
		return false;
	}
	SDL_StartTextInput();
	// Every X event, the wake-ups among them, ends a wait.
	SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
	fInput.reset(new Input(*this));
	return true;
}

void
SdlBackEnd::Run()
{
	fThreadId = std::this_thread::get_id();
	BlockBrokenPipes();
	bool started = Initialize();
	{
		std::lock_guard<std::mutex> lock(fStartLock);
		fStartState = started ? 1 : -1;
	}
	fStarted.notify_all();
	if (!started)
		return;

	while (!fLost.load()) {
		SDL_Event event;
		// Commands wake the wait (Wake); until a screen window exists to be woken through, they are picked
		// up within a few milliseconds. SDL's own wake-up (SDL_PushEvent from a window thread) would write to
		// a second connection of SDL's, which dies with the server out of reach of the handler that keeps
		// the program alive.
		bool have = SDL_WaitEventTimeout(&event, WakeTarget() != 0 ? kIdleWaitMs : kCommandLatencyMs) != 0;
		while (have && !fLost.load()) {
			if (event.type == SDL_WINDOWEVENT)
				HandleWindowEvent(event.window);
			else if (event.type != SDL_SYSWMEVENT)
				fInput->Handle(event);
			have = SDL_PollEvent(&event) != 0;
		}
		if (fLost.load())
			break;
		fInput->Flush();

		std::deque<Command> commands;
		{
			std::lock_guard<std::mutex> lock(fQueueLock);
			commands.swap(fQueue);
		}
		for (Command& command : commands) {
			Execute(command);
			if (fLost.load())
				break;
		}
	}
	// The connection is dead: SDL is left as it is, since tearing it down would talk to the server again.
	QuitEverything();
}

void
SdlBackEnd::Execute(Command& command)
{
	if (command.kind == Command::kOpen) {
		Uint32 flags = SDL_WINDOW_HIDDEN;
		if ((command.flags & B_NOT_RESIZABLE) == 0)
			flags |= SDL_WINDOW_RESIZABLE;
		if (!command.bordered)
			flags |= SDL_WINDOW_BORDERLESS;
		SDL_Window* window = SDL_CreateWindow(
			command.text.c_str(), command.x, command.y, std::max(1, command.width), std::max(1, command.height), flags);
		if (window == NULL) {
			fprintf(stderr, "colonnade: no screen window for \"%s\": %s\n", command.text.c_str(), SDL_GetError());
			return;
		}
		WatchConnection(window);
		ScreenWindow& screen = fScreens[command.port];
		screen.sdl = window;
		screen.window = command.window;
		screen.shadow = command.shadow;
		fPortOfWindow[SDL_GetWindowID(window)] = command.port;
		ChooseWakeTarget();
		return;
	}

	auto found = fScreens.find(command.port);
	if (found == fScreens.end())
		return;
	ScreenWindow& screen = found->second;
	switch (command.kind) {
		case Command::kMove:
			SDL_SetWindowPosition(screen.sdl, command.x, command.y);
			break;
		case Command::kResize:
			SDL_SetWindowSize(screen.sdl, std::max(1, command.x), std::max(1, command.y));
			break;
		case Command::kShow:
			SDL_ShowWindow(screen.sdl);
			CopyToScreen(screen, true);
			break;
		case Command::kHide:
			SDL_HideWindow(screen.sdl);
			break;
		case Command::kTitle:
			SDL_SetWindowTitle(screen.sdl, command.text.c_str());
			break;
		case Command::kPresent:
			CopyToScreen(screen, false);
			break;
		case Command::kClose:
			fInput->Forget(SDL_GetWindowID(screen.sdl));
			fPortOfWindow.erase(SDL_GetWindowID(screen.sdl));
			SDL_DestroyWindow(screen.sdl);
			fScreens.erase(found);
			ChooseWakeTarget();
			break;
		case Command::kOpen:
			break;
	}
}

void
SdlBackEnd::CopyToScreen(ScreenWindow& screen, bool whole)
{
	SDL_Surface* target = SDL_GetWindowSurface(screen.sdl);
	std::vector<SDL_Rect> rects;
	uint64 serial;
	{
		std::lock_guard<std::mutex> lock(screen.shadow->lock);
		Shadow& shadow = *screen.shadow;
		shadow.queued = false;
		serial = shadow.presented;
		if (target == NULL || shadow.pixels.empty()) {
			shadow.dirty.clear();
			shadow.shown = serial;
			shadow.changed.notify_all();
			return;
		}
		const int32 width = std::min(shadow.width, target->w);
		const int32 height = std::min(shadow.height, target->h);
		if (whole || shadow.whole || shadow.dirty.size() > kMaxRects) {
			clipping_rect all = {0, 0, width - 1, height - 1};
			if (!whole && !shadow.whole && !shadow.dirty.empty()) {
				all = shadow.dirty.front();
				for (const clipping_rect& rect : shadow.dirty) {
					all.left = std::min(all.left, rect.left);
					all.top = std::min(all.top, rect.top);
					all.right = std::max(all.right, rect.right);
					all.bottom = std::max(all.bottom, rect.bottom);
				}
			}
			shadow.dirty.assign(1, all);
		}
		shadow.whole = false;
		for (const clipping_rect& dirty : shadow.dirty) {
			SDL_Rect rect = {dirty.left, dirty.top, std::min(dirty.right, width - 1) - dirty.left + 1,
				std::min(dirty.bottom, height - 1) - dirty.top + 1};
			if (rect.w <= 0 || rect.h <= 0)
				continue;
			const uint32* source = &shadow.pixels[(size_t)rect.y * shadow.width + rect.x];
			uint8* destination = (uint8*)target->pixels + (size_t)rect.y * target->pitch
				+ (size_t)rect.x * target->format->BytesPerPixel;
			SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_ARGB8888, source, shadow.width * 4,
				target->format->format, destination, target->pitch);
			rects.push_back(rect);
		}
		shadow.dirty.clear();
	}
	if (!rects.empty())
		SDL_UpdateWindowSurfaceRects(screen.sdl, rects.data(), (int)rects.size());
	std::lock_guard<std::mutex> lock(screen.shadow->lock);
	screen.shadow->shown = std::max(screen.shadow->shown, serial);
	screen.shadow->changed.notify_all();
}

void
SdlBackEnd::HandleWindowEvent(const SDL_WindowEvent& event)
{
	auto port = fPortOfWindow.find(event.windowID);
	if (port == fPortOfWindow.end())
		return;
	ScreenWindow& screen = fScreens[port->second];
	switch (event.event) {
		case SDL_WINDOWEVENT_EXPOSED:
			// What the window drew last is still in the shadow: no Draw is needed.
			CopyToScreen(screen, true);
			break;
		case SDL_WINDOWEVENT_MOVED: {
			BMessage message(B_WINDOW_MOVED);
			message.AddPoint("where", BPoint((float)event.data1, (float)event.data2));
			message.AddBool("be:display", true);
			screen.window.SendMessage(&message);
			break;
		}
		case SDL_WINDOWEVENT_SIZE_CHANGED: {
			// The old pixels fill what they can until the window has drawn at its new size.
			CopyToScreen(screen, true);
			BMessage message(B_WINDOW_RESIZED);
			message.AddFloat("width", (float)(event.data1 - 1));
			message.AddFloat("height", (float)(event.data2 - 1));
			message.AddBool("be:display", true);
			screen.window.SendMessage(&message);
			break;
		}
		case SDL_WINDOWEVENT_FOCUS_GAINED:
		case SDL_WINDOWEVENT_FOCUS_LOST: {
			BMessage message(B_WINDOW_ACTIVATED);
			message.AddBool("active", event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
			message.AddBool("be:display", true);
			screen.window.SendMessage(&message);
			break;
		}
		case SDL_WINDOWEVENT_CLOSE:
			// As the platform's close button: the window's QuitRequested decides.
			screen.window.SendMessage(B_QUIT_REQUESTED);
			break;
		case SDL_WINDOWEVENT_LEAVE:
			fInput->PointerLeft(event.windowID);
			break;
		default:
			break;
	}
}

void
SdlBackEnd::WatchConnection(SDL_Window* window)
{
	if (fWatching)
		return;
	fWatching = true;
#if defined(SDL_VIDEO_DRIVER_X11)
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
		gWatched = this;
		gPreviousIOErrorHandler = XSetIOErrorHandler(OnConnectionLost);
		XSetIOErrorExitHandler(info.info.x11.display, OnConnectionLostExit, NULL);
		Display* wake = XOpenDisplay(XDisplayString(info.info.x11.display));
		if (wake != NULL) {
			XSetIOErrorExitHandler(wake, OnConnectionLostExit, NULL);
			gWakeDisplay.store(wake);
			std::thread(&SdlBackEnd::RunWaker, this, (void*)wake).detach();
		}
	}
#else
	(void)window;
#endif
}

void
SdlBackEnd::QuitEverything()
{
	if (fQuitSent.exchange(true))
		return;
	fprintf(stderr, "colonnade: the display went away; asking every window and the application to quit\n");
	for (auto& entry : fScreens)
		entry.second.window.SendMessage(B_QUIT_REQUESTED);
	if (be_app_messenger.IsValid())
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
}

}  // namespace sdl
}  // namespace display
