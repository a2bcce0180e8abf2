#include <List.h>

#include "app/ListAccess.h"

#include <gtest/gtest.h>

#include <stdint.h>

#include <algorithm>
#include <vector>

namespace {

void*
Item(intptr_t value)
{
	return reinterpret_cast<void*>(value);
}

std::vector<intptr_t>
Contents(const BList& list)
{
	std::vector<intptr_t> values;
	for (int32 i = 0; i < list.CountItems(); i++)
		values.push_back(reinterpret_cast<intptr_t>(list.ItemAt(i)));
	return values;
}

BList
Make(std::initializer_list<intptr_t> values, int32 blockSize = 2)
{
	BList list(blockSize);
	for (intptr_t value : values)
		list.AddItem(Item(value));
	return list;
}

int
CompareByValue(const void* a, const void* b)
{
	// Items are compared by value / 10, so that equal keys show whether the order is kept.
	intptr_t left = reinterpret_cast<intptr_t>(*static_cast<void* const*>(a)) / 10;
	intptr_t right = reinterpret_cast<intptr_t>(*static_cast<void* const*>(b)) / 10;
	return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace

TEST(ListTest, OperationsAndTheirFailures)
{
	struct Case {
		const char* name;
		bool (*operation)(BList&);
		bool expectedResult;
		std::vector<intptr_t> expected;
	};
	const Case cases[] = {
		{"add at front", [](BList& l) { return l.AddItem(Item(9), 0); }, true, {9, 1, 2, 3}},
		{"add at count", [](BList& l) { return l.AddItem(Item(9), 3); }, true, {1, 2, 3, 9}},
		{"add at -1", [](BList& l) { return l.AddItem(Item(9), -1); }, false, {1, 2, 3}},
		{"add at count+1", [](BList& l) { return l.AddItem(Item(9), 4); }, false, {1, 2, 3}},
		{"remove index 1", [](BList& l) { return l.RemoveItem((int32)1) == Item(2); }, true, {1, 3}},
		{"remove bad index", [](BList& l) { return l.RemoveItem((int32)3) == NULL; }, true, {1, 2, 3}},
		{"remove item", [](BList& l) { return l.RemoveItem(Item(3)); }, true, {1, 2}},
		{"remove missing item", [](BList& l) { return l.RemoveItem(Item(7)); }, false, {1, 2, 3}},
		{"remove items", [](BList& l) { return l.RemoveItems(0, 2); }, true, {3}},
		{"remove items past end", [](BList& l) { return l.RemoveItems(2, 2); }, false, {1, 2, 3}},
		{"remove items negative", [](BList& l) { return l.RemoveItems(-1, 1); }, false, {1, 2, 3}},
		{"replace", [](BList& l) { return l.ReplaceItem(2, Item(8)); }, true, {1, 2, 8}},
		{"replace bad index", [](BList& l) { return l.ReplaceItem(3, Item(8)); }, false, {1, 2, 3}},
		{"swap", [](BList& l) { return l.SwapItems(0, 2); }, true, {3, 2, 1}},
		{"swap bad index", [](BList& l) { return l.SwapItems(0, 3); }, false, {1, 2, 3}},
		{"move forward", [](BList& l) { return l.MoveItem(0, 2); }, true, {2, 3, 1}},
		{"move backward", [](BList& l) { return l.MoveItem(2, 0); }, true, {3, 1, 2}},
		{"move bad index", [](BList& l) { return l.MoveItem(-1, 0); }, false, {1, 2, 3}},
		{"add list in the middle",
			[](BList& l) {
				BList other = Make({7, 8});
				return l.AddList(&other, 1);
			},
			true, {1, 7, 8, 2, 3}},
		{"add list to itself", [](BList& l) { return l.AddList(&l, 1); }, true, {1, 1, 2, 3, 2, 3}},
		{"add list at a bad index",
			[](BList& l) {
				BList other = Make({7});
				return l.AddList(&other, 4);
			},
			false, {1, 2, 3}},
		{"add NULL list", [](BList& l) { return l.AddList(NULL); }, false, {1, 2, 3}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		BList list = Make({1, 2, 3});
		EXPECT_EQ(c.operation(list), c.expectedResult);
		EXPECT_EQ(Contents(list), c.expected);
	}
}

TEST(ListTest, ReadingOutOfRangeGivesNullAndMinusOne)
{
	BList list = Make({1, 2});
	EXPECT_EQ(list.ItemAt(-1), nullptr);
	EXPECT_EQ(list.ItemAt(2), nullptr);
	EXPECT_EQ(list.IndexOf(Item(5)), -1);
	EXPECT_EQ(list.IndexOf(Item(2)), 1);
	EXPECT_TRUE(list.HasItem(Item(1)));
	EXPECT_EQ(list.FirstItem(), Item(1));
	EXPECT_EQ(list.LastItem(), Item(2));
	EXPECT_EQ(list.ItemAtFast(1), Item(2));
	EXPECT_EQ(static_cast<void**>(list.Items())[0], Item(1));

	BList empty;
	EXPECT_TRUE(empty.IsEmpty());
	EXPECT_EQ(empty.FirstItem(), nullptr);
	EXPECT_EQ(empty.LastItem(), nullptr);
	EXPECT_EQ(empty.RemoveItem((int32)0), nullptr);
}

TEST(ListTest, GrowsPastManyBlocksAndEmpties)
{
	BList list(3);
	for (intptr_t i = 0; i < 10000; i++)
		ASSERT_TRUE(list.AddItem(Item(i)));
	EXPECT_EQ(list.CountItems(), 10000);
	EXPECT_EQ(list.ItemAt(9999), Item(9999));
	EXPECT_TRUE(list.RemoveItems(10, 9980));
	EXPECT_EQ(Contents(list).size(), 20u);
	EXPECT_EQ(list.ItemAt(10), Item(9990));
	BList copy(list);
	EXPECT_TRUE(copy == list);
	list.MakeEmpty();
	EXPECT_EQ(list.CountItems(), 0);
	EXPECT_EQ(copy.CountItems(), 20);
}

TEST(ListTest, SortKeepsTheOrderOfEqualItems)
{
	BList list = Make({31, 12, 35, 11, 20, 33, 14});
	list.SortItems(CompareByValue);
	EXPECT_EQ(Contents(list), (std::vector<intptr_t>{12, 11, 14, 20, 31, 35, 33}));
}

TEST(ListTest, DoForEachStopsWhenTheFunctionReturnsTrue)
{
	BList list = Make({1, 2, 3, 4});
	intptr_t sum = 0;
	list.DoForEach(
		[](void* item, void* arg) {
			intptr_t value = reinterpret_cast<intptr_t>(item);
			*static_cast<intptr_t*>(arg) += value;
			return value == 3;
		},
		&sum);
	EXPECT_EQ(sum, 6);
}

namespace {

// The items in order as Items() gives them, and as ItemAtFast reads them.
void
ExpectHolds(const BList& list, const std::vector<intptr_t>& model)
{
	ASSERT_EQ((int32)model.size(), list.CountItems());
	for (size_t i = 0; i < model.size(); i++)
		ASSERT_EQ(Item(model[i]), list.ItemAtFast((int32)i)) << "at " << i;
	const void* const* items = static_cast<const void* const*>(list.Items());
	for (size_t i = 0; i < model.size(); i++)
		ASSERT_EQ(Item(model[i]), items[i]) << "Items() at " << i;
}


// A list and the plain array it must match, changed alike at random places.
struct ModelPair {
	BList& list;
	std::vector<intptr_t> model;
	uint32 state;
	intptr_t next;

	int32
	Pick(int32 bound)
	{
		state = state * 1103515245u + 12345u;
		return (int32)((state >> 8) % (uint32)(bound > 0 ? bound : 1));
	}

	int32
	Count() const
	{
		return (int32)model.size();
	}

	void
	AddOne()
	{
		const int32 index = Pick(Count() + 1);
		ASSERT_TRUE(list.AddItem(Item(next), index));
		model.insert(model.begin() + index, next++);
	}

	void
	AddRun(int32 length)
	{
		BList run;
		for (int32 n = length; n > 0; n--)
			run.AddItem(Item(next++));
		const int32 index = Pick(Count() + 1);
		ASSERT_TRUE(list.AddList(&run, index));
		const std::vector<intptr_t> added = Contents(run);
		model.insert(model.begin() + index, added.begin(), added.end());
	}

	void
	RemoveRun(int32 length)
	{
		if (Count() == 0)
			return;
		const int32 index = Pick(Count());
		const int32 n = std::min(Count() - index, length);
		ASSERT_TRUE(list.RemoveItems(index, n));
		model.erase(model.begin() + index, model.begin() + index + n);
	}

	void
	Replace()
	{
		if (Count() == 0)
			return;
		const int32 index = Pick(Count());
		ASSERT_TRUE(list.ReplaceItem(index, Item(next)));
		model[(size_t)index] = next++;
	}

	void
	Swap()
	{
		const int32 a = Pick(Count());
		const int32 b = Pick(Count());
		if (Count() < 2)
			return;
		ASSERT_TRUE(list.SwapItems(a, b));
		std::swap(model[(size_t)a], model[(size_t)b]);
	}

	void
	Move()
	{
		const int32 from = Pick(Count());
		const int32 to = Pick(Count());
		if (Count() < 2)
			return;
		ASSERT_TRUE(list.MoveItem(from, to));
		const intptr_t moved = model[(size_t)from];
		model.erase(model.begin() + from);
		model.insert(model.begin() + to, moved);
	}
};

}  // namespace

// Changes anywhere in the list, in runs that move through it and at random places, with the array read in
// between: each read sees every item in order wherever the free space was left.
TEST(ListTest, RandomChangesMatchAPlainModel)
{
	BList list(8);
	ModelPair pair = {list, {}, 7, 1};
	const std::vector<intptr_t>& model = pair.model;
	for (int step = 0; step < 4000; step++) {
		const int op = pair.Pick(9);
		SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
		if (op <= 2)
			ASSERT_NO_FATAL_FAILURE(pair.AddOne());
		else if (op == 3)
			ASSERT_NO_FATAL_FAILURE(pair.AddRun(pair.Pick(20)));
		else if (op <= 5)
			ASSERT_NO_FATAL_FAILURE(pair.RemoveRun(pair.Pick(4) + 1));
		else if (op == 6)
			ASSERT_NO_FATAL_FAILURE(pair.Replace());
		else if (op == 7)
			ASSERT_NO_FATAL_FAILURE(pair.Swap());
		else
			ASSERT_NO_FATAL_FAILURE(pair.Move());
		if (step % 50 == 0) {
			ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, model));
			BList copy(list);
			ASSERT_TRUE(copy == list);
			ASSERT_NO_FATAL_FAILURE(ExpectHolds(copy, model));
		} else {
			ASSERT_EQ((int32)model.size(), list.CountItems());
			if (!model.empty()) {
				const int32 i = pair.Pick((int32)model.size());
				ASSERT_EQ(Item(model[(size_t)i]), list.ItemAt(i));
				ASSERT_EQ(i, list.IndexOf(Item(model[(size_t)i])));
			}
		}
	}
	ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, model));
}

