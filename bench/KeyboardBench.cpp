// Key presses on a ColumnListView of 10^6 rows in a shown 800 x 600 window, each timed from posting the key
// through the driver to the end of the window update that paints its result.
//
//   type_ahead_key      a letter in a flat list of 10^6 rows: a new prefix each time (the key-repeat delay is
//                       0), so each press searches anew; the letters cycle through a to z
//   type_ahead_first    the first letter after the rows changed: the press that builds the search index
//   type_ahead_after_outline  the first letter after a row in the middle of an outline of 10^6 rows was
//                       collapsed or expanded (100 rows out or in): the index no longer matches the rows shown
//   outline_key         Left then Right on an expanded top-level row of an outline of 10^6 rows (10^4 rows of
//                       100 subitems each): each press collapses or expands 100 rows in the middle of 10^6
//
// The target is under 16 ms per press (one frame). A press after the rows changed walks a few thousand rows
// from the selection before it builds the index, so the two "first" cases cost the walk to the next match, not
// the index build (46 ms) that each of them cost before.

#include "CLVColumn.h"
#include "CLVContainerView.h"
#include "CLVListItem.h"
#include "ColumnListView.h"

#include <Application.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

const int32 kRows = 1000000;

class KeyRow : public CLVListItem {
public:
	KeyRow(uint32 level, bool superitem) :
		CLVListItem(level, superitem, false, 0)
	{
	}

	void
	DrawItemColumn(BView* owner, BRect rect, int32 column, bool) override
	{
		owner->SetHighColor(IsSelected() ? rgb_color{178, 178, 178, 255} : rgb_color{255, 255, 255, 255});
		owner->FillRect(rect);
		if (column == 1) {
			owner->SetHighColor(0, 0, 0);
			owner->DrawString(text, BPoint(rect.left + 2, rect.bottom - 2));
		}
	}
	const char*
	ColumnText(int32 column) override
	{
		return column == 1 ? text : NULL;
	}

	char text[8];
};


