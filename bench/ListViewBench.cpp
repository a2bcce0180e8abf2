// The platform list view at 10^4, 10^5 and 10^6 rows: lookups (ItemFrame, IndexOf by point and by item),
// bulk inserts and removals in the middle, appends, the stable sort, and drawing one screenful.
//
// For the operations that touch many rows, items_per_second counts the rows touched (the whole list for the
// O(n) ones, the rows added for appends, the rows sorted): a rate that holds across the sizes shows the cost
// per row does not grow with the list.

#include <Application.h>
#include <List.h>
#include <ListView.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

class BenchItem : public BListItem {
public:
	BenchItem(float height, int key) :
		fKey(key)
	{
		SetHeight(height);
	}
	void
	DrawItem(BView*, BRect, bool) override
	{
		drawn++;
	}
	static int
	Compare(const void* a, const void* b)
	{
		int x = (*static_cast<BenchItem* const*>(a))->fKey;
		int y = (*static_cast<BenchItem* const*>(b))->fKey;
		return x < y ? -1 : x > y ? 1 : 0;
	}
	int fKey;
	static int64_t drawn;
};

int64_t BenchItem::drawn = 0;

struct Rows {
	explicit Rows(int64_t count) :
		list(BRect(0, 0, 299, 299), "bench")
	{
		std::mt19937 random(7);
		items.reserve((size_t)count);
		for (int64_t i = 0; i < count; i++) {
			items.push_back(std::make_unique<BenchItem>((float)(10 + random() % 11), (int)(random() % 1000)));
			list.AddItem(items.back().get());
		}
	}
	~Rows() { list.MakeEmpty(); }

	BListView list;
	std::vector<std::unique_ptr<BenchItem>> items;
};

void
EnsureApplication()
{
	static BApplication* application = new BApplication("application/x-vnd.colonnade-listview-bench");
	(void)application;
}

