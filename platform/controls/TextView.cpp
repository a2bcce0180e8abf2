/*
 * Edits and draws plain UTF-8 text held as one byte string, with offsets counting bytes. Keys and
 * mouse presses become calls to Typed, Delete or MoveCaret; the editing methods meet in Replace,
 * which alters the string, shifts the selection offsets and calls TextChanged. Line breaks are not
 * stored: Lines works them out afresh from the text, the font and the text rectangle when drawing,
 * hit testing or caret moves need them. fAnchor is the fixed end of the selection and the caret is
 * the other, while fScrollOffset shifts a long unwrapped line to keep the caret in view.
 */
#include <TextView.h>

#include "controls/MouseTracking.h"

#include <Window.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// True for bytes 0x80 to 0xbf, which follow the first byte of a UTF-8 character. Character steps
// skip over them, or a character would be cut in two.
bool
IsContinuationByte(char byte)
{
	return ((uchar)byte & 0xc0) == 0x80;
}

const rgb_color kSelectionColor = {178, 178, 178, 255};

}  // namespace

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	Init(textRect);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font, const rgb_color* color,
	uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags)
{
	// Init runs first, since it sets the text colour to black and would undo the caller's colour.
	Init(textRect);
	SetFontAndColor(font, B_FONT_ALL, color);
}

void
BTextView::Init(BRect textRect)
{
	fSelStart = fSelEnd = fAnchor = 0;
	fTextRect = textRect;
	fAlignment = B_ALIGN_LEFT;
	fEditable = true;
	fSelectable = true;
	fWordWrap = true;
	fTracking = false;
	fMaxBytes = INT32_MAX;
	fScrollOffset = 0;
	fTextColor = make_color(0, 0, 0);
	SetViewColor(255, 255, 255);
	SetLowColor(255, 255, 255);
}

BTextView::~BTextView()
{
}

void
BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
	SetLowColor(ViewColor());
}

// ---- The text ----

void
BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void
BTextView::SetText(const char* text, int32 length, const text_run_array* /*runs*/)
{
	if (text == NULL)
		length = 0;
	// The length is only an upper limit: copying stops at the first zero byte, so "ab" given with
	// a length of 10 stores 2 bytes.
	length = std::max<int32>(0, std::min<int32>(length, text != NULL ? (int32)strnlen(text, length) : 0));
	Replace(0, TextLength(), text != NULL ? text : "", length);
	fSelStart = fSelEnd = fAnchor = TextLength();
	fScrollOffset = 0;
	ScrollToCaret();
	Redraw();
}

const char*
BTextView::Text() const
{
	return fText.c_str();
}

int32
BTextView::TextLength() const
{
	return (int32)fText.size();
}

// The buffer needs room for a terminating zero after the text. Offset and length are cut to what
// exists: from "abc", offset 2 and length 10 give "c".
void
BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
	if (buffer == NULL)
		return;
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	length = std::max<int32>(0, std::min(length, TextLength() - offset));
	memcpy(buffer, fText.data() + offset, length);
	buffer[length] = '\0';
}

uchar
BTextView::ByteAt(int32 offset) const
{
	if (offset < 0 || offset >= TextLength())
		return '\0';
	return (uchar)fText[offset];
}

// Inserting does not replace a selection. InsertText moves both ends past the new bytes, so a bare
// caret ends up after them and a selection still covers the same text.
void
BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(fSelStart, text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void
BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	Insert(fSelStart, text, length, runs);
}

void
BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array* /*runs*/)
{
	if (text == NULL || length <= 0)
		return;
	length = (int32)strnlen(text, length);
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	Replace(offset, offset, text, length);
	Redraw();
}

void
BTextView::Delete()
{
	Delete(fSelStart, fSelEnd);
}

void
BTextView::Delete(int32 start, int32 finish)
{
	start = std::max<int32>(0, std::min(start, TextLength()));
	finish = std::max<int32>(0, std::min(finish, TextLength()));
	if (start > finish)
		std::swap(start, finish);
	if (start == finish)
		return;
	Replace(start, finish, "", 0);
	Redraw();
}

// Deletes, then inserts at the same start, and calls TextChanged once for the pair. That hook runs
// before SetText or Typed place the caret. Start and finish must come in order and lie within the
// text.
void
BTextView::Replace(int32 start, int32 finish, const char* text, int32 length)
{
	if (start == finish && length == 0)
		return;
	// Without this test, setting the same text again would be reported as an edit through
	// TextChanged.
	if (finish - start == length && fText.compare(start, length, text, length) == 0)
		return;  // the same bytes: nothing changes
	if (finish > start)
		DeleteText(start, finish);
	if (length > 0)
		InsertText(text, length, start, NULL);
	TextChanged();
}

