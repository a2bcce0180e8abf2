// Sorting: the sort keys and modes through SetSortKey, AddSortKey, SetSortMode, ReverseSortMode, SetSorting and
// Sorting, with the SortingChanged calls and the header cells each step invalidates; the order the keys give,
// stable for rows that compare equal, flat and level by level; subtrees kept under their superitems, collapsed
// ones included; flags, levels and the selection left alone.

#include "ListViewTestSupport.h"

#include <limits.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

using namespace listviewtest;

// Number of CountingCompare calls since a test last set it to zero. It is never reset on its own,
// so a test must clear it right before the action it measures.
int gCompares = 0;

// Passes on the answer of CompareValues unchanged, so a test can count comparisons and check the
// resulting order with the same function.
int
CountingCompare(const CLVListItem* a, const CLVListItem* b, int32 columnIndex)
{
	gCompares++;
	return CompareValues(a, b, columnIndex);
}


// Extreme results: INT_MIN for less, INT_MAX for greater.
int
ExtremeCompare(const CLVListItem* a, const CLVListItem* b, int32 columnIndex)
{
	// INT_MIN has no positive counterpart in an int, so a sort that turned an ascending answer
	// into a descending one by negating it would overflow. Sorting has to look at the sign alone.
	const int difference = CompareValues(a, b, columnIndex);
	return difference < 0 ? INT_MIN : difference > 0 ? INT_MAX : 0;
}


// Columns A, B, C (sortable, indexes 0 to 2) and N (not sortable, 3).
class Sorting : public ::testing::Test {
protected:
	// Replaces the window, its list and the compare function, so pointers taken from an earlier
	// ListWindow must not be used afterwards. Tests that loop over flat and hierarchical lists
	// call it at the start of each round, before Row, because Row creates its items through lw. A
	// failed ASSERT_TRUE here leaves this method but not the calling test.
	void
	Make(bool hierarchical)
	{
		lw.reset(new ListWindow(hierarchical, 400, 150));
		for (const char* label : {"A", "B", "C"})
			ASSERT_TRUE(lw->list->AddColumn(new TestColumn(label, 60, CLV_SORTABLE)));
		ASSERT_TRUE(lw->list->AddColumn(new TestColumn("N", 60)));
		// Installed for each new list, so a test that wants another compare function has to set it
		// after Make.
		lw->list->SetSortFunction(CountingCompare);
	}

	// Gives each test a flat list to begin with; those that need an outline call Make again with
	// true.
	void
	SetUp() override
	{
		Make(false);
	}

	// Rows named by their values, e.g. "a3" has values {3, 0, 0} for the name's letter at index 0.
	TestItem*
	Row(const std::string& name, int a, int b = 0, int c = 0, uint32 level = 0, bool superitem = false,
		bool expanded = false)
	{
		// The item is created but not yet in the list. The order in which a test adds its rows is
		// the order that ties are later expected to keep.
		TestItem* item = lw->NewItem(name, level, superitem, expanded);
		item->values[0] = a;
		item->values[1] = b;
		item->values[2] = c;
		return item;
	}

	// Writes the sort keys as text, most significant first: keys {0, 1} with modes ascending and
	// descending give "A+ B-". No keys give an empty string.
	std::string
	Keys()
	{
		// Room for four entries, one for each column that Make adds. A fifth column would need
		// larger arrays here and a longer letter string below.
		int32 keys[4];
		CLVSortMode modes[4];
		const int32 count = lw->list->Sorting(keys, modes);
		std::string text;
		for (int32 i = 0; i < count; i++) {
			text += text.empty() ? "" : " ";
			text += std::string(1, "ABCN"[keys[i]])
				+ (modes[i] == CLV_SORT_ASCENDING         ? "+"
						: modes[i] == CLV_SORT_DESCENDING ? "-"
														  : "0");
		}
		return text;
	}

	std::unique_ptr<ListWindow> lw;
};


