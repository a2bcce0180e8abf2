// The virtual X server and its tools, for the live tests.

#include "XServer.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace live {

namespace {

uint32
BigEndian32(const unsigned char* bytes)
{
	return (uint32)bytes[0] << 24 | (uint32)bytes[1] << 16 | (uint32)bytes[2] << 8 | bytes[3];
}

// The position of the mask's lowest set bit: 0xff0000 gives 16, 0xff gives 0. A zero mask gives 0,
// as the loop would never end on it otherwise.
int
ShiftOf(uint32 mask)
{
	int shift = 0;
	while (mask != 0 && (mask & 1) == 0) {
		mask >>= 1;
		shift++;
	}
	return shift;
}

}  // namespace

bool
XServer::Start(std::string* why)
{
	int fds[2];
	if (pipe(fds) != 0) {
		*why = "no pipe";
		return false;
	}
	pid_t pid = fork();
	if (pid < 0) {
		*why = "cannot fork";
		return false;
	}
	if (pid == 0) {
		// The server goes with the program that started it, also when that one crashes.
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		// Only the write end is kept open across the exec, since its number is passed on the
		// server's command line.
		close(fds[0]);
		char fd[16];
		snprintf(fd, sizeof fd, "%d", fds[1]);
		int null = open("/dev/null", O_WRONLY);
		if (null >= 0) {
			dup2(null, 1);
			dup2(null, 2);
		}
		// Each tool run connects and leaves again; without -noreset the server would reset when
		// its last client goes.
		execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
			(char*)NULL);
		// Reached only if the exec failed; Start reads this status below to tell a missing server
		// from one that failed.
		_exit(127);
	}
	// With the parent's copy of the write end closed, a child that dies without writing ends the
	// read at once instead of using up the 30 seconds.
	close(fds[1]);
	fPid = pid;

	// The server writes its display number once it listens.
	std::string number;
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	// The number may arrive in pieces, so reading goes on to the newline. The 100 ms poll lets the
	// deadline be checked while nothing comes.
	while (std::chrono::steady_clock::now() < deadline) {
		pollfd poller = {fds[0], POLLIN, 0};
		if (poll(&poller, 1, 100) <= 0)
			continue;
		char buffer[32];
		ssize_t got = read(fds[0], buffer, sizeof buffer);
		if (got <= 0)
			break;
		number.append(buffer, (size_t)got);
		if (number.find('\n') != std::string::npos)
			break;
	}
	close(fds[0]);
	while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
		number.pop_back();
	if (number.empty()) {
		int status = 0;
		bool ended = waitpid(pid, &status, WNOHANG) == pid;
		*why =
			ended && WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed" : "Xvfb did not start";
		Stop();
		return false;
	}
	fName = ":" + number;
	// The tools and XOpenDisplay(NULL) find the server through the environment, so the variable is
	// set for the whole process and the server started last is the one they act on.
	setenv("DISPLAY", fName.c_str(), 1);
	unsetenv("WAYLAND_DISPLAY");
	return true;
}

void
XServer::Stop()
{
	// Makes a second call harmless, such as the destructor's after an explicit Stop, and keeps
	// kill from getting -1, which would signal every process it may.
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	int status = 0;
	while (waitpid(fPid, &status, 0) < 0 && errno == EINTR) {
	}
	fPid = -1;
}

// The output is read to its end even when the caller wants none of it, so that the command cannot
// block on a full pipe. The result is -1 if the shell could not be started or did not exit
// normally.
int
Run(const std::string& command, std::string* output)
{
	FILE* pipe = popen(command.c_str(), "r");
	if (pipe == NULL)
		return -1;
	std::string text;
	char buffer[256];
	size_t got;
	while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
		text.append(buffer, got);
	int status = pclose(pipe);
	if (output != NULL)
		*output = text;
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The condition is tested before the clock, so it runs at least once even with a deadline of 0.
bool
WaitFor(const std::function<bool()>& condition, double seconds)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
	while (true) {
		if (condition())
			return true;
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
}

// The title becomes an anchored pattern inside single quotes, so it must hold no quote or pattern
// characters. Of several matches the first line's window is taken.
unsigned long
FindWindow(const std::string& title)
{
	std::string output;
	if (Run("xdotool search --name '^" + title + "$' 2>/dev/null", &output) != 0)
		return 0;
	return strtoul(output.c_str(), NULL, 10);
}

bool
TakeScreenshot(unsigned long window, Screenshot* shot)
{
	std::string data;
	char command[64];
	snprintf(command, sizeof command, "xwd -silent -id %lu 2>/dev/null", window);
	// The highest header field read below is 19, bytes 76 to 79, so 100 bytes cover them all.
	if (Run(command, &data) != 0 || data.size() < 100)
		return false;
	const unsigned char* bytes = (const unsigned char*)data.data();
	auto field = [bytes](int index) { return BigEndian32(bytes + 4 * index); };
	const uint32 headerSize = field(0);
	const uint32 format = field(2);
	const int32 width = (int32)field(4);
	const int32 height = (int32)field(5);
	const uint32 byteOrder = field(7);
	const uint32 bitsPerPixel = field(11);
	const uint32 bytesPerLine = field(12);
	const uint32 masks[3] = {field(14), field(15), field(16)};
	const uint32 colors = field(19);
	// The pixels follow the header and the color table of 12 bytes an entry: 256 colors put them
	// 3072 bytes after the header.
	const size_t start = headerSize + (size_t)colors * 12;
	if (format != 2 || bitsPerPixel != 32 || data.size() < start + (size_t)bytesPerLine * height)
		return false;
	shot->width = width;
	shot->height = height;
	shot->pixels.assign((size_t)width * height, 0);
	for (int32 y = 0; y < height; y++) {
		const unsigned char* row = bytes + start + (size_t)y * bytesPerLine;
		for (int32 x = 0; x < width; x++) {
			const unsigned char* p = row + 4 * x;
			// The header is big-endian in every dump, but the pixels come in the order the header
			// names.
			uint32 value = byteOrder == 0 ? (uint32)p[0] | (uint32)p[1] << 8 | (uint32)p[2] << 16 | (uint32)p[3] << 24
										  : BigEndian32(p);
			uint32 rgb = 0;
			// Red, green and blue are shifted in one after another: with masks 0xff0000, 0xff00
			// and 0xff, 0x123456 builds up as 0x12, 0x1234, 0x123456.
			for (int c = 0; c < 3; c++)
				rgb = rgb << 8 | (((value & masks[c]) >> ShiftOf(masks[c])) & 0xff);
			shot->pixels[(size_t)y * width + x] = rgb;
		}
	}
	return true;
}

// With an empty event mask the event goes to the client that created the window. True means only
// that it was sent, not that the window agreed to close.
bool
SendCloseRequest(unsigned long window)
{
	Display* display = XOpenDisplay(NULL);
	if (display == NULL)
		return false;
	XEvent event;
	memset(&event, 0, sizeof event);
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
	event.xclient.data.l[1] = CurrentTime;
	Status sent = XSendEvent(display, window, False, NoEventMask, &event);
	XSync(display, False);
	XCloseDisplay(display);
	return sent != 0;
}

}  // namespace live
