// Sorting easy rows by keys made once per sort: the order is exactly the one of the plain stable sort with the
// same compare function, for texts that share prefixes, tie within the key, differ only in case, hold high
// bytes or are empty, for several keys and descending ones; rows without a text in a key column (empty cells,
// bitmaps) keep the plain sort; and the compare function is asked only about rows whose keys tie.

#include "ItemTestSupport.h"

#include "CLVKeyedSortPrivate.h"

#include <Bitmap.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace itemtest;

namespace {

// The same order through a function the sorts do not know as a text order: the plain sort.
int
PlainCompare(const CLVListItem* a, const CLVListItem* b, int32 column)
{
	return CLVEasyItem::CompareItems(a, b, column);
}


// How the texts of a case are made.
enum TextKind {
	kMixed,        // short texts of letters in both cases, punctuation, digits and high bytes
	kSharedStems,  // a shared prefix, a few stems longer than a key, then a varying tail: keys tie often
	kFewValues,    // a handful of values, each many times
	kNumbered,     // the case's prefix and a distinct "%08u": keys differ after the prefix
	kPrefix8,      // a shared prefix of exactly a key's length, then a varying tail
	kPrefix12,     // a shared prefix longer than a key, then a varying tail
};

// What the rows lack in a key column (an empty text is an empty cell).
enum Gap {
	kNoGap,
	kEmptyCell,  // one row has no content in the first key's column
	kBitmap,     // one row has a bitmap in the last key's column
};

struct Case {
	const char* name;
	int count;
	TextKind kind;
	std::vector<CLVSortKey> keys;
	Gap gap;
	const char* prefix = "";  // of numbered texts
};

const Case kCases[] = {
	{"one row", 1, kMixed, {{0, false}}, kNoGap},
	{"two equal rows", 2, kFewValues, {{0, false}}, kNoGap},
	{"mixed texts, one key", 200, kMixed, {{0, false}}, kNoGap},
	{"mixed texts, descending", 700, kMixed, {{0, true}}, kNoGap},
	{"shared stems", 900, kSharedStems, {{0, false}}, kNoGap},
	{"shared stems, descending, then ascending", 900, kSharedStems, {{0, true}, {1, false}}, kNoGap},
	{"few values, three keys", 1500, kFewValues, {{2, true}, {1, false}, {0, true}}, kNoGap},
	{"numbered", 3000, kNumbered, {{0, false}}, kNoGap, "Item "},
	{"numbered, no prefix", 500, kNumbered, {{0, true}}, kNoGap, ""},
	{"numbered, a prefix of one", 500, kNumbered, {{0, false}}, kNoGap, "I"},
	{"numbered, a prefix of eight", 500, kNumbered, {{0, false}}, kNoGap, "aBcDeFgH"},
	{"numbered, a prefix of twelve", 500, kNumbered, {{0, true}}, kNoGap, "aBcDeFgHiJkL"},
	{"a prefix of eight", 600, kPrefix8, {{0, true}, {1, false}}, kNoGap},
	{"a prefix of twelve", 600, kPrefix12, {{0, false}}, kNoGap},
	{"an empty cell", 400, kMixed, {{0, false}, {1, true}}, kEmptyCell},
	{"a bitmap in the second key", 400, kFewValues, {{0, false}, {1, true}}, kBitmap},
};

const char kAlphabet[] = "aAbBzZ_~`{@ 09\xC3\xA9\xFF\x7F";

std::string
MakeText(const Case& c, std::mt19937& random, unsigned row)
{
	const TextKind kind = c.kind;
	auto pick = [&](size_t n) { return (size_t)(random() % n); };
	std::string text;
	switch (kind) {
		case kMixed:
			for (size_t n = 1 + pick(7); n > 0; n--)
				text += kAlphabet[pick(sizeof(kAlphabet) - 1)];
			break;
		case kSharedStems: {
			const char* stems[] = {"Stem-alpha-", "stem-ALPHA-", "Stem-alphab", "Stem-beta--"};
			text = std::string("Common prefix ") + stems[pick(4)];
			for (size_t n = pick(4); n > 0; n--)
				text += kAlphabet[pick(sizeof(kAlphabet) - 1)];
			break;
		}
		case kFewValues: {
			const char* values[] = {"p", "pear", "PEAR", "pea", "peach", "Pear\xC3\xA9"};
			text = values[pick(6)];
			break;
		}
		case kPrefix8:
		case kPrefix12:
			text = std::string("aBcDeFgHiJkL").substr(0, kind == kPrefix8 ? 8 : 12);
			for (size_t n = pick(11); n > 0; n--)
				text += kAlphabet[pick(sizeof(kAlphabet) - 1)];
			break;
		case kNumbered: {
			char buffer[32];
			snprintf(buffer, sizeof buffer, "%s%08u", c.prefix, (row * 2654435761u) % 100000000u);
			text = buffer;
			break;
		}
	}
	return text;
}


// The rows of a case: three text columns, each from the case's kind, and the gap it asks for.
class Rows {
public:
	Rows(const Case& c, unsigned seed) :
		bitmap(BRect(0, 0, 1, 1), B_RGB32)
	{
		std::mt19937 random(seed);
		for (int r = 0; r < c.count; r++) {
			owned.emplace_back(new CLVEasyItem());
			for (int column = 0; column < 3; column++)
				owned.back()->SetColumnContent(column, MakeText(c, random, (unsigned)r).c_str());
			rows.push_back(owned.back().get());
		}
		const size_t gapRow = (size_t)c.count / 2;
		if (c.gap == kEmptyCell) {
			owned[gapRow].reset(new CLVEasyItem());
			for (int column = 1; column < 3; column++)
				owned[gapRow]->SetColumnContent(column, "gap");
			rows[gapRow] = owned[gapRow].get();
		} else if (c.gap == kBitmap) {
			owned[gapRow]->SetColumnContent(c.keys.back().columnIndex, &bitmap, 0, false);
		}
	}