void
BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array* /*runs*/)
{
	if (text == NULL || length <= 0)
		return;
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	fText.insert(offset, text, length);
	// Offsets at or after the insertion move with the text after it.
	if (fSelStart >= offset)
		fSelStart += length;
	if (fSelEnd >= offset)
		fSelEnd += length;
	if (fAnchor >= offset)
		fAnchor += length;
}

void
BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
	fromOffset = std::max<int32>(0, std::min(fromOffset, TextLength()));
	toOffset = std::max<int32>(fromOffset, std::min(toOffset, TextLength()));
	fText.erase(fromOffset, toOffset - fromOffset);
	// After deleting 2 to 5, an offset of 7 becomes 4, one of 3 lay inside and becomes 2, and 1
	// stays.
	auto shift = [&](int32& offset) {
		if (offset >= toOffset)
			offset -= toOffset - fromOffset;
		else if (offset > fromOffset)
			offset = fromOffset;
	};
	shift(fSelStart);
	shift(fSelEnd);
	shift(fAnchor);
}

void
BTextView::TextChanged()
{
}

// ---- Selection ----

void
BTextView::Select(int32 start, int32 finish)
{
	start = std::max<int32>(0, std::min(start, TextLength()));
	finish = std::max<int32>(0, std::min(finish, TextLength()));
	if (start > finish)
		std::swap(start, finish);
	fAnchor = start;
	if (start == fSelStart && finish == fSelEnd)
		return;
	fSelStart = start;
	fSelEnd = finish;
	ScrollToCaret();
	Redraw();
}

void
BTextView::SelectAll()
{
	Select(0, TextLength());
}

void
BTextView::GetSelection(int32* start, int32* finish) const
{
	if (start != NULL)
		*start = fSelStart;
	if (finish != NULL)
		*finish = fSelEnd;
}

void
BTextView::DisallowChar(uint32 character)
{
	if (character < 256)
		fDisallowed.set(character);
}

void
BTextView::AllowChar(uint32 character)
{
	if (character < 256)
		fDisallowed.reset(character);
}

void
BTextView::SetMaxBytes(int32 max)
{
	fMaxBytes = std::max<int32>(0, max);
	if (TextLength() > fMaxBytes) {
		int32 cut = fMaxBytes;
		// Backs up to a character's first byte. "aé" takes three bytes, and a limit of 2 would
		// split the é, so the cut moves to 1 and only "a" remains.
		while (cut > 0 && IsContinuationByte(fText[cut]))
			cut--;
		Delete(cut, TextLength());
	}
}

int32
BTextView::MaxBytes() const
{
	return fMaxBytes;
}

// ---- Typing ----

int32
BTextView::PreviousCharacter(int32 offset) const
{
	if (offset <= 0)
		return 0;
	offset--;
	while (offset > 0 && IsContinuationByte(fText[offset]))
		offset--;
	return offset;
}

// At the end of the text this returns the text's length again, so a loop over characters needs its
// own stop there.
int32
BTextView::NextCharacter(int32 offset) const
{
	if (offset >= TextLength())
		return TextLength();
	offset++;
	while (offset < TextLength() && IsContinuationByte(fText[offset]))
		offset++;
	return offset;
}

// Select sets fAnchor to the lower offset, so the real anchor is put back afterwards. Extending
// from anchor 5 to offset 2 selects 2 to 5 and keeps 5 fixed; KeyDown then takes 2 as the moving
// end.
void
BTextView::MoveCaret(int32 offset, bool extend)
{
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	int32 anchor = extend ? fAnchor : offset;
	Select(std::min(anchor, offset), std::max(anchor, offset));
	fAnchor = anchor;
}