// The steps build on each other: each starts with the keys and modes the previous one left, so
// moving, adding or removing one changes what the later ones must expect.
TEST_F(Sorting, KeyAndModeOperations)
{
	// The values for A are 1, 0, 2 and those for B are 1, 2, 0, so ascending by A and ascending by
	// B are opposite orders and no two rows tie in either column.
	for (const char* name : {"b", "a", "c"})
		ASSERT_TRUE(lw->list->AddItem(Row(name, name[0] - 'a', 'c' - name[0])));
	TestListView* list = lw->list;
	CLVColumnLabelView* header = list->ColumnLabelView();

	// One call and what must be seen after it: the text from Keys, the number of SortingChanged
	// calls, the header cells redrawn and whether rows were compared.
	struct Step {
		const char* name;
		std::function<void()> action;
		const char* keys;
		int sortingChanged;
		std::set<int32> cells;  // column indexes whose header cells were invalidated
		int sorts;              // 0, 1, or -1 for some
	};
	int32 allKeys[] = {0, 1, 2};
	CLVSortMode allModes[] = {CLV_SORT_ASCENDING, CLV_SORT_DESCENDING, CLV_SORT_ASCENDING};
	// A column keeps its mode when it stops being a key. B becomes descending, is dropped by
	// SetSortKey(C), and comes back under SetSorting still descending. That is why a first
	// SetSortKey(A) reports two changes, mode and key, while a repeated one reports a single
	// change. ReverseSortMode goes from ascending to descending to none and back to ascending, and
	// the last of these does not make the column a key again.
	const Step steps[] = {
		{"SetSortKey on a column that is not sortable", [&] { list->SetSortKey(3); }, "", 0, {}, 0},
		{"SetSortKey(A): mode none becomes ascending", [&] { list->SetSortKey(0); }, "A+", 2, {0}, 1},
		{"SetSortKey(A) again", [&] { list->SetSortKey(0); }, "A+", 1, {}, 0},
		{"AddSortKey(B)", [&] { list->AddSortKey(1); }, "A+ B+", 2, {1}, 1},
		{"AddSortKey(B) again", [&] { list->AddSortKey(1); }, "A+ B+", 1, {}, 0},
		{"AddSortKey(-1)", [&] { list->AddSortKey(-1); }, "A+ B+", 1, {}, 0},
		{"SetSortMode(B, descending)", [&] { list->SetSortMode(1, CLV_SORT_DESCENDING); }, "A+ B-", 1, {1}, 1},
		{"SetSortMode(B, descending) again", [&] { list->SetSortMode(1, CLV_SORT_DESCENDING); }, "A+ B-", 1, {}, 0},
		{"SetSortMode on a column that is not sortable", [&] { list->SetSortMode(3, CLV_SORT_ASCENDING); }, "A+ B-", 0,
			{}, 0},
		{"SetSortKey(C) replaces both keys", [&] { list->SetSortKey(2); }, "C+", 2, {0, 1, 2}, 1},
		{"ReverseSortMode(C): descending", [&] { list->ReverseSortMode(2); }, "C-", 1, {2}, 1},
		{"ReverseSortMode(C): none, no keys left", [&] { list->ReverseSortMode(2); }, "", 1, {2}, 0},
		{"ReverseSortMode(C): ascending, still no key", [&] { list->ReverseSortMode(2); }, "", 1, {2}, 0},
		{"ReverseSortMode on a column that is not sortable", [&] { list->ReverseSortMode(3); }, "", 0, {}, 0},
		{"SetSortKey(-1) with no keys", [&] { list->SetSortKey(-1); }, "", 1, {}, 0},
		// A and B kept their modes: one change each from the key calls and the mode calls, and the last.
		{"SetSorting with three keys", [&] { list->SetSorting(3, allKeys, allModes); }, "A+ B- C+", 7, {0, 1, 2}, -1},
		{"SetSortMode(A, none) takes it out of the keys", [&] { list->SetSortMode(0, CLV_SORT_NONE); }, "B- C+", 1, {0},
			1},
		{"SetSortKey(-1) drops the keys unsorted", [&] { list->SetSortKey(-1); }, "", 1, {1, 2}, 0},
	};
	host::EnableInvalidationLog(true);
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		// The log and both counters are cleared after the previous step's checks and right before
		// the action, so that what is read below belongs to this step alone.
		host::ClearInvalidationLog();
		list->sortingChanged = 0;
		gCompares = 0;
		step.action();
		EXPECT_EQ(step.keys, Keys());
		EXPECT_EQ(step.sortingChanged, list->sortingChanged);
		// One sort of three rows takes two or three comparisons; a second would take at least two more.
		if (step.sorts == 1) {
			EXPECT_GE(gCompares, 2);
			EXPECT_LE(gCompares, 3);
		} else {
			// With sorts at 0 no comparison may happen at all; with -1 at least one must, and the
			// number is left open because SetSorting may sort more than once on its way.
			EXPECT_EQ(step.sorts != 0, gCompares > 0);
		}

		std::set<int32> cells;
		const BRect bounds = header->Bounds();
		// Turns the logged rectangles back into column indexes. A rectangle counts when it spans
		// exactly one column over the full header height; others are passed over, and a cell
		// invalidated twice appears once in the set.
		for (BRect rect : host::InvalidationsOf(header)) {
			for (int32 k = 0; k < list->CountColumns(); k++) {
				TestColumn* column = static_cast<TestColumn*>(list->ColumnAt(k));
				if (SameRect(rect, BRect(column->Begin(), bounds.top, column->End(), bounds.bottom)))
					cells.insert(k);
			}
		}
		EXPECT_EQ(step.cells, cells);
	}
	host::EnableInvalidationLog(false);
}


