// Calls with arguments that name nothing (NULL items, columns and lists, indexes out of range, a display order
// that names a column twice, column indexes past the last column) on a flat and on a hierarchical list view.
// Each gets the failure value (false, NULL, -1 or 0) and leaves every row, column, key and flag as it was.

#include <gtest/gtest.h>

#include <List.h>
#include <ListItem.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CLVColumn.h"
#include "CLVColumnLabelView.h"
#include "CLVEasyItem.h"
#include "CLVListItem.h"
#include "ColumnListView.h"

namespace {

// What ItemColumnFrame answers when the column index or the list names nothing.
const BRect kNoRect(-1, -1, -1, -1);

// A row with a chosen place in the outline. It draws nothing, as these tests look only at
// structure and state.
class Row : public CLVListItem {
public:
	Row(uint32 level, bool superitem, bool expanded) :
		CLVListItem(level, superitem, expanded, 0)
	{
	}
	void
	DrawItemColumn(BView*, BRect, int32, bool) override
	{
	}
};

// A list item that is a BListItem but no CLVListItem, which the list view has to refuse.
class ForeignItem : public BListItem {
public:
	void
	DrawItem(BView*, BRect, bool) override
	{
	}
};

// A list view that counts its sorting notifications and opens up two inherited members, the
// display order and the expander column, for the snapshots.
class CountingListView : public ColumnListView {
public:
	explicit CountingListView(bool hierarchical) :
		ColumnListView(BRect(0, 0, 299, 199), NULL, "bad calls", B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, hierarchical)
	{
	}
	void
	SortingChanged() override
	{
		sortingChanged++;
	}
	const BList&
	DisplayList() const
	{
		return fColumnDisplayList;
	}
	int32
	ExpanderColumn() const
	{
		return fExpanderColumn;
	}

	// Only compared between two snapshots, so notifications sent while the lists are being set up
	// don't matter.
	int sortingChanged = 0;
};

// Calls every pair of rows equal, so sorting is in force but gives no reason to prefer one order
// of rows over another.
int
CompareNothing(const CLVListItem*, const CLVListItem*, int32)
{
	return 0;
}

// Everything a bad call could disturb, read back through the public interface.
struct Snapshot {
	// Rows and columns are held as bare addresses and compared by identity; nothing is read
	// through them.
	std::vector<const void*> fullList, visibleList, columns, display;
	std::vector<int32> keys;
	std::vector<int> modes;
	std::vector<float> widths;
	std::vector<uint32> flags;
	// One text for each row: its level, then "s" for a superitem and "e" for an expanded one, or
	// "-" in their place. S2 reads "1s-". The last entry is the free row, with its level and
	// superitem mark only.
	std::vector<std::string> rowFlags;
	int32 expander = 0;
	int sortingChanged = 0;

	// A field that is added to the snapshot must be compared here too, or a change in it goes
	// unnoticed.
	bool
	operator==(const Snapshot& o) const
	{
		return fullList == o.fullList && visibleList == o.visibleList && columns == o.columns && display == o.display
			&& keys == o.keys && modes == o.modes && widths == o.widths && flags == o.flags && rowFlags == o.rowFlags
			&& expander == o.expander && sortingChanged == o.sortingChanged;
	}
};

// A hierarchical list: expander E, sortable A and B; rows S (expanded) with S1 and S2 (collapsed) with S2a,
// then T. A flat list: A and B; rows x, y, z. A is the sort key. One free row and one free column.
class Lists {
public:
	// Builds the columns before the rows, and the rows in outline order, since each row's place in
	// the tree follows from its level and the rows before it.
	explicit Lists(bool hierarchical) :
		list(new CountingListView(hierarchical))
	{
		if (hierarchical)
			list->AddColumn(new CLVColumn(NULL, 20, CLV_EXPANDER_COLUMN));
		list->AddColumn(new CLVColumn("A", 50, CLV_SORTABLE));
		list->AddColumn(new CLVColumn("B", 40, CLV_SORTABLE));
		list->SetSortFunction(CompareNothing);
		// The expander column takes index 0 in the hierarchical list, which moves A to index 1.
		list->SetSortKey(hierarchical ? 1 : 0);
		if (hierarchical) {
			rows.emplace_back(new Row(0, true, true));    // S
			rows.emplace_back(new Row(1, false, false));  // S1
			rows.emplace_back(new Row(1, true, false));   // S2
			rows.emplace_back(new Row(2, false, false));  // S2a
			rows.emplace_back(new Row(0, false, false));  // T
		} else {
			for (int i = 0; i < 3; i++)
				rows.emplace_back(new Row(0, false, false));
		}
		for (auto& row : rows)
			list->AddItem(row.get());
		// Gives otherColumn an owner, so that the first list can be asked to take or remove a
		// column that belongs elsewhere.
		other->AddColumn(otherColumn);
	}

