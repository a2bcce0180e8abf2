// The SDL display back end on a virtual X server (Xvfb, started by the program itself):
//   present_full / present_row   an 800 x 600 window's whole framebuffer, and one row of it (800 x 17),
//                                from the window's present to the pixels on the server (the display synced)
//   header_click_to_pixels       an X click on a header of a 10^5-row list until the sorted rows are on the
//                                server; "until_sorted_ms" is the part until the list had sorted
//   border_drag_step             one pointer step of a held header border at 10^5 rows until the new widths
//                                are on the server; "after_change_us" is the part after the column took its
//                                new width (the rest is the mouse watcher's sampling, every 50 ms)
// Times are real (manual timing), one gesture per iteration.

#include "../tests/live/XServer.h"

#include <Application.h>
#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include <CLVColumn.h>
#include <CLVColumnLabelView.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <host/AppTesting.h>
#include <host/KernelTesting.h>
#include <host/Screen.h>

#include "interface/WindowDisplay.h"
#include "interface/WindowState.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <time.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double
Seconds(Clock::time_point from, Clock::time_point to)
{
	return std::chrono::duration<double>(to - from).count();
}

// A list that tells when it sorted and when a column took a new width.
class CountingList : public ColumnListView {
public:
	CountingList(BRect frame, CLVContainerView** container) :
		ColumnListView(frame, container, "list", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS,
			B_SINGLE_SELECTION_LIST, false, false, true, false, B_NO_BORDER, be_plain_font)
	{
	}
	void
	SortingChanged() override
	{
		ColumnListView::SortingChanged();
		sortedAt = Clock::now();
		sorts++;
	}
	void
	ColumnWidthChanged(int32 index, float width) override
	{
		ColumnListView::ColumnWidthChanged(index, width);
		widthChangedAt = Clock::now();
		widthChanges++;
	}
	std::atomic<int> sorts{0};
	std::atomic<int> widthChanges{0};
	Clock::time_point widthChangedAt;
	Clock::time_point sortedAt;
};

struct Scene {
	Scene(int32 rows)
	{
		window = new BWindow(BRect(50, 50, 849, 649), "display bench", B_TITLED_WINDOW, 0);
		window->Lock();
		CLVContainerView* container = NULL;
		BRect frame = window->Bounds();
		frame.right -= B_V_SCROLL_BAR_WIDTH;
		list = new CountingList(frame, &container);
		window->AddChild(container);
		list->AddColumn(new CLVColumn("Name", 250, CLV_SORTABLE, 40));
		list->AddColumn(new CLVColumn("Kind", 200, CLV_SORTABLE, 40));
		list->AddColumn(new CLVColumn("Number", 200, CLV_SORTABLE, 40));
		list->SetSortFunction(CLVEasyItem::CompareItems);
		BList items;
		for (int32 i = 0; i < rows; i++) {
			CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
			char text[32];
			snprintf(text, sizeof text, "row %06d", (int)((i * 7919L) % 1000003));
			item->SetColumnContent(0, text);
			item->SetColumnContent(1, i % 3 == 0 ? "pome" : i % 3 == 1 ? "drupe" : "berry");
			snprintf(text, sizeof text, "%06d", (int)((i * 104729L) % 999983));
			item->SetColumnContent(2, text);
			items.AddItem(item);
			rowsMade.push_back(item);
		}
		list->AddList(&items);
		window->Show();
		window->Unlock();
		host::WaitUntilOnScreen(window);
		display = XOpenDisplay(NULL);
	}

	~Scene()
	{
		window->Lock();
		list->RemoveItems(0, list->CountItems());
		window->Quit();
		for (CLVEasyItem* item : rowsMade)
			delete item;
		XCloseDisplay(display);
	}

	BPoint
	HeaderPoint(float x)
	{
		window->Lock();
		BPoint where = list->ColumnLabelView()->ConvertToScreen(BPoint(x, 6));
		window->Unlock();
		return where;
	}

	void
	MoveTo(BPoint where)
	{
		XTestFakeMotionEvent(display, -1, (int)where.x, (int)where.y, CurrentTime);
		XFlush(display);
	}

	void
	Button(bool down)
	{
		XTestFakeButtonEvent(display, 1, down, CurrentTime);
		XFlush(display);
	}