// The three rows with A equal to 1 are added with B values 1, 3, 2, so their order shows the
// second key at work while the rows around them show the first.
TEST_F(Sorting, KeysInOrderOfSignificance)
{
	for (bool hierarchical : {false, true}) {
		SCOPED_TRACE(hierarchical ? "hierarchical" : "flat");
		Make(hierarchical);
		for (TestItem* item :
			{Row("a1b1", 1, 1), Row("a2b1", 2, 1), Row("a1b3", 1, 3), Row("a0b2", 0, 2), Row("a1b2", 1, 2)}) {
			ASSERT_TRUE(lw->list->AddItem(item));
		}
		lw->list->SetSortKey(0);
		lw->list->AddSortKey(1);
		lw->list->SetSortMode(1, CLV_SORT_DESCENDING);
		EXPECT_EQ("a0b2 a1b3 a1b2 a1b1 a2b1", VisibleNames(lw->list));
		// Turning A around must leave B descending: the groups swap ends, but a1b3 a1b2 a1b1 stay
		// as they were.
		lw->list->SetSortMode(0, CLV_SORT_DESCENDING);
		EXPECT_EQ("a2b1 a1b3 a1b2 a1b1 a0b2", VisibleNames(lw->list));
		// The full list is checked as well as the visible one, since a hierarchical list has both
		// and the sort must keep them in step.
		if (hierarchical) {
			EXPECT_EQ("a2b1 a1b3 a1b2 a1b1 a0b2", FullNames(lw->list));
		}
	}
}


// Rows that tie on the first two keys are ordered by the third, in its direction.
TEST_F(Sorting, LaterKeysDecideTies)
{
	for (bool hierarchical : {false, true}) {
		SCOPED_TRACE(hierarchical ? "hierarchical" : "flat");
		Make(hierarchical);
		for (TestItem* item :
			{Row("c1", 0, 0, 1), Row("c3", 0, 0, 3), Row("c0", 0, 0, 0), Row("c2", 0, 0, 2), Row("b1", 0, 1, 0)}) {
			ASSERT_TRUE(lw->list->AddItem(item));
		}
		lw->list->SetSortKey(0);
		lw->list->AddSortKey(1);
		// The four c rows tie on A and B, so they keep the order they were added in, 1 3 0 2. Row
		// b1 comes last because its B value is 1.
		EXPECT_EQ("c1 c3 c0 c2 b1", VisibleNames(lw->list));
		lw->list->AddSortKey(2);
		EXPECT_EQ("c0 c1 c2 c3 b1", VisibleNames(lw->list));
		lw->list->SetSortMode(2, CLV_SORT_DESCENDING);
		EXPECT_EQ("c3 c2 c1 c0 b1", VisibleNames(lw->list));
		// The second key outranks the third, so b1 moves to the front as a whole while the c rows
		// stay descending by C.
		lw->list->SetSortMode(1, CLV_SORT_DESCENDING);
		EXPECT_EQ("b1 c3 c2 c1 c0", VisibleNames(lw->list));
	}
}