void
BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (bytes == NULL || numBytes <= 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	bool shift = (modifiers() & B_SHIFT_KEY) != 0;
	// The moving end of the selection: the one away from the anchor.
	int32 caret = fSelStart == fAnchor ? fSelEnd : fSelStart;
	std::vector<Line> lines = Lines();
	const Line& line = lines[LineOf(lines, caret)];

	switch ((uchar)bytes[0]) {
		case B_BACKSPACE:
			if (!fEditable)
				break;
			if (fSelStart != fSelEnd)
				Delete(fSelStart, fSelEnd);
			else if (fSelStart > 0)
				Delete(PreviousCharacter(fSelStart), fSelStart);
			ScrollToCaret();
			break;
		case B_DELETE:
			if (!fEditable)
				break;
			if (fSelStart != fSelEnd)
				Delete(fSelStart, fSelEnd);
			else if (fSelStart < TextLength())
				Delete(fSelStart, NextCharacter(fSelStart));
			break;
		case B_LEFT_ARROW:
			if (!fSelectable && !fEditable)
				break;
			// Without Shift, an arrow first collapses a selection to the edge on its own side:
			// from 2 to 6, Left goes to 2 and Right to 6.
			if (!shift && fSelStart != fSelEnd)
				MoveCaret(fSelStart, false);
			else
				MoveCaret(PreviousCharacter(caret), shift);
			break;
		case B_RIGHT_ARROW:
			if (!fSelectable && !fEditable)
				break;
			if (!shift && fSelStart != fSelEnd)
				MoveCaret(fSelEnd, false);
			else
				MoveCaret(NextCharacter(caret), shift);
			break;
		case B_HOME:
			if (fSelectable || fEditable)
				MoveCaret(line.start, shift);
			break;
		case B_END:
			if (fSelectable || fEditable)
				MoveCaret(line.end, shift);
			break;
		case B_ENTER:
			if (fEditable)
				Typed("\n", 1);
			break;
		case B_TAB:
		case B_ESCAPE:
		case B_UP_ARROW:
		case B_DOWN_ARROW:
		case B_PAGE_UP:
		case B_PAGE_DOWN:
		case B_INSERT:
		case B_FUNCTION_KEY:
			BView::KeyDown(bytes, numBytes);
			break;
		default:
			if ((uchar)bytes[0] < 0x20) {
				BView::KeyDown(bytes, numBytes);
				break;
			}
			if (fEditable && !fDisallowed.test((uchar)bytes[0]))
				Typed(bytes, numBytes);
			break;
	}
}

void
BTextView::Typed(const char* bytes, int32 numBytes)
{
	// Selected bytes are about to go, so they count as free: with a limit of 10, 8 bytes of text
	// and 3 of them selected, the room is 5. Input that does not fit is refused whole, which
	// avoids storing part of a character.
	int32 room = fMaxBytes - (TextLength() - (fSelEnd - fSelStart));
	if (numBytes > room)
		return;
	int32 at = fSelStart;
	Replace(fSelStart, fSelEnd, bytes, numBytes);
	// Needed when the typed bytes equal the selected ones: Replace then returns early and would
	// leave the selection standing.
	fSelStart = fSelEnd = fAnchor = at + numBytes;
	ScrollToCaret();
	Redraw();
}

// ---- Mouse ----

void
BTextView::MouseDown(BPoint where)
{
	if (!fSelectable && !fEditable) {
		BView::MouseDown(where);
		return;
	}
	if (!IsFocus())
		MakeFocus(true);
	int32 offset = OffsetAt(where);
	bool shift = (modifiers() & B_SHIFT_KEY) != 0;
	MoveCaret(offset, shift);
	fTracking = true;
	// The mask keeps pointer events coming while the mouse is outside the view, so a drag can go
	// on there until MouseUp.
	SetMouseEventMask(B_POINTER_EVENTS);
}

void
BTextView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (!fTracking) {
		BView::MouseMoved(where, transit, dragMessage);
		return;
	}
	if (controls::PressWasLost(this)) {
		fTracking = false;
		return;
	}
	MoveCaret(OffsetAt(where), true);
}

void
BTextView::MouseUp(BPoint where)
{
	if (fTracking) {
		fTracking = false;
		MoveCaret(OffsetAt(where), true);
		return;
	}
	BView::MouseUp(where);
}

void
BTextView::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	// The caret and the selection are drawn only with focus, so they must appear or vanish now.
	Redraw();
}

void
BTextView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	ScrollToCaret();
}

// ---- Lines and geometry ----

float
BTextView::LineHeight(int32 /*lineNumber*/) const
{
	font_height metrics;
	GetFontHeight(&metrics);
	return metrics.ascent + metrics.descent + metrics.leading;
}