	// Clicks the first row until it is selected: a window that is not active takes its first click only to
	// become active, as on the platform.
	bool
	SelectFirstRow()
	{
		window->Lock();
		BRect row = list->ItemFrame(0);
		BPoint where = list->ConvertToScreen(BPoint(20, (row.top + row.bottom) / 2));
		window->Unlock();
		for (int attempt = 0; attempt < 5; attempt++) {
			MoveTo(where);
			Button(true);
			Button(false);
			auto deadline = Clock::now() + std::chrono::seconds(5);
			while (Clock::now() < deadline) {
				window->Lock();
				bool selected = list->CurrentSelection() == 0;
				window->Unlock();
				if (selected)
					return true;
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}
		return false;
	}

	// Presents the given part of the framebuffer as the window's thread does after a message, then waits
	// until the server has it.
	bool
	Present(const BRegion& region)
	{
		window->Lock();
		interface::WindowAccess::State(window).damage = region;
		interface::WindowDisplay::Present(window);
		window->Unlock();
		return host::WaitUntilOnScreen(window);
	}

	BWindow* window;
	CountingList* list;
	std::vector<CLVEasyItem*> rowsMade;
	Display* display;
};

template <typename Condition>
bool
WaitFor(Condition condition)
{
	auto deadline = Clock::now() + std::chrono::seconds(30);
	while (!condition()) {
		if (Clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::microseconds(50));
	}
	return true;
}

// CPU time of every thread of this process (the window's side, the display thread's copies), in seconds.
double
ProcessCpu()
{
	timespec now;
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
	return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

void
BM_Present(benchmark::State& state)
{
	Scene scene(100);
	BRegion region(state.range(0) == 0 ? BRect(0, 0, 799, 599) : BRect(0, 100, 799, 116));
	double cpuStart = ProcessCpu();
	for (auto _ : state) {
		auto start = Clock::now();
		if (!scene.Present(region)) {
			state.SkipWithError("the display did not show the present");
			break;
		}
		state.SetIterationTime(Seconds(start, Clock::now()));
	}
	// The wall time includes the round trips to the server (a wake-up and the display's sync), the same for
	// any size; the process's CPU time is what the copies cost here.
	state.counters["process_cpu_us"] = benchmark::Counter((ProcessCpu() - cpuStart) * 1e6 / (double)state.iterations());
	state.SetLabel(state.range(0) == 0 ? "800 x 600" : "one row, 800 x 17");
}

void
BM_HeaderClickToPixels(benchmark::State& state)
{
	Scene scene((int32)state.range(0));
	if (!scene.SelectFirstRow()) {
		state.SkipWithError("the window never took a click");
		return;
	}
	int column = 0;
	double untilSorted = 0;
	for (auto _ : state) {
		// Alternate the columns so that every click sorts the whole list anew.
		column = (column + 1) % 3;
		BPoint where = scene.HeaderPoint(column * 251.0f + 100.0f);
		scene.MoveTo(where);
		int sorts = scene.list->sorts.load();
		auto start = Clock::now();
		scene.Button(true);
		scene.Button(false);
		bool shown = WaitFor([&] { return scene.list->sorts.load() > sorts; }) && host::WaitUntilOnScreen(scene.window);
		auto end = Clock::now();
		if (!shown) {
			state.SkipWithError("the click never sorted");
			break;
		}
		scene.window->Lock();
		untilSorted += Seconds(start, scene.list->sortedAt);
		scene.window->Unlock();
		state.SetIterationTime(Seconds(start, end));
	}
	state.counters["until_sorted_ms"] = benchmark::Counter(untilSorted * 1e3 / (double)state.iterations());
}

template <typename Condition>
bool
WaitShortly(Condition condition)
{
	auto deadline = Clock::now() + std::chrono::seconds(2);
	while (!condition()) {
		if (Clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::microseconds(50));
	}
	return true;
}

void
BM_BorderDragStep(benchmark::State& state)
{
	Scene scene((int32)state.range(0));
	BPoint border = scene.HeaderPoint(250);
	// The press that grabs the border; pressed again if the header did not take it as a resize (a window
	// that was not active takes its first click only to become active).
	auto width = [&scene] {
		scene.window->Lock();
		float value = scene.list->ColumnAt(0)->Width();
		scene.window->Unlock();
		return value;
	};
	const float before = width();
	bool grabbed = false;
	for (int attempt = 0; attempt < 5 && !grabbed; attempt++) {
		int32 threads = host::CountLiveThreads();
		scene.MoveTo(border);
		scene.Button(true);
		WaitShortly([&] { return host::CountLiveThreads() > threads; });
		scene.MoveTo(border + BPoint(2, 0));
		grabbed = WaitShortly([&] { return width() != before; });
		if (!grabbed) {
			scene.Button(false);
			WaitShortly([&] { return host::CountLiveThreads() <= threads; });
		}
	}
	if (!grabbed) {
		state.SkipWithError("the header never took the border");
		return;
	}
	double afterChange = 0;
	int step = 0;
	for (auto _ : state) {
		step = step == 0 ? 1 : 0;
		const float was = width();
		auto start = Clock::now();
		scene.MoveTo(border + BPoint(step * 3.0f + 1.0f, 0));
		bool shown = WaitFor([&] { return width() != was; }) && host::WaitUntilOnScreen(scene.window);
		auto end = Clock::now();
		if (!shown) {
			state.SkipWithError("the step never resized");
			break;
		}
		scene.window->Lock();
		afterChange += Seconds(scene.list->widthChangedAt, end);
		scene.window->Unlock();
		state.SetIterationTime(Seconds(start, end));
	}
	scene.Button(false);
	state.counters["after_change_us"] = benchmark::Counter(afterChange * 1e6 / (double)state.iterations());
}

}  // namespace

int
main(int argc, char** argv)
{
	live::XServer server;
	std::string why;
	if (!server.Start(&why)) {
		fprintf(stderr, "bench_display: no X server: %s\n", why.c_str());
		return 1;
	}
	setenv("COLONNADE_DISPLAY", "sdl", 1);
	host::AllowScreen();
	BApplication application("application/x-vnd.colonnade-display-bench");
	host::StartApplicationLoop(&application);

	benchmark::RegisterBenchmark("present_full", BM_Present)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
	benchmark::RegisterBenchmark("present_row", BM_Present)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
	benchmark::RegisterBenchmark("header_click_to_pixels", BM_HeaderClickToPixels)
		->Arg(100000)
		->UseManualTime()
		->Unit(benchmark::kMillisecond)
		->Iterations(20);
	benchmark::RegisterBenchmark("border_drag_step", BM_BorderDragStep)
		->Arg(100000)
		->UseManualTime()
		->Unit(benchmark::kMillisecond)
		->Iterations(40);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	host::StopApplicationLoop(&application);
	return 0;
}
