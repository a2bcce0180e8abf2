// The hierarchical item list: rows held back under collapsed superitems, AddUnder at any depth, removal with
// subitems from both lists, expanded flags that persist across collapses, the click on an expander arrow, the
// read-only full-list operations in both modes, and the refusals that leave both lists as they were.

#include "ListViewTestSupport.h"

#include <StringItem.h>

#include <functional>

namespace {

using namespace listviewtest;

// Fixture for a hierarchical list view. Every test gets a fresh window, and the rows made by its
// NewItem stay owned by that window, so a row taken out of the list can still be read or added
// again.
class Outline : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		lw.reset(new ListWindow(true));
	}

	// Appends a row at the end of the full list. A row is a collapsed superitem unless the
	// arguments say otherwise, so rows added deeper after it start out hidden.
	TestItem*
	Add(const std::string& name, uint32 level, bool superitem = true, bool expanded = false)
	{
		TestItem* item = lw->NewItem(name, level, superitem, expanded);
		// EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
		// this one returns the row.
		EXPECT_TRUE(lw->list->AddItem(item));
		return item;
	}

	std::unique_ptr<ListWindow> lw;
};


TEST_F(Outline, SubitemsWaitInTheFullListUntilTheirSuperitemIsExpanded)
{
	TestItem* s = Add("S", 0);
	TestItem* c = lw->NewItem("c", 1);
	// The index counts full-list positions. With S alone in the list, 1 is the end, and c at level
	// 1 lands under the collapsed S: listed, but not shown.
	ASSERT_TRUE(lw->list->AddItem(c, 1));
	EXPECT_EQ("S c", FullNames(lw->list));
	EXPECT_EQ("S", VisibleNames(lw->list));

	lw->list->Expand(s);
	EXPECT_EQ("S c", VisibleNames(lw->list));
	EXPECT_TRUE(lw->list->IsExpanded(0));
	lw->list->Collapse(s);
	EXPECT_EQ("S", VisibleNames(lw->list));
	EXPECT_EQ("S c", FullNames(lw->list));
}


TEST_F(Outline, AddUnderGoesAfterTheLastSubitemAtAnyDepth)
{
	TestItem* s = Add("S", 0, true, true);
	// S1 is made at level 0 and gets level 1 from AddUnder; S1a then gets level 2. T closes the
	// subtree of S, so going after the last subitem differs from going to the end of the list.
	TestItem* s1 = lw->NewItem("S1", 0, true, true);
	TestItem* s1a = lw->NewItem("S1a");
	ASSERT_TRUE(lw->list->AddUnder(s1, s));
	ASSERT_TRUE(lw->list->AddUnder(s1a, s1));
	Add("T", 0);

	struct Case {
		const char* name;
		TestItem* superitem;
		const char* full;
		uint32 level;
	};
	// The subtrees of S (rows 0 to 2), S1 (1 to 2) and S1a (2 alone) all end before row 3. N
	// therefore lands at 3 in every case, and just its level and superitem tell the cases apart.
	const Case cases[] = {
		{"under S, after S1a", s, "S S1 S1a N T", 1},
		{"under S1, after S1a", s1, "S S1 S1a N T", 2},
		{"under S1a, which has none", s1a, "S S1 S1a N T", 3},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Level 7 fits none of the cases, so a level that AddUnder failed to replace would show.
		TestItem* n = lw->NewItem("N", 7);
		ASSERT_TRUE(lw->list->AddUnder(n, c.superitem));
		EXPECT_EQ(c.full, FullNames(lw->list));
		EXPECT_EQ(c.level, n->OutlineLevel());
		EXPECT_EQ(3, lw->list->FullListIndexOf(n));
		EXPECT_EQ(c.superitem, lw->list->Superitem(n));
		// Taking N out again restores the four rows the next case counts on.
		ASSERT_TRUE(lw->list->RemoveItem(n));
	}
	// Shown, since S1 is expanded and visible.
	TestItem* n = lw->NewItem("N");
	ASSERT_TRUE(lw->list->AddUnder(n, s1));
	EXPECT_EQ("S S1 S1a N T", VisibleNames(lw->list));
}


