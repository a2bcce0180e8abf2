// CLVOutlineIndex against plain walks over a BList: random insertions and removals at the ends and in the
// middle, visibility changes and reorderings, each followed by every kind of query.

#include "CLVOutlineIndexPrivate.h"

#include "ListViewTestSupport.h"

#include <List.h>

#include <algorithm>
#include <random>

namespace {

using namespace listviewtest;

class IndexHarness {
public:
	IndexHarness() :
		index(&list)
	{
	}

	TestItem*
	Make(uint32 level)
	{
		items.emplace_back(new TestItem("i" + std::to_string(items.size()), level));
		return items.back().get();
	}

	// One row at the end goes in through Append when oneRowCall is set.
	void
	Insert(int32 position, const std::vector<TestItem*>& added, const std::vector<uint8>& flags, bool oneRowCall)
	{
		// The index knows the rows whose subtrees end the list from the first append after other changes on.
		endsKnown = position == list.CountItems();
		for (size_t i = 0; i < added.size(); i++)
			list.AddItem(added[i], position + (int32)i);
		visible.insert(visible.begin() + position, flags.begin(), flags.end());
		if (oneRowCall && added.size() == 1 && position == index.Count())
			index.Append(added[0], flags[0]);
		else
			index.Inserted(position, (int32)added.size(), flags.data());
	}

	void
	Remove(int32 position, int32 count)
	{
		endsKnown = false;
		index.Removing(position, count);
		list.RemoveItems(position, count);
		visible.erase(visible.begin() + position, visible.begin() + position + count);
	}

	uint32
	Level(int32 p) const
	{
		return static_cast<TestItem*>(list.ItemAt(p))->OutlineLevel();
	}

	void
	CheckAll(std::mt19937& random)
	{
		const int32 count = list.CountItems();
		ASSERT_EQ(count, index.Count());
		int32 visibleBefore = 0;
		for (int32 p = 0; p < count; p++) {
			SCOPED_TRACE("position " + std::to_string(p));
			ASSERT_EQ(p, index.IndexOf(static_cast<TestItem*>(list.ItemAt(p))));
			ASSERT_EQ(visibleBefore, index.VisibleBefore(p));
			visibleBefore += visible[(size_t)p];
			int32 superitem = -1;
			for (int32 q = p - 1; q >= 0 && superitem < 0; q--) {
				if (Level(q) < Level(p))
					superitem = q;
			}
			ASSERT_EQ(superitem, index.SuperitemOf(p));
			int32 end = p + 1;
			while (end < count && Level(end) > Level(p))
				end++;
			ASSERT_EQ(end, index.SubtreeEnd(p));
			TestItem* row = static_cast<TestItem*>(list.ItemAt(p));
			if (endsKnown) {
				ASSERT_EQ(end == count, index.SubtreeKnownToEndList(row));
			} else {
				ASSERT_FALSE(index.SubtreeKnownToEndList(row));
			}
			ASSERT_EQ(visible[(size_t)p] != 0, index.IsRowVisible(row));
			int32 next = p;
			while (next < count && !visible[(size_t)next])
				next++;
			ASSERT_EQ(next, index.NextVisible(p, count));
		}
		ASSERT_EQ(visibleBefore, index.VisibleBefore(count));
		if (count > 0) {
			const int32 begin = std::uniform_int_distribution<int32>(0, count - 1)(random);
			const int32 end = std::uniform_int_distribution<int32>(begin + 1, count)(random);
			uint32 lowest = UINT32_MAX;
			for (int32 p = begin; p < end; p++)
				lowest = std::min(lowest, Level(p));
			ASSERT_EQ(lowest, index.MinLevel(begin, end));
		}
		for (const auto& item : items) {
			if (list.IndexOf(item.get()) < 0) {
				ASSERT_EQ(-1, index.IndexOf(item.get()));
				ASSERT_FALSE(index.SubtreeKnownToEndList(item.get()));
				ASSERT_FALSE(index.IsRowVisible(item.get()));
			}
		}
	}

