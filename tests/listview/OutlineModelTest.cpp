// Random sequences of outline operations (adding at an index, adding runs, AddUnder, removing rows and runs,
// expanding, collapsing, sorting with random keys, a listed row's new level, deleting a listed row, replacing
// a shown row, refused calls) on a hierarchical list view, checked after each step against a plain model of
// the outline: the full list in order with its levels, and the visible list as exactly the rows whose
// superitems are all expanded, in full-list order; and by the list view's own self-check.
//
// Rows are all superitems (an item with subitems must be one), their values are small so that sorting meets
// many ties, and removed rows are often added again, so stale positions of earlier lives get exercised.

#include "ListViewTestSupport.h"

#include <algorithm>
#include <random>

namespace {

using namespace listviewtest;

class OutlineModel {
public:
	struct Row {
		TestItem* item;
		uint32 level;
		bool expanded;
	};

	int32
	Count() const
	{
		return (int32)rows.size();
	}

	int32
	SubtreeEnd(int32 index) const
	{
		int32 end = index + 1;
		while (end < Count() && rows[(size_t)end].level > rows[(size_t)index].level)
			end++;
		return end;
	}

	int32
	SuperitemOf(int32 index) const
	{
		for (int32 q = index - 1; q >= 0; q--) {
			if (rows[(size_t)q].level < rows[(size_t)index].level)
				return q;
		}
		return -1;
	}

	int32
	IndexOf(const TestItem* item) const
	{
		for (int32 i = 0; i < Count(); i++) {
			if (rows[(size_t)i].item == item)
				return i;
		}
		return -1;
	}

	void
	Insert(int32 index, const std::vector<Row>& added)
	{
		rows.insert(rows.begin() + index, added.begin(), added.end());
	}

	// Removes the run and the subitems at its end, as the list view does.
	std::vector<TestItem*>
	RemoveRun(int32 index, int32 count)
	{
		uint32 minLevel = UINT32_MAX;
		for (int32 i = index; i < index + count; i++)
			minLevel = std::min(minLevel, rows[(size_t)i].level);
		int32 end = index + count;
		while (end < Count() && rows[(size_t)end].level > minLevel)
			end++;
		std::vector<TestItem*> removed;
		for (int32 i = index; i < end; i++)
			removed.push_back(rows[(size_t)i].item);
		rows.erase(rows.begin() + index, rows.begin() + end);
		return removed;
	}

	std::vector<TestItem*>
	Visible() const
	{
		std::vector<TestItem*> visible;
		std::vector<std::pair<uint32, bool>> open;  // level, shows its subitems
		for (const Row& row : rows) {
			while (!open.empty() && open.back().first >= row.level)
				open.pop_back();
			const bool shown = open.empty() || open.back().second;
			if (shown)
				visible.push_back(row.item);
			open.push_back({row.level, shown && row.expanded});
		}
		return visible;
	}

	// One stable sort per group of siblings, then the rows in preorder.
	void
	Sort(const std::vector<std::pair<int32, bool>>& keys)
	{
		auto before = [&](const Row& a, const Row& b) {
			for (const auto& key : keys) {
				const int difference = a.item->values[key.first] - b.item->values[key.first];
				if (difference != 0)
					return key.second ? difference > 0 : difference < 0;
			}
			return false;
		};
		std::vector<Row> sorted;
		SortGroup(0, Count(), rows.empty() ? 0 : rows[0].level, before, sorted);
		rows = sorted;
	}

