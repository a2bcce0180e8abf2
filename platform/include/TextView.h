#pragma once

// An editable text: one style, one colour, UTF-8 bytes.
//
// Offsets are byte offsets into the text. The selection runs from start to finish; an empty selection is the
// caret. Typing (KeyDown) replaces the selection with printable characters, Backspace and Delete remove a
// character or the selection, the left and right arrows move the caret (Shift extends the selection), Home
// and End go to the start and end of the line. Characters the view disallows cannot be typed (the text can
// still be set). The text is drawn within the text rectangle, the caret when the view has the focus.

#include <Font.h>
#include <View.h>

#include <bitset>
#include <string>
#include <vector>

struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

struct text_run_array {
	int32 count;
	text_run runs[1];
};

class BTextView : public BView {
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* font, const rgb_color* color,
		uint32 resizingMode, uint32 flags);
	virtual ~BTextView();

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void FrameResized(float width, float height) override;

	// The text.
	void SetText(const char* text, const text_run_array* runs = NULL);
	void SetText(const char* text, int32 length, const text_run_array* runs = NULL);
	const char* Text() const;
	int32 TextLength() const;
	void GetText(int32 offset, int32 length, char* buffer) const;
	uchar ByteAt(int32 offset) const;
	// Inserts at the start of the selection (or at offset); the selection moves with the text after it.
	void Insert(const char* text, const text_run_array* runs = NULL);
	void Insert(const char* text, int32 length, const text_run_array* runs = NULL);
	void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = NULL);
	// Deletes the selection, or the bytes from start to finish.
	void Delete();
	void Delete(int32 start, int32 finish);

	// The selection; out-of-range offsets are pinned to the text.
	virtual void Select(int32 start, int32 finish);
	void SelectAll();
	void GetSelection(int32* start, int32* finish) const;

	// Typing filter: single bytes.
	void DisallowChar(uint32 character);
	void AllowChar(uint32 character);
	void SetMaxBytes(int32 max);
	int32 MaxBytes() const;

	// Lines: ascent + descent + leading of the view's font, the same for every line.
	float LineHeight(int32 lineNumber = 0) const;
	int32 CountLines() const;
	int32 CurrentLine() const;
	float TextHeight(int32 startLine, int32 endLine) const;
	// The offset nearest a point, and the point (left-top of the character cell) of an offset.
	int32 OffsetAt(BPoint point) const;
	BPoint PointAt(int32 offset, float* height = NULL) const;

	void SetTextRect(BRect rect);
	BRect TextRect() const;

	void SetAlignment(alignment flag);
	alignment Alignment() const;
	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;

	// The font and colour of the whole text (mode: the B_FONT_* parts of font to take).
	void SetFontAndColor(const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = NULL);
	void GetFontAndColor(BFont* font, rgb_color* color) const;

protected:
	// The two edits everything else is made of; subclasses may watch them.
	virtual void InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs);
	virtual void DeleteText(int32 fromOffset, int32 toOffset);
	// Called once after each operation that changed the text (a key typed, SetText, Insert, Delete), after
	// the change.
	virtual void TextChanged();

private:
	struct Line {
		int32 start;
		int32 end;  // past the last byte shown on the line (a line break is not shown)
	};

	void Init(BRect textRect);
	// Replaces the bytes from start to finish with text, through DeleteText and InsertText; tells
	// TextChanged when anything changed.
	void Replace(int32 start, int32 finish, const char* text, int32 length);
	void Typed(const char* bytes, int32 numBytes);
	std::vector<Line> Lines() const;
	int32 LineOf(const std::vector<Line>& lines, int32 offset) const;
	float LineLeft(const Line& line) const;
	int32 PreviousCharacter(int32 offset) const;
	int32 NextCharacter(int32 offset) const;
	void MoveCaret(int32 offset, bool extend);
	void ScrollToCaret();
	void Redraw();

	std::string fText;
	int32 fSelStart;
	int32 fSelEnd;
	int32 fAnchor;  // the fixed end of a selection made with Shift or the mouse
	BRect fTextRect;
	alignment fAlignment;
	bool fEditable;
	bool fSelectable;
	bool fWordWrap;
	bool fTracking;
	int32 fMaxBytes;
	float fScrollOffset;  // how far the text is shifted left to keep the caret in view
	rgb_color fTextColor;
	std::bitset<256> fDisallowed;
};
