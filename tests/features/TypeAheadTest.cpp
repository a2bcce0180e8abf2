// Type-ahead through the driver: prefixes typed within the key-repeat delay, a pause that starts a new one,
// stepping through rows with one letter, case folding, the column searched, the index kept in step with the
// rows shown, and the index's search on its own against a plain scan; after the rows shown change, the search
// from the list (a short walk, or the index when the walk would be long) against a plain scan.

#include "FeatureTestSupport.h"

#include "CLVTypeAheadIndexPrivate.h"

#include <InterfaceDefs.h>

#include <random>

namespace {

using namespace featuretest;

class TypeAhead : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.reset(new FeatureWindow(false, 300, 120));
		const char* names[] = {"apple", "Banana", "blueberry", "cherry", "Apricot", "banjo", "date", "Cranberry"};
		const char* sizes[] = {"3", "12", "7", "100", "42", "5", "9", "1"};
		for (int i = 0; i < 8; i++)
			w->list->AddItem(w->NewItem(names[i], sizes[i]));
		w->Show();
		get_key_repeat_delay(&delay);
	}

	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
	bigtime_t delay = 0;
};


TEST_F(TypeAhead, PrefixesWithinTheDelayAndANewOneAfterAPause)
{
	ASSERT_GT(delay, 0);
	struct Step {
		const char* key;
		bigtime_t pauseBefore;
		const char* selected;
	};
	const Step steps[] = {
		{"b", 0, "Banana"},           // from no selection: the first from the top, case folded
		{"l", 1000, "blueberry"},     // "bl"
		{"a", delay, "blueberry"},    // "bla" matches nothing: a pause of exactly the delay still continues the
									  // prefix (a new prefix "a" would select Apricot)
		{"b", delay + 1, "banjo"},    // a new prefix "b": the next b after blueberry
		{"b", delay + 1, "Banana"},   // again: wraps around
		{"A", delay + 1, "Apricot"},  // upper case finds "Apricot" after Banana, wrapping past nothing
		{"p", 1000, "Apricot"},       // "ap" still matches the selected row
		{"p", 1000, "apple"},         // "app"
		{"z", delay + 1, "apple"},    // nothing starts with z: the selection stays
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(std::string(step.key) + " -> " + step.selected);
		host::Advance(step.pauseBefore);
		w->Type(step.key);
		EXPECT_EQ(step.selected, w->Selected());
	}
}


TEST_F(TypeAhead, SearchesTheSortKeyOrTheNamedColumn)
{
	w->window->Lock();
	w->list->SetSortKey(w->list->IndexOfColumn(w->size));  // sorts by Size, by text: 1 100 12 3 42 5 7 9
	w->window->Unlock();
	host::Settle();
	w->Type("4");
	EXPECT_EQ("Apricot", w->Selected());
	host::Advance(delay + 1);
	w->Type("10");
	EXPECT_EQ("cherry", w->Selected());

	w->window->Lock();
	w->list->SetTypeAheadColumn(w->list->IndexOfColumn(w->name));
	w->window->Unlock();
	host::Advance(delay + 1);
	w->Type("d");
	EXPECT_EQ("date", w->Selected());
}


TEST_F(TypeAhead, FollowsRowsAddedRemovedAndResorted)
{
	w->Type("c");
	EXPECT_EQ("cherry", w->Selected());
	w->window->Lock();
	CLVEasyItem* coconut = w->NewItem("coconut", "2");
	w->list->AddItem(coconut, 0);
	w->list->RemoveItem(w->Find("cherry"));
	w->window->Unlock();
	host::Advance(delay + 1);
	w->Type("co");
	EXPECT_EQ("coconut", w->Selected());

	// Same number of rows, another order.
	w->window->Lock();
	w->list->SetSortKey(w->list->IndexOfColumn(w->name));
	w->window->Unlock();
	host::Advance(delay + 1);
	w->Type("b");
	// Sorted by name: apple Apricot Banana banjo blueberry coconut Cranberry date; after coconut wraps to Banana.
	EXPECT_EQ("Banana", w->Selected());
}


