// ColumnListView as a frame for columns: construction and the container, column positions and the indentation
// run, the data rectangle, the column registry with its refusals and the expander-column index, the width and
// display-order notifications to rows, ownership on destruction, and the header following horizontal scrolls.

#include "ListViewTestSupport.h"

#include <ScrollBar.h>

#include <host/Driver.h>

#include <algorithm>
#include <functional>

namespace {

using namespace listviewtest;

std::vector<int32>
DisplayOrderOf(ColumnListView* list)
{
	int32* order = list->DisplayOrder();
	std::vector<int32> result(order, order + list->CountColumns());
	delete[] order;
	return result;
}


TEST(ColumnListViewFrame, HeaderAboveListInsideTheContainer)
{
	ListWindow lw(false, 300, 150, true);
	CLVColumnLabelView* header = lw.list->ColumnLabelView();

	// 9.6 and 2.2 round up to 10 and 3: the header is 1 + 13 + 3 = 17 high, rows 0 to 17.
	EXPECT_RECT(BRect(0, 0, 300, 17), header->Frame());
	EXPECT_RECT(BRect(0, 18, 300, 150), lw.list->Frame());
	EXPECT_EQ(lw.container, lw.list->Parent());
	EXPECT_EQ(lw.container, header->Parent());

	// Header before the list, the list last.
	const int32 children = lw.container->CountChildren();
	int32 headerIndex = -1;
	for (int32 i = 0; i < children; i++) {
		if (lw.container->ChildAt(i) == header)
			headerIndex = i;
	}
	EXPECT_EQ(lw.list, lw.container->ChildAt(children - 1));
	EXPECT_GE(headerIndex, 0);
	EXPECT_LT(headerIndex, children - 1);

	EXPECT_RECT(BRect(0, 0, 0, 0), lw.container->GetDataRect());
	EXPECT_EQ(0, lw.list->CountColumns());
}


TEST(ColumnListViewFrame, DataRectFollowsColumnsAndRows)
{
	struct Case {
		const char* name;
		std::vector<float> widths;
		std::vector<bool> hidden;
		int rows;
		BRect expected;
	};
	const Case cases[] = {
		{"no columns, no rows", {}, {}, 0, BRect(0, 0, 0, 0)},
		{"two columns", {50, 30}, {false, false}, 0, BRect(0, 0, 81, 0)},
		{"hidden columns take no room", {50, 40, 30}, {false, true, false}, 0, BRect(0, 0, 81, 0)},
		{"every column hidden", {50, 30}, {true, true}, 2, BRect(0, 0, 0, 29)},
		{"three rows of height 14", {10}, {false}, 3, BRect(0, 0, 10, 44)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ListWindow lw(false);
		for (int i = 0; i < c.rows; i++) {
			TestItem* item = lw.NewItem("r" + std::to_string(i));
			ASSERT_TRUE(lw.list->AddItem(item));
			item->SetHeight(14);
		}
		for (size_t i = 0; i < c.widths.size(); i++) {
			ASSERT_TRUE(lw.list->AddColumn(new TestColumn("c", c.widths[i], c.hidden[i] ? CLV_INVISIBLE : 0)));
		}
		// The rows are counted at the next column change.
		lw.list->UpdateColumnSizesDataRectSizeScrollBars(true);
		EXPECT_RECT(c.expected, lw.container->GetDataRect());
	}
}


TEST(ColumnListViewFrame, HiddenColumnKeepsItsPlace)
{
	ListWindow lw(false);
	TestColumn* a = new TestColumn("A", 50);
	TestColumn* h = new TestColumn("H", 40);
	TestColumn* c = new TestColumn("C", 30);
	ASSERT_TRUE(lw.list->AddColumn(a));
	ASSERT_TRUE(lw.list->AddColumn(h));
	ASSERT_TRUE(lw.list->AddColumn(c));
	EXPECT_EQ(51, h->Begin());
	EXPECT_EQ(91, h->End());

	h->SetShown(false);
	EXPECT_EQ(0, a->Begin());
	EXPECT_EQ(50, a->End());
	EXPECT_EQ(51, c->Begin());
	EXPECT_EQ(81, c->End());
	EXPECT_EQ(51, h->Begin());
	EXPECT_EQ(91, h->End());
}


// The indentation run starts right after the expander column; a shown column passes it on only with
// CLV_PASS_INDENT, hidden columns are marked but never end it.
TEST(ColumnListViewFrame, IndentationRunInFourDisplayOrders)
{
	struct Case {
		const char* name;
		std::vector<const char*> columns;  // 'E' expander, 'H' hidden, 'P' passes the indent, others plain
		const char* shifted;               // one '1' or '0' per column
	};
	const Case cases[] = {
		{"expander, A, B", {"E", "A", "B"}, "010"},
		{"expander, A passing, B", {"E", "P", "B"}, "011"},
		{"expander, hidden, A, B", {"E", "H", "A", "B"}, "0110"},
		{"expander, hidden, A passing, B", {"E", "H", "P", "B"}, "0111"},
		{"plain columns before the expander", {"A", "E", "B", "C"}, "0010"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ListWindow lw(true);
		std::vector<TestColumn*> columns;
		for (const char* kind : c.columns) {
			uint32 flags = 0;
			if (kind[0] == 'E')
				flags = CLV_EXPANDER_COLUMN;
			else if (kind[0] == 'H')
				flags = CLV_INVISIBLE;
			else if (kind[0] == 'P')
				flags = CLV_PASS_INDENT;
			columns.push_back(new TestColumn(kind, 30, flags));
			ASSERT_TRUE(lw.list->AddColumn(columns.back()));
		}
		std::string shifted;
		for (TestColumn* column : columns)
			shifted += column->Shifted() ? '1' : '0';
		EXPECT_EQ(c.shifted, shifted);
	}
}


TEST(ColumnListViewFrame, HeaderFollowsHorizontalScrolling)
{
	ListWindow lw(false);
	lw.list->ScrollTo(BPoint(120, 300));
	EXPECT_EQ(BPoint(120, 300), lw.list->Bounds().LeftTop());
	EXPECT_EQ(BPoint(120, 0), lw.list->ColumnLabelView()->Bounds().LeftTop());
}


// #pragma mark - registry


class Registry : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		lw.reset(new ListWindow(true));
		a = new TestColumn("A", 50, CLV_SORTABLE);
		b = new TestColumn("B", 30, CLV_SORTABLE);
		c = new TestColumn("C", 20, CLV_SORTABLE);
		ASSERT_TRUE(lw->list->AddColumn(a));
		ASSERT_TRUE(lw->list->AddColumn(b));
		ASSERT_TRUE(lw->list->AddColumn(c));
	}

	std::unique_ptr<ListWindow> lw;
	TestColumn* a;
	TestColumn* b;
	TestColumn* c;
};


TEST_F(Registry, DisplayOrderMapsPositionsToColumnIndexes)
{
	EXPECT_EQ((std::vector<int32>{0, 1, 2}), DisplayOrderOf(lw->list));
	const int32 order[] = {2, 0, 1};
	ASSERT_TRUE(lw->list->SetDisplayOrder(order));
	EXPECT_EQ((std::vector<int32>{2, 0, 1}), DisplayOrderOf(lw->list));
	// C first on screen, then A and B; the column indexes stay those of addition.
	EXPECT_EQ(0, c->Begin());
	EXPECT_EQ(21, a->Begin());
	EXPECT_EQ(72, b->Begin());
	EXPECT_EQ(a, lw->list->ColumnAt(0));
	EXPECT_EQ(2, lw->list->IndexOfColumn(c));
	EXPECT_EQ(NULL, lw->list->ColumnAt(3));
	EXPECT_EQ(NULL, lw->list->ColumnAt(-1));
}


TEST_F(Registry, RefusalsChangeNothing)
{
	ListWindow other(false);
	TestColumn* foreign = new TestColumn("F", 10);
	ASSERT_TRUE(other.list->AddColumn(foreign));
	TestColumn* expander = new TestColumn(NULL, 20, CLV_EXPANDER_COLUMN);
	ASSERT_TRUE(lw->list->AddColumn(expander));
	const int32 shuffled[] = {3, 1, 2, 0};
	ASSERT_TRUE(lw->list->SetDisplayOrder(shuffled));

	TestColumn* spare = new TestColumn("S", 10);
	TestColumn* secondExpander = new TestColumn(NULL, 20, CLV_EXPANDER_COLUMN);
	TestColumn* flatExpander = new TestColumn(NULL, 20, CLV_EXPANDER_COLUMN);
	BList withSecondExpander;
	withSecondExpander.AddItem(spare);
	withSecondExpander.AddItem(secondExpander);
	BList twice;
	twice.AddItem(spare);
	twice.AddItem(spare);
	BList withForeign;
	withForeign.AddItem(spare);
	withForeign.AddItem(foreign);
	BList withNull;
	withNull.AddItem(spare);
	withNull.AddItem(NULL);
	BList withFlatExpander;
	withFlatExpander.AddItem(flatExpander);
	const int32 repeated[] = {0, 0, 1, 2};
	const int32 outOfRange[] = {0, 1, 2, 4};
	const int32 negative[] = {-1, 1, 2, 3};

	struct Case {
		const char* name;
		std::function<bool()> call;
	};
	const Case cases[] = {
		{"second expander column", [&] { return lw->list->AddColumn(secondExpander); }},
		{"expander column in a flat list view", [&] { return other.list->AddColumn(flatExpander); }},
		{"list bringing a second expander", [&] { return lw->list->AddColumnList(&withSecondExpander); }},
		{"list bringing an expander into a flat view", [&] { return other.list->AddColumnList(&withFlatExpander); }},
		{"column of another list view", [&] { return lw->list->AddColumn(foreign); }},
		{"column already here", [&] { return lw->list->AddColumn(a); }},
		{"list holding a column twice", [&] { return lw->list->AddColumnList(&twice); }},
		{"list holding another view's column", [&] { return lw->list->AddColumnList(&withForeign); }},
		{"list holding NULL", [&] { return lw->list->AddColumnList(&withNull); }},
		{"NULL column", [&] { return lw->list->AddColumn(NULL); }},
		{"NULL list", [&] { return lw->list->AddColumnList(NULL); }},
		{"removing another view's column", [&] { return lw->list->RemoveColumn(foreign); }},
		{"removing a run past the end", [&] { return lw->list->RemoveColumns(b, 4); }},
		{"removing a negative run", [&] { return lw->list->RemoveColumns(b, -1); }},
		{"display order naming a column twice", [&] { return lw->list->SetDisplayOrder(repeated); }},
		{"display order out of range", [&] { return lw->list->SetDisplayOrder(outOfRange); }},
		{"negative display order entry", [&] { return lw->list->SetDisplayOrder(negative); }},
		{"NULL display order", [&] { return lw->list->SetDisplayOrder(NULL); }},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		EXPECT_FALSE(test.call());
		EXPECT_EQ(4, lw->list->CountColumns());
		EXPECT_EQ((std::vector<int32>{3, 1, 2, 0}), DisplayOrderOf(lw->list));
		EXPECT_EQ(3, lw->list->ExpanderColumn());
		EXPECT_EQ(1, other.list->CountColumns());
		EXPECT_EQ(other.list, foreign->GetParent());
		EXPECT_EQ(NULL, spare->GetParent());
		EXPECT_EQ(NULL, secondExpander->GetParent());
		EXPECT_EQ(NULL, flatExpander->GetParent());
		EXPECT_EQ(52, c->Begin());
	}
	delete spare;
	delete secondExpander;
	delete flatExpander;
}


TEST(ColumnRegistry, ExpanderColumnIndexThroughChanges)
{
	ListWindow lw(true);
	TestListView* list = lw.list;
	TestColumn* a = new TestColumn("A", 30);
	TestColumn* e = new TestColumn(NULL, 20, CLV_EXPANDER_COLUMN | CLV_INVISIBLE);
	TestColumn* b = new TestColumn("B", 30);

	struct Step {
		const char* name;
		std::function<void()> action;
		int32 expected;
	};
	const Step steps[] = {
		{"A added", [&] { ASSERT_TRUE(list->AddColumn(a)); }, -1},
		{"hidden expander added", [&] { ASSERT_TRUE(list->AddColumn(e)); }, -1},
		{"expander shown", [&] { e->SetShown(true); }, 1},
		{"B added behind it", [&] { ASSERT_TRUE(list->AddColumn(b)); }, 1},
		{"A removed before it", [&] { ASSERT_TRUE(list->RemoveColumn(a)); }, 0},
		{"expander hidden", [&] { e->SetShown(false); }, -1},
		{"shown again", [&] { e->SetShown(true); }, 0},
		{"expander removed", [&] { ASSERT_TRUE(list->RemoveColumn(e)); }, -1},
		{"added back in a list after A",
			[&] {
				BList both;
				both.AddItem(a);
				both.AddItem(e);
				ASSERT_TRUE(list->AddColumnList(&both));
			},
			2},
		{"run of B and A removed", [&] { ASSERT_TRUE(list->RemoveColumns(b, 2)); }, 0},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		step.action();
		EXPECT_EQ(step.expected, list->ExpanderColumn());
	}
	delete a;
	delete b;
}


TEST_F(Registry, RemovedColumnsAreNotDeletedAndCanBeReused)
{
	lw->list->SetSortKey(1);
	lw->list->AddSortKey(2);
	ASSERT_EQ(2, lw->list->SortKeys().CountItems());

	TestColumn::destroyed = 0;
	ASSERT_TRUE(lw->list->RemoveColumns(b, 2));
	EXPECT_EQ(1, lw->list->CountColumns());
	EXPECT_EQ(a, lw->list->ColumnAt(0));
	EXPECT_EQ(0, lw->list->SortKeys().CountItems());
	EXPECT_EQ(0, TestColumn::destroyed);
	EXPECT_EQ(NULL, b->GetParent());

	// With count 0 nothing goes, and the answer is still yes.
	EXPECT_TRUE(lw->list->RemoveColumns(a, 0));
	EXPECT_EQ(1, lw->list->CountColumns());

	ListWindow other(false);
	EXPECT_TRUE(other.list->AddColumn(b));
	EXPECT_TRUE(other.list->AddColumn(c));
	EXPECT_EQ(other.list, b->GetParent());
	EXPECT_EQ(0, b->Begin());
	EXPECT_EQ(31, c->Begin());
	EXPECT_EQ(0, TestColumn::destroyed);
}


// #pragma mark - notifications


// Display order E (expander, 0-20), A (shifted, the end of the shifted run, reporting to rows), B.
class Notifications : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		lw.reset(new ListWindow(true, 400, 150));
		expander = new TestColumn(NULL, 20, CLV_EXPANDER_COLUMN);
		a = new TestColumn("A", 100, CLV_REPORT_WIDTH_TO_ITEMS);
		b = new TestColumn("B", 50);
		ASSERT_TRUE(lw->list->AddColumn(expander));
		ASSERT_TRUE(lw->list->AddColumn(a));
		ASSERT_TRUE(lw->list->AddColumn(b));

