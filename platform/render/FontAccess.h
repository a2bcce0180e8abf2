#pragma once

// The host side of BFont: the face a font draws with, and fonts made of a face.

#include <Font.h>

namespace render {

class FontFace;

struct FontAccess {
	// Never NULL.
	static FontFace*
	FaceOf(const BFont& font)
	{
		return font.Source();
	}
	static BFont
	Make(FontFace* face, float size)
	{
		return BFont(face, size);
	}
};

}  // namespace render