TEST_F(Outline, RemovalTakesTheSubitemsFromBothLists)
{
	// The callable gets the rows in full-list order: S is 0, a 1, b 2, b1 3, c 4, T 5. A removed
	// run also takes the deeper rows right after it: RemoveItems(1, 2) names a and b at level 1,
	// goes on over b1 at level 2, and stops at c, which is at level 1 again.
	struct Case {
		const char* name;
		std::function<bool(ColumnListView*, std::vector<TestItem*>&)> remove;
		const char* full;
		const char* visible;
	};
	// S (expanded) with a, b (collapsed, with b1), c; then T.
	const Case cases[] = {
		{"RemoveItem(S)", [](ColumnListView* l, std::vector<TestItem*>& i) { return l->RemoveItem(i[0]); }, "T", "T"},
		{"RemoveItem(index of S)",
			[](ColumnListView* l, std::vector<TestItem*>& i) {
				// The cast picks the overload that takes an index; a bare 0 could also stand for a
				// null item pointer. This overload returns the removed row instead of a bool.
				return l->RemoveItem((int32)0) == static_cast<BListItem*>(i[0]);
			},
			"T", "T"},
		{"RemoveItems(b, 1) takes b1", [](ColumnListView* l, std::vector<TestItem*>&) { return l->RemoveItems(2, 1); },
			"S a c T", "S a c T"},
		{"RemoveItems(a, 2) takes b1 too",
			[](ColumnListView* l, std::vector<TestItem*>&) { return l->RemoveItems(1, 2); }, "S c T", "S c T"},
		{"RemoveItem(b1), hidden", [](ColumnListView* l, std::vector<TestItem*>& i) { return l->RemoveItem(i[3]); },
			"S a b c T", "S a b c T"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		lw.reset(new ListWindow(true));
		// Initializers in braces are evaluated from left to right, so the rows enter the list in
		// the order written. The same calls as function arguments would have no fixed order.
		std::vector<TestItem*> items = {
			Add("S", 0, true, true), Add("a", 1), Add("b", 1), Add("b1", 2), Add("c", 1), Add("T", 0)};
		ASSERT_EQ("S a b c T", VisibleNames(lw->list));
		// Read after the window was replaced, so rows destroyed along with the previous case's
		// window don't count here.
		const int destroyed = TestItem::destroyed;
		EXPECT_TRUE(c.remove(lw->list, items));
		EXPECT_EQ(c.full, FullNames(lw->list));
		EXPECT_EQ(c.visible, VisibleNames(lw->list));
		// Removal hands the rows back to their owner and deletes none, the subitems taken along
		// included.
		EXPECT_EQ(destroyed, TestItem::destroyed);
	}
}


TEST_F(Outline, ExpandedFlagsPersistAcrossCollapses)
{
	TestItem* s = Add("S", 0);
	TestItem* t = Add("T", 1);
	Add("U", 2, false);
	Add("X", 0);

	// The steps build on one another: each starts from the flags and rows the one before it left,
	// so inserting or moving a step changes what the later ones must show.
	struct Step {
		const char* name;
		std::function<void()> action;
		const char* visible;
	};
	const Step steps[] = {
		{"expand S: T but not U", [&] { lw->list->Expand(s); }, "S T X"},
		{"expand T: U below it", [&] { lw->list->Expand(t); }, "S T U X"},
		{"collapse S: T and U hidden", [&] { lw->list->Collapse(s); }, "S X"},
		{"expand S: T still expanded", [&] { lw->list->Expand(s); }, "S T U X"},
		{"collapse T, then S",
			[&] {
				// T loses its flag while it is still visible. The next expansion of S must then
				// bring back T without U.
				lw->list->Collapse(t);
				lw->list->Collapse(s);
			},
			"S X"},
		{"expand S: U stays hidden", [&] { lw->list->Expand(s); }, "S T X"},
		{"expand an expanded row: nothing", [&] { lw->list->Expand(s); }, "S T X"},
		{"collapse a hidden row: its flag only",
			[&] {
				lw->list->Collapse(s);
				// T is hidden by now, so expanding and collapsing it may change its flag but must
				// not bring U or T into the visible list.
				lw->list->Expand(t);
				lw->list->Collapse(t);
			},
			"S X"},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		step.action();
		EXPECT_EQ(step.visible, VisibleNames(lw->list));
		// Expanding and collapsing move rows in and out of the visible list; the full list keeps
		// all four in place.
		EXPECT_EQ("S T U X", FullNames(lw->list));
	}
	// The last step switched the flag of the hidden T on and off again. The visible list can't
	// show that, so the flag is read directly.
	EXPECT_FALSE(t->IsExpanded());
}


TEST_F(Outline, ExpandMakesASuperitem)
{
	TestItem* plain = Add("P", 0, false, false);
	lw->list->Expand(plain);
	EXPECT_TRUE(plain->IsSuperItem());
	EXPECT_TRUE(plain->IsExpanded());
	// Q carries the expanded flag without being a superitem. Collapse has to set the one and clear
	// the other.
	TestItem* other = Add("Q", 0, false, true);
	lw->list->Collapse(other);
	EXPECT_TRUE(other->IsSuperItem());
	EXPECT_FALSE(other->IsExpanded());
	// Both calls must accept NULL and return; there is no state to compare afterwards.
	lw->list->Expand(NULL);
	lw->list->Collapse(NULL);
}


TEST_F(Outline, RefusalsChangeNothing)
{
	TestItem* s = Add("S", 0, true, true);
	TestItem* a = Add("a", 1);
	Add("T", 0);
	TestItem* fresh = lw->NewItem("fresh", 1);
	// A list item of the platform's own class, which has no outline level. It lives on the stack,
	// so a list view that kept it would hold a dangling pointer after the test.
	BStringItem stranger("stranger");
	ListWindow flat(false);
	// Serves two refusals: as the would-be superitem in a flat list view, and as a row of the
	// right class that is missing from the hierarchical one.
	TestItem* flatItem = flat.NewItem("f");
	ASSERT_TRUE(flat.list->AddItem(flatItem));
	BList withNull;
	withNull.AddItem(NULL);
	BList withStranger;
	withStranger.AddItem(&stranger);

	// The bounds follow from three rows. Adding at 3 would be an append, so 4 is the first bad
	// index for AddItem, while removal already fails at 3. RemoveItems(2, 2) starts on T but
	// reaches one row past it.
	struct Case {
		const char* name;
		std::function<bool()> call;
	};
	const Case cases[] = {
		{"AddUnder in a flat list view", [&] { return flat.list->AddUnder(fresh, flatItem); }},
		{"AddUnder of a plain list item", [&] { return lw->list->AddUnder(&stranger, s); }},
		{"AddUnder a plain list item", [&] { return lw->list->AddUnder(fresh, &stranger); }},
		{"AddUnder a row not in the list", [&] { return lw->list->AddUnder(fresh, flatItem); }},
		{"AddUnder of a row already there", [&] { return lw->list->AddUnder(a, s); }},
		{"AddUnder of NULL", [&] { return lw->list->AddUnder(NULL, s); }},
		{"AddItem past the end", [&] { return lw->list->AddItem(fresh, 4); }},
		{"AddItem at a negative index", [&] { return lw->list->AddItem(fresh, -1); }},
		{"AddItem of a row already there", [&] { return lw->list->AddItem(a); }},
		{"AddItem of NULL", [&] { return lw->list->AddItem(NULL); }},
		{"AddItem of a plain list item", [&] { return lw->list->AddItem(&stranger); }},
		{"AddList of NULL", [&] { return lw->list->AddList(NULL); }},
		{"AddList holding NULL", [&] { return lw->list->AddList(&withNull, 1); }},
		{"AddList holding a plain list item", [&] { return lw->list->AddList(&withStranger); }},
		{"AddList past the end", [&] { return lw->list->AddList(&withStranger, 9); }},
		{"RemoveItem of a row not there", [&] { return lw->list->RemoveItem(fresh); }},
		{"RemoveItem of a plain list item", [&] { return lw->list->RemoveItem(&stranger); }},
		{"RemoveItem at a bad index", [&] { return lw->list->RemoveItem((int32)3) != NULL; }},
		{"RemoveItems past the end", [&] { return lw->list->RemoveItems(2, 2); }},
		{"RemoveItems of no rows", [&] { return lw->list->RemoveItems(0, 0); }},
		{"RemoveItems at a negative index", [&] { return lw->list->RemoveItems(-1, 1); }},
	};
	// All cases share the same lists. This works because each refusal must leave them untouched,
	// which is checked before the next case runs.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_FALSE(c.call());
		EXPECT_EQ("S a T", FullNames(lw->list));
		EXPECT_EQ("S a T", VisibleNames(lw->list));
		// A changed level would not show in the names, so the levels are compared separately.
		EXPECT_EQ(1u, a->OutlineLevel());
		EXPECT_EQ(1u, fresh->OutlineLevel());
		EXPECT_EQ("f", VisibleNames(flat.list));
	}
}


