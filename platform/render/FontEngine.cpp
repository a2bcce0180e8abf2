#include "render/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace render {

namespace {

const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
const char* kFontPackage = "fonts-dejavu-core";

// FreeType's library object; faces are created and destroyed under this lock, each face is then used under
// its own.
std::mutex sLibraryLock;
FT_Library sLibrary = nullptr;

FT_Library Library()
{
	// Called with sLibraryLock held.
	if (sLibrary == nullptr && FT_Init_FreeType(&sLibrary) != 0)
		sLibrary = nullptr;
	return sLibrary;
}

// Faces live for the whole process; threads may still draw while it exits.
std::mutex sRegistryLock;
std::unordered_map<std::string, FontFace*>& Registry()
{
	static auto* registry = new std::unordered_map<std::string, FontFace*>();
	return *registry;
}

struct GlyphEntry {
	Glyph glyph;
	std::vector<uint8> mask;
};

struct SizeCache {
	FT_Size size = nullptr;
	// Per character, images at the four quarter-pixel shifts (file faces draw at quarter-pixel positions).
	GlyphEntry* ascii[128][4] = {};
	std::unordered_map<uint32, GlyphEntry*> others;  // keyed by code * 4 + quarter
	std::vector<std::unique_ptr<GlyphEntry>> storage;
};

void CopyLimited(char* target, const char* source)
{
	strncpy(target, source != nullptr ? source : "", 63);
	target[63] = '\0';
}

bool FileExists(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The next character of UTF-8 text; a byte that does not start a valid sequence is taken as Latin-1.
uint32 NextCharacter(const char*& text, int32& remaining)
{
	const uint8* p = (const uint8*)text;
	uint8 first = p[0];
	int32 extra = 0;
	uint32 code = first;
	if (first >= 0xc2 && first <= 0xdf) {
		extra = 1;
		code = first & 0x1f;
	} else if (first >= 0xe0 && first <= 0xef) {
		extra = 2;
		code = first & 0x0f;
	} else if (first >= 0xf0 && first <= 0xf4) {
		extra = 3;
		code = first & 0x07;
	}
	if (extra > 0 && extra < remaining) {
		bool valid = true;
		for (int32 i = 1; i <= extra; i++) {
			if ((p[i] & 0xc0) != 0x80) {
				valid = false;
				break;
			}
		}
		if (valid) {
			for (int32 i = 1; i <= extra; i++)
				code = code << 6 | (p[i] & 0x3f);
			text += extra + 1;
			remaining -= extra + 1;
			return code;
		}
	}
	text += 1;
	remaining -= 1;
	return first;
}

}  // namespace

struct FontFace::Internals {
	enum class Kind { kFile, kFixed };
	Kind kind = Kind::kFixed;

	// File faces.
	std::string path;
	std::once_flag loadOnce;
	bool loaded = false;
	std::string error;
	FT_Face face = nullptr;

	// Fixed-metric faces (and file faces that failed to load): metrics at baseSize, scaled linearly.
	float ascent = 0;
	float descent = 0;
	float leading = 0;
	float advance = 0;
	float baseSize = 1;

	std::unordered_map<int32, std::unique_ptr<SizeCache>> sizes;

	bool UsesBoxes() const { return kind == Kind::kFixed || !loaded; }

	void Load(const char* family, const char* style)
	{
		std::call_once(loadOnce, [&] {
			if (kind != Kind::kFile)
				return;
			FT_Error status;
			{
				std::lock_guard<std::mutex> lock(sLibraryLock);
				FT_Library library = Library();
				status = library != nullptr ? FT_New_Face(library, path.c_str(), 0, &face) : 1;
			}
			if (status != 0 || face == nullptr || !FT_IS_SCALABLE(face)) {
				error = "cannot load the font " + std::string(family) + " " + style + " from " + path
					+ "; install the Debian package " + kFontPackage + " (apt-get install " + kFontPackage + ")";
				fprintf(stderr, "colonnade: %s\n", error.c_str());
				face = nullptr;
				// A sans-like stand-in so that layout still works.
				ascent = 0.76f;
				descent = 0.24f;
				leading = 0;
				advance = 0.6f;
				baseSize = 1;
				return;
			}
			loaded = true;
		});
	}

	// Called with the face locked.
	SizeCache* CacheFor(float size)
	{
		int32 size64 = (int32)std::lround(size * 64);
		if (size64 < 64)
			size64 = 64;
		auto found = sizes.find(size64);
		if (found != sizes.end())
			return found->second.get();
		auto cache = std::make_unique<SizeCache>();
		if (!UsesBoxes()) {
			if (FT_New_Size(face, &cache->size) == 0) {
				FT_Activate_Size(cache->size);
				FT_Set_Char_Size(face, 0, size64, 72, 72);
			} else {
				cache->size = nullptr;
			}
		}
		SizeCache* result = cache.get();
		sizes.emplace(size64, std::move(cache));
		return result;
	}