namespace {

// Whether the list keeps its items in chunks: host code reads it in runs of at most a chunk then, and in at
// most two runs (before and after the free part) when it is one array.
bool
IsChunked(const BList& list)
{
	void* const* run;
	int32 runs = 0;
	for (int32 i = 0, length; (length = app::ListAccess::Run(&list, i, &run)) > 0; i += length)
		runs++;
	return runs > 2;
}

// Insertions that jump between the two ends of the list until it goes into chunks (a few do).
void
JumpUntilChunked(BList& list, std::vector<intptr_t>& model, intptr_t& next)
{
	for (int i = 0; i < 64 && !IsChunked(list); i++) {
		const int32 index = i % 2 == 0 ? 3 : list.CountItems() - 3;
		ASSERT_TRUE(list.AddItem(Item(next), index));
		model.insert(model.begin() + index, next++);
	}
	ASSERT_TRUE(IsChunked(list));
}

}  // namespace

// A large list changed again and again far from where it last changed goes into chunks; every operation there
// must give what a plain array gives, through splits and merges of chunks, reading the array (one array
// again), copies and comparisons, and down below the size where it is one array again.
TEST(ListTest, LargeListInChunksMatchesAPlainModel)
{
	BList list(32);
	ModelPair pair = {list, {}, 11, 1};
	const std::vector<intptr_t>& model = pair.model;
	ASSERT_NO_FATAL_FAILURE(pair.AddRun(20000));
	// Appending keeps one array.
	EXPECT_FALSE(IsChunked(list));
	bool wasChunked = false;
	for (int step = 0; step < 6000; step++) {
		// Many insertions at first, then mostly removals, so that the list shrinks through the chunked sizes.
		const int op = pair.Pick(step < 3000 ? 10 : 13);
		SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
		const int32 count = pair.Count();
		if (op <= 2) {
			ASSERT_NO_FATAL_FAILURE(pair.AddOne());
		} else if (op == 3) {
			ASSERT_NO_FATAL_FAILURE(pair.AddRun(pair.Pick(3) == 0 ? pair.Pick(1500) : pair.Pick(40)));
		} else if (op == 4) {
			ASSERT_NO_FATAL_FAILURE(pair.RemoveRun(pair.Pick(4) == 0 ? pair.Pick(2000) + 1 : pair.Pick(5) + 1));
		} else if (op == 5 && count > 0) {
			const int32 index = pair.Pick(count);
			ASSERT_EQ(Item(model[(size_t)index]), list.RemoveItem(index));
			pair.model.erase(pair.model.begin() + index);
		} else if (op == 6) {
			ASSERT_NO_FATAL_FAILURE(pair.Swap());
			ASSERT_NO_FATAL_FAILURE(pair.Replace());
		} else if (op == 7) {
			ASSERT_NO_FATAL_FAILURE(pair.Move());
		} else if (op == 8 && count > 0) {
			const int32 index = pair.Pick(count);
			ASSERT_EQ(index, list.IndexOf(Item(model[(size_t)index])));
			ASSERT_TRUE(list.HasItem(Item(model[(size_t)index])));
			ASSERT_EQ(-1, list.IndexOf(Item(pair.next)));
			ASSERT_EQ(nullptr, list.ItemAt(count));
			ASSERT_EQ(nullptr, list.ItemAt(-1));
			ASSERT_FALSE(list.AddItem(Item(pair.next), count + 1));
			ASSERT_FALSE(list.RemoveItems(index, count - index + 1));
		} else if (op >= 9) {
			ASSERT_NO_FATAL_FAILURE(pair.RemoveRun(pair.Pick(300) + 1));
		}
		wasChunked = wasChunked || IsChunked(list);
		if (step % 500 == 250) {
			// Reading the array makes it one; the next far changes chunk it again.
			ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, model));
			EXPECT_FALSE(IsChunked(list));
		} else if (step % 100 == 0) {
			ASSERT_EQ((int32)model.size(), list.CountItems());
			// Reading on in steps of about a chunk as well, which skip from one chunk to the one after next.
			for (size_t stride : {1, 97, 255, 256, 257, 448, 449, 1031}) {
				for (size_t i = 0; i < model.size(); i += stride)
					ASSERT_EQ(Item(model[i]), list.ItemAtFast((int32)i)) << "at " << i << " by " << stride;
			}
			BList copy(list);
			ASSERT_TRUE(copy == list);
			BList assigned = Make({1, 2});
			assigned = list;
			ASSERT_TRUE(assigned == list);
			if (!model.empty()) {
				assigned.ReplaceItem(pair.Pick((int32)model.size()), Item(pair.next));
				ASSERT_TRUE(assigned != list);
			}
			ASSERT_NO_FATAL_FAILURE(ExpectHolds(copy, model));
		} else if (!model.empty()) {
			const int32 i = pair.Pick((int32)model.size());
			ASSERT_EQ(Item(model[(size_t)i]), list.ItemAt(i));
		}
	}
	EXPECT_TRUE(wasChunked);
	ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, model));
}

