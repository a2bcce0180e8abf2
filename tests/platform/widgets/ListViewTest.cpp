// The list view without a window: adding and removing, geometry, selection, sorting, drawing only what is
// asked, and the row caches checked against a plain model over random operations.

#include <List.h>
#include <ListView.h>

#include "WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using widgetstest::RowItem;

namespace {

class CountingListView : public BListView {
public:
	explicit CountingListView(list_view_type type = B_SINGLE_SELECTION_LIST) :
		BListView(BRect(0, 0, 199, 99), "list", type)
	{
	}

	void
	SelectionChanged() override
	{
		selectionChanges++;
	}

	int selectionChanges = 0;
};

// A list with owned rows of the given heights.
struct ListFixture {
	explicit ListFixture(const std::vector<float>& heights, list_view_type type = B_SINGLE_SELECTION_LIST) :
		list(type)
	{
		for (size_t i = 0; i < heights.size(); i++) {
			items.push_back(std::make_unique<RowItem>(heights[i], (int)i));
			list.AddItem(items.back().get());
		}
	}
	~ListFixture() { list.MakeEmpty(); }

	std::vector<int32>
	Selection() const
	{
		std::vector<int32> indices;
		for (int32 n = 0; list.CurrentSelection(n) >= 0; n++)
			indices.push_back(list.CurrentSelection(n));
		return indices;
	}