	// The list views go first, while the rows they point to still exist; the rows are members and
	// are destroyed after this body. Listed columns go with their list views, so only the free
	// column is deleted by hand, and a case must leave it unlisted.
	~Lists()
	{
		delete list;
		delete other;
		delete freeColumn;
	}

	Snapshot
	Take() const
	{
		Snapshot s;
		for (int32 i = 0; i < list->FullListCountItems(); i++)
			s.fullList.push_back(list->FullListItemAt(i));
		for (int32 i = 0; i < list->CountItems(); i++)
			s.visibleList.push_back(list->ItemAt(i));
		for (int32 i = 0; i < list->CountColumns(); i++) {
			CLVColumn* column = list->ColumnAt(i);
			s.columns.push_back(column);
			s.widths.push_back(column->Width());
			s.flags.push_back(column->Flags());
			s.modes.push_back(column->SortMode());
		}
		for (int32 i = 0; i < list->DisplayList().CountItems(); i++)
			s.display.push_back(list->DisplayList().ItemAt(i));
		// Sorting fills the arrays given to it, so they are made one longer than the number of
		// columns and the keys then cut to the count it returns. The key modes are dropped,
		// because each column's mode was read above.
		s.keys.resize((size_t)list->CountColumns() + 1);
		std::vector<CLVSortMode> keyModes(s.keys.size());
		s.keys.resize((size_t)list->Sorting(s.keys.data(), keyModes.data()));
		for (auto& row : rows) {
			s.rowFlags.push_back(std::to_string(row->OutlineLevel()) + (row->IsSuperItem() ? "s" : "-")
				+ (row->IsExpanded() ? "e" : "-"));
		}
		// The free row is read as well, since a refused call must not leave its mark on the row it
		// was given.
		s.rowFlags.push_back(std::to_string(freeRow.OutlineLevel()) + (freeRow.IsSuperItem() ? "s" : "-"));
		s.expander = list->ExpanderColumn();
		s.sortingChanged = list->sortingChanged;
		return s;
	}

	int32
	Columns() const
	{
		return list->CountColumns();
	}
	// The number of rows that row indexes run over: the full list, hidden rows included, when
	// hierarchical, and the plain list otherwise. It is also the first index past the end, 5 or 3.
	// Adding there would append, so the bad insertions use one more.
	int32
	Rows() const
	{
		return list->IsHierarchical() ? list->FullListCountItems() : list->CountItems();
	}