// One far jump puts a large list into chunks at once; when the changes after it stay near it, the list takes
// its array back in place (grown when the array had no room left), with every item where it was, and when one
// of them is far it stays in chunks. Removals near the jump leave a chunk before the new gap shorter, so that
// the chunks after it move down into place.
TEST(ListTest, AFarJumpChunksAndNearChangesAfterItMakeOneArrayAgain)
{
	struct Change {
		bool add;
		int32 index;
	};
	const struct {
		const char* name;
		int32 blockSize;  // 20000: the array is full when the jump comes
		std::vector<Change> changes;
		bool chunkedAfter;
	} cases[] = {
		{"insertions on from the jump", 32, {{true, 3}, {true, 4}, {true, 5}, {true, 6}}, false},
		{"the same from a full array", 20000, {{true, 3}, {true, 4}, {true, 5}, {true, 6}}, false},
		{"removals on from the jump", 32, {{false, 100}, {false, 612}, {false, 612}, {false, 612}}, false},
		{"insertions on from a second, far jump", 32,
			{{true, 3}, {true, 15000}, {true, 15001}, {true, 15002}, {true, 15003}, {true, 15004}}, true},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		BList list(c.blockSize);
		ModelPair pair = {list, {}, 5, 1};
		for (int32 i = 0; i < 20000; i++) {
			ASSERT_TRUE(list.AddItem(Item(pair.next)));
			pair.model.push_back(pair.next++);
		}
		for (size_t k = 0; k < c.changes.size(); k++) {
			const Change& change = c.changes[k];
			if (change.add) {
				ASSERT_TRUE(list.AddItem(Item(pair.next), change.index));
				pair.model.insert(pair.model.begin() + change.index, pair.next++);
			} else {
				ASSERT_TRUE(list.RemoveItems(change.index, 1));
				pair.model.erase(pair.model.begin() + change.index);
			}
			if (k == 0) {
				EXPECT_TRUE(IsChunked(list));
			}
		}
		EXPECT_EQ(c.chunkedAfter, IsChunked(list));
		for (size_t i = 0; i < pair.model.size(); i++)
			ASSERT_EQ(Item(pair.model[i]), list.ItemAtFast((int32)i)) << "at " << i;
		// Changes anywhere go on as in the array.
		for (int step = 0; step < 200; step++)
			ASSERT_NO_FATAL_FAILURE(step % 2 == 0 ? pair.AddOne() : pair.RemoveRun(pair.Pick(3) + 1));
		ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, pair.model));
	}
}

