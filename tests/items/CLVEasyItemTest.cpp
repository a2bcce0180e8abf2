// Ready-made rows: drawing (fill, text place, clipping, bitmaps), lazy shortening with its exact redraw,
// the case-folding compare function and ownership of texts and bitmaps.

#include "ItemTestSupport.h"

#include "GetTruncatedString.h"

#include <Bitmap.h>
#include <Region.h>

#include <limits>
#include <math.h>
#include <random>
#include <string.h>
#include <vector>

using namespace itemtest;

namespace {

const rgb_color kRed = {220, 30, 30, 255};

bool
IsInk(rgb_color c)
{
	return c.red < 128 && c.green < 128 && c.blue < 128;
}

// Where the dark pixels of an area of the list view lie.
struct InkSpan {
	float left = -1;
	float right = -1;
	float bottom = -1;
};

InkSpan
FindInk(const ListWindow& w, BRect area)
{
	InkSpan span;
	for (float y = area.top; y <= area.bottom; y++) {
		for (float x = area.left; x <= area.right; x++) {
			if (!IsInk(w.Pixel(x, y)))
				continue;
			if (span.left < 0 || x < span.left)
				span.left = x;
			if (x > span.right)
				span.right = x;
			if (y > span.bottom)
				span.bottom = y;
		}
	}
	return span;
}

// The text offset the item computes from be_plain_font for a row of the given height.
float
TextOffset(float height)
{
	font_height fh;
	be_plain_font->GetHeight(&fh);
	return (height - (ceilf(fh.ascent) + ceilf(fh.descent))) * 0.5f + ceilf(fh.ascent);
}

class EasyItemDrawing : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.Locked([&] {
			w.list->AddColumn(new CLVColumn("Name", 100, 0, 10));
			w.list->AddColumn(new CLVColumn("Size", 60, 0, 10));
			item = new CLVEasyItem(0, false, false, 18);
			w.list->AddItem(item);
		});
		w.Show();
		w.Locked([&] { cell = item->ItemColumnFrame(0, w.list); });
	}
	void
	TearDown() override
	{
		w.Locked([&] { w.list->RemoveItem(item); });
		delete item;
	}

	// Paints the cell red, then lets the item draw it, all at once with the window locked.
	void
	DrawCell(int32 column, BRect rect, bool complete)
	{
		w.Locked([&] {
			w.list->SetHighColor(kRed);
			w.list->FillRect(rect.InsetByCopy(-3, 0));
			item->DrawItemColumn(w.list, rect, column, complete);
		});
	}

	ListWindow w;
	CLVEasyItem* item = NULL;
	BRect cell;
};

}  // namespace


TEST_F(EasyItemDrawing, FillsOnlyWhenSelectedOrComplete)
{
	struct Case {
		bool selected;
		bool complete;
		rgb_color fill;
	};
	const Case cases[] = {
		{false, false, kRed},  // not painted at all
		{false, true, kWhite},
		{true, false, kSelected},
		{true, true, kSelected},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", complete " << c.complete);
		w.Locked([&] {
			if (c.selected)
				item->Select();
			else
				item->Deselect();
		});
		DrawCell(-1, cell, c.complete);
		EXPECT_COLOR(c.fill, w.Pixel(cell.left, cell.top));
		EXPECT_COLOR(c.fill, w.Pixel(cell.right, cell.bottom));
		EXPECT_COLOR(kRed, w.Pixel(cell.right + 1, cell.top));  // nothing outside the cell
	}
}


TEST_F(EasyItemDrawing, TextStartsTwoPixelsInAndSitsOnTheOffsetBaseline)
{
	w.Locked([&] { item->SetColumnContent(0, "HHHH"); });
	DrawCell(0, cell, true);

	InkSpan ink = FindInk(w, cell);
	ASSERT_GE(ink.left, 0) << "no text drawn";
	EXPECT_GE(ink.left, cell.left + 2);
	EXPECT_LE(ink.left, cell.left + 3);
	float baseline = cell.top + TextOffset(cell.Height());
	EXPECT_NEAR(baseline, ink.bottom, 1.0);
	// The ink ends within the glyphs' right bearing of the advance.
	float end = cell.left + 2 + be_plain_font->StringWidth("HHHH");
	EXPECT_LE(ink.right, end);
	EXPECT_GE(ink.right, end - 3);
}