TEST_F(Sorting, EqualRowsKeepTheirOrder)
{
	// Rows are pairs of a name and a value for column A, listed in the order they are added.
	struct Case {
		const char* name;
		std::vector<std::pair<const char*, int>> rows;
		CLVSortMode mode;
		const char* expected;
	};
	const Case cases[] = {
		{"B1, B2 after A", {{"B1", 2}, {"B2", 2}, {"A", 1}}, CLV_SORT_ASCENDING, "A B1 B2"},
		{"descending", {{"x1", 1}, {"y", 2}, {"x2", 1}, {"x3", 1}}, CLV_SORT_DESCENDING, "y x1 x2 x3"},
		{"all equal", {{"p", 5}, {"q", 5}, {"r", 5}, {"s", 5}}, CLV_SORT_ASCENDING, "p q r s"},
		{"runs of ties", {{"c1", 3}, {"a1", 1}, {"c2", 3}, {"b1", 2}, {"a2", 1}, {"b2", 2}}, CLV_SORT_ASCENDING,
			"a1 a2 b1 b2 c1 c2"},
	};
	// Enough rows that a sort which is not stable shows it.
	std::vector<Case> all(std::begin(cases), std::end(cases));
	// The values i % 3 give twenty rows for each of 0, 1 and 2, so the ties are long.
	Case many{"sixty rows of three values", {}, CLV_SORT_DESCENDING, ""};
	static std::vector<std::string> names;
	for (int i = 0; i < 60; i++)
		names.push_back("m" + std::to_string(i));
	// A second loop, because the pointers from c_str would not survive the vector growing. All
	// names must be in place before the first pointer is taken.
	for (int i = 0; i < 60; i++)
		many.rows.push_back({names[(size_t)i].c_str(), i % 3});
	static std::string expected;
	// Builds the stable descending order: m2 m5 up to m59, then m1 m4 up to m58, then m0 m3 up to
	// m57.
	for (int value = 2; value >= 0; value--) {
		for (int i = value; i < 60; i += 3)
			expected += (expected.empty() ? "" : " ") + names[(size_t)i];
	}
	many.expected = expected.c_str();
	all.push_back(many);

	for (bool hierarchical : {false, true}) {
		for (const Case& c : all) {
			SCOPED_TRACE(std::string(c.name) + (hierarchical ? ", hierarchical" : ", flat"));
			Make(hierarchical);
			TestItem* parent = NULL;
			if (hierarchical) {
				// The same level once more, under a superitem.
				parent = Row("P", -1, 0, 0, 0, true, true);
				ASSERT_TRUE(lw->list->AddItem(parent));
			}
			// In a hierarchical list each row goes in twice, at the top level and with a "u"
			// before its name under P, so one case checks stability at both levels.
			for (const auto& row : c.rows) {
				ASSERT_TRUE(lw->list->AddItem(Row(row.first, row.second)));
				if (hierarchical) {
					ASSERT_TRUE(lw->list->AddUnder(Row(std::string("u") + row.first, row.second), parent));
				}
			}
			// SetSortKey already sorts ascending, and a descending case then sorts that result
			// again. Ties have to hold through both: x1 y x2 x3 becomes x1 x2 x3 y and then y x1
			// x2 x3, which merely reversing the rows would not give.
			lw->list->SetSortKey(0);
			lw->list->SetSortMode(0, c.mode);
			std::string expected = c.expected;
			if (hierarchical) {
				// Puts a "u" before each name: "A B1" starts as "uA B1", the space is found at 2,
				// and the insertion at 3 gives "uA uB1". The search goes on two places later, past
				// the space and the new letter.
				std::string under = "u" + expected;
				for (size_t at = under.find(' '); at != std::string::npos; at = under.find(' ', at + 2))
					under.insert(at + 1, "u");
				// P has value -1: first when ascending, last when descending.
				expected = c.mode == CLV_SORT_ASCENDING ? "P " + under + " " + expected : expected + " P " + under;
			}
			EXPECT_EQ(expected, VisibleNames(lw->list));
		}
	}
}


TEST_F(Sorting, ExtremeCompareResultsKeepTheirMeaning)
{
	for (bool hierarchical : {false, true}) {
		SCOPED_TRACE(hierarchical ? "hierarchical" : "flat");
		Make(hierarchical);
		// Has to follow Make, which installs CountingCompare.
		lw->list->SetSortFunction(ExtremeCompare);
		for (TestItem* item : {Row("2", 2), Row("0", 0), Row("3", 3), Row("1", 1)})
			ASSERT_TRUE(lw->list->AddItem(item));
		lw->list->SetSortKey(0);
		EXPECT_EQ("0 1 2 3", VisibleNames(lw->list));
		lw->list->SetSortMode(0, CLV_SORT_DESCENDING);
		EXPECT_EQ("3 2 1 0", VisibleNames(lw->list));
	}
}