// Far jumps, each into a fresh copy of a large list, followed by changes near it of one item and of runs
// (which go into chunks of their own, or cross chunks), so that the array is taken back from chunks cut in
// many ways, or stays in chunks when a change strays: every item must be where the array has it.
TEST(ListTest, FarJumpsWithRunsNearThemMatchAPlainModel)
{
	BList base(32);
	std::vector<intptr_t> baseModel;
	for (intptr_t i = 1; i <= 20000; i++) {
		ASSERT_TRUE(base.AddItem(Item(i)));
		baseModel.push_back(i);
	}
	int oneAgain = 0;
	int stayed = 0;
	for (int cycle = 0; cycle < 60; cycle++) {
		SCOPED_TRACE(testing::Message() << "cycle " << cycle);
		BList list(base);
		ModelPair pair = {list, baseModel, (uint32)cycle + 1, 100000 + cycle * 10000};
		int32 at = pair.Pick(pair.Count() / 2);
		for (int k = 0; k < 6; k++) {
			// Every other cycle, the third change strays far.
			if (k == 2 && cycle % 2 == 1)
				at = (at + pair.Count() / 2) % pair.Count();
			const int32 index = std::min(pair.Count() - 1, std::max(0, at + pair.Pick(301) - 150));
			const int op = pair.Pick(4);
			if (op == 0) {
				ASSERT_TRUE(list.AddItem(Item(pair.next), index));
				pair.model.insert(pair.model.begin() + index, pair.next++);
			} else if (op == 1) {
				BList run;
				for (int32 n = pair.Pick(700) + 1; n > 0; n--)
					run.AddItem(Item(pair.next++));
				ASSERT_TRUE(list.AddList(&run, index));
				const std::vector<intptr_t> added = Contents(run);
				pair.model.insert(pair.model.begin() + index, added.begin(), added.end());
			} else {
				const int32 n = std::min(pair.Count() - index, op == 2 ? 1 : pair.Pick(700) + 1);
				ASSERT_TRUE(list.RemoveItems(index, n));
				pair.model.erase(pair.model.begin() + index, pair.model.begin() + index + n);
			}
			at = index;
		}
		(IsChunked(list) ? stayed : oneAgain)++;
		for (size_t i = 0; i < pair.model.size(); i++)
			ASSERT_EQ(Item(pair.model[i]), list.ItemAtFast((int32)i)) << "at " << i;
		ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, pair.model));
	}
	// Both ends of the watch were taken.
	EXPECT_GT(oneAgain, 0);
	EXPECT_GT(stayed, 0);
}

