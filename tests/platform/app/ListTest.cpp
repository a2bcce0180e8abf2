#include <List.h>

#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

namespace {

void* Item(intptr_t value)
{
	return reinterpret_cast<void*>(value);
}

std::vector<intptr_t> Contents(const BList& list)
{
	std::vector<intptr_t> values;
	for (int32 i = 0; i < list.CountItems(); i++)
		values.push_back(reinterpret_cast<intptr_t>(list.ItemAt(i)));
	return values;
}

BList Make(std::initializer_list<intptr_t> values, int32 blockSize = 2)
{
	BList list(blockSize);
	for (intptr_t value : values)
		list.AddItem(Item(value));
	return list;
}

int CompareByValue(const void* a, const void* b)
{
	// Items are compared by value / 10, so that equal keys show whether the order is kept.
	intptr_t left = reinterpret_cast<intptr_t>(*static_cast<void* const*>(a)) / 10;
	intptr_t right = reinterpret_cast<intptr_t>(*static_cast<void* const*>(b)) / 10;
	return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace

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
		{"add list to itself",
			[](BList& l) { return l.AddList(&l, 1); }, true, {1, 1, 2, 3, 2, 3}},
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