		top = lw->NewItem("top", 0, true, true);
		middle = lw->NewItem("middle", 1, true, true);
		deep = lw->NewItem("deep", 2, true, false);
		hidden = lw->NewItem("hidden", 3);
		ASSERT_TRUE(lw->list->AddItem(top));
		ASSERT_TRUE(lw->list->AddUnder(middle, top));
		ASSERT_TRUE(lw->list->AddUnder(deep, middle));
		ASSERT_TRUE(lw->list->AddUnder(hidden, deep));
		ASSERT_EQ("top middle deep", VisibleNames(lw->list));
		ASSERT_TRUE(a->Shifted());
	}

	// The hidden row comes into view and is drawn: it hears then of the changes made while it was out of view.
	void
	ShowHiddenRow()
	{
		lw->list->Expand(deep);
		ASSERT_EQ("top middle deep hidden", VisibleNames(lw->list));
		lw->Show();
	}

	std::unique_ptr<ListWindow> lw;
	TestColumn* expander;
	TestColumn* a;
	TestColumn* b;
	TestItem* top;
	TestItem* middle;
	TestItem* deep;
	TestItem* hidden;
};


TEST_F(Notifications, WidthChangeTellsEachRowItsCellWidth)
{
	host::EnableInvalidationLog(true);
	host::ClearInvalidationLog();
	a->SetWidth(150);
	const std::vector<BRect> invalidated = host::InvalidationsOf(lw->list);
	host::EnableInvalidationLog(false);
	ASSERT_EQ(171, a->End());

	struct Expect {
		TestItem* item;
		float width;
	};
	const Expect expected[] = {{top, 150}, {middle, 130}, {deep, 110}, {hidden, 90}};
	EXPECT_TRUE(hidden->widths.empty());
	ASSERT_NO_FATAL_FAILURE(ShowHiddenRow());
	for (const Expect& e : expected) {
		SCOPED_TRACE(e.item->name);
		ASSERT_EQ(1u, e.item->widths.size());
		EXPECT_EQ(1, e.item->widths[0].column);
		EXPECT_EQ(e.width, e.item->widths[0].width);
	}

	// The one-pixel strips at x = 171 on the rows of the indented visible rows, and none on the top row's.
	lw->Lock();
	for (int32 row = 0; row < 3; row++) {
		SCOPED_TRACE(row);
		const BRect frame = lw->list->ItemFrame(row);
		const BRect strip(171, frame.top, 171, frame.bottom);
		const bool found =
			std::any_of(invalidated.begin(), invalidated.end(), [&](BRect r) { return SameRect(r, strip); });
		EXPECT_EQ(row > 0, found);
	}
	lw->Unlock();
}