// X and Y with subitems, X's second subitem collapsed with subitems of its own.
TEST_F(Sorting, SubtreesStayUnderTheirSuperitems)
{
	Make(true);
	TestItem* x = Row("X", 1, 0, 0, 0, true, true);
	TestItem* y = Row("Y", 2, 0, 0, 0, true, true);
	// Collapsed, so x1a and x1b are in the full list but not among the visible rows. The sort has
	// to order them all the same.
	TestItem* x1 = Row("x1", 1, 0, 0, 0, true, false);
	TestItem* y1 = Row("y1", 1);
	TestItem* tall = lw->NewItem("y2", 0, false, false, 25);
	tall->values[0] = 2;
	ASSERT_TRUE(lw->list->AddItem(x));
	ASSERT_TRUE(lw->list->AddUnder(x1, x));
	ASSERT_TRUE(lw->list->AddUnder(Row("x2", 2), x));
	ASSERT_TRUE(lw->list->AddUnder(Row("x1a", 1), x1));
	ASSERT_TRUE(lw->list->AddUnder(Row("x1b", 2), x1));
	ASSERT_TRUE(lw->list->AddItem(y));
	ASSERT_TRUE(lw->list->AddUnder(y1, y));
	ASSERT_TRUE(lw->list->AddUnder(tall, y));
	// The index of y1 is 4 here and 2 after the sort, so the selection has to follow the row and
	// not the position.
	lw->list->Select(lw->list->IndexOf(y1));
	ASSERT_EQ("X x1 x2 Y y1 y2", VisibleNames(lw->list));

	lw->list->SetSortKey(0);
	lw->list->SetSortMode(0, CLV_SORT_DESCENDING);
	// Each level is ordered on its own: Y before X, y2 before y1, x2 before x1, and x1b before x1a
	// inside the collapsed x1.
	EXPECT_EQ("Y y2 y1 X x2 x1 x1b x1a", FullNames(lw->list));
	EXPECT_EQ("Y y2 y1 X x2 x1", VisibleNames(lw->list));
	EXPECT_TRUE(y1->IsSelected());
	EXPECT_EQ(lw->list->IndexOf(y1), lw->list->CurrentSelection());
	EXPECT_EQ(-1, lw->list->CurrentSelection(1));
	EXPECT_FALSE(x1->IsExpanded());
	EXPECT_TRUE(x->IsExpanded());
	// x1 was created with level 0; AddUnder put it one below X, and the sort must not change that.
	EXPECT_EQ(1u, x1->OutlineLevel());
	// Position 6 of the full list is x1b, counting Y, y2, y1, X, x2 and x1 as 0 to 5.
	EXPECT_EQ(x1, lw->list->Superitem(lw->list->FullListItemAt(6)));
	EXPECT_EQ(25, tall->MinHeight());
	EXPECT_EQ(25, tall->Height());

	// Expanding after the sort shows the hidden rows already in descending order, with no further
	// sort.
	lw->list->Expand(x1);
	EXPECT_EQ("Y y2 y1 X x2 x1 x1b x1a", VisibleNames(lw->list));
}


TEST_F(Sorting, FlatSortKeepsTheSelection)
{
	lw->list->SetListType(B_MULTIPLE_SELECTION_LIST);
	TestItem* c = Row("c", 3);
	TestItem* a = Row("a", 1);
	for (TestItem* item : {c, Row("d", 4), a, Row("b", 2)})
		ASSERT_TRUE(lw->list->AddItem(item));
	// c at 0 and a at 2 are selected. Sorting moves c to 2 and a to 0, so the selected indexes are
	// 0 and 2 again, and the check for -1 shows that no third row joined them.
	lw->list->Select(0);
	lw->list->Select(2, true);
	lw->list->SetSortKey(0);
	EXPECT_EQ("a b c d", VisibleNames(lw->list));
	EXPECT_EQ(0, lw->list->CurrentSelection(0));
	EXPECT_EQ(2, lw->list->CurrentSelection(1));
	EXPECT_EQ(-1, lw->list->CurrentSelection(2));
}


TEST_F(Sorting, NothingToCompare)
{
	for (bool hierarchical : {false, true}) {
		SCOPED_TRACE(hierarchical ? "hierarchical" : "flat");
		Make(hierarchical);
		lw->list->SetSortKey(0);
		// Cleared after SetSortKey, so the count covers SortItems on the empty list and nothing
		// else.
		gCompares = 0;
		lw->list->SortItems();
		EXPECT_EQ(0, gCompares);

		// Without a compare function the rows stay as they are.
		for (TestItem* item : {Row("b", 2), Row("a", 1)})
			ASSERT_TRUE(lw->list->AddItem(item));
		// Key A is still set from above, yet the added rows stand as b, a: adding does not sort by
		// itself, and SortItems without a compare function must leave that order alone.
		lw->list->SetSortFunction(NULL);
		lw->list->SortItems();
		EXPECT_EQ("b a", VisibleNames(lw->list));
	}
}