void
EnsureApplication()
{
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-keyboard-bench");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}


class KeyBench {
public:
	explicit KeyBench(bool hierarchical)
	{
		EnsureApplication();
		window = new BWindow(BRect(20, 20, 819, 619), "bench", B_TITLED_WINDOW, 0);
		CLVContainerView* container = NULL;
		list = new ColumnListView(BRect(0, 0, 784, 584), &container, "list", B_FOLLOW_ALL_SIDES,
			B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, hierarchical, true, true, true,
			B_NO_BORDER);
		window->AddChild(container);
		list->AddColumn(new CLVColumn(NULL, 20, hierarchical ? CLV_EXPANDER_COLUMN : 0));
		list->AddColumn(new CLVColumn("Name", 150, CLV_SORTABLE));
		list->SetTypeAheadColumn(1);

		uint64 state = 99;
		BList rows;
		for (int32 i = 0; i < kRows; i++) {
			const bool top = !hierarchical || i % 100 == 0;
			rowStore.emplace_back(new KeyRow(top ? 0 : 1, hierarchical && top));
			KeyRow* row = rowStore.back().get();
			for (int c = 0; c < 6; c++) {
				state = state * 6364136223846793005ULL + 1442695040888963407ULL;
				row->text[c] = (char)('a' + (state >> 33) % 26);
			}
			row->text[6] = 0;
			if (hierarchical && top)
				row->SetExpanded(true);
			rows.AddItem(row);
		}
		list->AddList(&rows);
		window->Show();
		host::Settle();
		window->Lock();
		list->MakeFocus(true);
		window->Unlock();
		driver.reset(new host::Driver(window));
		WaitForUpdate();
	}

	~KeyBench()
	{
		window->Lock();
		list->MakeEmpty();
		window->Quit();
		host::Settle();
	}

	bool
	WaitForUpdate()
	{
		BMessage sync('sync');
		BMessage reply;
		return BMessenger(window).SendMessage(&sync, &reply) == B_OK;
	}

	// Posts the key and waits for its update; the seconds it took.
	double
	Press(const char* key)
	{
		const auto start = std::chrono::steady_clock::now();
		driver->KeyDown(key, 0);
		driver->KeyUp(key);
		WaitForUpdate();
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}

	BWindow* window;
	ColumnListView* list;
	std::unique_ptr<host::Driver> driver;
	std::vector<std::unique_ptr<KeyRow>> rowStore;
};


KeyBench&
BenchFor(bool hierarchical)
{
	static std::unique_ptr<KeyBench> current;
	static bool currentHierarchical = false;
	if (current == nullptr || currentHierarchical != hierarchical) {
		current.reset();
		current.reset(new KeyBench(hierarchical));
		currentHierarchical = hierarchical;
	}
	return *current;
}


void
BM_TypeAheadKey(benchmark::State& state)
{
	KeyBench& bench = BenchFor(false);
	set_key_repeat_delay(0);
	bench.Press("a");  // builds the index
	bench.window->Lock();
	const bool found = bench.list->CurrentSelection(0) >= 0;
	bench.window->Unlock();
	if (!found)
		state.SkipWithError("the key selected no row");
	char key[2] = {'a', 0};
	for (auto _ : state) {
		key[0] = (char)(key[0] == 'z' ? 'a' : key[0] + 1);
		state.SetIterationTime(bench.Press(key));
	}
	state.counters["rows"] = kRows;
}


void
BM_TypeAheadFirst(benchmark::State& state)
{
	KeyBench& bench = BenchFor(false);
	set_key_repeat_delay(0);
	BListItem* removed = NULL;
	for (auto _ : state) {
		// One row fewer, then back: the visible rows changed, so the next press builds the index again.
		bench.window->Lock();
		if (removed == NULL)
			removed = bench.list->RemoveItem((int32)0);
		else if (bench.list->AddItem(removed, 0))
			removed = NULL;
		bench.window->Unlock();
		bench.WaitForUpdate();
		state.SetIterationTime(bench.Press("q"));
	}
	if (removed != NULL) {
		bench.window->Lock();
		bench.list->AddItem(removed, 0);
		bench.window->Unlock();
	}
	state.counters["rows"] = kRows;
}


void
BM_OutlineKey(benchmark::State& state)
{
	KeyBench& bench = BenchFor(true);
	bench.window->Lock();
	// A top-level row in the middle of the list, selected and scrolled to.
	const int32 middle = (kRows / 2 / 100) * 100;
	bench.list->Select(middle);
	bench.list->ScrollToSelection();
	bench.window->Unlock();
	bench.WaitForUpdate();
	const char left[2] = {(char)B_LEFT_ARROW, 0};
	const char right[2] = {(char)B_RIGHT_ARROW, 0};
	bool collapse = true;
	bench.Press(left);
	bench.window->Lock();
	const bool collapsed = bench.list->CountItems() == kRows - 99;
	bench.window->Unlock();
	bench.Press(right);
	if (!collapsed)
		state.SkipWithError("Left did not collapse the row");
	for (auto _ : state) {
		state.SetIterationTime(bench.Press(collapse ? left : right));
		collapse = !collapse;
	}
	state.counters["rows"] = kRows;
}

void
BM_TypeAheadAfterOutline(benchmark::State& state)
{
	KeyBench& bench = BenchFor(true);
	set_key_repeat_delay(0);
	bench.window->Lock();
	const int32 middle = (kRows / 2 / 100) * 100;
	CLVListItem* superitem = static_cast<CLVListItem*>(bench.list->ItemAt(middle));
	bench.list->Expand(superitem);  // outline_key may have left it collapsed
	bench.window->Unlock();
	bench.Press("q");  // the index, built for the rows as they are
	bool collapse = true;
	for (auto _ : state) {
		bench.window->Lock();
		if (collapse)
			bench.list->Collapse(superitem);
		else
			bench.list->Expand(superitem);
		const bool changed = bench.list->CountItems() == (collapse ? kRows - 99 : kRows);
		bench.window->Unlock();
		if (!changed) {
			state.SkipWithError("the row did not collapse or expand");
			break;
		}
		collapse = !collapse;
		bench.WaitForUpdate();
		state.SetIterationTime(bench.Press("q"));
	}
	state.counters["rows"] = kRows;
}

BENCHMARK(BM_TypeAheadKey)->Name("type_ahead_key")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeAheadFirst)->Name("type_ahead_first")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OutlineKey)->Name("outline_key")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeAheadAfterOutline)
	->Name("type_ahead_after_outline")
	->UseManualTime()
	->Unit(benchmark::kMillisecond)
	->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