// A row out of view that is taken out of the list and added back (as a folder read again on demand) has
// still to hear of the changes it missed: leaving the list and joining it again must not count as hearing them.
TEST_F(Notifications, ARowTakenOutAndAddedBackHearsOfTheChangesItMissed)
{
	a->SetWidth(150);
	ASSERT_TRUE(hidden->widths.empty());
	ASSERT_TRUE(lw->list->RemoveItem(hidden));
	ASSERT_TRUE(lw->list->AddUnder(hidden, deep));
	ASSERT_NO_FATAL_FAILURE(ShowHiddenRow());
	ASSERT_EQ(1u, hidden->widths.size());
	EXPECT_EQ(1, hidden->widths[0].column);
	EXPECT_EQ(90, hidden->widths[0].width);
}


TEST_F(Notifications, DisplayOrderChangeTellsEachRowItsFrame)
{
	const int32 order[] = {1, 0, 2};
	ASSERT_TRUE(lw->list->SetDisplayOrder(order));
	// A, now first, is no longer shifted; each row gets its plain cell, the hidden row once it is drawn.
	EXPECT_TRUE(hidden->frames.empty());
	const BRect deepCell(0, lw->list->ItemFrame(2).top, 100, lw->list->ItemFrame(2).bottom);
	ASSERT_NO_FATAL_FAILURE(ShowHiddenRow());
	lw->Lock();
	for (TestItem* item : {top, middle, deep, hidden}) {
		SCOPED_TRACE(item->name);
		ASSERT_EQ(1u, item->frames.size());
		EXPECT_EQ(1, item->frames[0].column);
		EXPECT_RECT(item->ItemColumnFrame(1, lw->list), item->frames[0].frame);
	}
	lw->Unlock();
	EXPECT_RECT(deepCell, deep->frames[0].frame);
}