// Rows of different heights added one after another each centre their text in their own height.
TEST_F(EasyItemDrawing, RowsOfEachHeightSitTheirTextOnTheirOwnBaseline)
{
	const float minHeights[] = {24, 0, 24, 0};
	std::vector<CLVEasyItem*> rows;
	w.Locked([&] {
		BList batch;
		for (float minHeight : minHeights) {
			rows.push_back(new CLVEasyItem(0, false, false, minHeight));
			rows.back()->SetColumnContent(0, "HHHH");
			batch.AddItem(rows.back());
		}
		w.list->AddList(&batch);
	});
	for (size_t i = 0; i < rows.size(); i++) {
		SCOPED_TRACE(testing::Message() << "row " << i << ", min height " << minHeights[i]);
		BRect rowCell;
		w.Locked([&] {
			rowCell = rows[i]->ItemColumnFrame(0, w.list);
			w.list->SetHighColor(kWhite);
			w.list->FillRect(rowCell);
			rows[i]->DrawItemColumn(w.list, rowCell, 0, true);
		});
		InkSpan ink = FindInk(w, rowCell);
		ASSERT_GE(ink.left, 0) << "no text drawn";
		EXPECT_NEAR(rowCell.top + TextOffset(rowCell.Height()), ink.bottom, 1.0);
	}
	w.Locked([&] {
		for (CLVEasyItem* row : rows) {
			w.list->RemoveItem(row);
			delete row;
		}
	});
}

TEST_F(EasyItemDrawing, LongTextIsClippedAtTheCell)
{
	w.Locked([&] { item->SetColumnContent(0, "A text far too wide for a cell of twenty pixels"); });
	BRect narrow(cell.left, cell.top, cell.left + 20, cell.bottom);
	DrawCell(0, narrow, true);

	EXPECT_GE(FindInk(w, narrow).left, 0);
	for (float y = cell.top; y <= cell.bottom; y++)
		EXPECT_COLOR(kRed, w.Pixel(narrow.right + 1, y));
}


// The row keeps a shortened text as the length of the full text's start that stays and the full stops behind
// it: texts with full stops and spaces of their own, shortened again and again from wide to narrow and back,
// must draw exactly as the string GetTruncatedString makes for each width.
TEST_F(EasyItemDrawing, ShortenedTextsDrawAsTheTruncatedStringOfEachWidth)
{
	const char* texts[] = {"Wonderful and truncated", "Dots... and. more..", " leading space", "...", "a. b. c.", "X"};
	const float widths[] = {100, 60, 45, 31, 24, 17, 12, 9, 6, 4, 2, 0, 25, 100};
	for (const char* text : texts) {
		w.Locked([&] { item->SetColumnContent(0, text, true); });
		for (float width : widths) {
			SCOPED_TRACE(testing::Message() << '"' << text << "\" in " << width);
			const BRect narrow(cell.left, cell.top, cell.left + width, cell.bottom);
			char expected[64];
			GetTruncatedString(text, expected, width - 4);
			CLVEasyItem plain(0, false, false, 18);
			plain.SetColumnContent(0, expected);
			std::vector<rgb_color> drawn;
			for (CLVEasyItem* row : {item, &plain}) {
				w.Locked([&] {
					if (row == item)
						item->TruncateText(0, width);
					else
						plain.Update(w.list, be_plain_font);
					row->DrawItemColumn(w.list, narrow, 0, true);
				});
				for (float y = narrow.top; y <= narrow.bottom; y++) {
					for (float x = narrow.left; x <= narrow.right; x++)
						drawn.push_back(w.Pixel(x, y));
				}
			}
			const size_t half = drawn.size() / 2;
			for (size_t i = 0; i < half; i++)
				ASSERT_COLOR(drawn[half + i], drawn[i]) << "pixel " << i;
		}
	}
}


