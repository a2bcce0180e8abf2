// Closing a window while the library's own threads run: a header gesture's mouse watcher, an arrow button's
// press threads (two at once), several mouse watchers. Each thread ends at its next sample without posting
// again, the window's views and columns go exactly once, and nothing is left (LeakSanitizer checks the
// messengers the threads own in the sanitizer build). Everything runs on the virtual clock.

#include <gtest/gtest.h>

#include <Application.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>
#include <host/KernelTesting.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "ArrowButton.h"
#include "CLVColumn.h"
#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "ColumnListView.h"
#include "MouseWatcher.h"

namespace {

const bigtime_t kWatcherPass = 50000;
const bigtime_t kArrowSample = 100000;

void
EnsureApplication()
{
	// The fuzzer's interpreter, replayed in this program too, may have made it already.
	if (be_app == NULL) {
		BApplication* application = new BApplication("application/x-vnd.colonnade-reliability-tests");
		host::StartApplicationLoop(application);
	}
}

// Messages of any kind that reached views of the closed window; outlives them.
class Recorder {
public:
	void
	Add(uint32 what)
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fCodes.push_back(what);
	}
	size_t
	Count()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fCodes.size();
	}

private:
	std::mutex fMutex;
	std::vector<uint32> fCodes;
};

class ShutdownTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		EnsureApplication();
		fWindow = new BWindow(BRect(60, 60, 459, 299), "closing", B_TITLED_WINDOW, 0);
		fDriver = new host::Driver(fWindow);
	}

	void
	TearDown() override
	{
		if (fWindow != NULL) {
			fWindow->Lock();
			fWindow->Quit();
		}
		delete fDriver;
		ReleasePointerElsewhere();
	}

	void
	Show()
	{
		fDriver->ShowAndWait();
		fThreadsAtRest = host::CountLiveThreads();
	}

	void
	CloseWindow()
	{
		fWindow->Lock();
		fWindow->Quit();
		fWindow = NULL;
	}

	static void
	Passes(int count, bigtime_t period)
	{
		for (int i = 0; i < count; i++)
			host::Advance(period);
	}

	// There is one pointer for the whole program: a button held when its window went is released in another.
	static void
	ReleasePointerElsewhere()
	{
		if (host::Driver::Buttons() == 0)
			return;
		BWindow* other = new BWindow(BRect(0, 0, 50, 50), "other", B_TITLED_WINDOW, 0);
		host::Driver otherDriver(other);
		otherDriver.ShowAndWait();
		otherDriver.MouseUp();
		host::Settle();
		other->Lock();
		other->Quit();
		host::Settle();
	}

	host::VirtualClockScope fClock;
	BWindow* fWindow = NULL;
	host::Driver* fDriver = NULL;
	int32 fThreadsAtRest = 0;
};

// #pragma mark - header gestures

std::atomic<int> gColumnsDeleted{0};

class CountedColumn : public CLVColumn {
public:
	CountedColumn(const char* label, float width) :
		CLVColumn(label, width, CLV_SORTABLE, 10)
	{
	}
	~CountedColumn() override { gColumnsDeleted++; }
};

// A header whose watcher messages are counted as they arrive, before the gesture handles them.
class HeaderTestList : public ColumnListView {
public:
	HeaderTestList(BRect frame, CLVContainerView** container) :
		ColumnListView(frame, container, "list", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS)
	{
	}
	void
	DisplayOrderChanged(const int32* order) override
	{
		orderChanges++;
		ColumnListView::DisplayOrderChanged(order);
	}
	void
	ColumnWidthChanged(int32 index, float width) override
	{
		widthChanges++;
		ColumnListView::ColumnWidthChanged(index, width);
	}
	std::atomic<int> orderChanges{0};
	std::atomic<int> widthChanges{0};
};

struct HeaderGesture {
	const char* name;
	float pressX;  // in the header; columns A 0..60, B 61..121, C 122..182
	float moveX;
};

class HeaderGestureShutdown : public ShutdownTest, public ::testing::WithParamInterface<HeaderGesture> {
protected:
	// A list of three columns in the shown window, its header pressed and the pointer moved, two samples on.
	HeaderTestList*
	StartGesture()
	{
		CLVContainerView* container = NULL;
		HeaderTestList* list = new HeaderTestList(BRect(10, 10, 309, 209), &container);
		for (const char* label : {"A", "B", "C"})
			list->AddColumn(new CountedColumn(label, 60));
		fWindow->AddChild(container);
		Show();
		gColumnsDeleted = 0;
		BView* header = list->ColumnLabelView();
		fDriver->MouseDown(header, BPoint(GetParam().pressX, 5));
		host::Settle();
		fDriver->MouseMoveTo(header, BPoint(GetParam().moveX, 5));
		Passes(2, kWatcherPass);
		return list;
	}
};

