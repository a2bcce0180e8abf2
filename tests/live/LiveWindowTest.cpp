// The real display back end under a virtual X server: a window with a ColumnListView driven by real X input
// (xdotool), its screen pixels compared with its framebuffer, and the bad situations: the display going away,
// the window closed during a header drag, no display while the real back end is forced.
//
// Every test starts its own server (CTest runs each test in its own process). Waits are on what can be seen
// (a list's state, a thread count, the screen's pixels), with generous deadlines that only bound a failure.

#include "XServer.h"

#include <AppDefs.h>
#include <Application.h>
#include <Messenger.h>
#include <Window.h>

#include <CLVColumn.h>
#include <CLVColumnLabelView.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <host/AppTesting.h>
#include <host/Driver.h>
#include <host/KernelTesting.h>
#include <host/Screen.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The application records that it was asked to quit, and stays for the test to end.
class RecordingApplication : public BApplication {
public:
	RecordingApplication() :
		BApplication("application/x-vnd.colonnade-live-test")
	{
	}
	bool
	QuitRequested() override
	{
		quitRequests++;
		return false;
	}
	std::atomic<int> quitRequests{0};
};

RecordingApplication* gApplication = NULL;

class ApplicationEnvironment : public ::testing::Environment {
public:
	void
	SetUp() override
	{
		gApplication = new RecordingApplication;
		ASSERT_GT(host::StartApplicationLoop(gApplication), 0);
	}
	void
	TearDown() override
	{
		host::StopApplicationLoop(gApplication);
		delete gApplication;
		gApplication = NULL;
	}
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

const char* const kTitle = "Colonnade live test";

class LiveWindow : public BWindow {
public:
	LiveWindow() :
		BWindow(BRect(100, 100, 499, 399), kTitle, B_TITLED_WINDOW, 0)
	{
	}

	bool
	QuitRequested() override
	{
		quitRequests++;
		return quitAllowed.load();
	}
	void
	FrameResized(float, float) override
	{
		resized++;
	}
	void
	FrameMoved(BPoint) override
	{
		moved++;
	}
	void
	WindowActivated(bool active) override
	{
		(active ? activated : deactivated)++;
	}

	std::atomic<int> quitRequests{0};
	std::atomic<int> resized{0};
	std::atomic<int> moved{0};
	std::atomic<int> activated{0};
	std::atomic<int> deactivated{0};
	std::atomic<bool> quitAllowed{true};
};

const char* const kKinds[] = {"pome", "drupe", "berry", "citrus"};

class LiveWindowTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		std::string why;
		if (!fServer.Start(&why)) {
			// In CI a missing server is a failure; on a developer's machine without Xvfb, a skip that says why.
			if (getenv("CI") != NULL || getenv("COLONNADE_LIVE_TESTS_REQUIRED") != NULL)
				FAIL() << "no X server for the live tests: " << why;
			GTEST_SKIP() << "no X server for the live tests: " << why;
		}
		setenv("COLONNADE_DISPLAY", "sdl", 1);
		ASSERT_TRUE(host::AllowScreen());

		fWindow = new LiveWindow;
		fWindow->Lock();
		CLVContainerView* container = NULL;
		BRect frame = fWindow->Bounds();
		frame.right -= B_V_SCROLL_BAR_WIDTH;
		fList = new ColumnListView(frame, &container, "list", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS,
			B_SINGLE_SELECTION_LIST, false, false, true, false, B_NO_BORDER, be_plain_font);
		fWindow->AddChild(container);
		fList->AddColumn(new CLVColumn("Name", 150, CLV_SORTABLE, 40));
		fList->AddColumn(new CLVColumn("Kind", 100, CLV_SORTABLE, 40));
		fList->SetSortFunction(CLVEasyItem::CompareItems);
		for (int i = 0; i < 60; i++) {
			CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
			char name[32];
			snprintf(name, sizeof name, "row %02d", i);
			item->SetColumnContent(0, name);
			item->SetColumnContent(1, kKinds[(i * 7) % 4]);
			fList->AddItem(item);
			fRows.push_back(item);
		}
		fList->MakeFocus();
		fMessenger = BMessenger(fWindow);
		fWindow->Show();
		fWindow->Unlock();
		ASSERT_TRUE(host::OnScreen());