// AddList is not all or nothing: it returns false and yet keeps x and y, the rows ahead of the
// refused one. The row z behind it is not added, although it would be acceptable by itself.
TEST_F(Outline, AddListKeepsTheRowsBeforeTheFirstItCannotAdd)
{
	Add("S", 0, true, false);
	TestItem* x = lw->NewItem("x", 1);
	TestItem* y = lw->NewItem("y", 0);
	BStringItem stranger("stranger");
	BList mixed;
	mixed.AddItem(x);
	mixed.AddItem(y);
	mixed.AddItem(&stranger);
	mixed.AddItem(lw->NewItem("z", 0));
	EXPECT_FALSE(lw->list->AddList(&mixed, 1));
	EXPECT_EQ("S x y", FullNames(lw->list));
	// x is under the collapsed S; y is a top row again.
	EXPECT_EQ("S y", VisibleNames(lw->list));

	BList twice;
	TestItem* w = lw->NewItem("w", 0);
	// The first w goes in, which makes the second one a row already in the list. The call fails,
	// and one w remains.
	twice.AddItem(w);
	twice.AddItem(w);
	EXPECT_FALSE(lw->list->AddList(&twice));
	EXPECT_EQ("S x y w", FullNames(lw->list));
}


// A long batch comes in order at the place given, also where the list view takes it in parts, and a row that
// cannot be added ends it there: the rows before that one stay.
TEST(OutlineAddList, LongBatchesKeepTheirOrderUpToTheFirstRowRefused)
{
	// What stands where the batch is refused.
	enum Refused {
		kStranger,
		kAgain,
		kNull
	};
	struct Case {
		const char* name;
		// Also the number of rows expected to be added, since positions count from 0.
		int32 refusedAt;  // -1: none
		Refused refused;  // a row of another class, one of the batch's own rows, or NULL
	};
	const Case cases[] = {
		{"every row added", -1, kStranger},
		{"refused at 0", 0, kStranger},
		{"refused at 511", 511, kStranger},
		{"refused at 512", 512, kStranger},
		{"refused at 1299", 1299, kStranger},
		{"a row again at 1000", 1000, kAgain},
		// Rows are read a few ahead of the check, the NULL among them.
		{"NULL at 700", 700, kNull},
	};
	// The case at 1299 refuses the last row of the batch. With a smaller batch its row would never
	// be met and the case would fail.
	const int32 kBatch = 1300;
	for (bool hierarchical : {false, true}) {
		for (const Case& c : cases) {
			SCOPED_TRACE(testing::Message() << (hierarchical ? "hierarchical, " : "flat, ") << c.name);
			ListWindow lw(hierarchical);
			TestItem* before = lw.NewItem("before");
			TestItem* after = lw.NewItem("after");
			ASSERT_TRUE(lw.list->AddItem(before));
			ASSERT_TRUE(lw.list->AddItem(after));
			BStringItem stranger("stranger");
			std::vector<TestItem*> rows;
			BList batch;
			for (int32 i = 0; i < kBatch; i++) {
				if (i == c.refusedAt) {
					BListItem* refused = &stranger;
					// Row 3 was put in earlier by the same call, so it is refused as already
					// listed. This needs a refusedAt above 3, or rows[3] would not exist yet.
					if (c.refused == kAgain)
						refused = rows[3];
					else if (c.refused == kNull)
						refused = NULL;
					batch.AddItem(refused);
					// The refused entry gets no place in rows, so rows[k] matches batch position k
					// just for the positions before it. The comparison below goes no further than
					// that.
					continue;
				}
				rows.push_back(lw.NewItem(std::to_string(i)));
				batch.AddItem(rows.back());
			}
			EXPECT_EQ(c.refusedAt < 0, lw.list->AddList(&batch, 1));
			// Refused at 512, for example, 512 rows go in: the list then holds 514, with the batch
			// at 1 to 512 and the row named after at 513.
			const int32 added = c.refusedAt < 0 ? kBatch : c.refusedAt;
			ASSERT_EQ(added + 2, lw.list->CountItems());
			EXPECT_EQ(before, lw.list->ItemAt(0));
			for (int32 k = 0; k < added; k++)
				ASSERT_EQ(rows[(size_t)k], lw.list->ItemAt(k + 1)) << "row " << k;
			EXPECT_EQ(after, lw.list->ItemAt(added + 1));
		}
	}
}