	CountingListView list;
	std::vector<std::unique_ptr<RowItem>> items;
};

TEST(ListViewItems, BadCallsChangeNothing)
{
	ListFixture f({10, 10, 10});
	RowItem extra(5);
	BList empty;

	EXPECT_FALSE(f.list.AddItem(&extra, -1));
	EXPECT_FALSE(f.list.AddItem(&extra, 4));
	EXPECT_FALSE(f.list.AddItem(NULL));
	EXPECT_FALSE(f.list.AddList(NULL));
	EXPECT_FALSE(f.list.AddList(&empty, 5));
	EXPECT_EQ(NULL, f.list.RemoveItem((int32)-1));
	EXPECT_EQ(NULL, f.list.RemoveItem((int32)3));
	EXPECT_FALSE(f.list.RemoveItem(&extra));
	EXPECT_FALSE(f.list.RemoveItem((BListItem*)NULL));
	EXPECT_FALSE(f.list.RemoveItems(3, 1));
	EXPECT_FALSE(f.list.RemoveItems(-1, 2));
	EXPECT_FALSE(f.list.SwapItems(0, 3));
	EXPECT_FALSE(f.list.MoveItem(-1, 0));
	EXPECT_FALSE(f.list.ReplaceItem(3, &extra));
	EXPECT_FALSE(f.list.ReplaceItem(0, NULL));
	EXPECT_FALSE(f.list.ItemFrame(3).IsValid());
	EXPECT_FALSE(f.list.ItemFrame(-1).IsValid());
	EXPECT_EQ(-1, f.list.IndexOf(&extra));
	EXPECT_EQ(NULL, f.list.ItemAt(3));

	ASSERT_EQ(3, f.list.CountItems());
	for (int32 i = 0; i < 3; i++)
		EXPECT_EQ(f.items[(size_t)i].get(), f.list.ItemAt(i));
	EXPECT_EQ(22.0f, f.list.ItemFrame(2).top);
}

TEST(ListViewItems, AddingAtPlacesAndRemovingRuns)
{
	ListFixture f({1, 2, 3, 4, 5});
	RowItem a(1), b(1), c(1);
	BList run;
	run.AddItem(&a);
	run.AddItem(&b);

	EXPECT_TRUE(f.list.AddList(&run, 2));
	EXPECT_TRUE(f.list.AddItem(&c, 7));  // at the end
	ASSERT_EQ(8, f.list.CountItems());
	EXPECT_EQ(&a, f.list.ItemAt(2));
	EXPECT_EQ(&b, f.list.ItemAt(3));
	EXPECT_EQ(f.items[2].get(), f.list.ItemAt(4));
	EXPECT_EQ(&c, f.list.LastItem());

	// A run reaching past the end stops there.
	EXPECT_TRUE(f.list.RemoveItems(6, 10));
	EXPECT_EQ(6, f.list.CountItems());
	EXPECT_EQ(&a, f.list.RemoveItem((int32)2));
	EXPECT_TRUE(f.list.RemoveItem(&b));
	EXPECT_EQ(-1, f.list.IndexOf(&b));
	for (int32 i = 0; i < 4; i++)
		EXPECT_EQ(i, f.list.IndexOf(f.items[(size_t)i].get()));
	EXPECT_EQ(f.items[0].get(), f.list.FirstItem());

	// An item destroyed while in the list leaves it.
	{
		RowItem temporary(50);
		f.list.AddItem(&temporary, 1);
		temporary.Select();
	}
	ASSERT_EQ(4, f.list.CountItems());
	EXPECT_EQ(f.items[1].get(), f.list.ItemAt(1));
	EXPECT_EQ(2.0f, f.list.ItemFrame(1).top);
	EXPECT_EQ(5.0f, f.list.ItemFrame(2).top);
	EXPECT_LT(f.list.CurrentSelection(0), 0);
}

// Row i starts at the sum of (height + 1) of the rows before; every y from a row's top up to the next row's
// top (its bottom pixel and any fraction beyond) belongs to that row.
TEST(ListViewGeometry, ItemFrameAndIndexOfAgreeForMixedHeights)
{
	const std::vector<float> heights = {0, 5, 13, 1, 20, 0, 7, 2.5f, 9};
	ListFixture f(heights);

	float top = 0;
	for (int32 i = 0; i < (int32)heights.size(); i++) {
		SCOPED_TRACE(i);
		BRect frame = f.list.ItemFrame(i);
		EXPECT_EQ(top, frame.top);
		EXPECT_EQ(top + heights[(size_t)i], frame.bottom);
		EXPECT_EQ(f.list.Bounds().left, frame.left);
		EXPECT_EQ(f.list.Bounds().right, frame.right);
		float next = top + heights[(size_t)i] + 1;
		for (float y : {top, (top + frame.bottom) / 2, frame.bottom, frame.bottom + 0.5f, next - 0.01f})
			EXPECT_EQ(i, f.list.IndexOf(BPoint(50, y))) << "y " << y;
		top = next;
	}
	EXPECT_LT(f.list.IndexOf(BPoint(50, -0.5f)), 0);
	EXPECT_LT(f.list.IndexOf(BPoint(50, top)), 0);
	EXPECT_LT(f.list.IndexOf(BPoint(50, top + 100)), 0);
	// Only y counts.
	EXPECT_EQ(1, f.list.IndexOf(BPoint(-1000, 1)));
}

TEST(ListViewGeometry, HeightChangesOnTheItemMoveLaterRows)
{
	ListFixture f({10, 10, 10, 10});
	EXPECT_EQ(33.0f, f.list.ItemFrame(3).top);  // the row tops are cached now
	f.items[1]->SetHeight(30);
	EXPECT_EQ(11.0f, f.list.ItemFrame(1).top);
	EXPECT_EQ(41.0f, f.list.ItemFrame(1).bottom);
	EXPECT_EQ(42.0f, f.list.ItemFrame(2).top);
	EXPECT_EQ(2, f.list.IndexOf(BPoint(0, 45)));
	EXPECT_EQ(53.0f, f.list.ItemFrame(3).top);
}

// An item finds its list through the part of the row store that holds it; a move or a sort that makes and
// drops parts must leave every item in a live part (AddressSanitizer tells a dropped one), still reporting
// its height changes.
TEST(ListViewGeometry, ItemsMovedOrSortedOutOfDroppedPartsStillReportTheirChanges)
{
	CountingListView list;
	std::vector<std::unique_ptr<RowItem>> items;
	BList rows;
	for (int i = 0; i < 513; i++) {  // a long run: a part of 512 rows and one of the last row alone
		items.push_back(std::make_unique<RowItem>(10, 512 - i));
		rows.AddItem(items.back().get());
	}
	ASSERT_TRUE(list.AddList(&rows));
	RowItem* last = items.back().get();
	ASSERT_TRUE(list.MoveItem(512, 0));  // its part is left empty and goes
	last->SetHeight(20);
	EXPECT_EQ(0, list.IndexOf(last));
	EXPECT_EQ(21.0f, list.ItemFrame(1).top);

	list.SortItems(&RowItem::CompareKeys);  // every part is made anew
	EXPECT_EQ(0, list.IndexOf(last));
	items[0]->SetHeight(30);
	EXPECT_EQ(512, list.IndexOf(items[0].get()));
	EXPECT_EQ(21.0f + 511 * 11.0f, list.ItemFrame(512).top);
	EXPECT_EQ(21.0f + 511 * 11.0f + 30.0f, list.ItemFrame(512).bottom);
	list.MakeEmpty();
}

TEST(ListViewGeometry, AnItemInTwoListsStaysRightInBoth)
{
	ListFixture first({10, 10, 10});
	ListFixture second({5, 5});
	RowItem shared(10);
	first.list.AddItem(&shared, 1);
	second.list.AddItem(&shared, 0);

	shared.SetHeight(20);
	EXPECT_EQ(1, first.list.IndexOf(&shared));
	EXPECT_EQ(0, second.list.IndexOf(&shared));
	EXPECT_EQ(32.0f, first.list.ItemFrame(2).top);
	EXPECT_EQ(21.0f, second.list.ItemFrame(1).top);
	EXPECT_EQ(0, second.list.IndexOf(BPoint(0, 20)));
	first.list.RemoveItem(&shared);
	EXPECT_EQ(0, second.list.IndexOf(&shared));
	second.list.RemoveItem(&shared);
}

TEST(ListViewSelection, SelectDeselectAndTheirNotifications)
{
	struct Step {
		const char* name;
		void (*apply)(BListView& list);
		std::vector<int32> selection;
		int notifications;  // SelectionChanged calls for this step
	};
	const Step steps[] = {
		{"select 2", [](BListView& l) { l.Select(2); }, {2}, 1},
		{"select 2 again", [](BListView& l) { l.Select(2); }, {2}, 0},
		{"select 4 replaces", [](BListView& l) { l.Select(4); }, {4}, 1},
		{"extend with 1", [](BListView& l) { l.Select(1, true); }, {1, 4}, 1},
		{"range 5-7 extended", [](BListView& l) { l.Select(5, 7, true); }, {1, 4, 5, 6, 7}, 1},
		{"out of range -1", [](BListView& l) { l.Select(-1); }, {1, 4, 5, 6, 7}, 0},
		{"out of range 10", [](BListView& l) { l.Select(10); }, {1, 4, 5, 6, 7}, 0},
		{"range past the end", [](BListView& l) { l.Select(8, 10); }, {1, 4, 5, 6, 7}, 0},
		{"reversed range", [](BListView& l) { l.Select(6, 3); }, {1, 4, 5, 6, 7}, 0},
		{"deselect 5", [](BListView& l) { l.Deselect(5); }, {1, 4, 6, 7}, 1},
		{"deselect 5 again", [](BListView& l) { l.Deselect(5); }, {1, 4, 6, 7}, 0},
		{"deselect except 3-6", [](BListView& l) { l.DeselectExcept(3, 6); }, {4, 6}, 1},
		{"range 0-2 replaces", [](BListView& l) { l.Select(0, 2); }, {0, 1, 2}, 1},
		{"deselect all", [](BListView& l) { l.DeselectAll(); }, {}, 1},
		{"deselect all again", [](BListView& l) { l.DeselectAll(); }, {}, 0},
	};
	// Single-selection lists take programmatic ranges too.
	for (list_view_type type : {B_SINGLE_SELECTION_LIST, B_MULTIPLE_SELECTION_LIST}) {
		ListFixture f(std::vector<float>(10, 10.0f), type);
		for (const Step& step : steps) {
			SCOPED_TRACE(std::string(step.name) + (type == B_SINGLE_SELECTION_LIST ? " (single)" : " (multiple)"));
			int before = f.list.selectionChanges;
			step.apply(f.list);
			EXPECT_EQ(step.selection, f.Selection());
			EXPECT_EQ(step.notifications, f.list.selectionChanges - before);
			for (int32 i = 0; i < 10; i++) {
				bool expected = std::count(step.selection.begin(), step.selection.end(), i) > 0;
				EXPECT_EQ(expected, f.list.IsItemSelected(i)) << i;
			}
		}
		EXPECT_LT(f.list.CurrentSelection(-1), 0);
	}
}

TEST(ListViewSelection, FollowsItemsThroughInsertsAndRemovals)
{
	ListFixture f(std::vector<float>(6, 10.0f), B_MULTIPLE_SELECTION_LIST);
	RowItem inserted(10);
	f.list.Select(2);
	f.list.Select(4, true);
	f.list.AddItem(&inserted, 0);
	EXPECT_EQ((std::vector<int32>{3, 5}), f.Selection());

	int before = f.list.selectionChanges;
	f.list.RemoveItem((int32)3);  // a selected item leaves unselected, and the change is announced
	EXPECT_FALSE(f.items[2]->IsSelected());
	EXPECT_EQ((std::vector<int32>{4}), f.Selection());
	EXPECT_EQ(1, f.list.selectionChanges - before);
	f.list.RemoveItem((int32)0);  // an unselected one changes nothing
	EXPECT_EQ((std::vector<int32>{3}), f.Selection());
	EXPECT_EQ(1, f.list.selectionChanges - before);

	// Selecting the item itself is heard too.
	f.items[5]->Select();
	EXPECT_EQ((std::vector<int32>{3, 4}), f.Selection());
	f.items[4]->Deselect();
	EXPECT_EQ((std::vector<int32>{4}), f.Selection());

	// Items selected before they are added join the selection where they land, one by one or in a batch.
	RowItem selectedOne(10);
	RowItem selectedInBatch(10);
	RowItem plainInBatch(10);
	selectedOne.Select();
	selectedInBatch.Select();
	f.list.AddItem(&selectedOne, 0);
	EXPECT_EQ((std::vector<int32>{0, 5}), f.Selection());
	BList batch;
	batch.AddItem(&plainInBatch);
	batch.AddItem(&selectedInBatch);
	f.list.AddList(&batch);
	EXPECT_EQ((std::vector<int32>{0, 5, 7}), f.Selection());
	f.list.MakeEmpty();
}

TEST(ListViewSort, StableAndKeepsTheSelectionOnItsItems)
{
	const int keys[] = {3, 1, 2, 1, 3, 2, 1, 0, 3, 2};
	CountingListView list(B_MULTIPLE_SELECTION_LIST);
	std::vector<std::unique_ptr<RowItem>> items;
	for (size_t i = 0; i < sizeof(keys) / sizeof(keys[0]); i++) {
		items.push_back(std::make_unique<RowItem>(10.0f + (float)i, keys[i]));
		list.AddItem(items.back().get());
	}
	list.Select(0);        // key 3, first of its kind
	list.Select(3, true);  // key 1, second
	list.Select(9, true);  // key 2, third

	list.SortItems(&RowItem::CompareKeys);

	// Equal keys keep the order they were added in.
	std::vector<RowItem*> expected;
	for (int key = 0; key <= 3; key++)
		for (auto& item : items)
			if (item->Key() == key)
				expected.push_back(item.get());
	float top = 0;
	for (int32 i = 0; i < list.CountItems(); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(expected[(size_t)i], list.ItemAt(i));
		EXPECT_EQ(i, list.IndexOf(expected[(size_t)i]));
		EXPECT_EQ(top, list.ItemFrame(i).top);
		top += expected[(size_t)i]->Height() + 1;
	}
	std::vector<int32> selected;
	for (int32 n = 0; list.CurrentSelection(n) >= 0; n++)
		selected.push_back(list.CurrentSelection(n));
	std::vector<int32> wanted = {
		list.IndexOf(items[3].get()), list.IndexOf(items[9].get()), list.IndexOf(items[0].get())};
	std::sort(wanted.begin(), wanted.end());
	EXPECT_EQ(wanted, selected);
	list.MakeEmpty();
}

// Lists long enough to be sorted in several blocks, cut at and around a block's end, with many ties, and with
// keys in long stretches (descending blocks, a sorted list with a few rows out of place) that merges gallop
// through: the order is the one of std::stable_sort, and the rows' places and tops (rows of three heights)
// follow it.
TEST(ListViewSort, LongListsSortAsAStableSortDoes)
{
	struct Pattern {
		const char* name;
		int (*key)(size_t i, size_t count, std::mt19937& random);
	};
	const Pattern patterns[] = {
		{"random with ties", [](size_t, size_t, std::mt19937& random) { return (int)(random() % 50); }},
		{"descending blocks", [](size_t i, size_t count, std::mt19937&) { return (int)((count - i) / 37); }},
		{"nearly sorted",
			[](size_t i, size_t, std::mt19937& random) {
				return random() % 97 == 0 ? (int)(random() % 5000) : (int)i;
			}},
		{"interleaved stretches", [](size_t i, size_t, std::mt19937&) { return (int)((i % 2) * 100000 + i / 40); }},
	};
	for (const Pattern& pattern : patterns) {
		for (size_t count : {8191u, 8192u, 8193u, 8192u + 12u, 3 * 8192u + 40u, 40000u}) {
			SCOPED_TRACE(std::string(pattern.name) + ", " + std::to_string(count));
			CountingListView list;
			std::vector<std::unique_ptr<RowItem>> items;
			std::vector<RowItem*> expected;
			std::mt19937 random(7);
			for (size_t i = 0; i < count; i++) {
				items.push_back(std::make_unique<RowItem>(4.0f + (float)(i % 3), pattern.key(i, count, random)));
				expected.push_back(items.back().get());
			}
			for (auto& item : items)
				list.AddItem(item.get());
			list.SortItems(&RowItem::CompareKeys);
			std::stable_sort(
				expected.begin(), expected.end(), [](RowItem* a, RowItem* b) { return a->Key() < b->Key(); });
			ASSERT_EQ((int32)count, list.CountItems());
			float top = 0.0f;
			for (int32 i = 0; i < list.CountItems(); i++) {
				ASSERT_EQ(expected[(size_t)i], list.ItemAt(i)) << i;
				ASSERT_EQ(i, list.IndexOf(expected[(size_t)i]));
				ASSERT_EQ(top, list.ItemFrame(i).top) << i;
				top += expected[(size_t)i]->Height() + 1.0f;
			}
			list.MakeEmpty();
		}
	}
}

int gComparisons = 0;

int
CountedCompare(const void* a, const void* b)
{
	gComparisons++;
	return RowItem::CompareKeys(a, b);
}

// Lists whose rows come in long ordered stretches are merged by galloping through the stretches: about one
// comparison per row, where a plain merge of the blocks would take one per row and level.
TEST(ListViewSort, OrderedStretchesTakeAboutOneComparisonPerRow)
{
	const size_t count = 5 * 8192 + 100;
	struct Pattern {
		const char* name;
		int (*key)(size_t i);
	};
	const Pattern patterns[] = {
		{"in order", [](size_t i) { return (int)i; }},
		{"blocks in falling order", [](size_t i) { return (int)((count - i / 8192 * 8192) * 10 + i % 8192); }},
	};
	for (const Pattern& pattern : patterns) {
		SCOPED_TRACE(pattern.name);
		CountingListView list;
		std::vector<std::unique_ptr<RowItem>> items;
		for (size_t i = 0; i < count; i++) {
			items.push_back(std::make_unique<RowItem>(4.0f, pattern.key(i)));
			list.AddItem(items.back().get());
		}
		gComparisons = 0;
		list.SortItems(&CountedCompare);
		EXPECT_LT(gComparisons, (int)(count * 3 / 2));
		for (int32 i = 1; i < list.CountItems(); i++)
			ASSERT_LE(static_cast<RowItem*>(list.ItemAt(i - 1))->Key(), static_cast<RowItem*>(list.ItemAt(i))->Key());
		list.MakeEmpty();
	}
}

int gContradictions = 0;

// Answers less, greater and equal in turn, whatever it is given.
int
Contradict(const void*, const void*)
{
	return (gContradictions++ % 3) - 1;
}

TEST(ListViewSort, AContradictoryCompareStillLeavesEveryItemOnce)
{
	// 300 rows: one block; 20000: several, merged.
	for (int32 count : {300, 20000}) {
		ListFixture f(std::vector<float>((size_t)count, 4.0f));
		f.list.SortItems(&Contradict);
		ASSERT_EQ(count, f.list.CountItems());
		std::set<BListItem*> seen;
		for (int32 i = 0; i < count; i++) {
			seen.insert(f.list.ItemAt(i));
			ASSERT_EQ(i, f.list.IndexOf(f.list.ItemAt(i)));
		}
		EXPECT_EQ((size_t)count, seen.size());
		f.list.SortItems(NULL);  // ignored
		EXPECT_EQ(count, f.list.CountItems());
	}
}

BListView* gAskedList = NULL;
int gAnswersOutOfTheList = 0;

// Orders by key, and on every comparison asks the list for a row and for the place of the rows compared.
int
CompareAskingTheList(const void* a, const void* b)
{
	const int32 count = gAskedList->CountItems();
	if (gAskedList->ItemAt(count / 2 + RowItem::CompareKeys(a, b) % 2) == NULL)
		gAnswersOutOfTheList++;
	if (gAskedList->IndexOf(*static_cast<BListItem* const*>(a)) >= count)
		gAnswersOutOfTheList++;
	return RowItem::CompareKeys(a, b);
}

// A compare function may ask the list about itself while it is being sorted: every answer stays within the
// list, and the sort still ends in order.
TEST(ListViewSort, ACompareThatAsksTheListGetsAnswersFromIt)
{
	CountingListView list;
	std::vector<std::unique_ptr<RowItem>> items;
	for (int i = 0; i < 20000; i++) {
		items.push_back(std::make_unique<RowItem>(4.0f, i * 7919 % 20000));
		list.AddItem(items.back().get());
	}
	gAskedList = &list;
	gAnswersOutOfTheList = 0;
	list.SortItems(&CompareAskingTheList);
	EXPECT_EQ(0, gAnswersOutOfTheList);
	ASSERT_EQ(20000, list.CountItems());
	for (int32 i = 0; i < list.CountItems(); i++) {
		ASSERT_EQ(i, static_cast<RowItem*>(list.ItemAt(i))->Key());
		ASSERT_EQ(i, list.IndexOf(list.ItemAt(i)));
	}
	list.MakeEmpty();
}

TEST(ListViewDraw, VisitsOnlyTheRowsInTheUpdateRect)
{
	// 10,000 rows of 10 pixels each.
	ListFixture f(std::vector<float>(10000, 9.0f));
	f.list.Draw(BRect(0, 5000, 199, 5099));
	int total = 0;
	for (int32 i = 0; i < 10000; i++) {
		RowItem* item = f.items[(size_t)i].get();
		total += item->drawCalls;
		if (i >= 500 && i <= 509) {
			SCOPED_TRACE(i);
			EXPECT_EQ(1, item->drawCalls);
			EXPECT_EQ(f.list.ItemFrame(i), item->lastFrame);
			EXPECT_TRUE(item->lastComplete);
		}
	}
	EXPECT_EQ(10, total);

	// A rectangle that starts inside a row's last pixel and ends on the next row's first pixel.
	f.list.Draw(BRect(0, 19.5f, 199, 20));
	EXPECT_EQ(1, f.items[1]->drawCalls);
	EXPECT_EQ(1, f.items[2]->drawCalls);
	EXPECT_EQ(0, f.items[3]->drawCalls);

	// Below the last row nothing is visited.
	int before = f.items.back()->drawCalls;
	f.list.Draw(BRect(0, 100000, 199, 100100));
	EXPECT_EQ(before, f.items.back()->drawCalls);
}

// The list's caches against a plain vector, over random adds, removals, moves, sorts, height changes and
// selections. Every answer the list gives is compared with a linear computation on the model.
// Random operations on a list of up to pool rows: runs of up to run rows are added and removed at once.
struct ModelRun {
	const char* name;
	uint32 seed;
	int pool;
	int32 run;
	int steps;
	// Half the steps add one row at the end, most single adds go there and height changes often take the last
	// row: a list filled row by row, whose end takes the shortcuts that appending has.
	bool appending;
};

void
RunRandomOperations(const ModelRun& run)
{
	std::mt19937 random(run.seed);
	auto pick = [&random](int32 bound) { return (int32)(random() % (uint32)std::max(bound, 1)); };

	std::vector<std::unique_ptr<RowItem>> pool;
	for (int i = 0; i < run.pool; i++)
		pool.push_back(std::make_unique<RowItem>((float)(random() % 20), (int)(random() % 15)));
	std::vector<RowItem*> model;
	auto isInModel = [&model](RowItem* item) { return std::find(model.begin(), model.end(), item) != model.end(); };
	auto freeItem = [&]() -> RowItem* {
		for (int tries = 0; tries < 50; tries++) {
			RowItem* item = pool[(size_t)pick((int32)pool.size())].get();
			if (!isInModel(item))
				return item;
		}
		return NULL;
	};

	CountingListView list(B_MULTIPLE_SELECTION_LIST);
	for (int step = 0; step < run.steps; step++) {
		int32 count = (int32)model.size();
		int32 queried = pick(4);
		list.CurrentSelection(queried);  // leaves a remembered answer for the change to invalidate
		int op = run.appending && pick(2) == 0 ? 0 : pick(14);
		switch (op) {
			case 0:
			case 1: {
				RowItem* item = freeItem();
				int32 index = run.appending && pick(8) != 0 ? count : pick(count + 3) - 1;  // sometimes -1 or count + 1
				bool ok = item != NULL && index >= 0 && index <= count;
				ASSERT_EQ(ok, list.AddItem(item, index));
				if (ok) {
					model.insert(model.begin() + index, item);
				}
				break;
			}
			case 2: {
				BList batch;
				int32 n = pick(pick(4) == 0 ? run.run : 6);
				for (int32 i = 0; i < n; i++) {
					RowItem* item = freeItem();
					if (item != NULL && !batch.HasItem(item))
						batch.AddItem(item);
				}
				int32 index = pick(count + 1);
				ASSERT_TRUE(list.AddList(&batch, index));
				for (int32 i = 0; i < batch.CountItems(); i++)
					model.insert(model.begin() + index + i, static_cast<RowItem*>(batch.ItemAt(i)));
				break;
			}
			case 3: {
				int32 index = pick(count + 2) - 1;
				BListItem* removed = list.RemoveItem(index);
				if (index < 0 || index >= count) {
					ASSERT_EQ(NULL, removed);
				} else {
					ASSERT_EQ(model[(size_t)index], removed);
					model.erase(model.begin() + index);
				}
				break;
			}
			case 4: {
				RowItem* item = pool[(size_t)pick((int32)pool.size())].get();
				bool present = isInModel(item);
				ASSERT_EQ(present, list.RemoveItem(item));
				if (present)
					model.erase(std::find(model.begin(), model.end(), item));
				break;
			}
			case 5: {
				if (count == 0)
					break;
				int32 index = pick(count);
				int32 n = pick(pick(4) == 0 ? run.run : 8) + 1;
				ASSERT_TRUE(list.RemoveItems(index, n));
				model.erase(model.begin() + index, model.begin() + std::min(count, index + n));
				break;
			}
			case 6: {
				int32 a = pick(count + 1);
				int32 b = pick(count + 1);
				bool ok = a < count && b < count;
				ASSERT_EQ(ok, list.SwapItems(a, b));
				if (ok)
					std::swap(model[(size_t)a], model[(size_t)b]);
				break;
			}
			case 7: {
				int32 from = pick(count + 1);
				int32 to = pick(count + 1);
				bool ok = from < count && to < count;
				ASSERT_EQ(ok, list.MoveItem(from, to));
				if (ok) {
					RowItem* item = model[(size_t)from];
					model.erase(model.begin() + from);
					model.insert(model.begin() + to, item);
				}
				break;
			}
			case 8: {
				if (pick(10) != 0)
					break;  // sorting is rarer
				list.SortItems(&RowItem::CompareKeys);
				std::stable_sort(
					model.begin(), model.end(), [](RowItem* a, RowItem* b) { return a->Key() < b->Key(); });
				break;
			}
			case 9: {
				// Several heights before the next question (of listed rows, in any order), then sometimes a
				// change of the rows: a swap, or rows added (before, among or after the changed ones).
				pool[(size_t)pick((int32)pool.size())]->SetHeight((float)pick(25));
				for (int32 n = count > 0 ? pick(4) : 0; n > 0; n--)
					model[(size_t)(run.appending && pick(2) == 0 ? count - 1 : pick(count))]->SetHeight(
						(float)pick(25));
				if (count > 1 && pick(2) == 0) {
					int32 a = pick(count);
					int32 b = pick(count);
					ASSERT_TRUE(list.SwapItems(a, b));
					std::swap(model[(size_t)a], model[(size_t)b]);
				} else if (pick(2) == 0) {
					BList added;
					for (int32 n = pick(4) + 1; n > 0; n--) {
						RowItem* item = freeItem();
						if (item != NULL && !added.HasItem(item))
							added.AddItem(item);
					}
					const int32 index = pick(count + 1);
					if (run.appending) {
						// One by one after the last row, while those heights are still to be taken in.
						for (int32 i = 0; i < added.CountItems(); i++) {
							ASSERT_TRUE(list.AddItem(static_cast<RowItem*>(added.ItemAt(i))));
							model.push_back(static_cast<RowItem*>(added.ItemAt(i)));
						}
						break;
					}
					ASSERT_TRUE(list.AddList(&added, index));
					for (int32 i = 0; i < added.CountItems(); i++)
						model.insert(model.begin() + index + i, static_cast<RowItem*>(added.ItemAt(i)));
				}
				break;
			}
			case 10: {
				if (count == 0)
					break;
				int32 from = pick(count + 1) - 1;
				int32 to = from + pick(4);
				bool extend = pick(2) == 0;
				bool valid = from >= 0 && to < count;
				list.Select(from, to, extend);
				if (valid) {
					for (int32 i = 0; i < count; i++) {
						bool inRun = i >= from && i <= to;
						if (inRun) {
							ASSERT_TRUE(model[(size_t)i]->IsSelected());
						} else if (!extend) {
							ASSERT_FALSE(model[(size_t)i]->IsSelected());
						}
					}
				}
				break;
			}
			case 11: {
				int32 index = pick(count + 1);
				list.Deselect(index);
				if (index < count) {
					ASSERT_FALSE(model[(size_t)index]->IsSelected());
				}
				break;
			}
			case 12: {
				RowItem* item = pool[(size_t)pick((int32)pool.size())].get();
				if (pick(2) == 0)
					item->Select();
				else
					item->Deselect();
				break;
			}
			case 13: {
				if (count == 0)
					break;
				RowItem* replacement = freeItem();
				int32 index = pick(count);
				if (replacement == NULL)
					break;
				bool wasSelected = model[(size_t)index]->IsSelected();
				ASSERT_TRUE(list.ReplaceItem(index, replacement));
				EXPECT_FALSE(model[(size_t)index]->IsSelected());
				EXPECT_EQ(wasSelected, replacement->IsSelected());
				model[(size_t)index] = replacement;
				break;
			}
		}

		// Removed items leave unselected.
		const std::set<RowItem*> listed(model.begin(), model.end());
		for (auto& item : pool) {
			if (listed.count(item.get()) == 0 && item->IsSelected())
				item->Deselect();
		}

		SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
		ASSERT_EQ((int32)model.size(), list.CountItems());
		count = (int32)model.size();
		std::vector<int32> selected;
		float top = 0;
		for (int32 i = 0; i < count; i++) {
			if (model[(size_t)i]->IsSelected())
				selected.push_back(i);
		}
		// Spot checks of every lookup, plus the full selection.
		for (int k = 0; k < 6 && count > 0; k++) {
			int32 i = pick(count);
			ASSERT_EQ(model[(size_t)i], list.ItemAt(i));
		}
		for (int k = 0; k < 6; k++) {
			RowItem* item = pool[(size_t)pick((int32)pool.size())].get();
			auto found = std::find(model.begin(), model.end(), item);
			ASSERT_EQ(found == model.end() ? -1 : (int32)(found - model.begin()), list.IndexOf(item));
		}
		std::vector<float> tops;
		for (int32 i = 0; i < count; i++) {
			tops.push_back(top);
			top += model[(size_t)i]->Height() + 1;
		}
		for (int k = 0; k < 4 && count > 0; k++) {
			int32 i = pick(count);
			ASSERT_EQ(tops[(size_t)i], list.ItemFrame(i).top);
			float y = (float)pick((int32)top + 5) + 0.5f;
			int32 expected = y >= top ? -1 : (int32)(std::upper_bound(tops.begin(), tops.end(), y) - tops.begin()) - 1;
			ASSERT_EQ(expected, list.IndexOf(BPoint(0, y))) << "y " << y;
		}
		// The same n as before the change, then the next one, before any other query.
		for (int32 n : {queried, queried + 1})
			ASSERT_EQ(n < (int32)selected.size() ? selected[(size_t)n] : -1, list.CurrentSelection(n)) << "n " << n;
		std::vector<int32> reported;
		for (int32 n = 0; list.CurrentSelection(n) >= 0; n++)
			reported.push_back(list.CurrentSelection(n));
		ASSERT_EQ(selected, reported);
	}
	list.MakeEmpty();
}

// The small run stays within one part of the row store; the large one spans many, so that parts are split,
// merged and made from long runs; the appending one grows past several parts, one row at a time.
TEST(ListViewModel, RandomOperationsMatchAPlainModel)
{
	const ModelRun runs[] = {
		{"a few hundred rows", 20240611, 300, 6, 3000, false},
		{"thousands of rows in long runs", 77, 12000, 3000, 700, false},
		{"rows appended one at a time", 5150, 4000, 6, 5000, true},
	};
	for (const ModelRun& run : runs) {
		SCOPED_TRACE(run.name);
		RunRandomOperations(run);
		if (HasFatalFailure())
			return;
	}
}

// Removals in the middle leave many parts of the row store too small at once; their merges wait for one pass
// over all parts, and every lookup must hold in between, after rows go in among the small parts and after the
// pass.
TEST(ListViewModel, SmallPartsWaitingForTheirMergeKeepEveryAnswer)
{
	std::vector<std::unique_ptr<RowItem>> items;
	BList batch;
	for (int i = 0; i < 24000; i++) {
		items.push_back(std::make_unique<RowItem>((float)(i % 7)));
		batch.AddItem(items.back().get());
	}
	CountingListView list;
	ASSERT_TRUE(list.AddList(&batch));
	std::vector<RowItem*> model;
	for (auto& item : items)
		model.push_back(item.get());
	auto check = [&] {
		ASSERT_EQ((int32)model.size(), list.CountItems());
		float top = 0;
		for (int32 i = 0; i < (int32)model.size(); i++) {
			SCOPED_TRACE(i);
			ASSERT_EQ(model[(size_t)i], list.ItemAt(i));
			ASSERT_EQ(i, list.IndexOf(model[(size_t)i]));
			ASSERT_EQ(top, list.ItemFrame(i).top);
			ASSERT_EQ(i, list.IndexOf(BPoint(0, top + 0.5f)));
			top += model[(size_t)i]->Height() + 1;
		}
	};
	auto removeSevenOfEight = [&](int32 from, int32 to) {
		for (int32 p = from; p < to && p + 7 <= (int32)model.size(); p++) {
			ASSERT_TRUE(list.RemoveItems(p, 7));
			model.erase(model.begin() + p, model.begin() + p + 7);
		}
	};
	auto insertSome = [&] {
		for (int i = 0; i < 40; i++) {
			items.push_back(std::make_unique<RowItem>((float)(i % 5)));
			const int32 index = (int32)((size_t)i * 7919 % (model.size() + 1));
			ASSERT_TRUE(list.AddItem(items.back().get(), index));
			model.insert(model.begin() + index, items.back().get());
		}
	};
	// From the middle to the end, then in the first half.
	for (int32 from : {12000, 0}) {
		ASSERT_NO_FATAL_FAILURE(removeSevenOfEight(from, from == 0 ? 12000 / 8 : INT32_MAX));
		ASSERT_NO_FATAL_FAILURE(check());
		ASSERT_NO_FATAL_FAILURE(insertSome());
		ASSERT_NO_FATAL_FAILURE(check());
	}
	list.MakeEmpty();
}

}  // namespace