// A sort that leaves the first, middle and last rows where they were, and a stale answer that would still match.
TEST(TypeAheadResort, ASortThatKeepsTheEndsInPlaceIsSeen)
{
	host::VirtualClockScope clock;
	FeatureWindow w(false, 300, 150);
	w.window->Lock();
	const char* names[] = {"p", "x", "ab1", "m", "y", "ab2", "q"};
	const char* sizes[] = {"1", "5", "3", "4", "6", "2", "7"};
	for (int i = 0; i < 7; i++)
		w.list->AddItem(w.NewItem(names[i], sizes[i]));
	w.list->SetTypeAheadColumn(w.list->IndexOfColumn(w.name));
	w.window->Unlock();
	w.Show();
	w.Type("ab");
	EXPECT_EQ("ab1", w.Selected());

	w.window->Lock();
	w.list->Select(0);
	w.list->SetSortKey(w.list->IndexOfColumn(w.size));  // p ab2 ab1 m x y q
	w.window->Unlock();
	bigtime_t delay = 0;
	get_key_repeat_delay(&delay);
	host::Advance(delay + 1);
	w.Type("ab");
	EXPECT_EQ("ab2", w.Selected());
}


TEST_F(TypeAhead, ScrollsTheFoundRowIntoView)
{
	w->window->Lock();
	for (int i = 0; i < 50; i++)
		w->list->AddItem(w->NewItem("filler " + std::to_string(i)));
	w->list->AddItem(w->NewItem("zebra"));
	w->window->Unlock();
	w->Type("z");
	EXPECT_EQ("zebra", w->Selected());
	w->window->Lock();
	const int32 index = w->list->CurrentSelection(0);
	EXPECT_LE(w->list->ItemFrame(index).bottom, w->list->Bounds().bottom);
	EXPECT_GE(w->list->ItemFrame(index).top, w->list->Bounds().top);
	w->window->Unlock();
}


TEST(TypeAheadIndex, FindsWhatAScanFinds)
{
	std::mt19937 random(7);
	// Few letters and texts up to 12 long: many share their first eight bytes, where the index sorts in two steps.
	const char* alphabet = "abAB";
	std::vector<std::string> texts(3000);
	for (std::string& t : texts) {
		int length = (int)(random() % 13);
		for (int i = 0; i < length; i++)
			t += alphabet[random() % (i < 7 ? 1 : 4)];
	}
	CLVTypeAheadIndex index;
	index.Build((int32)texts.size(),
		[](int32 row, void* context) {
			return (*static_cast<std::vector<std::string>*>(context))[(size_t)row].c_str();
		},
		&texts);

	auto scan = [&](const std::string& prefix, int32 after) {
		const std::string folded = CLVTypeAheadIndex::Fold(prefix.c_str());
		const int32 n = (int32)texts.size();
		for (int32 k = 1; k <= n; k++) {
			int32 row = (after + k) % n;
			if (row < 0)
				row += n;
			if (CLVTypeAheadIndex::Fold(texts[(size_t)row].c_str()).compare(0, folded.size(), folded) == 0)
				return row;
		}
		return (int32)-1;
	};
	for (const char* prefix : {"a", "B", "aaaaaaa", "aaaaaaab", "AAAAAAAB", "aaaaaaaBa", "aaaaaaaabab", "c"}) {
		for (int32 after : {-1, 0, 1, 255, 256, 1500, 2998, 2999}) {
			SCOPED_TRACE(std::string(prefix) + " after " + std::to_string(after));
			EXPECT_EQ(scan(prefix, after), index.Find(prefix, after));
		}
	}
	EXPECT_EQ(-1, index.Find("", 0));
}