// Rows more than one level deeper than the row before them, and a list that starts deeper than later rows:
// the sort keeps every row and every superitem relation.
TEST_F(Sorting, OutlinesWithLevelGaps)
{
	Make(true);
	// Both deep at level 2 and near at level 1 have S as their superitem, although deep skips a
	// level.
	TestItem* s = Row("S", 5, 0, 0, 0, true, true);
	TestItem* deep = Row("deep", 9, 0, 0, 2);
	TestItem* near = Row("near", 1, 0, 0, 1);
	ASSERT_TRUE(lw->list->AddItem(s));
	ASSERT_TRUE(lw->list->AddItem(deep, 1));
	ASSERT_TRUE(lw->list->AddItem(near, 2));
	ASSERT_TRUE(lw->list->AddItem(Row("first", 7, 0, 0, 1), 0));
	ASSERT_TRUE(lw->list->AddItem(Row("T", 0)));
	ASSERT_EQ("first S deep near T", FullNames(lw->list));

	// T with 0 goes before S with 5. The row "first" has no superitem and is at level 1, so it
	// keeps its place at the front despite its 7. In the same way deep stays before near although
	// 9 is greater than 1, because their levels differ.
	lw->list->SetSortKey(0);
	EXPECT_EQ("first T S deep near", FullNames(lw->list));
	EXPECT_EQ(s, lw->list->Superitem(deep));
	EXPECT_EQ(s, lw->list->Superitem(near));
	EXPECT_EQ("first T S deep near", VisibleNames(lw->list));
}


TEST_F(Sorting, LevelAndSegmentSteps)
{
	Make(true);
	TestItem* x = Row("X", 2, 0, 0, 0, true, true);
	TestItem* w = Row("W", 1, 0, 0, 0, true, false);
	ASSERT_TRUE(lw->list->AddItem(x));
	ASSERT_TRUE(lw->list->AddUnder(Row("x2", 2), x));
	ASSERT_TRUE(lw->list->AddUnder(Row("x1", 1), x));
	ASSERT_TRUE(lw->list->AddItem(w));
	ASSERT_TRUE(lw->list->AddUnder(Row("w1", 1), w));
	// With no compare function SetSortKey records the key without moving a row. The steps below
	// therefore start from an unsorted list that already has a key to sort by.
	lw->list->SetSortFunction(NULL);
	lw->list->SetSortKey(0);
	lw->list->SetSortFunction(CountingCompare);

	BList* level = lw->list->SortItemsInThisLevel(0);
	ASSERT_EQ(2, level->CountItems());
	EXPECT_EQ(w, level->ItemAt(0));
	EXPECT_EQ(x, level->ItemAt(1));
	// The returned list belongs to the caller; deleting a BList does not delete the rows it points
	// to.
	delete level;

	// Two empty places mark the ends. The sorted rows must go in at index 1, between them, which
	// shows that the call inserts into the given list and does not overwrite or append.
	BList segment;
	segment.AddItem(NULL);
	segment.AddItem(NULL);
	lw->list->SortFullListSegment(0, 1, &segment);
	std::string names;
	for (int32 i = 0; i < segment.CountItems(); i++) {
		TestItem* item = static_cast<TestItem*>(segment.ItemAt(i));
		names += (names.empty() ? "" : " ") + (item != NULL ? item->name : std::string("-"));
	}
	EXPECT_EQ("- W w1 X x1 x2 -", names);
	// The result is in segment alone; the list itself still has its rows in the order they were
	// added.
	EXPECT_EQ("X x2 x1 W w1", FullNames(lw->list));
}

// A compare function that answers at random, as one that reads data changing under it does: the sort may give
// any order, but only of the rows it had, each subtree still under its superitem.
std::mt19937 gLiar;

int
LyingCompare(const CLVListItem*, const CLVListItem*, int32)
{
	// Two of the eight answers are 0, so ties occur as well, and the same pair of rows may get a
	// different answer on each call. The modulus below must match the number of entries.
	static const int kAnswers[] = {INT_MIN, -5, -1, 0, 0, 1, 37, INT_MAX};
	return kAnswers[gLiar() % 8];
}


// Includes rows hidden under collapsed superitems, in contrast to VisibleRows.
std::vector<CLVListItem*>
FullRows(ColumnListView* list)
{
	std::vector<CLVListItem*> rows;
	for (int32 p = 0; p < list->FullListCountItems(); p++)
		rows.push_back(list->FullListItemAt(p));
	return rows;
}


std::vector<CLVListItem*>
VisibleRows(ColumnListView* list)
{
	std::vector<CLVListItem*> rows;
	for (int32 v = 0; v < list->CountItems(); v++)
		rows.push_back(static_cast<CLVListItem*>(list->ItemAt(v)));
	return rows;
}


