// ColumnListView at 10^4, 10^5 and 10^6 rows of three text columns (and an expander column), in a shown
// 800 x 600 window. Each figure is the time of one operation up to the end of the window update that draws the
// rows afterwards; the setup of each run is not timed.
//
// Outline: N/100 top-level superitems, each with 9 superitems of 10 leaves (N rows in all), texts from a fixed
// pseudo-random sequence. Operations:
//   build          AddItem for each top-level row, AddUnder for the rest, depth first
//   expand_all     every superitem expanded: one top-level row after another, its subitems before it
//   expand_plain   every superitem expanded in the plain loop an application writes: each row of the full
//                  list from first to last, Expand on each superitem (its own row first, then its subitems)
//   collapse_all   every superitem collapsed: from the last top-level row to the first, each before its subitems
//   sort_outline   SortItems by two keys (A ascending, B descending) with every row expanded
//   remove_all     RemoveItem of each top-level row, from the last to the first, with every row expanded
//   insert_middle  1000 AddUnder of a new leaf under superitems spread over the collapsed outline: each one
//                  lands in the middle of the full list (counted per insertion, not per row)
//   insert_random  the same under superitems picked at random: each insertion lands far from the one before
//   level_build    the same outline built level by level: every top-level row, then the superitems under each,
//                  then the leaves under each of those, so that each level goes in among the rows of the one
//                  before
//   remove_leaves  RemoveItem of every leaf, in outline order, with every row expanded
//   collapse_natural  every superitem collapsed in outline order (each before its subitems), every row expanded
//   update         Invalidate of the list view, collapsed: the window's round trip and one redraw of the rows in
//                  view, which every figure above that changes the rows in view holds, whatever N
//   update_empty   the same with the list empty, as remove_all, remove_leaves and flat_remove_first end
// Flat list:
//   flat_append    AddItem of N rows at the end
//   flat_add_list  AddList of the N rows in one call
//   flat_sort      SortItems by the same two keys
//   flat_remove_first  RemoveItem of each row from the first to the last
// Easy rows (CLVEasyItem: a scrambled "Item %08u", the row number, a constant text; CLVEasyItem::CompareItems):
//   flat_sort_easy     SortItems of the flat list by the key text ascending, then the number descending
//   sort_outline_easy  the same with every row of the outline expanded
// Baselines:
//   stable_sort        std::stable_sort of the same item pointers with the same compare function and keys
//   stable_sort_easy   the same for the easy rows
//
// The orders of expand_all, collapse_all and remove_all make each row enter or leave the platform list once
// near the end of what is shown; the platform list is an array, so work at its front moves its tail.
//
// With the caches emptied: each case above (and each baseline) once more as <case>_cold, whose untimed setup
// ends by reading a buffer several times the size of the last-level cache. The plain case at 10^4 finds the
// whole list (about 2.5 MB) in the cache where its setup left it, at 10^6 (about 240 MB) in memory; the cold
// variant starts every size from memory, so that its growth from 10^4 to 10^6 is not the small list's staying
// in the cache.
// Floors (always cold, timed without the window): the memory touches of a pattern that no list can avoid, so
// that the growth the hardware itself shows can be told apart from the list's.
//   insert_middle_floor  for each of insert_middle's 1000 insertions: read the superitem's row, read and write
//                        the new row, and read and write one pointer of an array of N (the rows in outline
//                        order) at the superitem's last subitem, where any ordered sequence stores the new row
//   insert_random_floor  the same for insert_random's superitems
//   remove_all_floor     read each row and write one word of it, in the order remove_all takes them out
// The sorts' floors are stable_sort and stable_sort_easy (and their _cold variants).
//
// items_per_second counts the rows of the list; a rate that holds across the sizes means the cost per row does
// not grow with the list.

#include "CLVColumn.h"
#include "CLVContainerView.h"
#include "CLVEasyItem.h"
#include "CLVListItem.h"
#include "ColumnListView.h"

#include <Application.h>
#include <Messenger.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdio.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int32 kTextColumns = 3;
const int kMiddleInsertions = 1000;
const size_t kRowsPerTop = 100;  // a top-level row, its 9 superitems and their 10 leaves each, in outline order

// Three short texts; column 0 is the expander column, columns 1 to 3 hold the texts.
class BenchRow : public CLVListItem {
public:
	BenchRow(bool superitem) :
		CLVListItem(0, superitem, false, 0)
	{
	}