TEST_F(EasyItemDrawing, BitmapIsCentredAtItsTruncatedOffsetOverTheFill)
{
	// 5 x 5 B_CMAP8: black, with a transparent centre pixel that must show the fill.
	BBitmap bitmap(BRect(0, 0, 4, 4), B_CMAP8);
	memset(bitmap.Bits(), 0x00, bitmap.BitsLength());
	static_cast<uint8*>(bitmap.Bits())[2 * bitmap.BytesPerRow() + 2] = B_TRANSPARENT_MAGIC_CMAP8;

	w.Locked([&] {
		item->SetColumnContent(1, &bitmap, 2.7, true);
		item->Select();
	});
	BRect sizeCell;
	w.Locked([&] { sizeCell = item->ItemColumnFrame(1, w.list); });
	DrawCell(1, sizeCell, false);

	float left = sizeCell.left + 2;  // 2.7 truncated
	float top = sizeCell.top + ceilf((sizeCell.Height() - 4) * 0.5f);
	EXPECT_COLOR(kBlack, w.Pixel(left, top));
	EXPECT_COLOR(kBlack, w.Pixel(left + 4, top + 4));
	EXPECT_COLOR(kSelected, w.Pixel(left + 2, top + 2));  // transparent: drawn over the fill
	EXPECT_COLOR(kSelected, w.Pixel(left - 1, top));
	EXPECT_COLOR(kSelected, w.Pixel(left + 5, top + 4));
	EXPECT_COLOR(kSelected, w.Pixel(left, top - 1));
	EXPECT_COLOR(kSelected, w.Pixel(left, top + 5));
}


// An offset that is no number draws as 0; one far outside the cell puts the bitmap out of it. Either way the
// conversion to a whole number stays defined.
TEST_F(EasyItemDrawing, BitmapOffsetsThatAreNoNumberOrOutOfRange)
{
	BBitmap bitmap(BRect(0, 0, 4, 4), B_CMAP8);
	memset(bitmap.Bits(), 0x00, bitmap.BitsLength());
	struct Case {
		float offset;
		bool drawnAtTheLeft;
	};
	const Case kCases[] = {
		{NAN, true}, {1e20f, false}, {-1e20f, false}, {INFINITY, false}, {-INFINITY, false}, {2147483648.0f, false}};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.offset);
		w.Locked([&] { item->SetColumnContent(1, &bitmap, c.offset, true); });
		BRect sizeCell;
		w.Locked([&] { sizeCell = item->ItemColumnFrame(1, w.list); });
		DrawCell(1, sizeCell, true);
		const float top = sizeCell.top + ceilf((sizeCell.Height() - 4) * 0.5f);
		bool black = false;
		for (float x = sizeCell.left; x <= sizeCell.right; x++)
			black = black || SameColor(kBlack, w.Pixel(x, top));
		EXPECT_EQ(c.drawnAtTheLeft, black);
		if (c.drawnAtTheLeft) {
			EXPECT_COLOR(kBlack, w.Pixel(sizeCell.left, top));
		}
	}
}


TEST(EasyItemContent, ColumnIndexesBeyondTheLimitAreRefused)
{
	BBitmap bitmap(BRect(0, 0, 1, 1), B_RGB32);
	CLVEasyItem item;
	item.SetColumnContent(CLVEasyItem::kMaxColumnIndex, "last");
	EXPECT_STREQ("last", item.GetColumnContentText(CLVEasyItem::kMaxColumnIndex));
	for (int column : {CLVEasyItem::kMaxColumnIndex + 1, 50000000, std::numeric_limits<int>::max()}) {
		SCOPED_TRACE(column);
		item.SetColumnContent(column, "x", true);
		item.SetColumnContent(column, &bitmap, 0, true);
		EXPECT_EQ(NULL, item.GetColumnContentText(column));
		EXPECT_EQ(NULL, item.GetColumnContentBitmap(column));
	}
	EXPECT_STREQ("last", item.GetColumnContentText(CLVEasyItem::kMaxColumnIndex));
}