// Both views hold the same four rows. A flat view answers the full-list calls as if its full list
// were empty, though CountItems gives 4; the hierarchical one counts all 4 there and shows 3,
// since U is under the collapsed T.
TEST(OutlineReads, FullListInFlatAndHierarchicalViews)
{
	for (bool hierarchical : {false, true}) {
		SCOPED_TRACE(hierarchical ? "hierarchical" : "flat");
		ListWindow lw(hierarchical);
		TestItem* s = lw.NewItem("S", 0, true, true);
		TestItem* t = lw.NewItem("T", 1, true, false);
		TestItem* u = lw.NewItem("U", 2);
		TestItem* x = lw.NewItem("X", 0);
		BList rows;
		for (TestItem* item : {s, t, u, x})
			rows.AddItem(item);
		ASSERT_TRUE(lw.list->AddList(&rows));
		// Selects X in both modes. The index is a visible one: 2 with U hidden, 3 in the flat
		// view. FullListCurrentSelection must turn the 2 into full-list position 3.
		lw.list->Select(hierarchical ? 2 : 3);

		// Flags are stored as 0 or 1 so that one table fits all calls. The calls run while the
		// table is built, before the loop, so the trace with the name covers the comparison and
		// not the call.
		struct Read {
			const char* name;
			int32 flat;
			int32 outline;
			int32 actual;
		};
		const Read reads[] = {
			{"FullListCountItems", 0, 4, lw.list->FullListCountItems()},
			{"CountItems", 4, 3, lw.list->CountItems()},
			{"FullListIsEmpty", 1, 0, lw.list->FullListIsEmpty()},
			{"FullListIndexOf(U)", -1, 2, lw.list->FullListIndexOf(u)},
			{"FullListIndexOf(X)", -1, 3, lw.list->FullListIndexOf(x)},
			{"FullListIndexOf(point on row 1)", -1, 1,
				lw.list->FullListIndexOf(BPoint(5, lw.list->ItemFrame(1).top + 1))},
			{"FullListIndexOf(point below the rows)", -1, -1, lw.list->FullListIndexOf(BPoint(5, 1000))},
			{"FullListCurrentSelection", -1, 3, lw.list->FullListCurrentSelection()},
			{"FullListCurrentSelection(1)", -1, -1, lw.list->FullListCurrentSelection(1)},
			{"FullListHasItem(U)", 0, 1, lw.list->FullListHasItem(u)},
			{"FullListItemAt(2) is U", 0, 1, lw.list->FullListItemAt(2) == u},
			{"FullListItemAt(4)", 0, 0, lw.list->FullListItemAt(4) != NULL},
			{"FullListFirstItem is S", 0, 1, lw.list->FullListFirstItem() == s},
			{"FullListLastItem is X", 0, 1, lw.list->FullListLastItem() == x},
			{"FullListNumberOfSubitems(S)", 0, 2, lw.list->FullListNumberOfSubitems(s)},
			{"FullListNumberOfSubitems(T)", 0, 1, lw.list->FullListNumberOfSubitems(t)},
			{"FullListNumberOfSubitems(X)", 0, 0, lw.list->FullListNumberOfSubitems(x)},
			{"Superitem(U) is T", 0, 1, lw.list->Superitem(u) == t},
			{"Superitem(T) is S", 0, 1, lw.list->Superitem(t) == s},
			{"Superitem(X)", 0, 0, lw.list->Superitem(x) != NULL},
			{"IsExpanded(0)", 0, 1, lw.list->IsExpanded(0)},
			{"IsExpanded(1)", 0, 0, lw.list->IsExpanded(1)},
			{"IsExpanded(9)", 0, 0, lw.list->IsExpanded(9)},
		};
		for (const Read& read : reads) {
			SCOPED_TRACE(read.name);
			EXPECT_EQ(hierarchical ? read.outline : read.flat, read.actual);
		}
	}
}


