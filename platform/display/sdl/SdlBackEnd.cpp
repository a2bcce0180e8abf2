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
#include <cstdlib>
#include <cstring>
#include <pthread.h>

namespace display {
namespace sdl {

namespace {

// More dirty rectangles than this are shown as their bounding box: one copy of a few more pixels costs less
// than many small transfers.
const size_t kMaxRects = 64;
// How long the display thread waits for window-system events before it looks at the commands again.
const int kCommandLatencyMs = 4;

std::string gStartError;

#if defined(SDL_VIDEO_DRIVER_X11)
SdlBackEnd* gWatched = nullptr;
XIOErrorHandler gPreviousIOErrorHandler = nullptr;

// Xlib's own handler ends the program when the server goes away. On the display thread the program is told to
// quit instead (DisplayLost does not return); anywhere else the previous handler has its say.
int OnConnectionLost(Display* display)
{
	if (gWatched != nullptr)
		gWatched->DisplayLost();
	return gPreviousIOErrorHandler != nullptr ? gPreviousIOErrorHandler(display) : 0;
}

void OnConnectionLostExit(Display* display, void*)
{
	OnConnectionLost(display);
}
#endif

// A port of the SDL back end: the window thread's side.
class SdlPort : public Port {
public:
	SdlPort(SdlBackEnd& backEnd, uint32 id, std::shared_ptr<Shadow> shadow)
		: fBackEnd(backEnd), fId(id), fShadow(std::move(shadow))
	{
	}

	~SdlPort() override { Close(); }

	void Move(int32 left, int32 top) override { Send(Command::kMove, left, top); }
	void Resize(int32 width, int32 height) override { Send(Command::kResize, width, height); }
	void Show() override { Send(Command::kShow, 0, 0); }
	void Hide() override { Send(Command::kHide, 0, 0); }

	void SetTitle(const char* title) override
	{
		Command command(Command::kTitle, fId);
		command.text = title != NULL ? title : "";
		fBackEnd.Post(std::move(command));
	}

	void Present(const render::Surface& surface, const BRegion& dirty) override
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
			if (!shadow.queued) {
				shadow.queued = true;
				post = true;
			}
		}
		if (post)
			Send(Command::kPresent, 0, 0);
	}

	void Close() override
	{
		if (fClosed)
			return;
		fClosed = true;
		Send(Command::kClose, 0, 0);
	}

private:
	void Send(Command::Kind kind, int32 x, int32 y)
	{
		Command command(kind, fId);
		command.x = x;
		command.y = y;
		fBackEnd.Post(std::move(command));
	}

	SdlBackEnd& fBackEnd;
	uint32 fId;
	std::shared_ptr<Shadow> fShadow;
	bool fClosed = false;
};

LiveBackEnd* MakeSdlBackEnd()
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

bool SdlBackEnd::Start(const char** why)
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

std::unique_ptr<Port> SdlBackEnd::Open(const PortSpec& spec)
{
	const uint32 id = fNextPort++;
	auto shadow = std::make_shared<Shadow>();
	Command command(Command::kOpen, id);
	command.x = (int32)spec.frame.left;
	command.y = (int32)spec.frame.top;
	command.text = spec.title != NULL ? spec.title : "";
	command.flags = spec.flags;
	command.bordered = spec.bordered;
	command.window = BMessenger(spec.window);
	command.width = spec.frame.IntegerWidth() + 1;
	command.height = spec.frame.IntegerHeight() + 1;
	command.shadow = shadow;
	Post(std::move(command));
	return std::unique_ptr<Port>(new SdlPort(*this, id, shadow));
}

void SdlBackEnd::Post(Command command)
{
	if (fLost.load())
		return;
	std::lock_guard<std::mutex> lock(fQueueLock);
	fQueue.push_back(std::move(command));
}

void SdlBackEnd::DisplayLost()
{
	if (fLost.exchange(true))
		return;
	if (std::this_thread::get_id() != fThreadId)
		return;
	QuitEverything();
	// Xlib ends the program if its handler returns, and SDL cannot go on over a dead connection: the display
	// thread ends here, in the middle of the call that found the server gone. Window threads never call SDL.
	pthread_exit(NULL);
}

// #pragma mark - the display thread

bool SdlBackEnd::Initialize()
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
		fStartError = std::string("SDL found no desktop, only the video driver ") + (driver != NULL ? driver : "(none)");
		SDL_Quit();
		return false;
	}
	SDL_StartTextInput();
	fInput.reset(new Input(*this));
	return true;
}

void SdlBackEnd::Run()
{
	fThreadId = std::this_thread::get_id();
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
		// Commands are picked up within a few milliseconds. SDL's own wake-up (SDL_PushEvent from a window
		// thread) would write to a second connection of its own, which dies with the server out of reach
		// of the handler that keeps the program alive.
		bool have = SDL_WaitEventTimeout(&event, kCommandLatencyMs) != 0;
		while (have && !fLost.load()) {
			if (event.type == SDL_WINDOWEVENT)
				HandleWindowEvent(event.window);
			else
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

void SdlBackEnd::Execute(Command& command)
{
	if (command.kind == Command::kOpen) {
		Uint32 flags = SDL_WINDOW_HIDDEN;
		if ((command.flags & B_NOT_RESIZABLE) == 0)
			flags |= SDL_WINDOW_RESIZABLE;
		if (!command.bordered)
			flags |= SDL_WINDOW_BORDERLESS;
		SDL_Window* window = SDL_CreateWindow(command.text.c_str(), command.x, command.y,
			std::max(1, command.width), std::max(1, command.height), flags);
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
			break;
		case Command::kOpen:
			break;
	}
}

void SdlBackEnd::CopyToScreen(ScreenWindow& screen, bool whole)
{
	SDL_Surface* target = SDL_GetWindowSurface(screen.sdl);
	std::vector<SDL_Rect> rects;
	{
		std::lock_guard<std::mutex> lock(screen.shadow->lock);
		Shadow& shadow = *screen.shadow;
		shadow.queued = false;
		if (target == NULL || shadow.pixels.empty()) {
			shadow.dirty.clear();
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
}

void SdlBackEnd::HandleWindowEvent(const SDL_WindowEvent& event)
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

void SdlBackEnd::WatchConnection(SDL_Window* window)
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
	}
#else
	(void)window;
#endif
}

void SdlBackEnd::QuitEverything()
{
	fprintf(stderr, "colonnade: the display went away; asking every window and the application to quit\n");
	for (auto& entry : fScreens)
		entry.second.window.SendMessage(B_QUIT_REQUESTED);
	if (be_app_messenger.IsValid())
		be_app_messenger.SendMessage(B_QUIT_REQUESTED);
}

}  // namespace sdl
}  // namespace display