TEST(EasyItemContent, OffsetsAndEmptyTexts)
{
	BBitmap bitmap(BRect(0, 0, 1, 1), B_RGB32);
	CLVEasyItem item;
	item.SetColumnContent(5, "x");
	for (int column = 0; column < 5; column++)
		EXPECT_EQ(NULL, item.GetColumnContentText(column)) << column;
	EXPECT_STREQ("x", item.GetColumnContentText(5));
	EXPECT_EQ(NULL, item.GetColumnContentText(6));

	item.SetColumnContent(5, "");
	EXPECT_EQ(NULL, item.GetColumnContentText(5));
	item.SetColumnContent(4, "y", true);
	item.SetColumnContent(4, (const char*)NULL);
	EXPECT_EQ(NULL, item.GetColumnContentText(4));

	item.SetColumnContent(2, &bitmap, -2.7, false);
	EXPECT_EQ(&bitmap, item.GetColumnContentBitmap(2));
	EXPECT_EQ(NULL, item.GetColumnContentText(2));
	EXPECT_EQ(NULL, item.GetColumnContentBitmap(5));
}


TEST(EasyItemOwnership, TextsAreCopiesAndBitmapsFollowTheCopyFlag)
{
	char text[] = "original";
	BBitmap* applicationBitmap = new BBitmap(BRect(0, 0, 3, 3), B_RGB32);
	memset(applicationBitmap->Bits(), 0x5A, applicationBitmap->BitsLength());
	{
		CLVEasyItem item;
		item.SetColumnContent(0, text, true);
		text[0] = 'X';
		EXPECT_STREQ("original", item.GetColumnContentText(0));
		EXPECT_NE(text, item.GetColumnContentText(0));

		// A copy has the same pixels and is the item's: replacing it frees it (LeakSanitizer would tell).
		item.SetColumnContent(1, applicationBitmap, 0, true);
		const BBitmap* copy = item.GetColumnContentBitmap(1);
		ASSERT_NE(applicationBitmap, copy);
		EXPECT_EQ(0, memcmp(copy->Bits(), applicationBitmap->Bits(), applicationBitmap->BitsLength()));
		item.SetColumnContent(1, applicationBitmap, 0, false);
		EXPECT_EQ(applicationBitmap, item.GetColumnContentBitmap(1));

		// Replacing the application's bitmap leaves it alone.
		item.SetColumnContent(1, "text now");
		item.SetColumnContent(2, applicationBitmap, 0, true);
	}
	// Still the application's to use and delete (AddressSanitizer would report a double free).
	EXPECT_EQ(0x5A, static_cast<uint8*>(applicationBitmap->Bits())[0]);
	delete applicationBitmap;
}


TEST(ToUpperStr, FoldsOnlyAsciiLettersIntoANewCopy)
{
	const char text[] = "abc-xyz \xC3\xA9Z";
	char* upper = ToUpperStr(text);
	EXPECT_STREQ("ABC-XYZ \xC3\xA9Z", upper);
	EXPECT_STREQ("abc-xyz \xC3\xA9Z", text);
	EXPECT_NE(text, upper);
	delete[] upper;
}


namespace {

CLVEasyItem*
TextItem(const char* text)
{
	CLVEasyItem* item = new CLVEasyItem;
	item->SetColumnContent(0, text);
	return item;
}

int
Sign(int value)
{
	return (value > 0) - (value < 0);
}

// What the compare function is defined as: strcmp of upper-cased copies.
int
AllocatingCompare(const char* a, const char* b)
{
	char* ua = ToUpperStr(a);
	char* ub = ToUpperStr(b);
	int result = strcmp(ua, ub);
	delete[] ua;
	delete[] ub;
	return result;
}

}  // namespace