TEST_F(Notifications, NoRowIsToldWithoutTheFlag)
{
	b->SetWidth(80);
	const int32 order[] = {0, 2, 1};
	ASSERT_TRUE(lw->list->SetDisplayOrder(order));
	b->SetWidth(90);
	ASSERT_NO_FATAL_FAILURE(ShowHiddenRow());
	for (TestItem* item : {top, middle, deep, hidden}) {
		SCOPED_TRACE(item->name);
		EXPECT_TRUE(item->widths.empty());
		// Only A reports, after the reorder.
		ASSERT_EQ(1u, item->frames.size());
		EXPECT_EQ(1, item->frames[0].column);
	}
}


// A flat list tells its rows as a hierarchical one does (their cells are never indented): a text cut for the old
// width is cut again.
TEST(ColumnNotifications, FlatListViewTellsEveryRowOfTheReportingColumns)
{
	ListWindow lw(false);
	TestColumn* a = new TestColumn("A", 100, CLV_REPORT_WIDTH_TO_ITEMS);
	TestColumn* b = new TestColumn("B", 50);
	ASSERT_TRUE(lw.list->AddColumn(a));
	ASSERT_TRUE(lw.list->AddColumn(b));
	TestItem* first = lw.NewItem("first");
	TestItem* second = lw.NewItem("second");
	ASSERT_TRUE(lw.list->AddItem(first));
	ASSERT_TRUE(lw.list->AddItem(second));
	a->SetWidth(120);
	b->SetWidth(70);
	const int32 order[] = {1, 0};
	ASSERT_TRUE(lw.list->SetDisplayOrder(order));
	for (TestItem* item : {first, second}) {
		SCOPED_TRACE(item->name);
		ASSERT_EQ(1u, item->widths.size());
		EXPECT_EQ(0, item->widths[0].column);
		EXPECT_EQ(120, item->widths[0].width);
		ASSERT_EQ(1u, item->frames.size());
		EXPECT_EQ(0, item->frames[0].column);
		EXPECT_RECT(item->ItemColumnFrame(0, lw.list), item->frames[0].frame);
	}
	// B (0 to 70) now comes first: A's cell starts after it.
	EXPECT_EQ(71, second->frames[0].frame.left);
}


