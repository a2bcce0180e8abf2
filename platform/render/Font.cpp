/*
 * Implements fonts as a face pointer and a size, with measuring and naming passed on to the face.
 * Source() and Size() put the plain face and size 10 in place of unset values, so the other
 * methods go through them to measure or describe a font. The three system fonts are static objects
 * here, published through the be_ pointers.
 */
#include <Font.h>

#include "render/FontAccess.h"
#include "render/FontEngine.h"

#include <cstdio>
#include <cstring>

using render::FontFace;

namespace {

FontFace*
PlainFace()
{
	// A function-level static is set up on the first call, so other static initialisers can get
	// the face before this file's own objects are constructed.
	static FontFace* face = FontFace::System("DejaVu Sans", "Book");
	return face;
}

FontFace*
BoldFace()
{
	static FontFace* face = FontFace::System("DejaVu Sans", "Bold");
	return face;
}

FontFace*
FixedFace()
{
	static FontFace* face = FontFace::System("DejaVu Sans Mono", "Book");
	return face;
}

// Registering a face looks up and loads nothing: that happens when a font is first measured or drawn.
BFont sPlainFont = render::FontAccess::Make(PlainFace(), 10.0f);
BFont sBoldFont = render::FontAccess::Make(BoldFace(), 12.0f);
BFont sFixedFont = render::FontAccess::Make(FixedFace(), 12.0f);

}  // namespace

const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;
const BFont* be_fixed_font = &sFixedFont;

BFont::BFont() :
	fFace(PlainFace()),
	fSize(10.0f)
{
}

BFont::BFont(const BFont* font) :
	fFace(PlainFace()),
	fSize(10.0f)
{
	// A null font leaves the defaults set above.
	if (font != nullptr)
		*this = *font;
}

// Equality with the face resolved: a face left unset is the plain face.
bool
BFont::SameFont(const BFont& font) const
{
	return Source() == font.Source() && fSize == font.fSize;
}

// A font used before the system fonts' static set-up (from another static initialiser) has no face yet.
render::FontFace*
BFont::Source() const
{
	return fFace != nullptr ? fFace : PlainFace();
}

uint16
BFont::Face() const
{
	// The flags come from words in the style name: "Bold Oblique" sets both, and a name with none
	// of these words counts as regular.
	const char* style = Source()->Style();
	uint16 face = 0;
	if (strstr(style, "Bold") != nullptr)
		face |= B_BOLD_FACE;
	if (strstr(style, "Oblique") != nullptr || strstr(style, "Italic") != nullptr)
		face |= B_ITALIC_FACE;
	return face != 0 ? face : (uint16)B_REGULAR_FACE;
}

void
BFont::SetSize(float size)
{
	// A size out of range is ignored and the old one stays; NaN fails both comparisons and is
	// ignored too.
	if (size >= 1.0f && size <= 10000.0f)
		fSize = size;
}

float
BFont::Size() const
{
	// Static storage is zero before its constructor runs, so a system font used that early has
	// size 0 and is treated as size 10.
	return fSize > 0 ? fSize : 10.0f;
}

status_t
BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	FontFace* face = FontFace::Find(family, style);
	// The face is replaced only after a successful lookup, so the font is unchanged on B_ERROR.
	if (face == nullptr)
		return B_ERROR;
	fFace = face;
	return B_OK;
}

void
BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	// Either pointer may be null to skip that name; a name too long for its array is cut short and
	// still terminated.
	if (family != nullptr)
		snprintf(*family, sizeof(font_family), "%s", Source()->Family());
	if (style != nullptr)
		snprintf(*style, sizeof(font_style), "%s", Source()->Style());
}

void
BFont::GetHeight(font_height* height) const
{
	Source()->GetHeight(Size(), height);
}

float
BFont::StringWidth(const char* string) const
{
	if (string == nullptr)
		return 0;
	return StringWidth(string, (int32)strlen(string));
}

float
BFont::StringWidth(const char* string, int32 length) const
{
	if (string == nullptr || length <= 0)
		return 0;
	return Source()->StringWidth(Size(), string, length);
}

void
BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings, float widthArray[]) const
{
	if (stringArray == nullptr || lengthArray == nullptr || widthArray == nullptr)
		return;
	// A null string or a length of 0 or less gives width 0, so each of the numStrings slots is
	// written.
	for (int32 i = 0; i < numStrings; i++)
		widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}

void
BFont::PrintToStream() const
{
	font_height height;
	GetHeight(&height);
	printf("BFont: %s %s %.2f (ascent %.2f, descent %.2f, leading %.2f)\n", Source()->Family(), Source()->Style(),
		Size(), height.ascent, height.descent, height.leading);
}
