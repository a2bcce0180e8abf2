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
	// The face and size as the font stores them (unset ones included): fonts that store the same give the same
	// metrics. For caches keyed on a font, read without a call.
	struct Stored {
		FontFace* face;
		float size;
		bool
		operator==(const Stored& other) const
		{
			return face == other.face && size == other.size;
		}
	};
	static Stored
	StoredOf(const BFont& font)
	{
		return Stored{font.fFace, font.fSize};
	}
	static BFont
	Make(FontFace* face, float size)
	{
		return BFont(face, size);
	}
};

}  // namespace render
