#pragma once

// Font faces and their glyphs. A face is either a font file found through fontconfig, rendered by FreeType
// and loaded on first use, or a face of fixed metrics (for tests) whose glyphs are boxes. Faces live as long
// as the process. Every call is thread-safe: a face's FreeType state and glyph cache are guarded by the face's
// own lock.
//
// A character that a file face lacks is taken from the first face of the fallback chain that has it (DejaVu
// Sans, then any installed font; see FontCatalog), looked up once per character. Only when no font at all can
// be loaded are glyphs boxes of stand-in metrics.
//
// Text is UTF-8 for file faces (each sequence that is not UTF-8 is one U+FFFD, see Utf8.h) and one glyph per
// byte for fixed-metric faces, so their widths are exactly advance x bytes.

#include <Font.h>
#include <SupportDefs.h>

#include <memory>
#include <mutex>
#include <string>

namespace render {

struct FontFile;

// A glyph at one size: an 8-bit coverage mask, placed relative to the glyph's origin on the baseline.
struct Glyph {
	float advance = 0;  // pixels along the baseline
	int32 left = 0;     // first mask column, right of the origin
	int32 top = 0;      // mask rows above the baseline (the row just above the baseline is row top - 1)
	int32 width = 0;
	int32 height = 0;
	const uint8* coverage = nullptr;  // width x height bytes, row after row; 255 is fully covered
	bool standIn = false;             // a box drawn because no font could be loaded
};

class FontFace {
public:
	// A system font: the installed face of this family and style, or fontconfig's nearest alternative when it
	// is not installed (the face then names the family and style it really has). Nothing is looked up before
	// the face is first used. Never NULL.
	static FontFace* System(const char* family, const char* style);
	// A face of a font file (path, face index within it), made once per face. Never NULL; a file that cannot
	// be loaded takes every glyph from the fallback chain, with metrics of a sans face of that size.
	static FontFace* FromFile(const char* path, int32 index, const char* family, const char* style);
	// The installed face of the named family and style, or NULL.
	static FontFace* Find(const char* family, const char* style);
	// A face whose metrics at size are exactly these (and scale with size), made once per set of values.
	static FontFace* FixedMetrics(float ascent, float descent, float leading, float advancePerByte, float size);

	~FontFace();

	const char* Family();
	const char* Style();
	// False for a file face whose file could not be loaded (it then works with stand-in metrics).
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
		// Whether glyphs are drawn at quarter-pixel positions (file faces) or at whole pixels (fixed faces).
		bool Subpixel() const;
		// The current glyph's image moved right by quarter / 4 pixel (0..3); the same glyph for fixed faces.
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
	// The face registered under key, made when there is none.
	static FontFace* FileFace(const std::string& key, const FontFile& file, bool system);
	// The fallback chain's face for a character, or NULL when none has it; looked up once per character.
	static FontFace* FallbackFor(uint32 code);

	std::unique_ptr<Internals> fInternals;
	std::mutex fLock;
};

}  // namespace render