	// Called with the face locked.
	GlyphEntry* GlyphFor(SizeCache* cache, float size, uint32 code, int32 quarter)
	{
		if (UsesBoxes())
			quarter = 0;
		if (code < 128 && cache->ascii[code][quarter] != nullptr)
			return cache->ascii[code][quarter];
		uint32 key = code * 4 + (uint32)quarter;
		if (code >= 128) {
			auto found = cache->others.find(key);
			if (found != cache->others.end())
				return found->second;
		}
		auto entry = std::make_unique<GlyphEntry>();
		if (UsesBoxes())
			MakeBox(*entry, size, code);
		else
			Render(*entry, cache, code, quarter);
		entry->glyph.coverage = entry->mask.empty() ? nullptr : entry->mask.data();
		GlyphEntry* result = entry.get();
		cache->storage.push_back(std::move(entry));
		if (code < 128)
			cache->ascii[code][quarter] = result;
		else
			cache->others.emplace(key, result);
		return result;
	}

	void MakeBox(GlyphEntry& entry, float size, uint32 code)
	{
		float scale = size / baseSize;
		float glyphAdvance = advance * scale;
		entry.glyph.advance = glyphAdvance;
		if (code <= 0x20 || code == 0x7f)
			return;
		int32 width = std::max<int32>(1, (int32)std::lround(glyphAdvance) - 1);
		int32 height = (int32)std::lround(ascent * scale);
		if (height <= 0)
			return;
		entry.glyph.left = 0;
		entry.glyph.top = height;
		entry.glyph.width = width;
		entry.glyph.height = height;
		entry.mask.assign((size_t)width * height, 255);
	}