bool
CountToThird(CLVListItem*, void* data)
{
	// Returning true ends the walk. The count is kept behind the data pointer handed to
	// FullListDoForEach.
	return ++*static_cast<int*>(data) == 3;
}


// The callback form without a data argument has nowhere else to keep its count.
int gCalls = 0;

bool
CountToSecond(CLVListItem*)
{
	return ++gCalls == 2;
}


TEST_F(Outline, DoForEachStopsAfterTheFirstTrue)
{
	// Five rows, more than either callback takes: a walk that ignored the result would count 5
	// instead of 3 or 2.
	for (int i = 0; i < 5; i++)
		Add("r", 0);
	int calls = 0;
	lw->list->FullListDoForEach(CountToThird, &calls);
	EXPECT_EQ(3, calls);
	// Reset here so that the test also holds when it is repeated in one process.
	gCalls = 0;
	lw->list->FullListDoForEach(CountToSecond);
	EXPECT_EQ(2, gCalls);
}


// #pragma mark - the expander arrow


// Columns E (expander, 0-20) and A; rows 13 high. A level 0 superitem's arrow covers x 7 to 17.
class ArrowClick : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		lw.reset(new ListWindow(true, 300, 150));
		ASSERT_TRUE(lw->list->AddColumn(new TestColumn(NULL, 20, CLV_EXPANDER_COLUMN)));
		ASSERT_TRUE(lw->list->AddColumn(new TestColumn("A", 100)));
		s = lw->NewItem("S", 0, true, false);
		x = lw->NewItem("X", 0);
		ASSERT_TRUE(lw->list->AddItem(s));
		// S has to be listed before a row can go under it. It is collapsed, so the visible rows
		// are S at 0 and X at 1.
		ASSERT_TRUE(lw->list->AddUnder(lw->NewItem("c"), s));
		ASSERT_TRUE(lw->list->AddItem(x));
		// X starts selected, so a click that selects S shows as a change from 1 to 0.
		lw->list->Select(1);
		lw->Show();
	}

	// Called with the window unlocked: a window handles its messages under its own lock, so a test
	// holding that lock would keep the click from being handled.
	void
	Click(BPoint where)
	{
		lw->driver.Click(lw->list, where);
		host::Settle();
	}

	std::unique_ptr<ListWindow> lw;
	TestItem* s;
	TestItem* x;
};