	void
	DrawItemColumn(BView* owner, BRect rect, int32 column, bool) override
	{
		owner->SetHighColor(IsSelected() ? rgb_color{178, 178, 178, 255} : rgb_color{255, 255, 255, 255});
		owner->FillRect(rect);
		if (column >= 1 && column <= kTextColumns) {
			owner->SetHighColor(0, 0, 0);
			owner->DrawString(texts[column - 1], BPoint(rect.left + 2, rect.bottom - 2));
		}
	}

	static int
	Compare(const CLVListItem* a, const CLVListItem* b, int32 column)
	{
		return strcmp(
			static_cast<const BenchRow*>(a)->texts[column - 1], static_cast<const BenchRow*>(b)->texts[column - 1]);
	}

	char texts[kTextColumns][8];
};


// A fixed pseudo-random sequence (a 64-bit LCG). Column A draws from 8 letters and 3 places, so that rows
// often tie on it and the second key decides.
class Texts {
public:
	void
	Fill(BenchRow* row)
	{
		Word(row->texts[0], 3, 8);
		Word(row->texts[1], 6, 26);
		Word(row->texts[2], 6, 26);
	}

private:
	void
	Word(char* out, int length, int letters)
	{
		for (int i = 0; i < length; i++) {
			fState = fState * 6364136223846793005ULL + 1442695040888963407ULL;
			out[i] = (char)('a' + (fState >> 33) % (uint64)letters);
		}
		out[length] = '\0';
	}

	uint64 fState = 12345;
};