TEST(EasyItemCompare, Cases)
{
	struct Case {
		const char* a;
		const char* b;
		int sign;
	};
	const Case cases[] = {
		{"Hello World", "hELLO wORLD", 0}, {"a", "B", -1}, {"B", "a", 1},
		{"\xC3\xA9t\xC3\xA9", "ete", 1},    // 0xC3 sorts after 'E' (0x45)
		{"abc", "abcd", -1}, {"", "x", 0},  // "" makes an empty cell, equal to everything
		{"[", "a", 1},                      // '[' (0x5B) is after 'A' (0x41) once a is folded
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << '"' << c.a << "\" against \"" << c.b << '"');
		CLVEasyItem* a = TextItem(c.a);
		CLVEasyItem* b = TextItem(c.b);
		EXPECT_EQ(c.sign, Sign(CLVEasyItem::CompareItems(a, b, 0)));
		delete a;
		delete b;
	}
}


TEST(EasyItemCompare, EmptyCellsBitmapsOtherClassesAndMissingColumnsAreEqual)
{
	BBitmap bitmap(BRect(0, 0, 1, 1), B_RGB32);
	CLVEasyItem text;
	text.SetColumnContent(0, "zebra");
	text.SetColumnContent(1, "x");
	CLVEasyItem other;
	other.SetColumnContent(0, &bitmap, 0, false);
	CLVStringItem stringItem;
	stringItem.SetColumnContent(0, "apple");

	EXPECT_EQ(0, CLVEasyItem::CompareItems(&text, &other, 0));  // text against a bitmap
	EXPECT_EQ(0, CLVEasyItem::CompareItems(&text, &other, 1));  // against no entry
	EXPECT_EQ(0, CLVEasyItem::CompareItems(&text, &stringItem, 0));
	EXPECT_EQ(0, CLVEasyItem::CompareItems(&stringItem, &text, 0));
	EXPECT_EQ(0, CLVEasyItem::CompareItems(&text, &text, 7));
}


TEST(EasyItemCompare, AgreesWithTheAllocatingDefinitionOnRandomTexts)
{
	std::mt19937 random(20261222);
	const char alphabet[] = "aAbBzZ[`{@ 09\xC3\xA9\x7F";
	std::uniform_int_distribution<int> length(1, 6), letter(0, sizeof(alphabet) - 2);
	for (int i = 0; i < 5000; i++) {
		std::string a, b;
		for (int n = length(random); n > 0; n--)
			a += alphabet[letter(random)];
		for (int n = length(random); n > 0; n--)
			b += alphabet[letter(random)];
		CLVEasyItem* ia = TextItem(a.c_str());
		CLVEasyItem* ib = TextItem(b.c_str());
		ASSERT_EQ(Sign(AllocatingCompare(a.c_str(), b.c_str())), Sign(CLVEasyItem::CompareItems(ia, ib, 0)))
			<< '"' << a << "\" against \"" << b << '"';
		delete ia;
		delete ib;
	}
}