// More rows than a press walks before it builds the index, so both ways are taken: prefixes that most rows start
// with are found by the walk, rare and absent ones by the index, built after the rows changed or still in step.
TEST(TypeAheadAfterChanges, FindsWhatAScanFinds)
{
	host::VirtualClockScope clock;
	FeatureWindow w(true, 300, 150);
	std::mt19937 random(11);
	auto randomText = [&]() {
		std::string t;
		if (random() % 500 == 0)
			t = "zq";
		const int length = 1 + (int)(random() % 6);
		for (int i = 0; i < length; i++)
			t += "abAB"[random() % 4];
		return t;
	};
	w.window->Lock();
	BList rows;
	std::vector<CLVEasyItem*> superitems;
	for (int top = 0; top < 2000; top++) {
		// Two rows far apart that only the index finds from most places.
		const std::string text = top == 300 ? "rare one" : top == 1700 ? "Rare two" : randomText();
		CLVEasyItem* superitem = w.NewItem(text, std::to_string(random() % 1000), 0, true, true);
		superitems.push_back(superitem);
		rows.AddItem(superitem);
		for (int sub = 0; sub < 9; sub++)
			rows.AddItem(w.NewItem(randomText(), std::to_string(random() % 1000), 1));
	}
	ASSERT_TRUE(w.list->AddList(&rows));
	const int32 nameColumn = w.list->IndexOfColumn(w.name);
	w.list->SetTypeAheadColumn(nameColumn);
	w.window->Unlock();
	w.Show();
	w.window->Lock();

	auto scan = [&](const std::string& prefix, int32 after) {
		const std::string folded = CLVTypeAheadIndex::Fold(prefix.c_str());
		const int32 n = w.list->CountItems();
		for (int32 k = 1; k <= n; k++) {
			const int32 row = ((after + k) % n + n) % n;
			CLVListItem* item = static_cast<CLVListItem*>(w.list->ItemAt(row));
			if (CLVTypeAheadIndex::Fold(item->ColumnText(nameColumn)).compare(0, folded.size(), folded) == 0)
				return row;
		}
		return (int32)-1;
	};
	auto check = [&](const std::string& step) {
		for (const char* prefix : {"a", "Ab", "babA", "zq", "zqB", "rare", "RARE T", "zz"}) {
			for (bool includeSelected : {false, true}) {
				SCOPED_TRACE(step + ": " + prefix + (includeSelected ? " from the selected row" : " after it"));
				const int32 selected = w.list->CurrentSelection(0);
				const int32 expected = scan(prefix, includeSelected ? selected - 1 : selected);
				EXPECT_EQ(expected, w.list->SelectByPrefix(prefix, includeSelected));
				if (expected >= 0) {
					EXPECT_EQ(expected, w.list->CurrentSelection(0));
				}
			}
		}
	};
	check("as added");
	for (int step = 0; step < 40; step++) {
		CLVEasyItem* superitem = superitems[random() % superitems.size()];
		std::string what;
		switch (step % 5) {
			case 0:
				what = "collapse";
				w.list->Collapse(superitem);
				break;
			case 1:
				what = "expand";
				w.list->Expand(superitem);
				break;
			case 2:
				what = "add";
				ASSERT_TRUE(w.list->AddUnder(w.NewItem(randomText(), "5", 1), superitem));
				break;
			case 3:
				what = "remove";
				{
					// A subitem: the superitems stay in the list for the steps after.
					int32 index = (int32)(random() % 1000);
					while (w.list->FullListItemAt(index)->IsSuperItem())
						index++;
					ASSERT_NE(nullptr, w.list->RemoveItem(index));
				}
				break;
			case 4:
				what = "sort";
				w.list->SetSortKey(step % 2 == 0 ? nameColumn : w.list->IndexOfColumn(w.size));
				break;
		}
		check(std::to_string(step) + " " + what);
	}
	w.window->Unlock();
}

}  // namespace
