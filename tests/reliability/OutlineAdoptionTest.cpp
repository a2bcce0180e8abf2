// A row inserted in front of deeper rows becomes their superitem. The outline rule (a row is shown exactly when
// all its superitems are expanded) then holds for those rows too: a collapsed newcomer hides them, an expanded
// one shows them, and a later Expand shows them in outline order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CLVListItem.h"
#include "ColumnListView.h"

namespace {

class Row : public CLVListItem {
public:
	Row(const char* name, uint32 level, bool expanded) :
		CLVListItem(level, true, expanded, 0),
		name(name)
	{
	}
	void
	DrawItemColumn(BView*, BRect, int32, bool) override
	{
	}
	std::string name;
};

std::string
Visible(ColumnListView* list)
{
	std::string names;
	for (int32 i = 0; i < list->CountItems(); i++)
		names += (names.empty() ? "" : " ") + static_cast<Row*>(list->ItemAt(i))->name;
	return names;
}

struct Adoption {
	const char* name;
	bool newcomerExpanded;
	bool runOfTwo;  // the newcomer comes with a row of its own level through AddList
	const char* visibleAfterInsert;
	const char* visibleAfterExpand;
};

// The list before: A (level 0, expanded) with B (level 1, collapsed, holding C at level 2) and D (level 1),
// shown as A B D. The newcomer N (level 0) goes in right after A and takes B, C and D from it.
const Adoption kAdoptions[] = {
	{"a collapsed newcomer hides the rows it takes", false, false, "A N", "A N B D"},
	{"an expanded newcomer shows the rows it takes", true, false, "A N B D", "A N B D"},
	{"a run whose last row takes them", false, true, "A M N", "A M N B D"},
};

TEST(OutlineAdoption, RowsAfterANewSuperitemFollowIt)
{
	for (const Adoption& adoption : kAdoptions) {
		SCOPED_TRACE(adoption.name);
		std::vector<std::unique_ptr<Row>> rows;
		auto row = [&](const char* name, uint32 level, bool expanded) {
			rows.emplace_back(new Row(name, level, expanded));
			return rows.back().get();
		};
		ColumnListView* list = new ColumnListView(BRect(0, 0, 199, 99), NULL, "outline", B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW, B_SINGLE_SELECTION_LIST, true);
		Row* a = row("A", 0, true);
		ASSERT_TRUE(list->AddItem(a));
		ASSERT_TRUE(list->AddItem(row("B", 1, false)));
		ASSERT_TRUE(list->AddItem(row("C", 2, false)));
		ASSERT_TRUE(list->AddItem(row("D", 1, false)));
		ASSERT_EQ(Visible(list), "A B D");

		Row* n = row("N", 0, adoption.newcomerExpanded);
		if (adoption.runOfTwo) {
			BList run;
			run.AddItem(static_cast<BListItem*>(row("M", 0, true)));
			run.AddItem(static_cast<BListItem*>(n));
			ASSERT_TRUE(list->AddList(&run, 1));
		} else
			ASSERT_TRUE(list->AddItem(n, 1));
		EXPECT_EQ(Visible(list), adoption.visibleAfterInsert);
		EXPECT_EQ(list->Superitem(static_cast<Row*>(list->FullListItemAt(list->FullListCountItems() - 1))), n);

		list->Expand(n);
		EXPECT_EQ(Visible(list), adoption.visibleAfterExpand);
		list->Expand(static_cast<Row*>(rows[1].get()));
		std::string expected = adoption.visibleAfterExpand;
		expected.insert(expected.find('B') + 1, " C");
		EXPECT_EQ(Visible(list), expected) << "C follows B once B is expanded";
		delete list;
	}
}

}  // namespace