// The row keeps its cells in one block that grows and shrinks in place as columns are set in any order;
// every content, alignment and compare answer must stay what a plain per-column record says.
TEST(EasyItemContent, ContentsSetInAnyOrderReadBackAsARecordOfColumnsSays)
{
	struct Column {
		std::string text;  // empty: no text
		const BBitmap* bitmap = NULL;
		bool copied = false;
		int32 alignment = -1;
	};
	const int kColumns = 14;
	BBitmap bitmap(BRect(0, 0, 1, 1), B_RGB32);
	const int32 alignments[] = {-1, B_ALIGN_LEFT, B_ALIGN_RIGHT, B_ALIGN_CENTER};
	std::mt19937 random(20261225);
	for (int round = 0; round < 40; round++) {
		CLVEasyItem item;
		CLVEasyItem reference;  // "m" in every column, to compare against
		for (int c = 0; c < kColumns + 2; c++)
			reference.SetColumnContent(c, "m");
		std::vector<Column> model(kColumns);
		// Most rows are filled column after column with short texts (a short way through the row's own room);
		// half the rounds start so, from some column on, and change the row at random after.
		const int filledFrom = round % 2 == 0 ? std::uniform_int_distribution<int>(0, kColumns - 1)(random) : kColumns;
		const int filledTo = std::uniform_int_distribution<int>(filledFrom, kColumns)(random);
		for (int step = 0; step < 60 + filledTo - filledFrom; step++) {
			const bool filling = step < filledTo - filledFrom;
			const int column =
				filling ? filledFrom + step : std::uniform_int_distribution<int>(0, kColumns - 1)(random);
			const int what = filling ? std::uniform_int_distribution<int>(0, 1)(random)
									 : std::uniform_int_distribution<int>(0, 5)(random);
			Column& expected = model[(size_t)column];
			if (what <= 2) {
				// Texts of 0 to 40 bytes, so that replacements grow and shrink the block, and now and then one too
				// long for the row's own room (also as a row's first text).
				const bool longText = std::uniform_int_distribution<int>(0, 7)(random) == 0;
				const size_t length = longText ? std::uniform_int_distribution<size_t>(60, 120)(random)
											   : std::uniform_int_distribution<size_t>(0, filling ? 14 : 40)(random);
				std::string text(length, 'a');
				for (char& c : text)
					c = (char)('a' + std::uniform_int_distribution<int>(0, 25)(random));
				item.SetColumnContent(column, text.c_str(), what == 1);
				expected.text = text;
				expected.bitmap = NULL;
			} else if (what == 3) {
				const bool copy = std::uniform_int_distribution<int>(0, 1)(random) == 1;
				item.SetColumnContent(column, &bitmap, 1.5f, copy);
				expected.text.clear();
				expected.bitmap = &bitmap;
				expected.copied = copy;
			} else if (what == 4) {
				item.SetColumnContent(column, (const char*)NULL);
				expected = Column{std::string(), NULL, false, expected.alignment};
			} else {
				const int32 alignment = alignments[std::uniform_int_distribution<int>(0, 3)(random)];
				item.SetColumnAlignment(column, alignment);
				expected.alignment = alignment;
			}
			for (int c = 0; c < kColumns + 2; c++) {
				SCOPED_TRACE(testing::Message() << "round " << round << ", step " << step << ", column " << c);
				const Column empty;
				const Column& m = c < kColumns ? model[(size_t)c] : empty;
				if (m.text.empty())
					ASSERT_EQ(NULL, item.GetColumnContentText(c));
				else
					ASSERT_STREQ(m.text.c_str(), item.GetColumnContentText(c));
				const BBitmap* shown = item.GetColumnContentBitmap(c);
				if (m.bitmap == NULL)
					ASSERT_EQ(NULL, shown);
				else if (m.copied)
					ASSERT_TRUE(shown != NULL && shown != &bitmap);
				else
					ASSERT_EQ(&bitmap, shown);
				ASSERT_EQ(m.alignment, item.ColumnAlignment(c));
				const int order = m.text.empty() ? 0 : Sign(AllocatingCompare(m.text.c_str(), "m"));
				ASSERT_EQ(order, Sign(CLVEasyItem::CompareItems(&item, &reference, c)));
			}
		}
	}
}