		ASSERT_TRUE(live::WaitFor([this] { return (fXWindow = live::FindWindow(kTitle)) != 0; }))
			<< "the window never appeared on " << fServer.Name();
		ASSERT_TRUE(live::WaitFor([this] { return ScreenShowsFramebuffer(); }))
			<< "the screen never showed the window's pixels";
		fThreadsShown = host::CountLiveThreads();
	}

	void
	TearDown() override
	{
		if (fMessenger.LockTarget()) {
			fWindow->quitAllowed = true;
			fList->RemoveItems(0, fList->CountItems());
			fWindow->Quit();
		}
		for (CLVEasyItem* item : fRows)
			delete item;
		fServer.Stop();
	}

	bool
	WindowGone() const
	{
		return !fMessenger.IsValid();
	}

	// Runs xdotool with the given arguments.
	void
	Xdo(const std::string& arguments)
	{
		ASSERT_EQ(live::Run("xdotool " + arguments), 0) << "xdotool " << arguments;
	}

	// A point of a view in screen coordinates, as "x y" for xdotool.
	std::string
	OnScreen(BView* view, BPoint where)
	{
		fWindow->Lock();
		BPoint screen = view->ConvertToScreen(where);
		fWindow->Unlock();
		return std::to_string((int)screen.x) + " " + std::to_string((int)screen.y);
	}

	// Every pixel of the screen window is the framebuffer's.
	bool
	ScreenShowsFramebuffer()
	{
		live::Screenshot shot;
		if (!live::TakeScreenshot(fXWindow, &shot))
			return false;
		host::Driver driver(fWindow);
		if (!fMessenger.LockTarget())
			return false;
		BRect bounds = fWindow->Bounds();
		bool same = shot.width == bounds.IntegerWidth() + 1 && shot.height == bounds.IntegerHeight() + 1;
		for (int32 y = 0; same && y < shot.height; y++) {
			for (int32 x = 0; same && x < shot.width; x++) {
				rgb_color c = driver.PixelAt((float)x, (float)y);
				same = shot.At(x, y) == ((uint32)c.red << 16 | (uint32)c.green << 8 | c.blue);
			}
		}
		fWindow->Unlock();
		return same;
	}

	template <typename T>
	T
	Locked(const std::function<T()>& read)
	{
		fWindow->Lock();
		T value = read();
		fWindow->Unlock();
		return value;
	}

	const char*
	KindOfRow(int32 index)
	{
		return static_cast<CLVEasyItem*>(fList->ItemAt(index))->GetColumnContentText(1);
	}

	bool
	SortedByKind()
	{
		return Locked<bool>([this] {
			for (int32 i = 1; i < fList->CountItems(); i++) {
				if (strcmp(KindOfRow(i - 1), KindOfRow(i)) > 0)
					return false;
			}
			return true;
		});
	}

	bool
	WatcherRunning()
	{
		return host::CountLiveThreads() > fThreadsShown;
	}

	// The right border of a column's header cell (columns start at 0, each one pixel after the last ends).
	float
	RightBorder(int32 column)
	{
		return Locked<float>([this, column] {
			float end = -1;
			for (int32 i = 0; i <= column; i++)
				end += 1 + fList->ColumnAt(i)->Width();
			return end;
		});
	}

	// The middle of a column's header cell, in header coordinates.
	BPoint
	HeaderCell(int32 column)
	{
		float right = RightBorder(column);
		float width = Locked<float>([this, column] { return fList->ColumnAt(column)->Width(); });
		return BPoint(right - width / 2, 6);
	}

	live::XServer fServer;
	LiveWindow* fWindow = NULL;
	ColumnListView* fList = NULL;
	std::vector<CLVEasyItem*> fRows;
	BMessenger fMessenger;
	unsigned long fXWindow = 0;
	int32 fThreadsShown = 0;
};