TEST_F(ArrowClick, InsideTheArrowTogglesWithoutSelecting)
{
	lw->Lock();
	const BRect arrow = s->ButtonRect();
	lw->Unlock();
	// The third point below uses a fixed x of 12, the middle between 7 and 17, so the test stops
	// here if the arrow is elsewhere.
	ASSERT_EQ(7, arrow.left);
	ASSERT_EQ(17, arrow.right);

	// The edges of a BRect belong to it, so both corners count as hits. S is the first row and
	// stays in place when c appears, so one rectangle serves all three clicks.
	const BPoint corners[] = {arrow.LeftTop(), arrow.RightBottom(), BPoint(12, arrow.top + 5)};
	bool expanded = false;
	for (BPoint where : corners) {
		Click(where);
		expanded = !expanded;
		lw->Lock();
		EXPECT_EQ(expanded, s->IsExpanded());
		EXPECT_EQ(expanded ? "S c X" : "S X", VisibleNames(lw->list));
		// X moves from 1 to 2 when c is shown and back when it is hidden, so the selection is
		// compared with its current index. The next line makes sure that no second row was
		// selected.
		EXPECT_EQ(lw->list->IndexOf(x), lw->list->CurrentSelection());
		EXPECT_EQ(-1, lw->list->CurrentSelection(1));
		lw->Unlock();
	}
}


