// Ready-made rows at scale: sorting 10^5 easy items by a text column through the list view, beside a
// std::stable_sort of the same item pointers with a plain strcasecmp compare, the memory of 10^6 easy items
// of three short texts held by a list view, and the cost of making and deleting a row of three texts (new
// CLVEasyItem and three SetColumnContent, as an application fills a list).
//
// The memory figure is the growth of the peak resident size (VmHWM) while the rows are made and added, divided
// by the rows; run it alone (--benchmark_filter=Memory) so that other benchmarks do not raise the peak first.

#include <Application.h>

#include "CLVColumn.h"
#include "CLVContainerView.h"
#include "CLVEasyItem.h"
#include "ColumnListView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdio.h>
#include <fstream>
#include <random>
#include <string>
#include <strings.h>
#include <vector>

namespace {

void
EnsureApplication()
{
	static BApplication* application = new BApplication("application/x-vnd.colonnade-items-bench");
	(void)application;
}

// Short words from a fixed pseudo-random sequence: "kelu", "Brato", ...
std::string
Word(std::mt19937& random)
{
	static const char* syllables[] = {"ka", "Lo", "mi", "te", "Ru", "sa", "vo", "ne", "Bi", "du", "x", "q"};
	std::string word;
	for (int n = 2 + int(random() % 3); n > 0; n--)
		word += syllables[random() % 12];
	return word;
}

struct EasyRows {
	EasyRows(int64_t count, bool hierarchical)
	{
		EnsureApplication();
		list = new ColumnListView(BRect(0, 0, 799, 599), &container, "bench", B_FOLLOW_ALL_SIDES, B_WILL_DRAW,
			B_SINGLE_SELECTION_LIST, hierarchical, false, true, false, B_NO_BORDER, be_plain_font);
		for (int column = 0; column < 3; column++)
			list->AddColumn(new CLVColumn("Text", 120, CLV_SORTABLE, 20));
		list->SetSortFunction(CLVEasyItem::CompareItems);
		std::mt19937 random(1234);
		items.reserve(size_t(count));
		for (int64_t i = 0; i < count; i++) {
			CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
			for (int column = 0; column < 3; column++)
				item->SetColumnContent(column, Word(random).c_str());
			items.push_back(item);
		}
	}
	~EasyRows()
	{
		list->MakeEmpty();
		delete container;
		for (CLVEasyItem* item : items)
			delete item;
	}

	ColumnListView* list = NULL;
	CLVContainerView* container = NULL;
	std::vector<CLVEasyItem*> items;
};

void
BM_ListViewSortsEasyItems(benchmark::State& state)
{
	EasyRows rows(state.range(0), false);
	BList shuffled;
	for (CLVEasyItem* item : rows.items)
		shuffled.AddItem(item);
	rows.list->AddList(&shuffled);
	rows.list->SetSortKey(0);
	for (auto _ : state) {
		state.PauseTiming();
		rows.list->MakeEmpty();
		rows.list->AddList(&shuffled);
		state.ResumeTiming();
		rows.list->SortItems();
	}
	state.counters["ns/row"] = benchmark::Counter(
		double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void
BM_StableSortWithStrcasecmp(benchmark::State& state)
{
	EasyRows rows(state.range(0), false);
	std::vector<CLVEasyItem*> order;
	for (auto _ : state) {
		state.PauseTiming();
		order = rows.items;
		state.ResumeTiming();
		std::stable_sort(order.begin(), order.end(), [](const CLVEasyItem* a, const CLVEasyItem* b) {
			return strcasecmp(const_cast<CLVEasyItem*>(a)->GetColumnContentText(0),
					   const_cast<CLVEasyItem*>(b)->GetColumnContentText(0))
				< 0;
		});
		benchmark::DoNotOptimize(order.data());
	}
	state.counters["ns/row"] = benchmark::Counter(
		double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

long
PeakResidentKiB()
{
	std::ifstream status("/proc/self/status");
	std::string line;
	while (std::getline(status, line))
		if (line.rfind("VmHWM:", 0) == 0)
			return std::stol(line.substr(6));
	return 0;
}

void
BM_MemoryOfEasyItems(benchmark::State& state)
{
	for (auto _ : state) {
		EnsureApplication();
		CLVContainerView* container = NULL;
		ColumnListView* list = new ColumnListView(BRect(0, 0, 799, 599), &container, "memory", B_FOLLOW_ALL_SIDES,
			B_WILL_DRAW, B_SINGLE_SELECTION_LIST, false, false, true, false, B_NO_BORDER, be_plain_font);
		for (int column = 0; column < 3; column++)
			list->AddColumn(new CLVColumn("Text", 120, 0, 20));
		long before = PeakResidentKiB();
		std::mt19937 random(99);
		const int64_t rows = state.range(0);
		std::vector<CLVEasyItem*> items;
		items.reserve(size_t(rows));
		for (int64_t i = 0; i < rows; i++) {
			CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
			for (int column = 0; column < 3; column++)
				item->SetColumnContent(column, Word(random).c_str());
			list->AddItem(item);
			items.push_back(item);
		}
		long after = PeakResidentKiB();
		// The vector of pointers is the benchmark's own bookkeeping, not the list's.
		double bytes = double(after - before) * 1024.0 - double(rows) * sizeof(void*);
		state.counters["bytes/row"] = bytes / double(rows);
		list->MakeEmpty();
		delete container;
		for (CLVEasyItem* item : items)
			delete item;
	}
}

// Rows of the texts "Item %08u", the decimal index and "lorem ipsum": the time to make each (the benchmark's
// time, per row in ns_per_row) and to delete each (delete_ns_per_row).
void
BM_MakeEasyRows(benchmark::State& state)
{
	const int64_t rows = state.range(0);
	std::vector<std::string> keys;
	std::vector<std::string> numbers;
	for (int64_t i = 0; i < rows; i++) {
		char key[16];
		snprintf(key, sizeof(key), "Item %08u", (unsigned)(i * 2654435761u % 100000000u));
		keys.push_back(key);
		numbers.push_back(std::to_string(i));
	}
	std::vector<CLVEasyItem*> items((size_t)rows);
	double made = 0;
	double deleted = 0;
	for (auto _ : state) {
		auto start = std::chrono::steady_clock::now();
		for (int64_t i = 0; i < rows; i++) {
			CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
			item->SetColumnContent(0, keys[(size_t)i].c_str());
			item->SetColumnContent(1, numbers[(size_t)i].c_str());
			item->SetColumnContent(2, "lorem ipsum");
			items[(size_t)i] = item;
		}
		auto middle = std::chrono::steady_clock::now();
		for (CLVEasyItem* item : items)
			delete item;
		auto end = std::chrono::steady_clock::now();
		made += std::chrono::duration<double>(middle - start).count();
		deleted += std::chrono::duration<double>(end - middle).count();
		state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
	}
	const double per = 1e9 / (double)rows / (double)state.iterations();
	state.counters["ns_per_row"] = made * per;
	state.counters["delete_ns_per_row"] = deleted * per;
}

}  // namespace

BENCHMARK(BM_ListViewSortsEasyItems)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortWithStrcasecmp)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeEasyRows)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryOfEasyItems)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