void
EnsureApplication()
{
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-listview-bench");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}


// The size of one cache of cpu 0 as /sys lists it ("32768K"), by its index there; 0 if there is none.
size_t
SysCacheBytes(int index, int* level)
{
	char path[80];
	snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/level", index);
	FILE* file = fopen(path, "r");
	if (file == NULL)
		return 0;
	const bool hasLevel = fscanf(file, "%d", level) == 1;
	fclose(file);
	snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/size", index);
	file = fopen(path, "r");
	if (file == NULL)
		return 0;
	unsigned long size = 0;
	char unit = 0;
	const int read = fscanf(file, "%lu%c", &size, &unit);
	fclose(file);
	if (!hasLevel || read < 1)
		return 0;
	return size * (unit == 'K' ? 1024 : unit == 'M' ? 1024 * 1024 : 1);
}


// The last-level cache: the deepest one /sys lists, else sysconf's level 3, else 32 MiB. /sys comes first
// because sysconf can be far off on a virtual machine (on this one it says 384 MiB where /sys says 32).
size_t
LastLevelCacheBytes()
{
	size_t bytes = 0;
	int deepest = 0;
	for (int index = 0; index < 16; index++) {
		int level = 0;
		const size_t size = SysCacheBytes(index, &level);
		if (size == 0)
			break;
		if (level > deepest) {
			deepest = level;
			bytes = size;
		} else if (level == deepest) {
			bytes = std::max(bytes, size);
		}
	}
	if (bytes == 0) {
		const long level3 = sysconf(_SC_LEVEL3_CACHE_SIZE);
		bytes = level3 > 0 ? (size_t)level3 : (size_t)32 << 20;
	}
	return bytes;
}


// Empties the caches for a cold start: reads a buffer of four times the last-level cache (at least 64 MiB,
// at most 1 GiB) twice, one word per line. Afterwards the caches hold the buffer's lines, all clean (so the
// timed step writes nothing of it back), the TLB its pages, and neither anything of the list. The buffer is written once
// when made, so that its pages are its own (an untouched page reads as the one shared page of zeros).
void
EmptyCaches()
{
	static const std::vector<uint64> buffer = [] {
		const size_t bytes = std::min(std::max(4 * LastLevelCacheBytes(), (size_t)64 << 20), (size_t)1 << 30);
		std::vector<uint64> words(bytes / sizeof(uint64));
		for (size_t i = 0; i < words.size(); i++)
			words[i] = i;
		return words;
	}();
	const size_t wordsPerLine = 64 / sizeof(uint64);
	uint64 sum = 0;
	for (int pass = 0; pass < 2; pass++) {
		for (size_t i = 0; i < buffer.size(); i += wordsPerLine)
			sum += buffer[i];
	}
	benchmark::DoNotOptimize(sum);
}


// Reads each cache line of an object; if asked, writes one byte of it back unchanged, which takes the line
// for writing and leaves it dirty, as a change to the object does.
uint64
Touch(void* object, size_t bytes, bool write)
{
	volatile unsigned char* start = static_cast<unsigned char*>(object);
	uint64 sum = start[bytes - 1];
	for (size_t offset = 0; offset < bytes; offset += 64)
		sum += start[offset];
	if (write)
		start[0] = start[0];
	return sum;
}


// The workloads' texts for easy rows: a scrambled key, the row number, a constant.
class EasyTexts {
public:
	CLVEasyItem*
	NewRow(bool superitem)
	{
		fState ^= fState << 13;
		fState ^= fState >> 17;
		fState ^= fState << 5;
		char key[16];
		char number[16];
		snprintf(key, sizeof key, "Item %08u", fState % 100000000u);
		snprintf(number, sizeof number, "%u", fCount++);
		CLVEasyItem* row = new CLVEasyItem(0, superitem, false);
		row->SetColumnContent(1, key);
		row->SetColumnContent(2, number);
		row->SetColumnContent(3, "lorem ipsum");
		return row;
	}

private:
	uint32 fState = 12345;
	uint32 fCount = 0;
};


// A shown window with one list view, and the rows of an N-row outline: BenchRows, or easy rows.
class Bench {
public:
	Bench(bool hierarchical, int64 rows, bool easy) :
		easy(easy)
	{
		EnsureApplication();
		window = new BWindow(BRect(20, 20, 819, 619), "bench", B_TITLED_WINDOW, 0);
		CLVContainerView* container = NULL;
		list = new ColumnListView(BRect(0, 0, 784, 584), &container, "list", B_FOLLOW_ALL_SIDES,
			B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, hierarchical, true, true, true, B_NO_BORDER);
		window->AddChild(container);
		// Column 0: the expander column, or in the flat list an empty one of the same width.
		list->AddColumn(new CLVColumn(NULL, 20, hierarchical ? CLV_EXPANDER_COLUMN : 0));
		for (const char* label : {"A", "B", "C"})
			list->AddColumn(new CLVColumn(label, 150, CLV_SORTABLE));
		window->Show();
		host::Settle();

		Texts texts;
		EasyTexts easyTexts;
		auto NewRow = [&](bool superitem) {
			CLVListItem* row;
			if (easy) {
				row = easyTexts.NewRow(superitem);
			} else {
				BenchRow* plain = new BenchRow(superitem);
				texts.Fill(plain);
				row = plain;
			}
			rowStore.emplace_back(row);
			return row;
		};
		rowStore.reserve((size_t)rows);
		for (int64 t = 0; t < rows / 100; t++) {
			tops.push_back(NewRow(true));
			for (int m = 0; m < 9; m++) {
				mids.push_back(NewRow(true));
				for (int l = 0; l < 10; l++)
					leaves.push_back(NewRow(false));
			}
		}
		for (auto& row : rowStore)
			flatOrder.push_back(row.get());
		for (int i = 0; i < kMiddleInsertions; i++)
			spares.push_back(NewRow(false));
	}

	~Bench()
	{
		window->Lock();
		list->MakeEmpty();
		window->Quit();
		host::Settle();
	}

	// Waits until the window has handled everything posted so far, the update of the rows included.
	bool
	WaitForUpdate()
	{
		BMessage sync('sync');
		BMessage reply;
		return BMessenger(window).SendMessage(&sync, &reply) == B_OK;
	}

	void
	Reset()
	{
		list->MakeEmpty();
		list->SetSortFunction(NULL);
		for (auto& row : rowStore)
			row->SetExpanded(false);
	}

	void
	Build()
	{
		size_t mid = 0;
		size_t leaf = 0;
		for (CLVListItem* top : tops) {
			list->AddItem(top);
			for (int m = 0; m < 9; m++, mid++) {
				list->AddUnder(mids[mid], top);
				for (int l = 0; l < 10; l++)
					list->AddUnder(leaves[leaf++], mids[mid]);
			}
		}
	}

	void
	ExpandAll()
	{
		for (size_t t = 0; t < tops.size(); t++) {
			for (size_t m = t * 9; m < t * 9 + 9; m++)
				list->Expand(mids[m]);
			list->Expand(tops[t]);
		}
	}

	void
	CollapseAll()
	{
		for (size_t t = tops.size(); t-- > 0;) {
			list->Collapse(tops[t]);
			for (size_t m = t * 9; m < t * 9 + 9; m++)
				list->Collapse(mids[m]);
		}
	}

	void
	BuildLevelByLevel()
	{
		for (CLVListItem* top : tops)
			list->AddItem(top);
		for (size_t t = 0; t < tops.size(); t++) {
			for (size_t m = t * 9; m < t * 9 + 9; m++)
				list->AddUnder(mids[m], tops[t]);
		}
		for (size_t m = 0; m < mids.size(); m++) {
			for (size_t l = m * 10; l < m * 10 + 10; l++)
				list->AddUnder(leaves[l], mids[m]);
		}
	}

	void
	RemoveLeaves()
	{
		for (CLVListItem* leaf : leaves)
			list->RemoveItem(leaf);
	}

	void
	CollapseNatural()
	{
		for (size_t t = 0; t < tops.size(); t++) {
			list->Collapse(tops[t]);
			for (size_t m = t * 9; m < t * 9 + 9; m++)
				list->Collapse(mids[m]);
		}
	}

	void
	Redraw()
	{
		list->Invalidate();
	}

	void
	RemoveFlatFirstToLast()
	{
		for (CLVListItem* row : flatOrder)
			list->RemoveItem(row);
	}

	void
	RemoveAll()
	{
		for (size_t t = tops.size(); t-- > 0;)
			list->RemoveItem(tops[t]);
	}

	void
	SetKeysWithoutSorting()
	{
		list->SetSortFunction(NULL);
		list->SetSortKey(1);
		list->AddSortKey(2);
		list->SetSortMode(2, CLV_SORT_DESCENDING);
	}

	void
	Sort()
	{
		list->SetSortFunction(SortFunction());
		list->SortItems();
	}

	CLVCompareFuncPtr
	SortFunction() const
	{
		return easy ? CLVEasyItem::CompareItems : BenchRow::Compare;
	}

	// The index in mids of the superitem that insertion i of insert_middle goes under.
	size_t
	MiddleTarget(int i) const
	{
		return (size_t)i * mids.size() / kMiddleInsertions;
	}

	// The same for insert_random: the next of a fixed pseudo-random sequence.
	size_t
	RandomTarget(uint32& state) const
	{
		state = state * 1103515245u + 12345u;
		return (size_t)((state >> 8) % mids.size());
	}

	void
	InsertInTheMiddle()
	{
		for (int i = 0; i < kMiddleInsertions; i++)
			list->AddUnder(spares[(size_t)i], mids[MiddleTarget(i)]);
	}

	void
	InsertAtRandom()
	{
		uint32 state = 12345;
		for (int i = 0; i < kMiddleInsertions; i++)
			list->AddUnder(spares[(size_t)i], mids[RandomTarget(state)]);
	}

	// The floors: what any list must touch for the same pattern (see the header comment).
	uint64
	TouchInsertionsInTheMiddle()
	{
		uint64 sum = 0;
		for (int i = 0; i < kMiddleInsertions; i++)
			sum += TouchInsertion(i, MiddleTarget(i));
		return sum;
	}

	uint64
	TouchInsertionsAtRandom()
	{
		uint32 state = 12345;
		uint64 sum = 0;
		for (int i = 0; i < kMiddleInsertions; i++)
			sum += TouchInsertion(i, RandomTarget(state));
		return sum;
	}

	// The superitem mids[m], the new row, and the pointer at the superitem's last leaf in outline order
	// (flatOrder is that order: top t at t * kRowsPerTop, its superitem k 1 + 11 k after it, then its 10 leaves).
	uint64
	TouchInsertion(int i, size_t m)
	{
		const size_t lastLeaf = m / 9 * kRowsPerTop + m % 9 * 11 + 11;
		return Touch(mids[m], sizeof(BenchRow), false) + Touch(spares[(size_t)i], sizeof(BenchRow), true)
			+ Touch(&flatOrder[lastLeaf], sizeof(CLVListItem*), true);
	}

	uint64
	TouchRowsAsRemoveAllTakesThem()
	{
		uint64 sum = 0;
		for (size_t t = tops.size(); t-- > 0;) {
			for (size_t r = t * kRowsPerTop; r < (t + 1) * kRowsPerTop; r++)
				sum += Touch(flatOrder[r], sizeof(BenchRow), true);
		}
		return sum;
	}

	void
	AppendFlat()
	{
		for (CLVListItem* row : flatOrder)
			list->AddItem(row);
	}

	void
	AddFlatList()
	{
		BList batch((int32)flatOrder.size());
		for (CLVListItem* row : flatOrder)
			batch.AddItem(row);
		list->AddList(&batch);
	}

	void
	ExpandInListOrder()
	{
		const int32 count = list->FullListCountItems();
		for (int32 p = 0; p < count; p++) {
			CLVListItem* row = list->FullListItemAt(p);
			if (row->IsSuperItem())
				list->Expand(row);
		}
	}

	const bool easy;
	BWindow* window;
	ColumnListView* list;
	std::vector<std::unique_ptr<CLVListItem>> rowStore;
	std::vector<CLVListItem*> tops;
	std::vector<CLVListItem*> mids;
	std::vector<CLVListItem*> leaves;
	std::vector<CLVListItem*> flatOrder;  // creation order, without the spares
	std::vector<CLVListItem*> spares;     // rows for insert_middle and insert_random
};


// One Bench per size, mode and kind of row, kept for all runs at that size.
Bench&
BenchFor(bool hierarchical, int64 rows, bool easy)
{
	static std::unique_ptr<Bench> current;
	static bool currentHierarchical = false;
	static bool currentEasy = false;
	static int64 currentRows = -1;
	if (current == nullptr || currentHierarchical != hierarchical || currentRows != rows || currentEasy != easy) {
		current.reset();
		current.reset(new Bench(hierarchical, rows, easy));
		currentHierarchical = hierarchical;
		currentRows = rows;
		currentEasy = easy;
	}
	return *current;
}


// The states a case starts from, made untimed before every timed step.
void
Empty(Bench& b)
{
	b.Reset();
}


void
Built(Bench& b)
{
	Empty(b);
	b.Build();
}


void
Expanded(Bench& b)
{
	Built(b);
	b.ExpandAll();
}


void
ExpandedWithKeys(Bench& b)
{
	Expanded(b);
	b.SetKeysWithoutSorting();
}


void
Flat(Bench& b)
{
	Empty(b);
	b.AppendFlat();
}


void
FlatWithKeys(Bench& b)
{
	Flat(b);
	b.SetKeysWithoutSorting();
}


// One timed operation on the list, from the state its setup leaves.
struct Case {
	const char* name;
	bool hierarchical;
	void (*setup)(Bench&);
	void (Bench::*operation)();
	int64 items;  // items processed per step; 0: one per row
	bool easy;    // on easy rows
};

// Flat before hierarchical, so that each list and its rows are made once per size and kind of row.
const Case kCases[] = {
	{"flat_append", false, Empty, &Bench::AppendFlat, 0, false},
	{"flat_add_list", false, Empty, &Bench::AddFlatList, 0, false},
	{"flat_sort", false, FlatWithKeys, &Bench::Sort, 0, false},
	{"flat_remove_first", false, Flat, &Bench::RemoveFlatFirstToLast, 0, false},
	{"build", true, Empty, &Bench::Build, 0, false},
	{"expand_all", true, Built, &Bench::ExpandAll, 0, false},
	{"expand_plain", true, Built, &Bench::ExpandInListOrder, 0, false},
	{"collapse_all", true, Expanded, &Bench::CollapseAll, 0, false},
	{"sort_outline", true, ExpandedWithKeys, &Bench::Sort, 0, false},
	{"remove_all", true, Expanded, &Bench::RemoveAll, 0, false},
	{"insert_middle", true, Built, &Bench::InsertInTheMiddle, kMiddleInsertions, false},
	{"insert_random", true, Built, &Bench::InsertAtRandom, kMiddleInsertions, false},
	{"level_build", true, Empty, &Bench::BuildLevelByLevel, 0, false},
	{"remove_leaves", true, Expanded, &Bench::RemoveLeaves, 0, false},
	{"collapse_natural", true, Expanded, &Bench::CollapseNatural, 0, false},
	{"update", true, Built, &Bench::Redraw, 0, false},
	{"update_empty", true, Empty, &Bench::Redraw, 0, false},
	{"flat_sort_easy", false, FlatWithKeys, &Bench::Sort, 0, true},
	{"sort_outline_easy", true, ExpandedWithKeys, &Bench::Sort, 0, true},
};


// A pattern's unavoidable memory touches, timed alone (no window) from the state the setup of the case it
// belongs to leaves, with the caches emptied.
struct Floor {
	const char* name;
	const char* of;  // the case
	uint64 (Bench::*touches)();
};

const Floor kFloors[] = {
	{"insert_middle_floor", "insert_middle", &Bench::TouchInsertionsInTheMiddle},
	{"insert_random_floor", "insert_random", &Bench::TouchInsertionsAtRandom},
	{"remove_all_floor", "remove_all", &Bench::TouchRowsAsRemoveAllTakesThem},
};


// Makes the state a timed step starts from, untimed; with emptyCaches, nothing of it is left in the caches.
void
Prepare(Bench& bench, void (*setup)(Bench&), bool emptyCaches)
{
	bench.window->Lock();
	setup(bench);
	bench.window->Unlock();
	bench.WaitForUpdate();
	if (emptyCaches)
		EmptyCaches();
}


void
Report(benchmark::State& state, int64 items, int64 rows)
{
	state.SetItemsProcessed(state.iterations() * (items != 0 ? items : rows));
	state.counters["rows"] = (double)rows;
}


void
Measure(benchmark::State& state, const Case& measured, bool emptyCaches)
{
	const int64 rows = state.range(0);
	Bench& bench = BenchFor(measured.hierarchical, rows, measured.easy);
	for (auto _ : state) {
		Prepare(bench, measured.setup, emptyCaches);

		const auto start = std::chrono::steady_clock::now();
		bench.window->Lock();
		(bench.*measured.operation)();
		bench.window->Unlock();
		if (!bench.WaitForUpdate()) {
			state.SkipWithError("the window did not answer");
			break;
		}
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
	}
	Report(state, measured.items, rows);
}


void
MeasureFloor(benchmark::State& state, const Case& of, uint64 (Bench::*touches)())
{
	const int64 rows = state.range(0);
	Bench& bench = BenchFor(of.hierarchical, rows, of.easy);
	for (auto _ : state) {
		Prepare(bench, of.setup, true);
		const auto start = std::chrono::steady_clock::now();
		benchmark::DoNotOptimize((bench.*touches)());
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
	}
	Report(state, of.items, rows);
}


// The same rows in the same order, sorted with the same keys through the same compare function.
template <int (*Compare)(const CLVListItem*, const CLVListItem*, int32), bool Easy>
void
BM_StableSortBaseline(benchmark::State& state, bool emptyCaches)
{
	const int64 rows = state.range(0);
	Bench& bench = BenchFor(false, rows, Easy);
	const std::vector<CLVListItem*> original(bench.flatOrder.begin(), bench.flatOrder.end());
	for (auto _ : state) {
		std::vector<CLVListItem*> items(original);
		if (emptyCaches)
			EmptyCaches();
		const auto start = std::chrono::steady_clock::now();
		std::stable_sort(items.begin(), items.end(), [](const CLVListItem* a, const CLVListItem* b) {
			int result = Compare(a, b, 1);
			if (result == 0)
				result = -Compare(a, b, 2);
			return result < 0;
		});
		benchmark::DoNotOptimize(items.data());
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
	}
	Report(state, 0, rows);
}

}  // namespace