TEST_F(ArrowClick, ElsewhereOnTheRowSelects)
{
	lw->Lock();
	const BRect arrow = s->ButtonRect();
	lw->Unlock();
	// The first point is x 18, one past the arrow but still inside the 20 wide expander column;
	// the second lies in column A.
	for (BPoint where : {BPoint(arrow.right + 1, arrow.top + 3), BPoint(60, arrow.top + 3)}) {
		lw->Lock();
		// The click before this one selected S, so X is selected again to make the next change
		// visible.
		lw->list->Select(1);
		lw->Unlock();
		Click(where);
		lw->Lock();
		EXPECT_FALSE(s->IsExpanded());
		EXPECT_EQ(0, lw->list->CurrentSelection());
		lw->Unlock();
	}
}


// With the expander column hidden no arrow is drawn, and the place where it was takes the click as any other
// part of the row: it selects.
TEST_F(ArrowClick, HiddenArrowTakesNoClick)
{
	lw->Lock();
	// Taken while the column is still shown, and used for both clicks.
	const BRect arrow = s->ButtonRect();
	lw->list->ColumnAt(0)->SetShown(false);
	lw->Unlock();
	host::Settle();
	Click(BPoint(arrow.left + 5, arrow.top + 5));
	lw->Lock();
	EXPECT_FALSE(s->IsExpanded());
	EXPECT_EQ("S X", VisibleNames(lw->list));
	EXPECT_EQ(0, lw->list->CurrentSelection());
	lw->list->ColumnAt(0)->SetShown(true);
	lw->Unlock();
	host::Settle();
	// The same point as before now toggles S, which shows that the hidden column, not the
	// position, made the first click select.
	Click(BPoint(arrow.left + 5, arrow.top + 5));
	lw->Lock();
	EXPECT_TRUE(s->IsExpanded()) << "shown again, the arrow takes clicks again";
	lw->Unlock();
}


// After the toggle the button shows the down arrow, whose row 3 is black across the button (the right
// arrow's is white there).
TEST_F(ArrowClick, ArrowShowsTheNewState)
{
	lw->Lock();
	const BRect arrow = s->ButtonRect();
	lw->Unlock();
	// S starts collapsed, so one click leaves it expanded with the arrow pointing down.
	Click(BPoint(arrow.left + 5, arrow.top + 5));
	const rgb_color outline = lw->driver.PixelAt(lw->list, BPoint(arrow.left + 1, arrow.top + 3));
	EXPECT_EQ(0, outline.red);
	EXPECT_EQ(0, outline.green);
	EXPECT_EQ(0, outline.blue);
}

}  // namespace