namespace {

const char kLongText[] = "Wonderful and truncated";

// The text drawn in a cell ends within the last glyph's right bearing of its advance.
void
ExpectInkEndsWith(BRect cell, const char* text, float inkRight)
{
	float end = cell.left + 2 + be_plain_font->StringWidth(text);
	EXPECT_LE(inkRight, end) << text;
	EXPECT_GE(inkRight, end - 3) << text;
}

// A list of many rows whose first column shortens its texts and reports widths to the items.
class EasyItemTruncation : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.Locked([&] {
			column = new CLVColumn("Name", 200, CLV_REPORT_WIDTH_TO_ITEMS, 10);
			w.list->AddColumn(column);
			w.list->AddColumn(new CLVColumn("Other", 50, 0, 10));
			for (int i = 0; i < 40; i++) {
				CLVEasyItem* item = new CLVEasyItem(0, false, false, 16);
				item->SetColumnContent(0, kLongText, true);
				items.push_back(item);
				w.list->AddItem(item);
			}
		});
		w.Show();
	}
	void
	TearDown() override
	{
		w.Locked([&] { w.list->MakeEmpty(); });
		for (CLVEasyItem* item : items)
			delete item;
	}

	float
	InkRight(int row)
	{
		BRect frame;
		w.Locked([&] { frame = items[row]->ItemColumnFrame(0, w.list); });
		return FindInk(w, frame).right;
	}

	// Width changes reach the rows through the full list, which only a hierarchical view keeps.
	ListWindow w{true};
	CLVColumn* column = NULL;
	std::vector<CLVEasyItem*> items;
};

}  // namespace


TEST_F(EasyItemTruncation, TextThatFitsIsDrawnInFull)
{
	BRect frame;
	w.Locked([&] { frame = items[0]->ItemColumnFrame(0, w.list); });
	ExpectInkEndsWith(frame, kLongText, InkRight(0));
}


TEST_F(EasyItemTruncation, NarrowingShortensAndRedrawsFromTheFirstChangedCharacter)
{
	const float newWidth = 70;
	char expected[sizeof(kLongText) + 2];
	GetTruncatedString(kLongText, expected, newWidth - 4);
	ASSERT_STRNE(kLongText, expected);
	size_t common = 0;
	while (expected[common] == kLongText[common])
		common++;

	BRect before;
	w.Locked([&] { before = items[0]->ItemColumnFrame(0, w.list); });
	host::EnableInvalidationLog();
	host::ClearInvalidationLog();
	w.Locked([&] { column->SetWidth(newWidth); });
	std::vector<BRect> logged = host::InvalidationsOf(w.list);
	host::EnableInvalidationLog(false);

	BRect tail(before.left + 2 + be_plain_font->StringWidth(kLongText, int32(common)), before.top,
		before.left + newWidth, before.bottom);
	bool found = false;
	for (const BRect& r : logged)
		found = found || r == tail;
	EXPECT_TRUE(found) << "no invalidation of the cell from the first changed character";

	host::Settle();
	ExpectInkEndsWith(before, expected, InkRight(0));
}


TEST_F(EasyItemTruncation, RowsOutOfViewAreShortenedOnlyWhenDrawnAgain)
{
	const int far = 39;  // below the 120-pixel list
	BRect farFrame;
	BRect listBounds;
	w.Locked([&] {
		farFrame = items[far]->ItemColumnFrame(0, w.list);
		listBounds = w.list->Bounds();
	});
	ASSERT_GT(farFrame.top, listBounds.bottom);

	// Draw it once so that it has a cached cell, then scroll back to the top.
	w.Locked([&] { w.list->ScrollTo(BPoint(0, farFrame.top - 20)); });
	w.Locked([&] { w.list->ScrollTo(BPoint(0, 0)); });

	host::EnableInvalidationLog();
	host::ClearInvalidationLog();
	w.Locked([&] { column->SetWidth(70); });
	std::vector<BRect> logged = host::InvalidationsOf(w.list);
	host::EnableInvalidationLog(false);
	// The list's own strips cover only what is in view: anything on the far row would be the item's redraw.
	for (const BRect& r : logged)
		EXPECT_FALSE(r.Intersects(farFrame)) << "the hidden row was re-shortened at once";

	char expected[sizeof(kLongText) + 2];
	GetTruncatedString(kLongText, expected, 70 - 4);
	w.Locked([&] { w.list->ScrollTo(BPoint(0, farFrame.top - 20)); });
	ExpectInkEndsWith(farFrame, expected, InkRight(far));
}
