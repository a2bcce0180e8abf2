#include <List.h>

#include <gtest/gtest.h>

#include <stdint.h>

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

}  // namespace

// Changes anywhere in the list, in runs that move through it and at random places, with the array read in
// between: each read sees every item in order wherever the free space was left.
TEST(ListTest, RandomChangesMatchAPlainModel)
{
	uint32 state = 7;
	auto pick = [&state](int32 bound) {
		state = state * 1103515245u + 12345u;
		return (int32)((state >> 8) % (uint32)(bound > 0 ? bound : 1));
	};
	BList list(8);
	std::vector<intptr_t> model;
	intptr_t next = 1;
	for (int step = 0; step < 4000; step++) {
		const int32 count = (int32)model.size();
		const int op = pick(9);
		SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
		if (op <= 2) {
			const int32 index = pick(count + 1);
			ASSERT_TRUE(list.AddItem(Item(next), index));
			model.insert(model.begin() + index, next++);
		} else if (op == 3) {
			BList run;
			for (int32 n = pick(20); n > 0; n--)
				run.AddItem(Item(next++));
			const int32 index = pick(count + 1);
			ASSERT_TRUE(list.AddList(&run, index));
			for (int32 i = 0; i < run.CountItems(); i++)
				model.insert(model.begin() + index + i, reinterpret_cast<intptr_t>(run.ItemAt(i)));
		} else if (op <= 5 && count > 0) {
			const int32 index = pick(count);
			const int32 n = std::min(count - index, pick(4) + 1);
			ASSERT_TRUE(list.RemoveItems(index, n));
			model.erase(model.begin() + index, model.begin() + index + n);
		} else if (op == 6 && count > 0) {
			const int32 index = pick(count);
			ASSERT_TRUE(list.ReplaceItem(index, Item(next)));
			model[(size_t)index] = next++;
		} else if (op == 7 && count > 1) {
			const int32 a = pick(count);
			const int32 b = pick(count);
			ASSERT_TRUE(list.SwapItems(a, b));
			std::swap(model[(size_t)a], model[(size_t)b]);
		} else if (op == 8 && count > 1) {
			const int32 from = pick(count);
			const int32 to = pick(count);
			ASSERT_TRUE(list.MoveItem(from, to));
			const intptr_t moved = model[(size_t)from];
			model.erase(model.begin() + from);
			model.insert(model.begin() + to, moved);
		}
		if (step % 50 == 0) {
			ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, model));
			BList copy(list);
			ASSERT_TRUE(copy == list);
			ASSERT_NO_FATAL_FAILURE(ExpectHolds(copy, model));
		} else {
			ASSERT_EQ((int32)model.size(), list.CountItems());
			if (!model.empty()) {
				const int32 i = pick((int32)model.size());
				ASSERT_EQ(Item(model[(size_t)i]), list.ItemAt(i));
				ASSERT_EQ(i, list.IndexOf(Item(model[(size_t)i])));
			}
		}
	}
	ASSERT_NO_FATAL_FAILURE(ExpectHolds(list, model));
}