// The rows a full list shows: those whose superitems are all expanded, in full-list order.
std::vector<CLVListItem*>
ShownByOutline(const std::vector<CLVListItem*>& full)
{
	std::vector<CLVListItem*> shown;
	// The chain of rows above the current one, each with its level and whether rows under it are
	// shown.
	std::vector<std::pair<uint32, bool>> open;
	for (CLVListItem* row : full) {
		// Rows at the same level or deeper cannot be superitems of this one. What is left on top
		// is its superitem, even where levels were skipped.
		while (!open.empty() && open.back().first >= row->OutlineLevel())
			open.pop_back();
		const bool visible = open.empty() || open.back().second;
		if (visible)
			shown.push_back(row);
		// A hidden row passes its state on, even if it is expanded itself. With levels 0, 1, 3, 1
		// and the second row collapsed, the third is hidden; the fourth drops both entries above
		// level 0 and is visible again.
		open.push_back({row->OutlineLevel(), visible && row->IsExpanded()});
	}
	return shown;
}


// Rows whose level jumps by up to three below the row before, all superitems, some collapsed.
void
AddJumpingOutline(ListWindow& lw, std::mt19937& random, int32 count)
{
	uint32 level = 0;
	for (int32 i = 0; i < count; i++) {
		TestItem* item = lw.NewItem("r" + std::to_string(i), level, true, random() % 3 != 0);
		item->values[0] = (int)(random() % 4);
		ASSERT_TRUE(lw.list->AddItem(item));
		// Gives 0 up to level + 3, so the next row may be a sibling, a subitem up to three levels
		// deeper, or a return to any shallower level.
		level = (uint32)(random() % (level + 4));
	}
}


TEST_F(Sorting, ALyingCompareOnlyPermutesRows)
{
	for (const bool hierarchical : {false, true}) {
		for (const uint32 seed : {1u, 2u, 3u, 4u}) {
			SCOPED_TRACE(std::string(hierarchical ? "outline" : "flat") + ", seed " + std::to_string(seed));
			Make(hierarchical);
			std::mt19937 random(seed);
			// The outline and the lies come from separate generators with the same seed, so a
			// failing seed can be repeated whatever number of comparisons the sort makes.
			gLiar.seed(seed);
			AddJumpingOutline(*lw, random, 400);
			lw->list->SetSortFunction(LyingCompare);
			const std::vector<CLVListItem*> before = hierarchical ? FullRows(lw->list) : VisibleRows(lw->list);
			// Taken before sorting, as the relations the outline must still have afterwards.
			std::map<CLVListItem*, CLVListItem*> superitems;
			for (CLVListItem* row : before)
				superitems[row] = lw->list->Superitem(row);

			// The rounds use A, B and A again as the first key with C as the second, and each
			// sorts the order the previous one left.
			for (int round = 0; round < 3; round++) {
				lw->list->SetSortKey(round % 2);
				lw->list->AddSortKey(2);
				lw->list->SortItems();
			}

			std::vector<CLVListItem*> after = hierarchical ? FullRows(lw->list) : VisibleRows(lw->list);
			if (hierarchical) {
				for (CLVListItem* row : after)
					EXPECT_EQ(superitems[row], lw->list->Superitem(row));
				EXPECT_TRUE(ShownByOutline(after) == VisibleRows(lw->list));
			}
			// Ordering both sides by pointer leaves just the question whether the same rows are
			// there, each once. This comes last because it destroys the order that the outline
			// checks above depend on.
			std::vector<CLVListItem*> sortedBefore = before;
			std::sort(sortedBefore.begin(), sortedBefore.end());
			std::sort(after.begin(), after.end());
			EXPECT_TRUE(sortedBefore == after) << "rows lost or doubled";
		}
	}
}


TEST_F(Sorting, ALyingCompareOnlyPermutesTheArrayOfSortListArray)
{
	Make(true);
	std::vector<CLVListItem*> rows;
	for (int i = 0; i < 300; i++)
		rows.push_back(Row("r" + std::to_string(i), i % 5));
	// The rows are never added to the list: SortListArray works on the array it is given and takes
	// just the keys and the compare function from the list.
	lw->list->SetSortKey(0);
	lw->list->SetSortFunction(LyingCompare);
	std::vector<CLVListItem*> sortedRows = rows;
	std::sort(sortedRows.begin(), sortedRows.end());
	for (uint32 seed = 0; seed < 20; seed++) {
		gLiar.seed(seed);
		// A fresh copy for each seed, so the outcome depends on that seed and not on the order an
		// earlier round left.
		std::vector<CLVListItem*> array = rows;
		lw->list->SortListArray(array.data(), (int32)array.size());
		std::sort(array.begin(), array.end());
		EXPECT_TRUE(array == sortedRows) << "seed " << seed;
	}
}