// A chunked list sorts as the array does, added to itself gives itself twice, and empties.
TEST(ListTest, LargeChunkedListSortsAddsItselfAndEmpties)
{
	BList list(32);
	std::vector<intptr_t> model;
	for (intptr_t i = 0; i < 30000; i++) {
		const intptr_t value = (i * 7919) % 30011;
		list.AddItem(Item(value));
		model.push_back(value);
	}
	intptr_t next = 40000;
	ASSERT_NO_FATAL_FAILURE(JumpUntilChunked(list, model, next));
	BList doubled(list);
	EXPECT_FALSE(IsChunked(doubled));
	std::vector<intptr_t> twice(model);
	ASSERT_NO_FATAL_FAILURE(JumpUntilChunked(doubled, twice, next));
	ASSERT_TRUE(doubled.AddList(&doubled, 20000));
	const std::vector<intptr_t> once(twice);
	twice.insert(twice.begin() + 20000, once.begin(), once.end());
	ASSERT_NO_FATAL_FAILURE(ExpectHolds(doubled, twice));

	list.SortItems(CompareByValue);
	std::stable_sort(model.begin(), model.end(), [](intptr_t a, intptr_t b) { return a / 10 < b / 10; });
	ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, model));
	ASSERT_TRUE(list.AddItem(Item(1), 3));
	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(list.ItemAt(0), nullptr);
	ASSERT_TRUE(list.AddItem(Item(4)));
	EXPECT_EQ(list.ItemAt(0), Item(4));
}