// The result has at least one line, even for empty text, and callers index it relying on that. A
// newline belongs to neither neighbour's range: "ab\n" gives 0-2 and an empty 3-3. A wrapped line
// ends where the next starts and keeps its trailing space: "hello world" with room for 8 equal
// characters gives 0-6 and 6-11.
std::vector<BTextView::Line>
BTextView::Lines() const
{
	std::vector<Line> lines;
	float width = fTextRect.Width();
	int32 start = 0;
	int32 length = TextLength();
	while (true) {
		int32 end = start;
		while (end < length && fText[end] != '\n')
			end++;
		if (fWordWrap && end > start && StringWidth(fText.data() + start, end - start) > width) {
			// Break after the last space that keeps the line within the width; a word wider than the
			// width breaks between characters.
			int32 fit = start;
			int32 lastSpace = -1;
			for (int32 next = NextCharacter(start); next <= end; next = NextCharacter(next)) {
				if (StringWidth(fText.data() + start, next - start) > width)
					break;
				fit = next;
				if (fText[next - 1] == ' ')
					lastSpace = next;
				// NextCharacter stays put at the end of the text, so without this stop the loop
				// could run on there.
				if (next == end)
					break;
			}
			// Taking at least one character keeps start moving even when the width is less than a
			// single character.
			int32 breakAt = lastSpace > start ? lastSpace : std::max(fit, NextCharacter(start));
			lines.push_back(Line{start, breakAt});
			start = breakAt;
			continue;
		}
		lines.push_back(Line{start, end});
		if (end >= length)
			break;
		start = end + 1;
	}
	return lines;
}

int32
BTextView::LineOf(const std::vector<Line>& lines, int32 offset) const
{
	for (size_t i = 0; i + 1 < lines.size(); i++) {
		if (offset < lines[i + 1].start)
			return (int32)i;
	}
	return (int32)lines.size() - 1;
}

float
BTextView::LineLeft(const Line& line) const
{
	float width = StringWidth(fText.data() + line.start, line.end - line.start);
	switch (fAlignment) {
		case B_ALIGN_RIGHT:
			return fTextRect.right - width;
		case B_ALIGN_CENTER:
			return fTextRect.left + floorf((fTextRect.Width() - width) / 2);
		case B_ALIGN_LEFT:
		default:
			return fTextRect.left - fScrollOffset;
	}
}

int32
BTextView::CountLines() const
{
	return (int32)Lines().size();
}

int32
BTextView::CurrentLine() const
{
	return LineOf(Lines(), fSelStart);
}

float
BTextView::TextHeight(int32 startLine, int32 endLine) const
{
	int32 count = CountLines();
	startLine = std::max<int32>(0, startLine);
	endLine = std::min(endLine, count - 1);
	if (endLine < startLine)
		return 0;
	return (endLine - startLine + 1) * LineHeight();
}

// Points above or below the text use the first or last line. On that line the nearest character
// edge wins, the earlier one on a tie: with edges at 0, 6 and 12, an x of 8 is 2 away from the
// second and lands there.
int32
BTextView::OffsetAt(BPoint point) const
{
	std::vector<Line> lines = Lines();
	float lineHeight = LineHeight();
	int32 index = lineHeight > 0 ? (int32)floorf((point.y - fTextRect.top) / lineHeight) : 0;
	index = std::max<int32>(0, std::min<int32>(index, (int32)lines.size() - 1));
	const Line& line = lines[index];

	float x = point.x - LineLeft(line);
	int32 best = line.start;
	float bestDistance = fabsf(x);
	for (int32 offset = NextCharacter(line.start); offset <= line.end; offset = NextCharacter(offset)) {
		float distance = fabsf(x - StringWidth(fText.data() + line.start, offset - line.start));
		if (distance < bestDistance) {
			best = offset;
			bestDistance = distance;
		}
		if (offset >= line.end)
			break;
	}
	return best;
}

BPoint
BTextView::PointAt(int32 offset, float* height) const
{
	offset = std::max<int32>(0, std::min(offset, TextLength()));
	std::vector<Line> lines = Lines();
	int32 index = LineOf(lines, offset);
	const Line& line = lines[index];
	float lineHeight = LineHeight();
	if (height != NULL)
		*height = lineHeight;
	int32 within = std::min(offset, line.end) - line.start;
	return BPoint(LineLeft(line) + StringWidth(fText.data() + line.start, within), fTextRect.top + index * lineHeight);
}

