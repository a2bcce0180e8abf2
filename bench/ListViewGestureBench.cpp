// What a user feels and what the rows cost, on a ColumnListView of CLVEasyItem rows (three short texts, the first
// shortened to fit) in a shown 800 x 600 window, at 10^4, 10^5 and 10^6 rows. Everything runs on the host's
// virtual clock: a gesture is the driver's input, the watcher's samples let through by advancing the clock, and
// the settle after it, in which the window handles the input and draws; the real time of that is the figure.
//
// Gestures on an outline with every row expanded (N/100 top-level folders of 9 folders of 10 leaves):
//   border_drag_step  one step of a drag on the right border of column A (which reports widths to its rows)
//   header_drag_step  one step of a drag of column B's header cell back and forth over column C
//   select_click      a click that selects a row
//   toggle_folder     a click on a top-level folder's arrow, collapsing or expanding its 99 rows
//   page_scroll       a scroll by one page
//   sort_click        a click on a header cell that makes its column the sort key (or reverses it)
// Drawing (10^4 rows; counters per drawn cell):
//   redraw_list       the whole list invalidated and drawn: heap allocations per drawn cell and per redraw
//   redraw_header     the whole header invalidated and drawn: heap allocations per header cell and per redraw
//   redraw_columns    the visible rows redrawn with 10, 100 or 1000 columns of which the same 10 are in view
// Memory (heap bytes in use per row, list structures included, rows made by the workloads' texts):
//   bytes_flat, bytes_outline
//
// Heap allocations are counted by wrapping malloc for the whole program.

#include "CLVColumn.h"
#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "CLVEasyItem.h"
#include "ColumnListView.h"

#include <Application.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <stdio.h>
#include <string>
#include <vector>

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);
extern "C" void* __libc_memalign(size_t alignment, size_t size);

namespace {

std::atomic<int64> gAllocations{0};

}  // namespace

extern "C" void*
malloc(size_t size)
{
	gAllocations.fetch_add(1, std::memory_order_relaxed);
	return __libc_malloc(size);
}

extern "C" void*
calloc(size_t count, size_t size)
{
	gAllocations.fetch_add(1, std::memory_order_relaxed);
	return __libc_calloc(count, size);
}

extern "C" void*
realloc(void* pointer, size_t size)
{
	gAllocations.fetch_add(1, std::memory_order_relaxed);
	return __libc_realloc(pointer, size);
}

namespace {

const float kColumnWidth = 150.0f;
const bigtime_t kWatcherSample = 50000;

// The workloads' texts: a scrambled key, the row number, a constant.
void
RowTexts(uint32 i, char* key, char* number)
{
	static uint32 state = 12345;
	if (i == 0)
		state = 12345;
	state ^= state << 13;
	state ^= state >> 17;
	state ^= state << 5;
	snprintf(key, 16, "Item %08u", state % 100000000u);
	snprintf(number, 16, "%u", i);
}


// Counts the cells drawn, so that allocations can be given per cell.
class CountingRow : public CLVEasyItem {
public:
	CountingRow(uint32 level, bool superitem) :
		CLVEasyItem(level, superitem, superitem)
	{
	}

	void
	DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete) override
	{
		sCells++;
		CLVEasyItem::DrawItemColumn(owner, cell, column, complete);
	}

	static int64 sCells;
};

int64 CountingRow::sCells = 0;


class CountingColumn : public CLVColumn {
public:
	CountingColumn(const char* label, float width, uint32 flags) :
		CLVColumn(label, width, flags)
	{
	}

	void
	DrawColumnHeader(BView* view, BRect rect, bool sortKey, bool highlight, float fontAscent) override
	{
		sCells++;
		CLVColumn::DrawColumnHeader(view, rect, sortKey, highlight, fontAscent);
	}

	static int64 sCells;
};

int64 CountingColumn::sCells = 0;


