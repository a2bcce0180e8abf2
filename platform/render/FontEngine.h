#pragma once

// Font faces and their glyphs. A face is either a font file of the system font folder, rendered by FreeType
// and loaded on first use, or a face of fixed metrics (for tests) whose glyphs are boxes. Faces live as long
// as the process. Every call is thread-safe: a face's FreeType state and glyph cache are guarded by the face's
// own lock.
//
// Text is UTF-8 for file faces (bytes that are not UTF-8 count as one Latin-1 character each) and one glyph
// per byte for fixed-metric faces, so their widths are exactly advance x bytes.

#include <Font.h>
#include <SupportDefs.h>

#include <memory>
#include <mutex>

namespace render {

// A glyph at one size: an 8-bit coverage mask, placed relative to the glyph's origin on the baseline.
struct Glyph {
	float advance = 0;  // pixels along the baseline
	int32 left = 0;  // first mask column, right of the origin
	int32 top = 0;  // mask rows above the baseline (the row just above the baseline is row top - 1)
	int32 width = 0;
	int32 height = 0;
	const uint8* coverage = nullptr;  // width x height bytes, row after row; 255 is fully covered
};

class FontFace {
public:
	// The system folder (/usr/share/fonts/truetype/dejavu, or $COLONNADE_FONT_DIR when set).
	static const char* FontFolder();
	// A face of a file of the system folder, made once per file. Never NULL; a file that cannot be loaded
	// reports the problem once on stderr and gives metrics and box glyphs of a sans face of that size.
	static FontFace* FromFile(const char* fileName, const char* family, const char* style);
	// A face of the named family and style among the faces the system folder offers, or NULL.
	static FontFace* Find(const char* family, const char* style);
	// A face whose metrics at size are exactly these (and scale with size), made once per set of values.
	static FontFace* FixedMetrics(float ascent, float descent, float leading, float advancePerByte, float size);

	~FontFace();

	const char* Family() const { return fFamily; }
	const char* Style() const { return fStyle; }
	// False for a file face whose file could not be loaded (it then works with fallback metrics).
	bool IsLoaded();
	// The last load error, or "" when none.
	const char* LoadError();

	void GetHeight(float size, font_height* height);
	float StringWidth(float size, const char* text, int32 length);

	// The glyphs of a text, in order, with the face locked for the walk's life. Draw a walk's glyphs before
	// the next call of Next: a glyph stays valid as long as the face.
	class GlyphWalk {
	public:
		GlyphWalk(FontFace* face, float size, const char* text, int32 length);
		~GlyphWalk();
		GlyphWalk(const GlyphWalk&) = delete;
		GlyphWalk& operator=(const GlyphWalk&) = delete;

		// The next glyph and its origin's x offset from the text's start; false at the end.
		bool Next(const Glyph** glyph, float* originX);
		// Whether glyphs are drawn at quarter-pixel positions (file faces) or at whole pixels (box faces).
		bool Subpixel() const;
		// The current glyph's image moved right by quarter / 4 pixel (0..3); the same glyph for box faces.
		const Glyph* Shifted(int32 quarter);

	private:
		FontFace* fFace;
		void* fSizeCache;
		const char* fText;
		int32 fRemaining;
		float fSize;
		float fPenX;
		uint32 fCode;
		std::unique_lock<std::mutex> fLock;
	};

	struct Internals;

private:
	FontFace();

	std::unique_ptr<Internals> fInternals;
	char fFamily[64];
	char fStyle[64];
	std::mutex fLock;
};

}  // namespace render