// The indentation run ends at its last shown column: a hidden column in it has no place and cuts no cell.
TEST(ColumnLayout, AHiddenColumnDoesNotEndTheIndentationRun)
{
	ListWindow lw(true, 400, 150);
	TestColumn* expander = new TestColumn(NULL, 20, CLV_EXPANDER_COLUMN);
	TestColumn* a = new TestColumn("A", 100, CLV_PASS_INDENT);
	TestColumn* b = new TestColumn("B", 50, CLV_INVISIBLE);
	ASSERT_TRUE(lw.list->AddColumn(expander));
	ASSERT_TRUE(lw.list->AddColumn(a));
	ASSERT_TRUE(lw.list->AddColumn(b));
	TestItem* top = lw.NewItem("top", 0, true, true);
	TestItem* child = lw.NewItem("child", 1);
	ASSERT_TRUE(lw.list->AddItem(top));
	ASSERT_TRUE(lw.list->AddUnder(child, top));
	ASSERT_TRUE(b->Shifted());

	// A ends at 121: the child's expander cell grows by its 20 pixels, its A cell moves right and is cut there.
	const BRect row = lw.list->ItemFrame(1);
	EXPECT_RECT(BRect(0, row.top, 40, row.bottom), child->ItemColumnFrame(0, lw.list));
	EXPECT_RECT(BRect(41, row.top, 121, row.bottom), child->ItemColumnFrame(1, lw.list));
	EXPECT_RECT(kNoRect, child->ItemColumnFrame(2, lw.list));
}