	BList list;
	bool endsKnown = true;
	std::vector<uint8> visible;
	std::vector<std::unique_ptr<TestItem>> items;
	CLVOutlineIndex index;
};


// Runs of up to maxRun rows go in and out; past crowded rows removals win. The large cases span many of the
// index's chunks, so that chunks are split, merged and made from long runs.
struct IndexRun {
	uint32 seed;
	int32 maxRun;
	int32 crowded;
	int checkEvery;  // the full check is O(n^2) over thousands of rows in the large cases
	int growth;      // below crowded, insertions are this much likelier (in percent of the choices)
};


TEST(OutlineIndex, MatchesPlainWalks)
{
	const IndexRun runs[] = {{5, 3, 200, 3, 0}, {6, 3, 200, 3, 0}, {7, 3, 200, 3, 0}, {8, 300, 3000, 45, 0},
		{9, 1200, 5000, 60, 0}, {10, 3, 2000, 30, 30}};
	for (const IndexRun& run : runs) {
		const uint32 seed = run.seed;
		SCOPED_TRACE("seed " + std::to_string(seed));
		std::mt19937 random(seed);
		auto pick = [&](int32 low, int32 high) { return std::uniform_int_distribution<int32>(low, high)(random); };
		IndexHarness h;
		std::vector<TestItem*> removed;
		for (int step = 0; step < 900; step++) {
			SCOPED_TRACE("step " + std::to_string(step));
			const int32 count = h.list.CountItems();
			const int choice = pick(0, 99) + (count > run.crowded ? 25 : -run.growth);
			if (choice < 45) {
				const bool atEnd = pick(0, 1) == 0;
				const int32 position = atEnd ? count : pick(0, count);
				std::vector<TestItem*> added;
				std::vector<uint8> flags;
				for (int32 i = pick(1, pick(0, 3) == 0 ? run.maxRun : 3); i > 0; i--) {
					TestItem* item = !removed.empty() && pick(0, 1) ? removed.back() : h.Make(0);
					if (!removed.empty() && item == removed.back())
						removed.pop_back();
					item->SetOutlineLevel((uint32)pick(0, 3));
					added.push_back(item);
					flags.push_back((uint8)pick(0, 1));
				}
				h.Insert(position, added, flags, pick(0, 1) == 0);
			} else if (choice < 50 && count > 0) {
				// An expansion: the rows of a range under no collapsed superitem of the range become visible.
				const int32 begin = pick(0, count - 1);
				const int32 end = pick(begin, std::min(count, begin + (pick(0, 3) == 0 ? run.maxRun * 2 : 12)));
				for (int32 p = begin; p < end; p++) {
					TestItem* item = static_cast<TestItem*>(h.list.ItemAt(p));
					item->SetSuperItem(pick(0, 2) == 0);
					item->SetExpanded(pick(0, 1) == 0);
				}
				BList expected;
				for (int32 q = begin; q < end;) {
					TestItem* item = static_cast<TestItem*>(h.list.ItemAt(q));
					if (!h.visible[(size_t)q]) {
						expected.AddItem(item);
						h.visible[(size_t)q] = 1;
					}
					const uint32 level = h.Level(q);
					q++;
					if (item->IsSuperItem() && !item->IsExpanded()) {
						while (q < end && h.Level(q) > level)
							q++;
					}
				}
				BList shown;
				h.index.ShowRows(begin, end, &shown);
				ASSERT_EQ(expected.CountItems(), shown.CountItems());
				for (int32 i = 0; i < shown.CountItems(); i++)
					ASSERT_EQ(expected.ItemAt(i), shown.ItemAt(i)) << "shown row " << i;
			} else if (choice < 55 && count > 0) {
				const int32 p = pick(0, count - 1);
				const bool flag = pick(0, 1) == 1;
				h.visible[(size_t)p] = flag;
				h.index.SetVisible(p, flag);
			} else if (choice < 58 && count > 1) {
				std::vector<TestItem*> order;
				for (int32 p = 0; p < count; p++)
					order.push_back(static_cast<TestItem*>(h.list.ItemAt(p)));
				std::shuffle(order.begin(), order.end(), random);
				for (int32 p = 0; p < count; p++)
					h.list.ReplaceItem(p, order[(size_t)p]);
				for (uint8& flag : h.visible)
					flag = (uint8)pick(0, 1);
				// Half the time with the levels in the new order, as the outline sort hands them over.
				std::vector<uint32> levels;
				for (int32 p = 0; p < count; p++)
					levels.push_back(h.Level(p));
				h.index.Reordered(h.visible.data(), pick(0, 1) == 1 ? levels.data() : NULL);
				h.endsKnown = false;
			} else if (choice < 61 && count > 0) {
				const int32 p = pick(0, count - 1);
				const uint32 level = (uint32)pick(0, 3);
				static_cast<TestItem*>(h.list.ItemAt(p))->SetOutlineLevel(level);
				h.index.SetLevel(p, level);
				h.endsKnown = false;
			} else if (count > 0) {
				const bool atEnd = pick(0, 1) == 0;
				const int32 length = pick(1, std::min(pick(0, 3) == 0 ? run.maxRun : 4, count));
				const int32 position = atEnd ? count - length : pick(0, count - length);
				for (int32 p = position; p < position + length; p++)
					removed.push_back(static_cast<TestItem*>(h.list.ItemAt(p)));
				h.Remove(position, length);
			}
			// Checked after every third step, so that changes also meet a tree that is stale.
			if (step % run.checkEvery == run.checkEvery - 1) {
				ASSERT_NO_FATAL_FAILURE(h.CheckAll(random));
			}
		}
	}
}


// Removals in the middle leave many chunks too small at once; their merges wait for one pass over all chunks,
// and in between every query, insertions into the small chunks and the pass itself must keep every answer.
TEST(OutlineIndex, SmallChunksWaitingForTheirMergeKeepEveryAnswer)
{
	std::mt19937 random(11);
	IndexHarness h;
	std::vector<TestItem*> rows;
	std::vector<uint8> flags;
	for (int32 i = 0; i < 16000; i++) {
		rows.push_back(h.Make(i % 4 == 0 ? 0 : 1 + (uint32)(i % 3)));
		flags.push_back(i % 3 != 0 ? 1 : 0);
	}
	h.Insert(0, rows, flags, false);
	auto insertAndCheck = [&] {
		ASSERT_NO_FATAL_FAILURE(h.CheckAll(random));
		for (int32 i = 0; i < 40; i++) {
			const int32 position = std::uniform_int_distribution<int32>(0, h.list.CountItems())(random);
			h.Insert(position, {h.Make((uint32)(i % 3))}, {(uint8)(i % 2)}, false);
		}
		ASSERT_NO_FATAL_FAILURE(h.CheckAll(random));
	};
	// Seven rows of every eight, one removal each: from the middle to the end, then in the first half.
	for (int32 p = 8000; p + 7 <= h.list.CountItems(); p++)
		h.Remove(p, 7);
	ASSERT_NO_FATAL_FAILURE(insertAndCheck());
	for (int32 p = 0; p < 8000 / 8; p++)
		h.Remove(p, 7);
	ASSERT_NO_FATAL_FAILURE(insertAndCheck());
}


}  // namespace