void
Sizes(benchmark::internal::Benchmark* bench)
{
	bench->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

void
PerRow(benchmark::State& state, double rows)
{
	state.SetItemsProcessed((int64_t)((double)state.iterations() * rows));
}

template <typename Body>
double
Seconds(Body body)
{
	auto start = std::chrono::steady_clock::now();
	body();
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void
BM_ItemFrame(benchmark::State& state)
{
	Rows rows(state.range(0));
	std::mt19937 random(1);
	int32 count = rows.list.CountItems();
	rows.list.ItemFrame(count - 1);  // the caches are built once
	for (auto _ : state)
		benchmark::DoNotOptimize(rows.list.ItemFrame((int32)(random() % (uint32)count)));
}
BENCHMARK(BM_ItemFrame)->Apply(Sizes)->Unit(benchmark::kNanosecond);

void
BM_IndexOfPoint(benchmark::State& state)
{
	Rows rows(state.range(0));
	std::mt19937 random(2);
	float height = rows.list.ItemFrame(rows.list.CountItems() - 1).bottom;
	for (auto _ : state)
		benchmark::DoNotOptimize(rows.list.IndexOf(BPoint(10, (float)(random() % (uint32)height))));
}
BENCHMARK(BM_IndexOfPoint)->Apply(Sizes)->Unit(benchmark::kNanosecond);

void
BM_IndexOfItem(benchmark::State& state)
{
	Rows rows(state.range(0));
	std::mt19937 random(3);
	size_t count = rows.items.size();
	for (auto _ : state)
		benchmark::DoNotOptimize(rows.list.IndexOf(rows.items[random() % count].get()));
}
BENCHMARK(BM_IndexOfItem)->Apply(Sizes)->Unit(benchmark::kNanosecond);

// One item taken out of the middle and put back, then 100 lookups: the first lookup after the change
// rewrites the index hints behind the change.
void
BM_IndexOfItemAfterChange(benchmark::State& state)
{
	Rows rows(state.range(0));
	std::mt19937 random(4);
	size_t count = rows.items.size();
	int32 middle = (int32)(count / 2);
	for (auto _ : state) {
		BListItem* item = rows.list.RemoveItem(middle);
		rows.list.AddItem(item, middle);
		for (int i = 0; i < 100; i++)
			benchmark::DoNotOptimize(rows.list.IndexOf(rows.items[random() % count].get()));
	}
	PerRow(state, (double)count);
}
BENCHMARK(BM_IndexOfItemAfterChange)->Apply(Sizes);

// n / 10 rows added at the middle with one AddList, timed; taken out again untimed.
void
BM_AddListMiddle(benchmark::State& state)
{
	Rows rows(state.range(0));
	int64_t added = state.range(0) / 10;
	std::vector<std::unique_ptr<BenchItem>> extra;
	BList batch;
	for (int64_t i = 0; i < added; i++) {
		extra.push_back(std::make_unique<BenchItem>(12, 0));
		batch.AddItem(extra.back().get());
	}
	int32 middle = rows.list.CountItems() / 2;
	for (auto _ : state) {
		state.SetIterationTime(Seconds([&] { rows.list.AddList(&batch, middle); }));
		rows.list.RemoveItems(middle, (int32)added);
	}
	PerRow(state, (double)(state.range(0) + added));
}
BENCHMARK(BM_AddListMiddle)->Apply(Sizes)->UseManualTime();

// n / 10 rows removed from the middle with one RemoveItems, timed; put back untimed.
void
BM_RemoveItemsMiddle(benchmark::State& state)
{
	Rows rows(state.range(0));
	int64_t removed = state.range(0) / 10;
	int32 middle = rows.list.CountItems() / 2;
	BList batch;
	for (int64_t i = 0; i < removed; i++)
		batch.AddItem(rows.list.ItemAt(middle + (int32)i));
	for (auto _ : state) {
		state.SetIterationTime(Seconds([&] { rows.list.RemoveItems(middle, (int32)removed); }));
		rows.list.AddList(&batch, middle);
	}
	PerRow(state, (double)state.range(0));
}
BENCHMARK(BM_RemoveItemsMiddle)->Apply(Sizes)->UseManualTime();

// n rows appended one AddItem at a time to an empty list.
void
BM_Append(benchmark::State& state)
{
	std::vector<std::unique_ptr<BenchItem>> owned;
	std::vector<BListItem*> items;
	for (int64_t i = 0; i < state.range(0); i++) {
		owned.push_back(std::make_unique<BenchItem>(12, 0));
		items.push_back(owned.back().get());
	}
	BListView list(BRect(0, 0, 299, 299), "append");
	for (auto _ : state) {
		state.SetIterationTime(Seconds([&] {
			for (BListItem* item : items)
				list.AddItem(item);
		}));
		list.MakeEmpty();
	}
	PerRow(state, (double)state.range(0));
}
BENCHMARK(BM_Append)->Apply(Sizes)->UseManualTime();

// A stable sort of n rows in random order (a few equal keys per value); the order is shuffled untimed.
void
BM_SortItems(benchmark::State& state)
{
	Rows rows(state.range(0));
	std::mt19937 random(5);
	for (auto _ : state) {
		for (auto& item : rows.items)
			item->fKey = (int)(random() % (uint32)(state.range(0) / 4 + 1));
		state.SetIterationTime(Seconds([&] { rows.list.SortItems(&BenchItem::Compare); }));
	}
	PerRow(state, (double)state.range(0));
}
BENCHMARK(BM_SortItems)->Apply(Sizes)->UseManualTime();

// One screenful (300 pixels) drawn at a random place: the same work at every size.
void
BM_DrawScreenful(benchmark::State& state)
{
	Rows rows(state.range(0));
	std::mt19937 random(6);
	float height = rows.list.ItemFrame(rows.list.CountItems() - 1).bottom;
	for (auto _ : state) {
		float top = (float)(random() % (uint32)(height - 300));
		rows.list.Draw(BRect(0, top, 299, top + 299));
	}
	state.counters["rows"] = benchmark::Counter((double)BenchItem::drawn, benchmark::Counter::kAvgIterations);
	BenchItem::drawn = 0;
}
BENCHMARK(BM_DrawScreenful)->Apply(Sizes)->Unit(benchmark::kNanosecond);

}  // namespace

int
main(int argc, char** argv)
{
	EnsureApplication();
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
