#pragma once

// Fonts: a face (family and style) at a size, with its metrics. One point is one pixel.

#include <SupportDefs.h>

namespace render {
class FontFace;
struct FontAccess;
}  // namespace render

struct font_height {
	float ascent;
	float descent;
	float leading;
};

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// The face flags Face() reports.
enum {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040,
};

enum font_direction {
	B_FONT_LEFT_TO_RIGHT = 0,
	B_FONT_RIGHT_TO_LEFT = 1,
};

class BFont {
public:
	// A copy of be_plain_font.
	BFont();
	BFont(const BFont& font) = default;
	BFont(const BFont* font);

	BFont& operator=(const BFont& font) = default;
	bool
	operator==(const BFont& font) const
	{
		// A font compared with a copy of itself (a cache asking whether the font changed) needs no call.
		return (fFace == font.fFace && fSize == font.fSize) || SameFont(font);
	}
	bool
	operator!=(const BFont& font) const
	{
		return !(*this == font);
	}

	// Sizes below 1 or above 10000 are ignored.
	void SetSize(float size);
	float Size() const;

	// Any installed scalable face, by the family and style names fontconfig lists (such as "DejaVu Sans" with
	// "Book", "Bold", "Oblique" or "Bold Oblique"; a NULL or empty style means "Book"). Returns B_ERROR and
	// changes nothing for a face that is not installed.
	status_t SetFamilyAndStyle(const font_family family, const font_style style);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;

	void GetHeight(font_height* height) const;

	// The advance along the baseline of a UTF-8 text (length in bytes; stops at a NUL byte). Each sequence
	// that is not UTF-8 counts as one U+FFFD, as it is drawn.
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetStringWidths(
		const char* stringArray[], const int32 lengthArray[], int32 numStrings, float widthArray[]) const;

	font_direction
	Direction() const
	{
		return B_FONT_LEFT_TO_RIGHT;
	}

	void PrintToStream() const;

	// The style as face flags: B_BOLD_FACE and B_ITALIC_FACE, or B_REGULAR_FACE.
	uint16 Face() const;

private:
	// The drawing engine reaches the glyph source behind a font, and makes fonts of a source, through
	// render::FontAccess; applications have no way to either.
	friend struct render::FontAccess;
	constexpr BFont(render::FontFace* face, float size) :
		fFace(face),
		fSize(size)
	{
	}
	render::FontFace* Source() const;
	bool SameFont(const BFont& font) const;

	render::FontFace* fFace;
	float fSize;
};

// The system fonts: DejaVu Sans 10, DejaVu Sans Bold 12, DejaVu Sans Mono 12 (fontconfig's nearest face where
// one is not installed). They exist before any application or window; their faces load on first use.
// Characters a face lacks are drawn from another installed font that has them.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;