TEST_F(LiveWindowTest, AHeaderClickSortsAndTheScreenShowsTheSortedRows)
{
	ASSERT_FALSE(SortedByKind());
	Xdo("mousemove " + OnScreen(fList->ColumnLabelView(), HeaderCell(1)) + " mousedown 1");
	ASSERT_TRUE(live::WaitFor([this] { return WatcherRunning(); })) << "the press never reached the header";
	Xdo("mouseup 1");
	ASSERT_TRUE(live::WaitFor([this] { return SortedByKind(); }));
	EXPECT_TRUE(live::WaitFor([this] { return ScreenShowsFramebuffer(); }));
}

TEST_F(LiveWindowTest, ABorderDragResizesTheColumnEvenPastTheWindow)
{
	BView* header = fList->ColumnLabelView();
	float border = RightBorder(0);
	float before = Locked<float>([this] { return fList->ColumnAt(0)->Width(); });
	Xdo("mousemove " + OnScreen(header, BPoint(border, 6)) + " mousedown 1");
	ASSERT_TRUE(live::WaitFor([this] { return WatcherRunning(); }));
	Xdo("mousemove " + OnScreen(header, BPoint(border + 60, 6)));
	ASSERT_TRUE(
		live::WaitFor([&] { return Locked<float>([&] { return fList->ColumnAt(0)->Width(); }) == before + 60; }));
	// The pointer leaves the window while the button is held: the drag still follows it.
	Xdo("mousemove " + OnScreen(header, BPoint(border + 300, -40)));
	ASSERT_TRUE(
		live::WaitFor([&] { return Locked<float>([&] { return fList->ColumnAt(0)->Width(); }) == before + 300; }));
	Xdo("mouseup 1");
	ASSERT_TRUE(live::WaitFor([this] { return !WatcherRunning(); }));
	EXPECT_TRUE(live::WaitFor([this] { return ScreenShowsFramebuffer(); }));
}

TEST_F(LiveWindowTest, KeysMoveTheSelectionAndTheWheelScrolls)
{
	BRect row = Locked<BRect>([this] { return fList->ItemFrame(2); });
	Xdo("mousemove " + OnScreen(fList, BPoint(20, (row.top + row.bottom) / 2)) + " click 1");
	ASSERT_TRUE(live::WaitFor([this] { return Locked<int32>([this] { return fList->CurrentSelection(); }) == 2; }));
	Xdo("key Down");
	ASSERT_TRUE(live::WaitFor([this] { return Locked<int32>([this] { return fList->CurrentSelection(); }) == 3; }));
	// Wheel down (button 5): the rows move up under the pointer.
	Xdo("click 5");
	ASSERT_TRUE(live::WaitFor([this] { return Locked<float>([this] { return fList->Bounds().top; }) > 0; }));
	EXPECT_TRUE(live::WaitFor([this] { return ScreenShowsFramebuffer(); }));
}

TEST_F(LiveWindowTest, TheUserMovesAndResizesTheWindow)
{
	float containerRight = Locked<float>([this] { return fList->Parent()->Frame().right; });
	char command[96];
	snprintf(command, sizeof command, "windowsize %lu 520 330", fXWindow);
	Xdo(command);
	ASSERT_TRUE(live::WaitFor([this] { return Locked<float>([this] { return fWindow->Bounds().Width(); }) == 519; }));
	// FrameResized and the relayout come through the window's queue after the new bounds: wait for them too.
	EXPECT_TRUE(live::WaitFor([this] { return fWindow->resized.load() > 0; }));
	// The list follows the window (120 pixels wider): its views were laid out again.
	EXPECT_TRUE(live::WaitFor(
		[&] { return Locked<float>([this] { return fList->Parent()->Frame().right; }) == containerRight + 120; }));
	EXPECT_TRUE(live::WaitFor([this] { return ScreenShowsFramebuffer(); }));

	snprintf(command, sizeof command, "windowmove %lu 180 140", fXWindow);
	Xdo(command);
	ASSERT_TRUE(live::WaitFor(
		[this] { return Locked<BPoint>([this] { return fWindow->Frame().LeftTop(); }) == BPoint(180, 140); }));
	EXPECT_TRUE(live::WaitFor([this] { return fWindow->moved.load() > 0; }));
}