// #pragma mark - ownership


TEST(ColumnListViewOwnership, EachWayDestroysEveryColumnOnceAndNoRow)
{
	for (bool deleteContainer : {false, true}) {
		for (bool inWindow : {false, true}) {
			SCOPED_TRACE(
				std::string(deleteContainer ? "container" : "list view") + (inWindow ? " in a window" : " alone"));
			EnsureApplication();
			BWindow* window = new BWindow(BRect(0, 0, 200, 200), "ownership", B_TITLED_WINDOW, 0);
			CLVContainerView* container = NULL;
			TestListView* list =
				new TestListView(BRect(0, 0, 100, 100), &container, "list", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW,
					B_SINGLE_SELECTION_LIST, true, true, true, true, B_FANCY_BORDER, &LabelFont());
			if (inWindow)
				window->AddChild(container);
			for (int i = 0; i < 3; i++)
				ASSERT_TRUE(list->AddColumn(new TestColumn("c", 20)));
			TestItem top("top", 0, true, true);
			TestItem below("below", 1);
			ASSERT_TRUE(list->AddItem(&top));
			ASSERT_TRUE(list->AddUnder(&below, &top));

			TestColumn::destroyed = 0;
			TestItem::destroyed = 0;
			if (deleteContainer) {
				if (inWindow)
					container->RemoveSelf();
				delete container;
			} else
				delete list;
			EXPECT_EQ(3, TestColumn::destroyed);
			EXPECT_EQ(0, TestItem::destroyed);
			EXPECT_EQ(0, window->CountChildren());
			window->Quit();
			host::Settle();
		}
	}
}

}  // namespace