TEST_P(HeaderGestureShutdown, ClosingTheWindowEndsTheWatcherAndDeletesTheListOnce)
{
	HeaderTestList* list = StartGesture();
	ASSERT_EQ(host::CountLiveThreads(), fThreadsAtRest + 1) << "the watcher follows the gesture";
	fWindow->Lock();
	const int orderChanges = list->orderChanges;
	const int widthChanges = list->widthChanges;
	fWindow->Unlock();
	if (GetParam().pressX == 59) {
		EXPECT_GT(widthChanges, 0) << "the border follows the pointer";
	} else if (GetParam().moveX > 130) {
		EXPECT_GT(orderChanges, 0) << "the dragged column jumped";
	}

	CloseWindow();
	host::Settle();
	EXPECT_EQ(gColumnsDeleted, 3);
	Passes(2, kWatcherPass);
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest - 1) << "the window's thread and the watcher are gone";
}

// The window stays and the list goes, container and header with it: the watcher finds no header and ends.
TEST_P(HeaderGestureShutdown, DeletingTheListEndsTheWatcherAndLeavesTheWindowWorking)
{
	HeaderTestList* list = StartGesture();
	ASSERT_EQ(host::CountLiveThreads(), fThreadsAtRest + 1);

	fWindow->Lock();
	delete list;
	fWindow->Unlock();
	EXPECT_EQ(gColumnsDeleted, 3);
	Passes(2, kWatcherPass);
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest) << "the watcher is gone, the window's thread stays";
	EXPECT_EQ(fWindow->LockWithTimeout(0), B_OK) << "the watcher left the window locked";
	fWindow->Unlock();
	fDriver->MouseUp();
	host::Settle();
}

INSTANTIATE_TEST_SUITE_P(Gestures, HeaderGestureShutdown,
	::testing::Values(
		HeaderGesture{"Pressed", 30, 31}, HeaderGesture{"Dragging", 30, 150}, HeaderGesture{"Resizing", 59, 90}),
	[](const ::testing::TestParamInfo<HeaderGesture>& info) { return info.param.name; });

// #pragma mark - arrow buttons

class RecordingView : public BView {
public:
	RecordingView(BRect frame, Recorder* recorder) :
		BView(frame, "recording", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
		fRecorder(recorder)
	{
	}

	void
	MouseDown(BPoint) override
	{
		if (startsWatchers)
			StartMouseWatcher(this);
	}

	void
	MessageReceived(BMessage* message) override
	{
		if (message->what == 'arrw' || message->what == MW_MOUSE_MOVED || message->what == MW_MOUSE_DOWN
			|| message->what == MW_MOUSE_UP) {
			fRecorder->Add(message->what);
			return;
		}
		BView::MessageReceived(message);
	}

	bool startsWatchers = false;

private:
	Recorder* fRecorder;
};

// A press, a release and a second press before the first thread's next sample: two press threads at once,
// both asleep when the window closes.
TEST_F(ShutdownTest, ClosingTheWindowEndsTwoOverlappingArrowPressThreads)
{
	Recorder recorder;
	RecordingView* receiver = new RecordingView(BRect(0, 0, 0, 0), &recorder);
	fWindow->AddChild(receiver);
	ArrowButton* button = new ArrowButton(BRect(20, 20, 34, 35), "up", "", new BMessage('arrw'), ARROW_UP);
	fWindow->AddChild(button);
	button->SetTarget(receiver);
	button->SetScrollEnabled(true);
	Show();

	fDriver->MouseDown(button, BPoint(7, 8));
	host::Settle();
	fDriver->MouseUp();
	host::Settle();
	fDriver->MouseDown(button, BPoint(7, 8));
	host::Settle();
	ASSERT_EQ(host::CountLiveThreads(), fThreadsAtRest + 2);
	Passes(4, kArrowSample);  // the repeat is running
	const size_t messages = recorder.Count();
	EXPECT_GE(messages, 3u);

	CloseWindow();
	host::Settle();
	Passes(2, kArrowSample);
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest - 1) << "the window's thread and both press threads";
	EXPECT_EQ(recorder.Count(), messages) << "nothing posted after the close";
}

// #pragma mark - mouse watchers

TEST_F(ShutdownTest, ClosingTheWindowEndsEveryRunningMouseWatcher)
{
	Recorder recorder;
	std::vector<RecordingView*> views;
	for (int i = 0; i < 3; i++) {
		views.push_back(new RecordingView(BRect(10 + i * 60, 10, 60 + i * 60, 60), &recorder));
		fWindow->AddChild(views.back());
	}
	views[0]->startsWatchers = true;
	Show();

	fDriver->MouseDown(views[0], BPoint(10, 10));
	host::Settle();
	fWindow->Lock();
	StartMouseWatcher(views[1]);
	StartMouseWatcher(views[2]);
	fWindow->Unlock();
	fDriver->MouseMoveTo(views[0], BPoint(30, 30));
	Passes(2, kWatcherPass);
	ASSERT_EQ(host::CountLiveThreads(), fThreadsAtRest + 3);
	const size_t messages = recorder.Count();
	EXPECT_GT(messages, 0u) << "the watchers report the move";

	CloseWindow();
	host::Settle();
	Passes(2, kWatcherPass);
	EXPECT_EQ(host::CountLiveThreads(), fThreadsAtRest - 1) << "the window's thread and the three watchers";
	EXPECT_EQ(recorder.Count(), messages) << "nothing posted after the close";
}

}  // namespace