	BBitmap bitmap;
	std::vector<std::unique_ptr<CLVEasyItem>> owned;
	std::vector<CLVListItem*> rows;
};


TEST(EasyItemKeyedSort, OrdersAsTheStableSortWithTheSameCompare)
{
	for (const Case& c : kCases) {
		for (unsigned seed = 1; seed <= 8; seed++) {
			SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
			Rows made(c, seed);
			const CLVKeyedSort keyed(made.rows.data(), c.count, c.keys, CLVEasyItem::CompareItems);
			ASSERT_EQ(c.gap == kNoGap, keyed.Usable());
			if (!keyed.Usable())
				continue;
			std::vector<int32> order((size_t)c.count);
			std::iota(order.begin(), order.end(), 0);
			std::vector<int32> expected(order);
			keyed.Sort(order.data(), order.size());
			std::stable_sort(expected.begin(), expected.end(), [&](int32 x, int32 y) {
				return CompareByKeys(
						   c.keys, CLVEasyItem::CompareItems, made.rows[(size_t)x], made.rows[(size_t)y], true)
					< 0;
			});
			EXPECT_EQ(expected, order);
		}
	}
}


// The rows' order by their place in made.rows.
std::vector<int32>
Order(ColumnListView* list, const Rows& made, bool fullList)
{
	std::map<const CLVListItem*, int32> index;
	for (size_t r = 0; r < made.rows.size(); r++)
		index[made.rows[r]] = (int32)r;
	std::vector<int32> order;
	const int32 count = fullList ? list->FullListCountItems() : list->CountItems();
	for (int32 i = 0; i < count; i++) {
		const CLVListItem* row = fullList ? list->FullListItemAt(i) : static_cast<CLVListItem*>(list->ItemAt(i));
		order.push_back(index.at(row));
	}
	return order;
}


// Sorts the rows of a case in a list view with compare; hierarchical lists get an outline of random depth,
// some folders collapsed. Returns the full list's order and the visible one's.
std::pair<std::vector<int32>, std::vector<int32>>
SortInList(const Case& c, bool hierarchical, CLVCompareFuncPtr compare)
{
	Rows made(c, 23);
	ListWindow w(hierarchical);
	std::pair<std::vector<int32>, std::vector<int32>> orders;
	w.Locked([&] {
		for (int column = 0; column < 3; column++)
			w.list->AddColumn(new CLVColumn("c", 60, CLV_SORTABLE));
		std::mt19937 random(5);
		std::vector<uint32> levels((size_t)c.count, 0);
		for (size_t r = 1; r < levels.size() && hierarchical; r++)
			levels[r] = (uint32)(random() % (levels[r - 1] + 2));
		for (size_t r = 0; r < levels.size(); r++) {
			CLVListItem* row = made.rows[r];
			const bool superitem = r + 1 < levels.size() && levels[r + 1] > levels[r];
			row->SetOutlineLevel(levels[r]);
			row->SetSuperItem(superitem);
			row->SetExpanded(random() % 4 != 0);
			w.list->AddItem(row);
		}
		w.list->SetSortFunction(compare);
		std::vector<int32> columns;
		std::vector<CLVSortMode> modes;
		for (const CLVSortKey& key : c.keys) {
			columns.push_back(key.columnIndex);
			modes.push_back(key.descending ? CLV_SORT_DESCENDING : CLV_SORT_ASCENDING);
		}
		w.list->SetSorting((int32)columns.size(), columns.data(), modes.data());
		orders.first = Order(w.list, made, hierarchical);
		orders.second = Order(w.list, made, false);
		w.list->MakeEmpty();
	});
	return orders;
}


TEST(EasyItemKeyedSort, ListsSortAsThePlainSortDoes)
{
	for (bool hierarchical : {false, true}) {
		for (const Case& c : kCases) {
			SCOPED_TRACE(std::string(c.name) + (hierarchical ? ", hierarchical" : ", flat"));
			const auto keyed = SortInList(c, hierarchical, CLVEasyItem::CompareItems);
			const auto plain = SortInList(c, hierarchical, PlainCompare);
			EXPECT_EQ(plain.first, keyed.first);
			EXPECT_EQ(plain.second, keyed.second);
		}
	}
}


int gCountedCompares = 0;

int
CountedCompare(const CLVListItem* a, const CLVListItem* b, int32 column)
{
	gCountedCompares++;
	return CLVEasyItem::CompareItems(a, b, column);
}


TEST(EasyItemKeyedSort, AsksTheCompareOnlyAboutRowsWhoseKeysTie)
{
	CLVRegisterTextOrder(
		CountedCompare,
		[](const CLVListItem* row, int32 column) -> const char* {
			return static_cast<CLVEasyItem*>(const_cast<CLVListItem*>(row))->GetColumnContentText((int)column);
		},
		[](unsigned char byte) -> unsigned char { return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte; });
	// Numbered texts differ within the key, whatever prefix they share; shared stems tie in it, and only those
	// ties are compared (a plain sort of 900 rows compares about 8000 times).
	for (const Case& c : kCases) {
		if ((c.kind != kNumbered && c.kind != kSharedStems) || c.keys.size() != 1)
			continue;
		SCOPED_TRACE(c.name);
		gCountedCompares = 0;
		const auto counted = SortInList(c, false, CountedCompare);
		EXPECT_LE(gCountedCompares, c.kind == kNumbered ? 0 : 6000);
		EXPECT_EQ(SortInList(c, false, PlainCompare).second, counted.second);
	}
}

}  // namespace