	CountingListView* list;
	std::vector<std::unique_ptr<Row>> rows;
	Row freeRow{0, true, true};
	ForeignItem foreign;
	CLVColumn* freeColumn = new CLVColumn("free", 30, CLV_SORTABLE);
	CountingListView* other = new CountingListView(false);
	CLVColumn* otherColumn = new CLVColumn("other", 30, CLV_SORTABLE);
};

// Bits, so that kBoth is the other two together and the test can pick its cases with a mask.
enum Modes {
	kFlat = 1,
	kHierarchical = 2,
	kBoth = 3
};

// One bad call and the kinds of list it applies to. A call with no answer to check simply returns
// true, and the snapshots then do all the judging.
struct BadCall {
	const char* name;
	int modes;
	// True when the call answered with the failure value.
	std::function<bool(Lists&)> call;
};

// Returns the same static list each time, refilled, so a result is good only until the next call,
// and two of them can't be used side by side.
BList*
ListOf(std::initializer_list<void*> entries)
{
	static BList list;
	list.MakeEmpty();
	for (void* entry : entries)
		list.AddItem(entry);
	return &list;
}

const BadCall kBadCalls[] = {
	{"AddItem(NULL)", kBoth, [](Lists& l) { return !l.list->AddItem(NULL); }},
	{"AddItem(NULL, 0)", kBoth, [](Lists& l) { return !l.list->AddItem(NULL, 0); }},
	{"AddItem of a platform item of another class", kBoth, [](Lists& l) { return !l.list->AddItem(&l.foreign); }},
	{"AddItem at -1", kBoth, [](Lists& l) { return !l.list->AddItem(&l.freeRow, -1); }},
	{"AddItem past the end", kBoth, [](Lists& l) { return !l.list->AddItem(&l.freeRow, l.Rows() + 1); }},
	{"AddItem of a row already listed", kBoth, [](Lists& l) { return !l.list->AddItem(l.rows[1].get(), 0); }},
	{"AddList(NULL)", kBoth, [](Lists& l) { return !l.list->AddList(NULL); }},
	{"AddList(NULL, 0)", kBoth, [](Lists& l) { return !l.list->AddList(NULL, 0); }},
	{"AddList at -1", kBoth, [](Lists& l) { return !l.list->AddList(ListOf({&l.freeRow}), -1); }},
	{"AddList past the end", kBoth, [](Lists& l) { return !l.list->AddList(ListOf({&l.freeRow}), l.Rows() + 1); }},
	{"AddList starting with NULL", kBoth,
		[](Lists& l) {
			// NULL has to come first: rows ahead of a refused entry stay in the list, so with the
			// free row in front the call would rightly change the snapshot.
			return !l.list->AddList(ListOf({NULL, &l.freeRow}));
		}},
	{"AddList starting with a listed row", kBoth,
		[](Lists& l) {
			// The listed row comes first for the same reason, and the free row behind it must not
			// get in.
			return !l.list->AddList(ListOf({l.rows[0].get(), &l.freeRow}));
		}},
	{"AddUnder(NULL, S)", kBoth, [](Lists& l) { return !l.list->AddUnder(NULL, l.rows[0].get()); }},
	{"AddUnder(row, NULL)", kBoth, [](Lists& l) { return !l.list->AddUnder(&l.freeRow, NULL); }},
	{"AddUnder a free row", kBoth, [](Lists& l) { return !l.list->AddUnder(&l.freeRow, &l.freeRow); }},
	{"AddUnder of a listed row", kHierarchical,
		[](Lists& l) { return !l.list->AddUnder(l.rows[4].get(), l.rows[0].get()); }},
	{"RemoveItem(NULL)", kBoth, [](Lists& l) { return !l.list->RemoveItem((BListItem*)NULL); }},
	{"RemoveItem of a free row", kBoth, [](Lists& l) { return !l.list->RemoveItem(&l.freeRow); }},
	{"RemoveItem(-1)", kBoth, [](Lists& l) { return l.list->RemoveItem((int32)-1) == NULL; }},
	{"RemoveItem past the end", kBoth, [](Lists& l) { return l.list->RemoveItem(l.Rows()) == NULL; }},
	{"RemoveItems reaching past the end", kBoth, [](Lists& l) { return !l.list->RemoveItems(1, l.Rows()); }},
	{"RemoveItems from the end", kBoth, [](Lists& l) { return !l.list->RemoveItems(l.Rows(), 1); }},
	{"RemoveItems from -1", kBoth, [](Lists& l) { return !l.list->RemoveItems(-1, 2); }},
	{"RemoveItems from the lowest int32 (no overflow of the run's end)", kBoth,
		[](Lists& l) {
			// Start plus count is -2147483646 and then -1. Neither sum overflows and both lie
			// below the number of rows, so a check of the run's end alone would accept them; the
			// negative start has to be refused by itself.
			return !l.list->RemoveItems(std::numeric_limits<int32>::min(), 2)
				&& !l.list->RemoveItems(std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max());
		}},
	{"RemoveItems of the most int32 rows, and from the highest index", kBoth,
		[](Lists& l) {
			// Here start plus count is 2147483648 both times, one more than an int32 holds, so the
			// bounds have to be checked without forming that sum.
			return !l.list->RemoveItems(1, std::numeric_limits<int32>::max())
				&& !l.list->RemoveItems(std::numeric_limits<int32>::max(), 1);
		}},
	{"RemoveItems of -1 rows", kBoth, [](Lists& l) { return !l.list->RemoveItems(0, -1); }},
	{"Expand(NULL)", kBoth,
		[](Lists& l) {
			l.list->Expand(NULL);
			return true;
		}},
	{"Collapse(NULL)", kBoth,
		[](Lists& l) {
			l.list->Collapse(NULL);
			return true;
		}},
	{"Superitem(NULL)", kBoth, [](Lists& l) { return l.list->Superitem(NULL) == NULL; }},
	{"Superitem of a free row", kBoth,
		[](Lists& l) {
			// At level 0 a row has no superitem anyway. Level 1 makes the answer depend on the row
			// not being listed. The level is put back because the snapshot includes it.
			l.freeRow.SetOutlineLevel(1);
			const bool none = l.list->Superitem(&l.freeRow) == NULL;
			l.freeRow.SetOutlineLevel(0);
			return none;
		}},
	{"FullListNumberOfSubitems(NULL)", kBoth, [](Lists& l) { return l.list->FullListNumberOfSubitems(NULL) == 0; }},
	{"FullListIndexOf(NULL)", kBoth, [](Lists& l) { return l.list->FullListIndexOf((const CLVListItem*)NULL) == -1; }},
	{"FullListHasItem(NULL)", kBoth, [](Lists& l) { return !l.list->FullListHasItem(NULL); }},
	{"FullListItemAt(-1) and past the end", kBoth,
		[](Lists& l) { return l.list->FullListItemAt(-1) == NULL && l.list->FullListItemAt(l.Rows()) == NULL; }},
	{"IsExpanded(-1) and past the end", kBoth,
		[](Lists& l) { return !l.list->IsExpanded(-1) && !l.list->IsExpanded(l.Rows()); }},
	{"FullListDoForEach(NULL)", kBoth,
		[](Lists& l) {
			// The casts choose between the two overloads; a bare NULL would not say which one is
			// meant in the first call.
			l.list->FullListDoForEach((bool (*)(CLVListItem*))NULL);
			l.list->FullListDoForEach((bool (*)(CLVListItem*, void*))NULL, NULL);
			return true;
		}},
	{"AddColumn(NULL)", kBoth, [](Lists& l) { return !l.list->AddColumn(NULL); }},
	{"AddColumn of another list's column", kBoth, [](Lists& l) { return !l.list->AddColumn(l.otherColumn); }},
	{"AddColumn of a listed column", kBoth, [](Lists& l) { return !l.list->AddColumn(l.list->ColumnAt(0)); }},
	{"AddColumnList(NULL)", kBoth, [](Lists& l) { return !l.list->AddColumnList(NULL); }},
	{"AddColumnList with NULL", kBoth,
		[](Lists& l) {
			// Unlike AddList, this has to be all or nothing: the good column stands first and must
			// still not be added.
			return !l.list->AddColumnList(ListOf({l.freeColumn, NULL}));
		}},
	{"AddColumnList with a column twice", kBoth,
		[](Lists& l) {
			return !l.list->AddColumnList(ListOf({l.freeColumn, l.freeColumn}));
		}},
	{"RemoveColumn(NULL)", kBoth, [](Lists& l) { return !l.list->RemoveColumn(NULL); }},
	{"RemoveColumn of a free column", kBoth, [](Lists& l) { return !l.list->RemoveColumn(l.freeColumn); }},
	{"RemoveColumn of another list's column", kBoth, [](Lists& l) { return !l.list->RemoveColumn(l.otherColumn); }},
	{"RemoveColumns(NULL, 1)", kBoth, [](Lists& l) { return !l.list->RemoveColumns(NULL, 1); }},
	{"RemoveColumns of -1 columns", kBoth, [](Lists& l) { return !l.list->RemoveColumns(l.list->ColumnAt(0), -1); }},
	{"RemoveColumns past the last", kBoth,
		[](Lists& l) { return !l.list->RemoveColumns(l.list->ColumnAt(1), l.Columns()); }},
	{"SetDisplayOrder(NULL)", kBoth, [](Lists& l) { return !l.list->SetDisplayOrder(NULL); }},
	{"SetDisplayOrder naming a column twice", kBoth,
		[](Lists& l) {
			// Long enough for the three columns of the hierarchical list; in the flat one the
			// first two entries already name column 1 twice.
			const int32 twice[] = {1, 1, 0};
			return !l.list->SetDisplayOrder(twice);
		}},
	{"SetDisplayOrder naming no column", kBoth,
		[](Lists& l) {
			const int32 n = l.Columns();
			std::vector<int32> outside, negative;
			for (int32 i = 0; i < n; i++) {
				// Each order has a single bad entry, so nothing else can cause the refusal. With
				// two columns they are {0, 2} and {-1, 1}, with three {0, 1, 3} and {-1, 1, 2}.
				outside.push_back(i + 1 < n ? i : n);
				negative.push_back(i == 0 ? -1 : i);
			}
			return !l.list->SetDisplayOrder(outside.data()) && !l.list->SetDisplayOrder(negative.data());
		}},
	{"ColumnAt(-1) and past the last", kBoth,
		[](Lists& l) { return l.list->ColumnAt(-1) == NULL && l.list->ColumnAt(l.Columns()) == NULL; }},
	{"IndexOfColumn(NULL) and of a free column", kBoth,
		[](Lists& l) { return l.list->IndexOfColumn(NULL) == -1 && l.list->IndexOfColumn(l.freeColumn) == -1; }},
	{"SetSortKey of an index that names no column", kBoth,
		[](Lists& l) {
			// The column count is the first index past the last column, the nearest miss a bounds
			// check can make.
			l.list->SetSortKey(l.Columns());
			return true;
		}},
	{"AddSortKey of an index that names no column", kBoth,
		[](Lists& l) {
			l.list->AddSortKey(l.Columns());
			return true;
		}},
	{"SetSortMode of an index that names no column", kBoth,
		[](Lists& l) {
			l.list->SetSortMode(l.Columns(), CLV_SORT_DESCENDING);
			l.list->SetSortMode(-1, CLV_SORT_DESCENDING);
			return true;
		}},
	{"SetSortMode with a value that is no mode", kBoth,
		[](Lists& l) {
			// The column is a real one, so only the mode can be the reason to ignore the call.
			l.list->SetSortMode(l.Columns() - 1, (CLVSortMode)3);
			return true;
		}},
	{"ReverseSortMode of an index that names no column", kBoth,
		[](Lists& l) {
			l.list->ReverseSortMode(l.Columns());
			l.list->ReverseSortMode(-1);
			return true;
		}},
	{"SetSorting with NULL arrays", kBoth,
		[](Lists& l) {
			// Announces one key but gives no arrays to read it from. The present sort key has to
			// survive.
			l.list->SetSorting(1, NULL, NULL);
			return true;
		}},
	{"ItemColumnFrame of an index that names no column", kBoth,
		[](Lists& l) {
			Row* row = l.rows[0].get();
			return row->ItemColumnFrame(l.Columns(), l.list) == kNoRect && row->ItemColumnFrame(-1, l.list) == kNoRect;
		}},
	{"ExpanderShift of an index that names no column", kBoth,
		[](Lists& l) {
			Row* row = l.rows[1].get();
			return row->ExpanderShift(l.Columns(), l.list) == 0.0f && row->ExpanderShift(-1, l.list) == 0.0f;
		}},
	{"ItemColumnFrame and ExpanderShift without a list", kBoth,
		[](Lists& l) {
			// Index 0 names a column in either kind of list, so the missing list is the only thing
			// wrong.
			Row* row = l.rows[1].get();
			return row->ItemColumnFrame(0, NULL) == kNoRect && row->ExpanderShift(0, NULL) == 0.0f;
		}},
	{"CompareItems with NULL", kBoth,
		[](Lists& l) {
			CLVEasyItem easy;
			(void)l;
			return CLVEasyItem::CompareItems(NULL, &easy, 0) == 0 && CLVEasyItem::CompareItems(&easy, NULL, 0) == 0
				&& CLVEasyItem::CompareItems(NULL, NULL, 0) == 0;
		}},
	{"ToUpperStr(NULL)", kBoth, [](Lists&) { return ToUpperStr(NULL) == NULL; }},
};

// The parameter is true for the hierarchical list and false for the flat one.
class BadCalls : public ::testing::TestWithParam<bool> {};

TEST_P(BadCalls, GetTheFailureValueAndChangeNothing)
{
	const bool hierarchical = GetParam();
	for (const BadCall& bad : kBadCalls) {
		// The mask also keeps calls away from rows that don't exist: the one that uses rows[4] is
		// for the hierarchical list, as the flat one has only three rows.
		if ((bad.modes & (hierarchical ? kHierarchical : kFlat)) == 0)
			continue;
		SCOPED_TRACE(bad.name);
		// Each case gets lists of its own, so one that does change something can't spoil those
		// after it.
		Lists lists(hierarchical);
		const Snapshot before = lists.Take();
		EXPECT_TRUE(bad.call(lists)) << "not the failure value";
		EXPECT_TRUE(lists.Take() == before) << "the call changed the list view";
	}
}

INSTANTIATE_TEST_SUITE_P(FlatAndHierarchical, BadCalls, ::testing::Bool(),
	[](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Hierarchical" : "Flat"; });

// A run that brings a row twice, or a row twice before one that is refused, adds each row at most once: the
// rows before the first one that cannot be added stay, as documented, and the list never holds a row twice.
TEST_P(BadCalls, AddListAddsEachRowOnce)
{
	const bool hierarchical = GetParam();
	for (bool refusedAtTheEnd : {false, true}) {
		SCOPED_TRACE(refusedAtTheEnd ? "then a refused row" : "alone");
		Row extra(0, false, false);  // outlives the list view, whatever the list view did with it
		Lists lists(hierarchical);
		BList run;
		// BList stores void pointers, so the cast settles that the address stored is that of the
		// BListItem part.
		run.AddItem(static_cast<BListItem*>(&extra));
		run.AddItem(static_cast<BListItem*>(&extra));
		if (refusedAtTheEnd)
			run.AddItem(static_cast<BListItem*>(&lists.foreign));
		const int32 rowsBefore = lists.Rows();
		// False in both rounds: the second entry repeats a row that has just been added, which is
		// enough to refuse it even with nothing behind it.
		EXPECT_FALSE(lists.list->AddList(&run, 0));
		EXPECT_EQ(lists.Rows(), rowsBefore + 1);
		// IndexOf stops at the first match, so a repeated row shows up only by counting over the
		// whole list.
		int shown = 0;
		for (int32 i = 0; i < lists.list->CountItems(); i++)
			shown += lists.list->ItemAt(i) == &extra ? 1 : 0;
		EXPECT_EQ(shown, 1);
		EXPECT_EQ(lists.list->IndexOf(&extra), 0);
		EXPECT_TRUE(lists.list->RemoveItem(&extra));
		// Had the row been held twice, one removal would leave the other copy to be found here.
		EXPECT_EQ(lists.list->IndexOf(&extra), -1);
		EXPECT_EQ(lists.Rows(), rowsBefore);
	}
}

}  // namespace

namespace {

// A width that is no number is out of range like any other: it becomes the minimum, in the constructor and in
// SetWidth, so that no column position turns into NaN.
TEST(BadColumnWidths, NotANumberBecomesTheMinimum)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// The last argument is the minimum width, which takes the place of the NaN width.
	CLVColumn unlisted("A", nan, 0, 30);
	EXPECT_EQ(unlisted.Width(), 30.0f);
	CLVColumn noMinimum("B", 50, 0, nan);
	EXPECT_EQ(noMinimum.Width(), 50.0f);
	// The width of 50 was kept above, but the NaN minimum still needs a usable value behind it:
	// asking for 2 shows that it is 4.
	noMinimum.SetWidth(2);
	EXPECT_EQ(noMinimum.Width(), 4.0f) << "the smallest minimum stands in for one that is no number";

	Lists lists(false);
	CLVColumn* listed = lists.list->ColumnAt(0);
	// The same through a column that is in a list, where a NaN width would carry over into the
	// left edge of each column after it.
	listed->SetWidth(nan);
	EXPECT_EQ(listed->Width(), 4.0f);
	// The next column begins right after it.
	EXPECT_EQ(lists.rows[0]->ItemColumnFrame(1, lists.list).left, 5.0f);
}

}  // namespace

namespace {

// A scroll past the range the scroll bar allows is taken back by the bar; the header must end where the list
// ends, over its columns, not where the call asked.
TEST(BadScrolls, TheHeaderEndsWhereTheListEnds)
{
	struct Case {
		const char* name;
		float columnsWidth;  // one column; the list is 300 wide
		float x;
	};
	// With 700 pixels of column in a view of 300, about 400 are left to scroll, so 120 fits and
	// 5000 does not. A column of 100 leaves nothing to scroll, so even 360 is too far.
	const Case cases[] = {
		{"nothing to scroll", 100, 360},
		{"within the range", 700, 120},
		{"past the range", 700, 5000},
		{"before the start", 700, -80},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ColumnListView* list = new ColumnListView(BRect(0, 0, 299, 199), NULL, "scrolled");
		list->AddColumn(new CLVColumn("wide", c.columnsWidth));
		list->ScrollTo(BPoint(c.x, 0));
		const BView* header = list->ColumnLabelView();
		// The expected position is read from the list and not worked out here, so the test holds
		// wherever the bar lets the scroll end. What counts is that the header, a view with bounds
		// of its own, ends at the same place.
		EXPECT_EQ(header->Bounds().left, list->Bounds().left);
		EXPECT_EQ(header->Bounds().top, 0.0f);
		delete list;
	}
}

}  // namespace
