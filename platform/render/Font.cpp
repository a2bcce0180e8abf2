#include <Font.h>

#include "render/FontEngine.h"

#include <cstdio>
#include <cstring>

using render::FontFace;

namespace {

FontFace* PlainFace()
{
	static FontFace* face = FontFace::System("DejaVu Sans", "Book");
	return face;
}

FontFace* BoldFace()
{
	static FontFace* face = FontFace::System("DejaVu Sans", "Bold");
	return face;
}

FontFace* FixedFace()
{
	static FontFace* face = FontFace::System("DejaVu Sans Mono", "Book");
	return face;
}

// Registering a face looks up and loads nothing: that happens when a font is first measured or drawn.
BFont sPlainFont(PlainFace(), 10.0f);
BFont sBoldFont(BoldFace(), 12.0f);
BFont sFixedFont(FixedFace(), 12.0f);

}  // namespace

const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;
const BFont* be_fixed_font = &sFixedFont;

BFont::BFont() : fFace(PlainFace()), fSize(10.0f) {}

BFont::BFont(const BFont& font) = default;

BFont::BFont(const BFont* font) : fFace(PlainFace()), fSize(10.0f)
{
	if (font != nullptr)
		*this = *font;
}

BFont& BFont::operator=(const BFont& font) = default;

bool BFont::operator==(const BFont& font) const
{
	return Face() == font.Face() && fSize == font.fSize;
}

// A font used before the system fonts' static set-up (from another static initialiser) has no face yet.
render::FontFace* BFont::Face() const
{
	return fFace != nullptr ? fFace : PlainFace();
}

void BFont::SetSize(float size)
{
	if (size >= 1.0f && size <= 10000.0f)
		fSize = size;
}

float BFont::Size() const
{
	return fSize > 0 ? fSize : 10.0f;
}

status_t BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	FontFace* face = FontFace::Find(family, style);
	if (face == nullptr)
		return B_ERROR;
	fFace = face;
	return B_OK;
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	if (family != nullptr)
		snprintf(*family, sizeof(font_family), "%s", Face()->Family());
	if (style != nullptr)
		snprintf(*style, sizeof(font_style), "%s", Face()->Style());
}

void BFont::GetHeight(font_height* height) const
{
	Face()->GetHeight(Size(), height);
}

float BFont::StringWidth(const char* string) const
{
	if (string == nullptr)
		return 0;
	return StringWidth(string, (int32)strlen(string));
}

float BFont::StringWidth(const char* string, int32 length) const
{
	if (string == nullptr || length <= 0)
		return 0;
	return Face()->StringWidth(Size(), string, length);
}

void BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
	float widthArray[]) const
{
	if (stringArray == nullptr || lengthArray == nullptr || widthArray == nullptr)
		return;
	for (int32 i = 0; i < numStrings; i++)
		widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}

void BFont::PrintToStream() const
{
	font_height height;
	GetHeight(&height);
	printf("BFont: %s %s %.2f (ascent %.2f, descent %.2f, leading %.2f)\n", Face()->Family(), Face()->Style(),
		Size(), height.ascent, height.descent, height.leading);
}