// The protected steps give the public sort's order with every row, also where levels jump by more than one
// (a row two levels deeper than its superitem, followed by a sibling one level deeper).
TEST_F(Sorting, ProtectedStepsKeepEveryRowWhereLevelsJump)
{
	struct Case {
		const char* outline;  // name:level:value, in full-list order
		const char* sorted;
	};
	// Rows under one superitem are sorted among neighbours of equal level, and runs of different
	// levels are not mixed. In the second case D with 1 goes before A with 2, and C and B at level
	// 3 swap, but E at level 1 stays behind them although its value is 0.
	const Case kCases[] = {
		{"A:0:2 B:2:3 C:1:1 D:0:1", "D A B C"},
		{"A:0:2 B:3:3 C:3:1 E:1:0 D:0:1", "D A C B E"},
		{"X:1:5 Y:0:1 Z:1:0", "X Y Z"},
		{"A:0:1 B:1:9 C:3:2 F:2:1 G:2:0", "A B C G F"},
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.outline);
		Make(true);
		std::istringstream words(c.outline);
		std::string word;
		while (words >> word) {
			// For "B:3:1" the colons are at 1 and 3, which gives the name B, level 3 and value 1.
			const size_t first = word.find(':');
			const size_t second = word.find(':', first + 1);
			TestItem* item = Row(word.substr(0, first), std::stoi(word.substr(second + 1)), 0, 0,
				(uint32)std::stoi(word.substr(first + 1, second - first - 1)), true, true);
			ASSERT_TRUE(lw->list->AddItem(item));
		}
		lw->list->SetSortFunction(NULL);
		lw->list->SetSortKey(0);
		lw->list->SetSortFunction(CountingCompare);
		const std::string unsorted = FullNames(lw->list);

		BList segment;
		lw->list->SortFullListSegment(0, 0, &segment);
		std::string names;
		for (int32 i = 0; i < segment.CountItems(); i++)
			names += (names.empty() ? "" : " ") + static_cast<TestItem*>(segment.ItemAt(i))->name;
		EXPECT_EQ(c.sorted, names);
		EXPECT_EQ(unsorted, FullNames(lw->list)) << "the steps changed the full list";

		// The public sort must arrive at the same order that the protected step gave, this time in
		// the list itself.
		lw->list->SortItems();
		EXPECT_EQ(c.sorted, FullNames(lw->list));
	}
}


TEST_F(Sorting, SortItemsInThisLevelTakesTheSiblingsOfTheRow)
{
	Make(true);
	// A(0) { B(2) C(1) { D(2) } } E(0)
	TestItem* a = Row("A", 3, 0, 0, 0, true, true);
	TestItem* b = Row("B", 2, 0, 0, 2, true, true);
	TestItem* c = Row("C", 1, 0, 0, 1, true, true);
	TestItem* d = Row("D", 0, 0, 0, 2, true, true);
	TestItem* e = Row("E", 0, 0, 0, 0, true, true);
	for (TestItem* item : {a, b, c, d, e})
		ASSERT_TRUE(lw->list->AddItem(item));
	lw->list->SetSortFunction(NULL);
	lw->list->SetSortKey(0);
	lw->list->SetSortFunction(CountingCompare);

	struct Case {
		int32 index;
		std::vector<TestItem*> expected;
	};
	// The siblings are taken from the given row onwards, so index 4 gives E without A. B and C
	// both have A as superitem but differ in level, so they stay in that order although C has the
	// smaller value. An index outside the five rows gives an empty list, not NULL.
	const Case kCases[] = {{0, {e, a}}, {1, {b, c}}, {2, {c}}, {3, {d}}, {4, {e}}, {-1, {}}, {5, {}}};
	for (const Case& item : kCases) {
		SCOPED_TRACE(item.index);
		BList* level = lw->list->SortItemsInThisLevel(item.index);
		std::vector<TestItem*> got;
		for (int32 i = 0; i < level->CountItems(); i++)
			got.push_back(static_cast<TestItem*>(level->ItemAt(i)));
		delete level;
		EXPECT_TRUE(got == item.expected);
	}
}

}  // namespace