void
BTextView::ScrollToCaret()
{
	if (fWordWrap || fAlignment != B_ALIGN_LEFT) {
		fScrollOffset = 0;
		return;
	}
	std::vector<Line> lines = Lines();
	int32 caret = fSelStart == fAnchor ? fSelEnd : fSelStart;
	const Line& line = lines[LineOf(lines, caret)];
	float caretX = StringWidth(fText.data() + line.start, std::min(caret, line.end) - line.start);
	float width = fTextRect.Width();
	// With a width of 100, a caret at 130 and no offset yet, the line shifts by 30, just enough to
	// show the caret.
	if (caretX - fScrollOffset > width)
		fScrollOffset = caretX - width;
	else if (caretX < fScrollOffset)
		fScrollOffset = caretX;
	// A view that grew (or text that got shorter) needs less of the line scrolled off: no blank past its end.
	const float lineWidth = StringWidth(fText.data() + line.start, line.end - line.start);
	// If the line then shrinks to 110 wide, an offset of 30 drops to 10. A line that fits whole
	// gives a negative value, reset to 0 below.
	fScrollOffset = std::min(fScrollOffset, lineWidth - width);
	if (fScrollOffset < 0)
		fScrollOffset = 0;
}

void
BTextView::SetTextRect(BRect rect)
{
	fTextRect = rect;
	ScrollToCaret();
	Redraw();
}

BRect
BTextView::TextRect() const
{
	return fTextRect;
}

// ---- Modes ----

void
BTextView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	ScrollToCaret();
	Redraw();
}

alignment
BTextView::Alignment() const
{
	return fAlignment;
}

void
BTextView::MakeEditable(bool editable)
{
	if (editable == fEditable)
		return;
	fEditable = editable;
	Redraw();
}

bool
BTextView::IsEditable() const
{
	return fEditable;
}

void
BTextView::MakeSelectable(bool selectable)
{
	if (selectable == fSelectable)
		return;
	fSelectable = selectable;
	Redraw();
}

bool
BTextView::IsSelectable() const
{
	return fSelectable;
}

void
BTextView::SetWordWrap(bool wrap)
{
	if (wrap == fWordWrap)
		return;
	fWordWrap = wrap;
	ScrollToCaret();
	Redraw();
}

bool
BTextView::DoesWordWrap() const
{
	return fWordWrap;
}

void
BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color)
{
	if (font != NULL)
		SetFont(font, mode);
	if (color != NULL)
		fTextColor = *color;
	// A new font changes the string widths, and with them where the caret lies.
	ScrollToCaret();
	Redraw();
}

void
BTextView::GetFontAndColor(BFont* font, rgb_color* color) const
{
	if (font != NULL)
		GetFont(font);
	if (color != NULL)
		*color = fTextColor;
}

// ---- Drawing ----

void
BTextView::Redraw()
{
	if (Window() != NULL)
		Invalidate();
}

void
BTextView::Draw(BRect /*updateRect*/)
{
	font_height metrics;
	GetFontHeight(&metrics);
	float lineHeight = LineHeight();
	std::vector<Line> lines = Lines();

	SetLowColor(ViewColor());
	for (size_t i = 0; i < lines.size(); i++) {
		const Line& line = lines[i];
		float top = fTextRect.top + i * lineHeight;
		float left = LineLeft(line);

		// The selection behind the text, when the view shows it.
		int32 from = std::max(fSelStart, line.start);
		int32 to = std::min(fSelEnd, line.end);
		if (fSelStart != fSelEnd && from < to && IsFocus()) {
			float x0 = left + StringWidth(fText.data() + line.start, from - line.start);
			float x1 = left + StringWidth(fText.data() + line.start, to - line.start);
			SetHighColor(kSelectionColor);
			FillRect(BRect(x0, top, x1 - 1, top + lineHeight - 1));
		}

		SetHighColor(fTextColor);
		SetDrawingMode(B_OP_OVER);
		DrawString(fText.data() + line.start, line.end - line.start, BPoint(left, top + ceilf(metrics.ascent)));
		SetDrawingMode(B_OP_COPY);
	}

	if (IsFocus() && fEditable && fSelStart == fSelEnd) {
		float height;
		BPoint caret = PointAt(fSelStart, &height);
		SetHighColor(fTextColor);
		// The end point is drawn too, so a height of 14.2 gives 15 pixels, from y to y + 14.
		StrokeLine(BPoint(caret.x, caret.y), BPoint(caret.x, caret.y + ceilf(height) - 1));
	}
}
