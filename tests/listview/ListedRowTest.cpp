// Rows changed behind the list view's back while they are listed: a new outline level, which the outline
// follows as if the rows had been added with their present levels, and a deleted row, which leaves the list
// with its subitems instead of staying behind as a freed pointer. And the platform list's reordering calls,
// which a hierarchical list view refuses (swap, move) or carries into the outline (replace).

#include "ListViewTestSupport.h"

#include <sstream>

namespace {

using namespace listviewtest;

// "A:0e B:1 C:2s": name, level, then e for expanded and n for not a superitem (rows are superitems otherwise).
struct RowSpec {
	std::string name;
	uint32 level;
	bool superitem;
	bool expanded;
};

std::vector<RowSpec>
ParseRows(const std::string& text)
{
	std::vector<RowSpec> rows;
	std::istringstream words(text);
	std::string word;
	while (words >> word) {
		const size_t colon = word.find(':');
		const std::string flags = word.substr(colon + 1);
		rows.push_back({word.substr(0, colon), (uint32)std::stoul(flags), flags.find('n') == std::string::npos,
			flags.find('e') != std::string::npos});
	}
	return rows;
}

std::vector<TestItem*>
AddRows(ListWindow& lw, const std::vector<RowSpec>& rows)
{
	std::vector<TestItem*> items;
	for (const RowSpec& row : rows) {
		items.push_back(lw.NewItem(row.name, row.level, row.superitem, row.expanded));
		EXPECT_TRUE(lw.list->AddItem(items.back()));
	}
	return items;
}

// Everything the outline answers, in one text: each row with its superitem and subitem count, then the shown
// rows.
std::string
OutlineOf(ColumnListView* list)
{
	std::string text;
	for (int32 p = 0; p < list->FullListCountItems(); p++) {
		TestItem* row = static_cast<TestItem*>(list->FullListItemAt(p));
		TestItem* superitem = static_cast<TestItem*>(list->Superitem(row));
		text += row->name + "<" + (superitem != NULL ? superitem->name : "") + ">"
			+ std::to_string(list->FullListNumberOfSubitems(row)) + " ";
	}
	return text + "| " + VisibleNames(list);
}


TEST(ListedRow, TheOutlineFollowsANewLevelAsIfTheRowsWereAddedSo)
{
	struct Case {
		const char* rows;
		int changed;
		uint32 level;
	};
	const Case kCases[] = {
		{"A:0e B:0", 1, 1},                // raised under an expanded row: shown under it
		{"A:0 B:0 C:0", 1, 1},             // raised under a collapsed row: hidden
		{"A:0 B:1e C:2", 1, 0},            // lowered out of a collapsed row: shown with its own subitem
		{"A:0e B:1e C:2e D:3 E:1", 2, 0},  // lowered with subitems, which follow it
		{"A:0 B:1e C:2", 1, 5},            // raised far: C falls under A
		{"A:0e B:1 C:1 D:1", 0, 1},        // the first row raised: no superitem, still shown
		{"A:0e B:1 C:2 D:0", 1, 3},        // raised above its former subitem, which moves up to A
		{"A:0e B:1n C:2 D:1", 1, 2},       // a collapsed non-superitem raised: C no longer under it
		{"A:0 B:1e C:2 D:3e E:4", 3, 1},
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(
			std::string(c.rows) + ", row " + std::to_string(c.changed) + " to level " + std::to_string(c.level));
		std::vector<RowSpec> rows = ParseRows(c.rows);
		ListWindow changed(true);
		std::vector<TestItem*> items = AddRows(changed, rows);
		items[(size_t)c.changed]->SetOutlineLevel(c.level);

		rows[(size_t)c.changed].level = c.level;
		ListWindow built(true);
		AddRows(built, rows);
		EXPECT_EQ(OutlineOf(built.list), OutlineOf(changed.list));
		EXPECT_EQ(c.level, items[(size_t)c.changed]->OutlineLevel());
	}
}


// The sequence an application met: B raised under A, then A collapsed, sorted and removed.
TEST(ListedRow, ARaisedRowGoesWithItsNewSuperitem)
{
	ListWindow lw(true);
	lw.list->AddColumn(new TestColumn("A", 60, CLV_SORTABLE));
	lw.list->SetSortFunction(CompareValues);
	std::vector<TestItem*> items = AddRows(lw, ParseRows("A:0e B:0 C:0"));
	items[0]->values[0] = 1;
	items[1]->values[0] = 0;
	items[2]->values[0] = 2;
	items[1]->SetOutlineLevel(1);
	EXPECT_EQ(items[0], lw.list->Superitem(items[1]));
	EXPECT_EQ(1, lw.list->FullListNumberOfSubitems(items[0]));

	lw.list->Collapse(items[0]);
	EXPECT_EQ("A C", VisibleNames(lw.list));
	lw.list->SetSortKey(0);
	EXPECT_EQ("A B C", FullNames(lw.list));
	EXPECT_TRUE(lw.list->RemoveItem(items[0]));
	EXPECT_EQ("C", FullNames(lw.list));
	EXPECT_EQ("C", VisibleNames(lw.list));

	// A row that is no longer listed takes a level without telling the list.
	items[1]->SetOutlineLevel(0);
	EXPECT_EQ(0u, items[1]->OutlineLevel());
	EXPECT_EQ("C", FullNames(lw.list));
}


TEST(ListedRow, ADeletedRowLeavesTheFullListWithItsSubitems)
{
	struct Case {
		int deleted;
		const char* full;
		const char* visible;
	};
	// S (expanded) with a, b (collapsed, with b1), c; then T.
	const Case kCases[] = {
		{0, "T", "T"},
		{2, "S a c T", "S a c T"},
		{3, "S a b c T", "S a b c T"},  // hidden
		{5, "S a b b1 c", "S a b c"},
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE("row " + std::to_string(c.deleted));
		ListWindow lw(true);
		lw.list->AddColumn(new TestColumn("A", 60, CLV_SORTABLE));
		lw.list->SetSortFunction(CompareValues);
		std::vector<TestItem*> items = AddRows(lw, ParseRows("S:0e a:1 b:1 b1:2 c:1 T:0"));
		for (size_t i = 0; i < items.size(); i++)
			items[i]->values[0] = (int)(items.size() - i);
		for (std::unique_ptr<TestItem>& owned : lw.items) {
			if (owned.get() == items[(size_t)c.deleted])
				owned.reset();
		}
		EXPECT_EQ(c.full, FullNames(lw.list));
		EXPECT_EQ(c.visible, VisibleNames(lw.list));
		// The sort walks the whole full list: a freed row left in it would be read here.
		lw.list->SetSortKey(0);
		EXPECT_EQ(std::string(c.full).size(), FullNames(lw.list).size());
	}
}


TEST(ListedRow, RowsOutliveTheirListView)
{
	std::unique_ptr<TestItem> row(new TestItem("kept", 0, true, true));
	std::unique_ptr<TestItem> subitem(new TestItem("sub", 1));
	{
		ListWindow lw(true);
		ASSERT_TRUE(lw.list->AddItem(row.get()));
		ASSERT_TRUE(lw.list->AddItem(subitem.get()));
	}
	// Neither call may reach the list view that is gone.
	row->SetOutlineLevel(2);
	EXPECT_EQ(2u, row->OutlineLevel());
	subitem.reset();
	row.reset();
}

TEST(ListedRow, SwapAndMoveAreRefusedInAnOutline)
{
	for (const bool hierarchical : {false, true}) {
		SCOPED_TRACE(hierarchical ? "outline" : "flat");
		ListWindow lw(hierarchical);
		std::vector<TestItem*> items = AddRows(lw, ParseRows("S:0e a:1 b:1e b1:2 T:0"));
		const std::string before = OutlineOf(lw.list);
		EXPECT_EQ(!hierarchical, lw.list->SwapItems(0, 2));
		EXPECT_EQ(!hierarchical, lw.list->MoveItem(0, 3));
		if (!hierarchical) {
			EXPECT_EQ("a S b1 b T", VisibleNames(lw.list));
			continue;
		}
		EXPECT_EQ(before, OutlineOf(lw.list));
		// Collapsing afterwards hides exactly S's subtree.
		lw.list->Collapse(items[0]);
		EXPECT_EQ("S T", VisibleNames(lw.list));
	}
}


TEST(ListedRow, ReplaceItemPutsTheNewRowInTheOldOnesPlaceInTheOutline)
{
	struct Case {
		int32 visibleIndex;
		const char* replacement;
	};
	const char* const kRows = "S:0e a:1 b:1e b1:2 T:0";  // shown: S a b b1 T
	const Case kCases[] = {
		{2, "N:1"},                           // a collapsed row in place of an expanded one: b1 is hidden
		{0, "N:0e"}, {0, "N:1"}, {4, "N:1"},  // T's place, now under S
		{1, "N:3"}, {3, "N:0"},               // b1's place: b keeps nothing
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(std::string("visible ") + std::to_string(c.visibleIndex) + " by " + c.replacement);
		ListWindow lw(true);
		std::vector<TestItem*> items = AddRows(lw, ParseRows(kRows));
		const RowSpec spec = ParseRows(c.replacement)[0];
		TestItem* row = lw.NewItem(spec.name, spec.level, spec.superitem, spec.expanded);
		TestItem* old = static_cast<TestItem*>(lw.list->ItemAt(c.visibleIndex));
		ASSERT_TRUE(lw.list->ReplaceItem(c.visibleIndex, row));

		std::vector<RowSpec> rows = ParseRows(kRows);
		for (size_t i = 0; i < items.size(); i++) {
			if (items[i] == old)
				rows[i] = spec;
		}
		ListWindow built(true);
		AddRows(built, rows);
		EXPECT_EQ(OutlineOf(built.list), OutlineOf(lw.list));
		EXPECT_FALSE(lw.list->FullListHasItem(old));

		// The old row is free: deleting it changes nothing.
		const std::string after = OutlineOf(lw.list);
		for (std::unique_ptr<TestItem>& owned : lw.items) {
			if (owned.get() == old)
				owned.reset();
		}
		EXPECT_EQ(after, OutlineOf(lw.list));
	}
}


TEST(ListedRow, ReplaceItemRefusals)
{
	class Foreign : public BListItem {
	public:
		void
		DrawItem(BView*, BRect, bool) override
		{
		}
	};
	for (const bool hierarchical : {false, true}) {
		SCOPED_TRACE(hierarchical ? "outline" : "flat");
		ListWindow lw(hierarchical);
		std::vector<TestItem*> items = AddRows(lw, ParseRows("S:0e a:1 T:0"));
		TestItem* free = lw.NewItem("free", 0);
		Foreign foreign;
		const std::string before = OutlineOf(lw.list) + VisibleNames(lw.list);
		EXPECT_FALSE(lw.list->ReplaceItem(0, NULL));
		EXPECT_FALSE(lw.list->ReplaceItem(0, &foreign));
		EXPECT_FALSE(lw.list->ReplaceItem(0, items[2]));
		EXPECT_FALSE(lw.list->ReplaceItem(-1, free));
		EXPECT_FALSE(lw.list->ReplaceItem(3, free));
		EXPECT_EQ(before, OutlineOf(lw.list) + VisibleNames(lw.list));
		EXPECT_TRUE(lw.list->ReplaceItem(1, free));
		EXPECT_EQ("S free T", VisibleNames(lw.list));
	}
}

// A row tells one outline of its level and its end, so a row in a hierarchical list view goes into no other.
TEST(ListedRow, ARowInAnOutlineGoesIntoNoOtherList)
{
	for (const bool otherHierarchical : {false, true}) {
		SCOPED_TRACE(otherHierarchical ? "into another outline" : "into a flat list");
		ListWindow first(true);
		std::vector<TestItem*> items = AddRows(first, ParseRows("S:0e a:1"));
		ListWindow other(otherHierarchical);
		std::vector<TestItem*> own = AddRows(other, ParseRows("T:0e"));
		BList run;
		run.AddItem(items[1]);
		EXPECT_FALSE(other.list->AddItem(items[1]));
		EXPECT_FALSE(other.list->AddList(&run));
		EXPECT_FALSE(other.list->ReplaceItem(0, items[1]));
		if (otherHierarchical) {
			EXPECT_FALSE(other.list->AddUnder(items[1], own[0]));
		}
		EXPECT_EQ(1u, items[1]->OutlineLevel());
		EXPECT_EQ("T", VisibleNames(other.list));
		EXPECT_EQ(items[0], first.list->Superitem(items[1]));
	}
}

}  // namespace