TEST_F(LiveWindowTest, TheKeyboardFocusOfTheDisplayActivatesWindows)
{
	BWindow* other = new BWindow(BRect(600, 100, 799, 249), "Colonnade other window", B_TITLED_WINDOW, 0);
	BMessenger otherMessenger(other);
	other->Show();
	unsigned long otherX = 0;
	ASSERT_TRUE(live::WaitFor([&] { return (otherX = live::FindWindow("Colonnade other window")) != 0; }));
	auto active = [](BWindow* window, const BMessenger& messenger) {
		if (!messenger.LockTarget())
			return false;
		bool is = window->IsActive();
		window->Unlock();
		return is;
	};
	// The window manager (here xdotool) gives the keyboard to one window, then to the other.
	char command[64];
	snprintf(command, sizeof command, "windowfocus %lu", otherX);
	Xdo(command);
	EXPECT_TRUE(live::WaitFor([&] { return active(other, otherMessenger) && !active(fWindow, fMessenger); }));
	EXPECT_TRUE(live::WaitFor([this] { return fWindow->deactivated.load() > 0; })) << "WindowActivated(false)";
	int activatedBefore = fWindow->activated.load();
	snprintf(command, sizeof command, "windowfocus %lu", fXWindow);
	Xdo(command);
	EXPECT_TRUE(live::WaitFor([&] { return active(fWindow, fMessenger) && !active(other, otherMessenger); }));
	EXPECT_TRUE(live::WaitFor([&] { return fWindow->activated.load() > activatedBefore; })) << "WindowActivated(true)";
	if (otherMessenger.LockTarget())
		other->Quit();
}

TEST_F(LiveWindowTest, TheCloseButtonAsksTheWindowWhichDecides)
{
	fWindow->quitAllowed = false;
	ASSERT_TRUE(live::SendCloseRequest(fXWindow));
	ASSERT_TRUE(live::WaitFor([this] { return fWindow->quitRequests.load() == 1; }));
	EXPECT_FALSE(WindowGone());

	fWindow->quitAllowed = true;
	Locked<bool>([this] {
		fList->RemoveItems(0, fList->CountItems());
		return true;
	});
	ASSERT_TRUE(live::SendCloseRequest(fXWindow));
	ASSERT_TRUE(live::WaitFor([this] { return WindowGone(); }));
	EXPECT_TRUE(live::WaitFor([] { return live::FindWindow(kTitle) == 0; })) << "the screen window stayed";
}

TEST_F(LiveWindowTest, TheDisplayGoingAwayAsksTheApplicationAndTheWindowsToQuit)
{
	int before = gApplication->quitRequests.load();
	Locked<bool>([this] {
		fList->RemoveItems(0, fList->CountItems());
		return true;
	});
	fServer.Stop();
	ASSERT_TRUE(live::WaitFor([&] { return gApplication->quitRequests.load() > before; }));
	ASSERT_TRUE(live::WaitFor([this] { return WindowGone(); }));
}