	std::vector<Row> rows;

private:
	template <typename Before>
	void
	SortGroup(int32 begin, int32 end, uint32 level, const Before& before, std::vector<Row>& out)
	{
		std::vector<std::pair<int32, int32>> members;  // subtree ranges of the group's rows
		for (int32 i = begin; i < end;) {
			const int32 subtreeEnd = SubtreeEnd(i);
			members.push_back({i, subtreeEnd});
			i = subtreeEnd;
		}
		std::stable_sort(members.begin(), members.end(),
			[&](const auto& a, const auto& b) { return before(rows[(size_t)a.first], rows[(size_t)b.first]); });
		for (const auto& member : members) {
			out.push_back(rows[(size_t)member.first]);
			if (member.second > member.first + 1)
				SortGroup(member.first + 1, member.second, level + 1, before, out);
		}
	}
};


class OutlineRandom : public ::testing::TestWithParam<uint32> {
protected:
	void
	SetUp() override
	{
		lw.reset(new ListWindow(true));
		list = lw->list;
		for (const char* label : {"A", "B", "C"})
			ASSERT_TRUE(list->AddColumn(new TestColumn(label, 40, CLV_SORTABLE)));
		list->SetSortFunction(CompareValues);
		random.seed(GetParam());
	}

	int32
	Pick(int32 low, int32 high)
	{
		return std::uniform_int_distribution<int32>(low, high)(random);
	}
	bool
	Chance(int percent)
	{
		return Pick(0, 99) < percent;
	}

	// A row not in the list: an earlier one again half of the time.
	TestItem*
	FreeItem()
	{
		if (!spare.empty() && Chance(50)) {
			const size_t at = (size_t)Pick(0, (int32)spare.size() - 1);
			TestItem* item = spare[at];
			spare.erase(spare.begin() + (long)at);
			return item;
		}
		TestItem* item = lw->NewItem("r" + std::to_string(lw->items.size()), 0, true, Chance(60));
		for (int& value : item->values)
			value = Pick(0, 3);
		return item;
	}

	void Step(int32 step);
	void ChangeListedRow(int32 choice);
	void Check();

	// A level for the row at index that keeps every row at most one level deeper than the row before it.
	uint32
	RegularLevelAt(int32 index) const
	{
		const int32 lowest = index + 1 < model.Count() ? (int32)model.rows[(size_t)index + 1].level - 1 : 0;
		const int32 highest = index > 0 ? (int32)model.rows[(size_t)index - 1].level + 1 : 0;
		return (uint32) const_cast<OutlineRandom*>(this)->Pick(std::max(lowest, 0), highest);
	}