	void Render(GlyphEntry& entry, SizeCache* cache, uint32 code, int32 quarter)
	{
		if (cache->size == nullptr)
			return;
		FT_Activate_Size(cache->size);
		FT_UInt index = FT_Get_Char_Index(face, code);
		if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
			return;
		FT_GlyphSlot slot = face->glyph;
		// The unhinted advance keeps widths proportional to the size, as measuring expects.
		entry.glyph.advance = slot->linearHoriAdvance / 65536.0f;
		if (quarter != 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
			FT_Outline_Translate(&slot->outline, quarter * 16, 0);  // 26.6 units: 16 is a quarter pixel
		if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
			return;
		const FT_Bitmap& bitmap = slot->bitmap;
		if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
			return;
		entry.glyph.left = slot->bitmap_left;
		entry.glyph.top = slot->bitmap_top;
		entry.glyph.width = (int32)bitmap.width;
		entry.glyph.height = (int32)bitmap.rows;
		entry.mask.resize((size_t)bitmap.width * bitmap.rows);
		int32 pitch = bitmap.pitch;
		const uint8* source = bitmap.buffer;
		if (pitch < 0)
			source -= (ptrdiff_t)pitch * (bitmap.rows - 1);
		for (unsigned int row = 0; row < bitmap.rows; row++)
			memcpy(entry.mask.data() + (size_t)row * bitmap.width, source + (ptrdiff_t)row * pitch, bitmap.width);
		// Gray levels other than 256 are scaled to 0..255.
		if (bitmap.num_grays != 256 && bitmap.num_grays > 1) {
			for (uint8& value : entry.mask)
				value = (uint8)(value * 255 / (bitmap.num_grays - 1));
		}
	}
};

FontFace::FontFace() : fInternals(std::make_unique<Internals>())
{
	fFamily[0] = '\0';
	fStyle[0] = '\0';
}

FontFace::~FontFace() = default;

const char* FontFace::FontFolder()
{
	const char* folder = getenv("COLONNADE_FONT_DIR");
	return folder != nullptr && folder[0] != '\0' ? folder : kDefaultFontFolder;
}

FontFace* FontFace::FromFile(const char* fileName, const char* family, const char* style)
{
	std::string key = std::string("file:") + fileName;
	std::lock_guard<std::mutex> lock(sRegistryLock);
	auto found = Registry().find(key);
	if (found != Registry().end())
		return found->second;
	FontFace* face = new FontFace();
	face->fInternals->kind = Internals::Kind::kFile;
	face->fInternals->path = std::string(FontFolder()) + "/" + fileName;
	CopyLimited(face->fFamily, family);
	CopyLimited(face->fStyle, style);
	Registry().emplace(key, face);
	return face;
}

FontFace* FontFace::Find(const char* family, const char* style)
{
	struct Known {
		const char* family;
		const char* style;
		const char* file;
	};
	static const Known kKnown[] = {
		{"DejaVu Sans", "Book", "DejaVuSans.ttf"},
		{"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf"},
		{"DejaVu Sans", "Oblique", "DejaVuSans-Oblique.ttf"},
		{"DejaVu Sans", "Bold Oblique", "DejaVuSans-BoldOblique.ttf"},
		{"DejaVu Sans Mono", "Book", "DejaVuSansMono.ttf"},
		{"DejaVu Sans Mono", "Bold", "DejaVuSansMono-Bold.ttf"},
		{"DejaVu Sans Mono", "Oblique", "DejaVuSansMono-Oblique.ttf"},
		{"DejaVu Sans Mono", "Bold Oblique", "DejaVuSansMono-BoldOblique.ttf"},
		{"DejaVu Serif", "Book", "DejaVuSerif.ttf"},
		{"DejaVu Serif", "Bold", "DejaVuSerif-Bold.ttf"},
		{"DejaVu Serif", "Italic", "DejaVuSerif-Italic.ttf"},
		{"DejaVu Serif", "Bold Italic", "DejaVuSerif-BoldItalic.ttf"},
	};
	if (family == nullptr)
		return nullptr;
	if (style == nullptr || style[0] == '\0')
		style = "Book";
	for (const Known& known : kKnown) {
		if (strcmp(known.family, family) != 0 || strcmp(known.style, style) != 0)
			continue;
		std::string path = std::string(FontFolder()) + "/" + known.file;
		// The system faces always exist (with a stand-in when their file is missing); others only when
		// their file is there.
		bool system = strcmp(known.file, "DejaVuSans.ttf") == 0 || strcmp(known.file, "DejaVuSans-Bold.ttf") == 0
			|| strcmp(known.file, "DejaVuSansMono.ttf") == 0;
		if (!system && !FileExists(path))
			return nullptr;
		return FromFile(known.file, known.family, known.style);
	}
	return nullptr;
}

FontFace* FontFace::FixedMetrics(float ascent, float descent, float leading, float advancePerByte, float size)
{
	if (!(size > 0))
		size = 10;
	char key[160];
	snprintf(key, sizeof(key), "fixed:%a:%a:%a:%a:%a", ascent, descent, leading, advancePerByte, size);
	std::lock_guard<std::mutex> lock(sRegistryLock);
	auto found = Registry().find(key);
	if (found != Registry().end())
		return found->second;
	FontFace* face = new FontFace();
	Internals& internals = *face->fInternals;
	internals.kind = Internals::Kind::kFixed;
	internals.ascent = ascent;
	internals.descent = descent;
	internals.leading = leading;
	internals.advance = advancePerByte;
	internals.baseSize = size;
	CopyLimited(face->fFamily, "Test");
	CopyLimited(face->fStyle, "Fixed");
	Registry().emplace(key, face);
	return face;
}

bool FontFace::IsLoaded()
{
	fInternals->Load(fFamily, fStyle);
	return fInternals->kind == Internals::Kind::kFixed || fInternals->loaded;
}

const char* FontFace::LoadError()
{
	fInternals->Load(fFamily, fStyle);
	return fInternals->error.c_str();
}

void FontFace::GetHeight(float size, font_height* height)
{
	if (height == nullptr)
		return;
	Internals& internals = *fInternals;
	internals.Load(fFamily, fStyle);
	if (internals.UsesBoxes()) {
		float scale = size / internals.baseSize;
		height->ascent = internals.ascent * scale;
		height->descent = internals.descent * scale;
		height->leading = internals.leading * scale;
		return;
	}
	// The face's design metrics scaled to the size (the face itself is not changed: no lock needed).
	FT_Face face = internals.face;
	float scale = size / face->units_per_EM;
	height->ascent = face->ascender * scale;
	height->descent = -face->descender * scale;
	float leading = (face->height - face->ascender + face->descender) * scale;
	height->leading = leading > 0 ? leading : 0;
}

float FontFace::StringWidth(float size, const char* text, int32 length)
{
	if (text == nullptr || length <= 0)
		return 0;
	GlyphWalk walk(this, size, text, length);
	const Glyph* glyph;
	float originX;
	float width = 0;
	while (walk.Next(&glyph, &originX))
		width = originX + glyph->advance;
	return width;
}

FontFace::GlyphWalk::GlyphWalk(FontFace* face, float size, const char* text, int32 length)
	: fFace(face), fSizeCache(nullptr), fText(text), fRemaining(text != nullptr ? length : 0), fSize(size),
	  fPenX(0), fCode(0)
{
	face->fInternals->Load(face->fFamily, face->fStyle);
	fLock = std::unique_lock<std::mutex>(face->fLock);
	fSizeCache = face->fInternals->CacheFor(size);
}

FontFace::GlyphWalk::~GlyphWalk() = default;

bool FontFace::GlyphWalk::Subpixel() const
{
	return !fFace->fInternals->UsesBoxes();
}

const Glyph* FontFace::GlyphWalk::Shifted(int32 quarter)
{
	if (quarter < 0 || quarter > 3)
		quarter = 0;
	return &fFace->fInternals->GlyphFor((SizeCache*)fSizeCache, fSize, fCode, quarter)->glyph;
}

bool FontFace::GlyphWalk::Next(const Glyph** glyph, float* originX)
{
	if (fRemaining <= 0 || *fText == '\0')
		return false;
	Internals& internals = *fFace->fInternals;
	uint32 code;
	if (internals.UsesBoxes() && internals.kind == Internals::Kind::kFixed) {
		code = (uint8)*fText;
		fText++;
		fRemaining--;
	} else {
		code = NextCharacter(fText, fRemaining);
	}
	GlyphEntry* entry = internals.GlyphFor((SizeCache*)fSizeCache, fSize, code, 0);
	fCode = code;
	*glyph = &entry->glyph;
	*originX = fPenX;
	fPenX += entry->glyph.advance;
	return true;
}

}  // namespace render