TEST_F(LiveWindowTest, AWindowClosedDuringAHeaderDragEndsTheGesture)
{
	BView* header = fList->ColumnLabelView();
	BPoint cell = HeaderCell(0);
	Xdo("mousemove " + OnScreen(header, cell) + " mousedown 1");
	ASSERT_TRUE(live::WaitFor([this] { return WatcherRunning(); }));
	Xdo("mousemove " + OnScreen(header, cell + BPoint(40, 0)));
	Locked<bool>([this] {
		fList->RemoveItems(0, fList->CountItems());
		return true;
	});
	ASSERT_TRUE(live::SendCloseRequest(fXWindow));
	ASSERT_TRUE(live::WaitFor([this] { return WindowGone(); }));
	// The watcher and the window's thread are gone, the button still held.
	ASSERT_TRUE(live::WaitFor([this] { return host::CountLiveThreads() < fThreadsShown; }));
	Xdo("mouseup 1");
}

// The program of examples/live-app, as a user starts it: with a display it opens its window, which ends it
// when closed; told to use the real back end without a display, it says so and fails.
class LiveProgramTest : public ::testing::Test {};

// Starts a program on a server of its own, waits for its window (titled title) to show the panel grey at
// (x, y), closes it as a window manager would, and expects the program to end with status 0.
void
ExpectProgramOpensAndEndsOnClose(const std::vector<std::string>& command, const char* title, int32 x, int32 y)
{
	live::XServer server;
	std::string why;
	if (!server.Start(&why)) {
		if (getenv("CI") != NULL || getenv("COLONNADE_LIVE_TESTS_REQUIRED") != NULL)
			FAIL() << "no X server for the live tests: " << why;
		GTEST_SKIP() << why;
	}
	pid_t pid = fork();
	ASSERT_GE(pid, 0);
	if (pid == 0) {
		std::vector<char*> arguments;
		for (const std::string& argument : command)
			arguments.push_back(const_cast<char*>(argument.c_str()));
		arguments.push_back(NULL);
		int null = open("/dev/null", O_WRONLY);
		if (null >= 0)
			dup2(null, 1);
		execv(arguments[0], arguments.data());
		_exit(127);
	}
	unsigned long window = 0;
	EXPECT_TRUE(live::WaitFor([&] { return (window = live::FindWindow(title)) != 0; }));
	live::Screenshot shot;
	// The grey shows once the program has presented its first update.
	EXPECT_TRUE(live::WaitFor([&] { return live::TakeScreenshot(window, &shot) && shot.At(x, y) == 0xd8d8d8; }));
	EXPECT_TRUE(live::SendCloseRequest(window));
	int status = -1;
	bool ended = live::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
	if (!ended) {
		kill(pid, SIGKILL);
		waitpid(pid, &status, 0);
	}
	EXPECT_TRUE(ended);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(LiveProgramTest, TheExampleOpensItsWindowAndEndsWhenItIsClosed)
{
	// The header's grey at its top left.
	ExpectProgramOpensAndEndsOnClose({LIVE_APP_PATH, "50"}, "Colonnade", 5, 5);
}

#ifdef GALLERY_PATH
TEST_F(LiveProgramTest, TheGalleryOpensLiveAndEndsWhenItIsClosed)
{
	char out[] = "/tmp/colonnade-live-gallery-XXXXXX";
	ASSERT_NE(mkdtemp(out), nullptr);
	// The window's panel grey at its top left corner.
	ExpectProgramOpensAndEndsOnClose(
		{GALLERY_PATH, "--synthetic", "500", "--live", "--out", std::string(out) + "/pictures"}, "Colonnade gallery", 2,
		2);
	live::Run(std::string("rm -rf ") + out);
}
#endif

TEST_F(LiveProgramTest, ForcingTheRealBackEndWithoutADisplayFailsWithAMessage)
{
	std::string output;
	int status = live::Run("env -u DISPLAY -u WAYLAND_DISPLAY COLONNADE_DISPLAY=sdl " LIVE_APP_PATH " 2>&1", &output);
	EXPECT_EQ(status, 1);
	EXPECT_NE(output.find("COLONNADE_DISPLAY=sdl, but no display could be opened"), std::string::npos) << output;
}

}  // namespace