int
main(int argc, char** argv)
{
	// By size, so that each list and its rows are made once per size; the baseline sorts the flat list's rows.
	// Each case is followed by its variant with the caches emptied, and by its floor if it has one.
	for (int64 rows : {10000, 100000, 1000000}) {
		const int64 iterations = rows >= 1000000 ? 2 : rows >= 100000 ? 5 : 20;
		const auto configure = [&](benchmark::internal::Benchmark* registered) {
			registered->Arg(rows)->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
		};
		const auto registerBoth = [&](const std::string& name, auto measure, auto... arguments) {
			configure(benchmark::RegisterBenchmark(name.c_str(), measure, arguments..., false));
			configure(benchmark::RegisterBenchmark((name + "_cold").c_str(), measure, arguments..., true));
		};
		registerBoth("stable_sort", BM_StableSortBaseline<BenchRow::Compare, false>);
		for (const Case& measured : kCases) {
			if (measured.easy && strcmp(measured.name, "flat_sort_easy") == 0)
				registerBoth("stable_sort_easy", BM_StableSortBaseline<CLVEasyItem::CompareItems, true>);
			registerBoth(measured.name, Measure, measured);
			for (const Floor& floor : kFloors) {
				if (strcmp(floor.of, measured.name) == 0)
					configure(benchmark::RegisterBenchmark(floor.name, MeasureFloor, measured, floor.touches));
			}
		}
	}
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