	std::unique_ptr<ListWindow> lw;
	TestListView* list = NULL;
	OutlineModel model;
	std::vector<TestItem*> spare;
	std::mt19937 random;
};


void
OutlineRandom::Step(int32 step)
{
	const int32 count = model.Count();
	const int choice = Pick(0, 99) + (count > 120 ? 20 : 0);
	SCOPED_TRACE("step " + std::to_string(step) + ", choice " + std::to_string(choice));

	if (choice < 25) {
		// A run of one to four rows at an index that takes no existing row under it.
		const int32 index = Pick(0, count);
		const uint32 lowest = index < count ? model.rows[(size_t)index].level : 0;
		const uint32 highest = index > 0 ? model.rows[(size_t)index - 1].level + 1 : 0;
		uint32 level = (uint32)Pick((int32)lowest, (int32)std::max(lowest, highest));
		std::vector<OutlineModel::Row> added;
		BList batch;
		const int32 runLength = Chance(60) ? 1 : Pick(2, 4);
		for (int32 i = 0; i < runLength; i++) {
			TestItem* item = FreeItem();
			item->SetOutlineLevel(level);
			added.push_back({item, level, item->IsExpanded()});
			batch.AddItem(item);
			level += Chance(50) ? 1 : 0;
		}
		if (runLength == 1)
			ASSERT_TRUE(list->AddItem(added[0].item, index));
		else
			ASSERT_TRUE(list->AddList(&batch, index));
		model.Insert(index, added);
	} else if (choice < 45 && count > 0) {
		const int32 superitem = Pick(0, count - 1);
		TestItem* item = FreeItem();
		ASSERT_TRUE(list->AddUnder(item, model.rows[(size_t)superitem].item));
		const uint32 level = model.rows[(size_t)superitem].level + 1;
		EXPECT_EQ(level, item->OutlineLevel());
		model.Insert(model.SubtreeEnd(superitem), {{item, level, item->IsExpanded()}});
	} else if (choice < 65 && count > 0) {
		TestItem* item = model.rows[(size_t)Pick(0, count - 1)].item;
		const bool expand = Chance(50);
		if (expand)
			list->Expand(item);
		else
			list->Collapse(item);
		model.rows[(size_t)model.IndexOf(item)].expanded = expand;
	} else if (choice < 70) {
		std::vector<std::pair<int32, bool>> keys;
		int32 columns[2];
		CLVSortMode modes[2];
		const int32 keyCount = Pick(1, 2);
		for (int32 i = 0; i < keyCount; i++) {
			int32 column;
			do
				column = Pick(0, 2);
			while (i == 1 && column == columns[0]);
			columns[i] = column;
			modes[i] = Chance(50) ? CLV_SORT_ASCENDING : CLV_SORT_DESCENDING;
			keys.push_back({column, modes[i] == CLV_SORT_DESCENDING});
		}
		list->SetSorting(keyCount, columns, modes);
		model.Sort(keys);
	} else if (choice < 75) {
		// Refused calls change nothing.
		TestItem* fresh = FreeItem();
		EXPECT_FALSE(list->AddItem(fresh, count + 1));
		EXPECT_FALSE(list->RemoveItems(count, 1));
		if (count > 0) {
			TestItem* present = model.rows[(size_t)Pick(0, count - 1)].item;
			EXPECT_FALSE(list->AddItem(present, Pick(0, count)));
			EXPECT_FALSE(list->AddUnder(present, model.rows[0].item));
			EXPECT_FALSE(list->AddUnder(fresh, fresh));
		}
		EXPECT_FALSE(list->RemoveItem(fresh));
		spare.push_back(fresh);
	} else if (choice < 76) {
		list->MakeEmpty();
		for (const OutlineModel::Row& row : model.rows)
			spare.push_back(row.item);
		model.rows.clear();
	} else if (choice < 88 && count > 0) {
		ChangeListedRow(choice);
	} else if (count > 0) {
		std::vector<TestItem*> removed;
		const int32 index = Pick(0, count - 1);
		const int how = Pick(0, 2);
		if (how == 0) {
			ASSERT_TRUE(list->RemoveItem(model.rows[(size_t)index].item));
			removed = model.RemoveRun(index, 1);
		} else if (how == 1) {
			TestItem* item = model.rows[(size_t)index].item;
			ASSERT_EQ(static_cast<BListItem*>(item), list->RemoveItem(index));
			removed = model.RemoveRun(index, 1);
		} else {
			const int32 runLength = Pick(1, std::min(5, count - index));
			ASSERT_TRUE(list->RemoveItems(index, runLength));
			removed = model.RemoveRun(index, runLength);
		}
		spare.insert(spare.end(), removed.begin(), removed.end());
	}
}


// A listed row changed behind the list view's back, or through the platform list's calls.
void
OutlineRandom::ChangeListedRow(int32 choice)
{
	const int32 count = model.Count();
	const int32 index = Pick(0, count - 1);
	TestItem* item = model.rows[(size_t)index].item;
	if (choice < 80) {
		const uint32 level = RegularLevelAt(index);
		item->SetOutlineLevel(level);
		model.rows[(size_t)index].level = level;
	} else if (choice < 83) {
		std::vector<TestItem*> removed = model.RemoveRun(index, 1);
		spare.insert(spare.end(), removed.begin() + 1, removed.end());
		for (std::unique_ptr<TestItem>& owned : lw->items) {
			if (owned.get() == item)
				owned.reset();
		}
	} else if (choice < 86) {
		const std::vector<TestItem*> visible = model.Visible();
		const int32 shown = Pick(0, (int32)visible.size() - 1);
		const int32 at = model.IndexOf(visible[(size_t)shown]);
		TestItem* fresh = FreeItem();
		fresh->SetOutlineLevel(RegularLevelAt(at));
		ASSERT_TRUE(list->ReplaceItem(shown, fresh));
		spare.push_back(model.rows[(size_t)at].item);
		model.rows[(size_t)at] = {fresh, fresh->OutlineLevel(), fresh->IsExpanded()};
	} else {
		EXPECT_FALSE(list->SwapItems(0, Pick(0, list->CountItems() - 1)));
		EXPECT_FALSE(list->MoveItem(Pick(0, list->CountItems() - 1), 0));
	}
}


void
OutlineRandom::Check()
{
	const char* inconsistency = list->OutlineInconsistency();
	ASSERT_EQ(NULL, inconsistency) << inconsistency;
	ASSERT_EQ(model.Count(), list->FullListCountItems());
	for (int32 i = 0; i < model.Count(); i++) {
		const OutlineModel::Row& row = model.rows[(size_t)i];
		ASSERT_EQ(row.item, list->FullListItemAt(i)) << "full list position " << i;
		ASSERT_EQ(row.level, row.item->OutlineLevel()) << row.item->name;
		ASSERT_EQ(row.expanded, row.item->IsExpanded()) << row.item->name;
	}
	const std::vector<TestItem*> visible = model.Visible();
	ASSERT_EQ((int32)visible.size(), list->CountItems());
	for (int32 i = 0; i < (int32)visible.size(); i++)
		ASSERT_EQ(visible[(size_t)i], list->ItemAt(i)) << "visible position " << i;

	// Lookups of a few rows, and of one that is not there.
	for (int k = 0; k < 3 && model.Count() > 0; k++) {
		const int32 i = Pick(0, model.Count() - 1);
		TestItem* item = model.rows[(size_t)i].item;
		EXPECT_EQ(i, list->FullListIndexOf(item));
		const int32 superitem = model.SuperitemOf(i);
		EXPECT_EQ(superitem >= 0 ? model.rows[(size_t)superitem].item : NULL, list->Superitem(item));
		EXPECT_EQ(model.SubtreeEnd(i) - i - 1, list->FullListNumberOfSubitems(item));
	}
	if (!spare.empty()) {
		EXPECT_EQ(-1, list->FullListIndexOf(spare.back()));
	}
}


TEST_P(OutlineRandom, MatchesTheModel)
{
	for (int32 step = 0; step < 1500; step++) {
		Step(step);
		ASSERT_NO_FATAL_FAILURE(Check()) << "after step " << step;
		if (HasFailure())
			break;
	}
}

INSTANTIATE_TEST_SUITE_P(Seeds, OutlineRandom, ::testing::Values(1u, 2u, 3u, 20240u));


// The same steps on an outline long enough that the platform list behind the full list cuts itself into
// chunks at the first change far from its end (and may take its array back later); refilled whenever a step
// empties it, so that every step meets a long list.
class LargeOutlineRandom : public OutlineRandom {
protected:
	static constexpr int32 kRows = 20000;

	void
	Fill()
	{
		std::vector<OutlineModel::Row> added;
		BList batch;
		uint32 level = 0;
		for (int32 i = 0; i < kRows; i++) {
			TestItem* item = FreeItem();
			item->SetOutlineLevel(level);
			added.push_back({item, level, item->IsExpanded()});
			batch.AddItem(item);
			level = (uint32)Pick(0, (int32)std::min<uint32>(level + 1, 3));
		}
		ASSERT_TRUE(list->AddList(&batch, 0));
		model.Insert(0, added);
	}
};


TEST_P(LargeOutlineRandom, MatchesTheModel)
{
	for (int32 step = 0; step < 300; step++) {
		if (model.Count() < 100) {
			ASSERT_NO_FATAL_FAILURE(Fill());
		}
		Step(step);
		// Every row is compared every few steps only: each comparison walks the whole list.
		if (step % 10 == 9 || HasFailure()) {
			ASSERT_NO_FATAL_FAILURE(Check()) << "after step " << step;
		}
		if (HasFailure())
			break;
	}
	ASSERT_NO_FATAL_FAILURE(Check());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LargeOutlineRandom, ::testing::Values(7u, 20261225u));

}  // namespace
