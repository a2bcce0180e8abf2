// BTextView editing, without a window: what keys do to the text and the selection, the typing filter, the
// one-call-per-change hook, clamping of the direct calls, the line height and the scrolling of a single line.

#include <InterfaceDefs.h>
#include <TextView.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts calls of the change hook, so a test can check that an edit reports once and that a
// refused or empty edit reports nothing.
class CountingTextView : public BTextView {
public:
	CountingTextView() :
		BTextView(BRect(0, 0, 200, 20), "text", BRect(1, 1, 199, 19), B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	int changes = 0;

protected:
	void
	TextChanged() override
	{
		changes++;
	}
};

// Byte offsets into the text, not character counts. Equal values mean a bare caret, and the byte
// at finish is not part of the selection.
struct Selection {
	int32 start;
	int32 finish;
};

Selection
SelectionOf(const BTextView& view)
{
	Selection selection;
	view.GetSelection(&selection.start, &selection.finish);
	return selection;
}

const char* kLeft = "\x1c";
const char* kRight = "\x1d";
const char* kBackspace = "\x08";
const char* kDelete = "\x7f";
const char* kHome = "\x01";
const char* kEnd = "\x04";

// Hands the key straight to the view's KeyDown on the calling thread, so no window or focus is
// needed. The length is in bytes: a two-byte character goes in as one key press.
void
Press(BTextView& view, const char* key)
{
	view.KeyDown(key, (int32)strlen(key));
}

TEST(TextViewTest, KeysEditTextAndSelection)
{
	struct Case {
		const char* name;
		const char* text;
		Selection before;
		std::vector<const char*> keys;
		uint32 modifiers;
		const char* result;
		Selection after;
		// TextChanged calls caused by the keys alone. Pure caret moves add none, and typing over a
		// selection adds one, not one for the removal and one for the insertion.
		int changes;
	};
	// In the arrows case the caret goes from 3 to 1, so "x" lands after the "a" and leaves the
	// caret at 2. In the multi-byte cases the accented letter fills bytes 1 and 2, so offset 3
	// lies just behind it and backspace must remove both bytes, ending at 1.
	const Case cases[] = {
		{"backspace at the end", "abc", {3, 3}, {kBackspace}, 0, "ab", {2, 2}, 1},
		{"backspace at the start does nothing", "abc", {0, 0}, {kBackspace}, 0, "abc", {0, 0}, 0},
		{"delete takes the next character", "abc", {1, 1}, {kDelete}, 0, "ac", {1, 1}, 1},
		{"delete at the end does nothing", "abc", {3, 3}, {kDelete}, 0, "abc", {3, 3}, 0},
		{"backspace removes the selection", "abcd", {1, 3}, {kBackspace}, 0, "ad", {1, 1}, 1},
		{"typing replaces the selection in one change", "abc", {0, 2}, {"x"}, 0, "xc", {1, 1}, 1},
		{"arrows move the caret", "abc", {3, 3}, {kLeft, kLeft, "x"}, 0, "axbc", {2, 2}, 1},
		{"left collapses a selection to its start", "abc", {1, 2}, {kLeft}, 0, "abc", {1, 1}, 0},
		{"right collapses a selection to its end", "abc", {1, 2}, {kRight}, 0, "abc", {2, 2}, 0},
		{"the caret stops at the ends", "ab", {0, 0}, {kLeft, kRight, kRight, kRight}, 0, "ab", {2, 2}, 0},
		{"home and end", "abc", {1, 1}, {kHome, "<", kEnd, ">"}, 0, "<abc>", {5, 5}, 2},
		{"shift extends from the caret", "abcd", {3, 3}, {kLeft, kLeft}, B_SHIFT_KEY, "abcd", {1, 3}, 0},
		{"multi-byte characters move and go whole", "h\xc3\xa9llo", {3, 3}, {kBackspace}, 0, "hllo", {1, 1}, 1},
		{"left steps over a whole character", "h\xc3\xa9llo", {3, 3}, {kLeft, "x"}, 0, "hx\xc3\xa9llo", {2, 2}, 1},
		{"enter starts a new line", "ab", {2, 2}, {"\n", "c"}, 0, "ab\nc", {4, 4}, 2},
		{"control bytes are not typed", "ab", {2, 2}, {"\x02", "\x1b"}, 0, "ab", {2, 2}, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		CountingTextView view;
		view.SetText(c.text);
		view.Select(c.before.start, c.before.finish);
		// Setting the initial text already counted as a change, so the counter starts over before
		// the keys.
		view.changes = 0;
		// The modifiers belong to the driver as a whole, not to this view, so they are put back to
		// 0 after the keys. Otherwise the arrows of later cases would extend the selection.
		host::Driver::SetModifiers(c.modifiers);
		for (const char* key : c.keys)
			Press(view, key);
		host::Driver::SetModifiers(0);
		EXPECT_STREQ(c.result, view.Text());
		Selection after = SelectionOf(view);
		EXPECT_EQ(c.after.start, after.start);
		EXPECT_EQ(c.after.finish, after.finish);
		EXPECT_EQ(c.changes, view.changes);
	}
}

TEST(TextViewTest, FilterLimitAndEditability)
{
	CountingTextView view;
	for (uint32 c = 0; c < 256; c++)
		view.DisallowChar(c);
	view.AllowChar('7');
	for (const char* key : {"a", "7", "-", " ", "\xc3\xa9", "7"})
		Press(view, key);
	EXPECT_STREQ("77", view.Text());
	EXPECT_EQ(2, view.changes);
	view.SetText("a-b");  // the filter is for typing only
	EXPECT_STREQ("a-b", view.Text());

	view.AllowChar('x');
	// The text holds 3 bytes and the caret is at its end, so the first "x" fills the limit of 4
	// and the second is refused.
	view.SetMaxBytes(4);
	Press(view, "x");
	Press(view, "x");
	EXPECT_STREQ("a-bx", view.Text());
	// Lowering the limit below the current length cuts the text already there, from 4 bytes to 2.
	view.SetMaxBytes(2);
	EXPECT_STREQ("a-", view.Text());

	view.MakeEditable(false);
	view.Select(2, 2);
	Press(view, kBackspace);
	Press(view, "x");
	Press(view, kLeft);
	EXPECT_STREQ("a-", view.Text());
	EXPECT_EQ(1, SelectionOf(view).start);  // still selectable: the caret moves
}

TEST(TextViewTest, DirectEditsClampAndReportOnce)
{
	CountingTextView view;
	view.SetText("hello");
	EXPECT_EQ(1, view.changes);
	view.SetText("hello");
	EXPECT_EQ(1, view.changes);  // the same text is no change
	EXPECT_EQ(5, view.TextLength());

	view.Select(-5, 99);
	EXPECT_EQ(0, SelectionOf(view).start);
	EXPECT_EQ(5, SelectionOf(view).finish);
	// Ends given in reverse order are swapped.
	view.Select(4, 1);
	EXPECT_EQ(1, SelectionOf(view).start);
	EXPECT_EQ(4, SelectionOf(view).finish);

	// An offset past the end is clamped to the length, 5 here, so the text is appended behind the
	// selection of 1 to 4, which stays put.
	view.Insert(99, "!", 1);
	EXPECT_STREQ("hello!", view.Text());
	view.Insert(0, ">", 1);
	EXPECT_STREQ(">hello!", view.Text());
	EXPECT_EQ(2, SelectionOf(view).start);  // the selection moved with its text
	// The range is clamped to 0 to 1, which takes out just the ">".
	view.Delete(-3, 1);
	EXPECT_STREQ("hello!", view.Text());
	// Neither range covers any text: the first is empty and the second lies wholly past the end.
	// The count of 4 is thus one SetText, two insertions and one deletion.
	view.Delete(3, 3);
	view.Delete(50, 60);
	EXPECT_EQ(4, view.changes);
	view.SelectAll();
	view.Delete();
	EXPECT_STREQ("", view.Text());
	EXPECT_EQ(0, view.TextLength());
	// NULL counts as empty text. The view is empty already, so the count stays at the 5 reached by
	// deleting the selection.
	view.SetText(NULL);
	EXPECT_STREQ("", view.Text());
	EXPECT_EQ(5, view.changes);

	view.SetText("abc\ndef");
	EXPECT_EQ(2, view.CountLines());
	EXPECT_EQ('d', view.ByteAt(4));
	EXPECT_EQ(0, view.ByteAt(99));
	// GetText takes an offset and a length and adds a terminating zero, so the buffer needs at
	// least 4 bytes for these 3.
	char buffer[8];
	view.GetText(2, 3, buffer);
	EXPECT_STREQ("c\nd", buffer);
}

TEST(TextViewTest, LineHeightIsAscentDescentLeading)
{
	CountingTextView view;
	font_height metrics;
	be_plain_font->GetHeight(&metrics);
	EXPECT_FLOAT_EQ(metrics.ascent + metrics.descent + metrics.leading, view.LineHeight());
	EXPECT_FLOAT_EQ(view.LineHeight(), view.LineHeight(3));

	BFont big(be_plain_font);
	big.SetSize(30);
	// The view holds no text here, yet its line height must follow the new font size.
	view.SetFontAndColor(&big, B_FONT_SIZE);
	big.GetHeight(&metrics);
	EXPECT_FLOAT_EQ(metrics.ascent + metrics.descent + metrics.leading, view.LineHeight());

	view.SetAlignment(B_ALIGN_CENTER);
	EXPECT_EQ(B_ALIGN_CENTER, view.Alignment());
}

// A single-line field scrolls its text to keep the caret in view; once its text rect is wide enough again
// (a field given its size after its text), the line shows from its start.
TEST(TextViewTest, ScrollsBackWhenTheLineFitsAgain)
{
	CountingTextView view;
	// With wrapping on, the long text could break into several lines instead of running past the
	// right edge.
	view.SetWordWrap(false);
	view.SetTextRect(BRect(1, 1, 30, 19));
	view.SetText("/a/path/longer/than/thirty/pixels");
	// An x left of the text rect's edge at 1 proves that the line has scrolled. Without that the
	// check after widening would prove nothing, hence the assertion that ends the test.
	ASSERT_LT(view.PointAt(0).x, 1.0f);  // scrolled: the caret is at the end

	// Nothing is typed or selected in between, so the new rect alone has to undo the scrolling.
	view.SetTextRect(BRect(1, 1, 599, 19));
	EXPECT_FLOAT_EQ(1.0f, view.PointAt(0).x);
	// The caret stays where it was, at the end, and in view.
	EXPECT_LE(view.PointAt(view.TextLength()).x, 599.0f);
}

}  // namespace