void
EnsureApplication()
{
	static BApplication* application = [] {
		host::UseVirtualClock();
		host::SetSettleTimeout(120000000);
		BApplication* app = new BApplication("application/x-vnd.colonnade-gesture-bench");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}


// A shown window with one list view: an expander column (hierarchical) or an empty one, then textColumns
// sortable text columns, the first reporting its width to the rows.
class Scene {
public:
	Scene(bool hierarchical, int32 textColumns, float columnWidth = kColumnWidth)
	{
		EnsureApplication();
		window = new BWindow(BRect(20, 20, 819, 619), "bench", B_TITLED_WINDOW, 0);
		CLVContainerView* container = NULL;
		list = new ColumnListView(BRect(0, 0, 784, 584), &container, "list", B_FOLLOW_ALL_SIDES,
			B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, hierarchical, true, true, true, B_NO_BORDER);
		window->AddChild(container);
		list->AddColumn(new CountingColumn(NULL, 20, hierarchical ? CLV_EXPANDER_COLUMN : 0));
		for (int32 c = 0; c < textColumns; c++) {
			const std::string label(1, (char)('A' + c % 26));
			list->AddColumn(new CountingColumn(
				label.c_str(), columnWidth, CLV_SORTABLE | (c == 0 ? CLV_REPORT_WIDTH_TO_ITEMS : 0)));
		}
		list->SetSortFunction(CLVEasyItem::CompareItems);
		driver.reset(new host::Driver(window));
		driver->ShowAndWait();
	}

	~Scene()
	{
		window->Lock();
		list->MakeEmpty();
		window->Quit();
		host::Settle();
		for (CLVListItem* row : rows)
			delete row;
	}

	CountingRow*
	NewRow(uint32 i, uint32 level, bool superitem, int32 textColumns)
	{
		char key[16];
		char number[16];
		RowTexts(i, key, number);
		CountingRow* row = new CountingRow(level, superitem);
		row->SetColumnContent(1, key, true);
		if (textColumns > 1)
			row->SetColumnContent(2, number);
		if (textColumns > 2)
			row->SetColumnContent(3, "lorem ipsum");
		for (int32 c = 3; c < textColumns; c++)
			row->SetColumnContent(c + 1, "x");
		rows.push_back(row);
		return row;
	}

	// N/100 expanded top-level folders of 9 expanded folders of 10 leaves, added in outline order.
	void
	BuildOutline(int64 count)
	{
		window->Lock();
		uint32 i = 0;
		for (int64 t = 0; t < count / 100; t++) {
			CountingRow* top = NewRow(i++, 0, true, 3);
			tops.push_back(top);
			list->AddItem(top);
			for (int m = 0; m < 9; m++) {
				CountingRow* mid = NewRow(i++, 1, true, 3);
				list->AddUnder(mid, top);
				for (int l = 0; l < 10; l++)
					list->AddUnder(NewRow(i++, 2, false, 3), mid);
			}
		}
		window->Unlock();
		host::Settle();
	}

	void
	BuildFlat(int64 count, int32 textColumns)
	{
		window->Lock();
		for (int64 i = 0; i < count; i++)
			list->AddItem(NewRow((uint32)i, 0, false, textColumns));
		window->Unlock();
		host::Settle();
	}

	// A header point of column index c, at fraction of its width (1.0: its right border).
	BPoint
	HeaderPoint(int32 c, float fraction)
	{
		window->Lock();
		CLVColumn* column = list->ColumnAt(c);
		float left = 0;
		for (int32 i = 0; i < c; i++)
			left += list->ColumnAt(i)->Width() + 1.0f;
		const BPoint where(left + column->Width() * fraction, 5.0f);
		window->Unlock();
		return where;
	}

	// A press and, once the view took it, the release: a view that reads the mouse from the queue in MouseDown
	// would see a press and release posted together as no press at all.
	void
	Press(BView* view, BPoint where, bool watcher)
	{
		driver->MouseDown(view, where);
		Finish(false);
		driver->MouseUp();
		Finish(watcher);
	}

	// Waits until the window handled what was injected and drew it; the watcher's next sample is let through.
	void
	Finish(bool watcher)
	{
		if (watcher)
			host::Advance(kWatcherSample);
		host::Settle();
	}

	BWindow* window;
	ColumnListView* list;
	std::unique_ptr<host::Driver> driver;
	std::vector<CLVListItem*> rows;
	std::vector<CountingRow*> tops;
};


// One outline scene per size, kept for every gesture at that size, and let go before the program ends, while
// the application still runs.
std::unique_ptr<Scene> gOutlineScene;

Scene&
OutlineScene(int64 rows)
{
	std::unique_ptr<Scene>& scene = gOutlineScene;
	static int64 sceneRows = -1;
	if (scene == nullptr || sceneRows != rows) {
		scene.reset();
		scene.reset(new Scene(true, 3));
		scene->BuildOutline(rows);
		sceneRows = rows;
	}
	return *scene;
}


template <typename Step>
void
TimeSteps(benchmark::State& state, Step step)
{
	for (auto _ : state) {
		const auto start = std::chrono::steady_clock::now();
		step();
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
	}
	state.counters["rows"] = (double)state.range(0);
}


void
BM_BorderDragStep(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	BView* header = scene.list->ColumnLabelView();
	const BPoint border = scene.HeaderPoint(1, 1.0f);
	scene.driver->MouseDown(header, border);
	scene.Finish(true);
	int64 step = 0;
	TimeSteps(state, [&] {
		step++;
		scene.driver->MouseMoveTo(header, border + BPoint((step % 2) ? 8.0f : 4.0f, 0.0f));
		scene.Finish(true);
		scene.window->Lock();
		const float width = scene.list->ColumnAt(1)->Width();
		scene.window->Unlock();
		if (width != kColumnWidth + ((step % 2) ? 8.0f : 4.0f))
			state.SkipWithError(("the drag did not resize: " + std::to_string(width)).c_str());
	});
	scene.driver->MouseUp();
	scene.Finish(true);
}


void
BM_HeaderDragStep(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	BView* header = scene.list->ColumnLabelView();
	const BPoint grip = scene.HeaderPoint(2, 0.5f);
	scene.driver->MouseDown(header, grip);
	scene.Finish(true);
	scene.driver->MouseMoveTo(header, grip + BPoint(20.0f, 0.0f));
	scene.Finish(true);
	int64 step = 0;
	TimeSteps(state, [&] {
		step++;
		scene.driver->MouseMoveTo(header, grip + BPoint((step % 2) ? kColumnWidth : 20.0f, 0.0f));
		scene.Finish(true);
		scene.window->Lock();
		int32* order = scene.list->DisplayOrder();
		const bool moved = order[2] == ((step % 2) ? 3 : 2);
		delete[] order;
		scene.window->Unlock();
		if (!moved)
			state.SkipWithError("the drag did not move the column");
	});
	scene.driver->MouseMoveTo(header, grip);
	scene.Finish(true);
	scene.driver->MouseUp();
	scene.Finish(true);
}


void
BM_SelectClick(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	int64 step = 0;
	TimeSteps(state, [&] {
		step++;
		scene.Press(scene.list, BPoint(200.0f, (step % 2) ? 40.0f : 80.0f), false);
		scene.window->Lock();
		const int32 selected = scene.list->CurrentSelection();
		const int32 expected = scene.list->IndexOf(BPoint(200.0f, (step % 2) ? 40.0f : 80.0f));
		scene.window->Unlock();
		if (selected < 0 || selected != expected)
			state.SkipWithError("the click did not select");
	});
}


// The first top-level folder in view, scrolled to the top; its arrow sits in the expander column.
void
BM_ToggleFolder(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	CLVListItem* folder = scene.tops[scene.tops.size() / 2];
	scene.window->Lock();
	const BRect frame = scene.list->ItemFrame(scene.list->IndexOf(folder));
	scene.list->ScrollTo(BPoint(0.0f, frame.top));
	scene.window->Unlock();
	scene.Finish(false);
	const BPoint arrow(12.0f, frame.top + (frame.Height() / 2.0f));
	TimeSteps(state, [&] {
		const bool expanded = folder->IsExpanded();
		scene.Press(scene.list, arrow, false);
		if (folder->IsExpanded() == expanded)
			state.SkipWithError("the click did not toggle the folder");
	});
	scene.window->Lock();
	if (!folder->IsExpanded())
		scene.list->Expand(static_cast<CLVListItem*>(folder));
	scene.window->Unlock();
	scene.Finish(false);
}


void
BM_PageScroll(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	int64 step = 0;
	TimeSteps(state, [&] {
		step++;
		scene.window->Lock();
		scene.list->ScrollBy(0.0f, (step % 2) ? scene.list->Bounds().Height() : -scene.list->Bounds().Height());
		scene.window->Unlock();
		scene.Finish(false);
	});
}


void
BM_SortClick(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	BView* header = scene.list->ColumnLabelView();
	const BPoint cell = scene.HeaderPoint(2, 0.5f);
	int32 keys[8];
	CLVSortMode modes[8];
	CLVSortMode last = CLV_SORT_NONE;
	TimeSteps(state, [&] {
		scene.Press(header, cell, true);
		scene.window->Lock();
		const int32 count = scene.list->Sorting(keys, modes);
		scene.window->Unlock();
		if (count != 1 || keys[0] != 2 || modes[0] == last)
			state.SkipWithError("the click did not sort");
		last = modes[0];
	});
}


// Heap allocations made while view is invalidated and drawn. An update has costs of its own, whatever it draws
// (posting the update message), so each step also redraws a one-pixel area of the view, and the cells' share is
// what the whole redraw allocates beyond that one, over the cells it draws beyond that one's:
//   allocs_per_cell    per cell drawn (0 when drawing allocates nothing per row or cell)
//   allocs_per_redraw  of one whole redraw, its invalidation included
template <typename Cells>
void
CountRedraw(benchmark::State& state, Scene& scene, BView* view, Cells cells)
{
	int64 wholeAllocations = 0;
	int64 wholeCells = 0;
	int64 pixelAllocations = 0;
	int64 pixelCells = 0;
	auto redraw = [&](bool whole, int64& allocations, int64& drawn) {
		const int64 before = gAllocations.load();
		const int64 cellsBefore = cells();
		scene.window->Lock();
		if (whole) {
			view->Invalidate();
		} else {
			const BPoint corner = view->Bounds().LeftTop();
			view->Invalidate(BRect(corner, corner));
		}
		scene.window->Unlock();
		scene.Finish(false);
		allocations += gAllocations.load() - before;
		drawn += cells() - cellsBefore;
	};
	for (auto _ : state) {
		const auto start = std::chrono::steady_clock::now();
		redraw(true, wholeAllocations, wholeCells);
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
		redraw(false, pixelAllocations, pixelCells);
	}
	if (wholeCells <= pixelCells) {
		state.SkipWithError("the whole redraw drew no more cells than the one of a pixel");
		return;
	}
	state.counters["allocs_per_cell"] =
		(double)(wholeAllocations - pixelAllocations) / (double)(wholeCells - pixelCells);
	state.counters["allocs_per_redraw"] = (double)wholeAllocations / (double)state.iterations();
	state.counters["cells"] = (double)wholeCells / (double)state.iterations();
	state.counters["rows"] = (double)state.range(0);
}


void
BM_RedrawList(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	CountRedraw(state, scene, scene.list, [] { return CountingRow::sCells; });
}


void
BM_RedrawHeader(benchmark::State& state)
{
	Scene& scene = OutlineScene(state.range(0));
	CountRedraw(state, scene, scene.list->ColumnLabelView(), [] { return CountingColumn::sCells; });
}


// The same visible cells (10 columns of 80 pixels fill the view) at 10, 100 and 1000 columns.
void
BM_RedrawColumns(benchmark::State& state)
{
	Scene scene(false, (int32)state.range(0), 80.0f);
	scene.BuildFlat(200, (int32)state.range(0));
	CountRedraw(state, scene, scene.list, [] { return CountingRow::sCells; });
	state.counters["columns"] = (double)state.range(0);
}


// Heap in use after the rows were made and added, less before, per row.
void
MeasureBytes(benchmark::State& state, bool hierarchical)
{
	const int64 rows = state.range(0);
	gOutlineScene.reset();
	for (auto _ : state) {
		Scene scene(hierarchical, 3);
		malloc_trim(0);
		const size_t before = mallinfo2().uordblks;
		if (hierarchical)
			scene.BuildOutline(rows);
		else
			scene.BuildFlat(rows, 3);
		const size_t after = mallinfo2().uordblks;
		state.counters["bytes_per_row"] = (double)(after - before) / (double)rows;
		state.SetIterationTime(1.0);
	}
	state.counters["rows"] = (double)rows;
}


void
BM_BytesFlat(benchmark::State& state)
{
	MeasureBytes(state, false);
}
void
BM_BytesOutline(benchmark::State& state)
{
	MeasureBytes(state, true);
}


struct Gesture {
	const char* name;
	void (*function)(benchmark::State&);
	int iterations;
};

const Gesture kGestures[] = {
	{"border_drag_step", BM_BorderDragStep, 10},
	{"header_drag_step", BM_HeaderDragStep, 10},
	{"select_click", BM_SelectClick, 10},
	{"toggle_folder", BM_ToggleFolder, 10},
	{"page_scroll", BM_PageScroll, 10},
	{"sort_click", BM_SortClick, 2},
	{"redraw_list", BM_RedrawList, 10},
	{"redraw_header", BM_RedrawHeader, 10},
};

}  // namespace


int
main(int argc, char** argv)
{
	for (int64 rows : {10000, 100000, 1000000}) {
		for (const Gesture& gesture : kGestures) {
			benchmark::RegisterBenchmark(gesture.name, gesture.function)
				->Arg(rows)
				->UseManualTime()
				->Iterations(gesture.iterations)
				->Unit(benchmark::kMillisecond);
		}
	}
	for (int64 columns : {10, 100, 1000}) {
		benchmark::RegisterBenchmark("redraw_columns", BM_RedrawColumns)
			->Arg(columns)
			->UseManualTime()
			->Iterations(10)
			->Unit(benchmark::kMillisecond);
	}
	for (int64 rows : {100000, 1000000}) {
		benchmark::RegisterBenchmark("bytes_flat", BM_BytesFlat)->Arg(rows)->UseManualTime()->Iterations(1);
		benchmark::RegisterBenchmark("bytes_outline", BM_BytesOutline)->Arg(rows)->UseManualTime()->Iterations(1);
	}
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	gOutlineScene.reset();
	benchmark::Shutdown();
	return 0;
}
