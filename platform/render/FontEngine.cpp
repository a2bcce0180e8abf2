#include "render/FontEngine.h"

#include "render/FontCatalog.h"
#include "render/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

namespace {

const char* kFontPackage = "fonts-dejavu-core";

// FreeType's library object; faces are created and destroyed under this lock, each face is then used under
// its own.
std::mutex sLibraryLock;
FT_Library sLibrary = nullptr;

FT_Library
Library()
{
	// Called with sLibraryLock held.
	if (sLibrary == nullptr && FT_Init_FreeType(&sLibrary) != 0)
		sLibrary = nullptr;
	return sLibrary;
}

// Faces live for the whole process; threads may still draw while it exits. Faces of the fallback chain are
// kept apart from the faces fonts name, so that a face's lock is only ever taken after a named face's lock
// (while drawing a character the named face lacks), never the other way round.
std::mutex sRegistryLock;
std::unordered_map<std::string, FontFace*>&
Registry()
{
	static auto* registry = new std::unordered_map<std::string, FontFace*>();
	return *registry;
}

std::string
FileKey(const char* prefix, const std::string& path, int32 index)
{
	return std::string(prefix) + path + ":" + std::to_string(index);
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

}  // namespace

struct FontFace::Internals {
	enum class Kind {
		kFile,
		kFixed
	};
	Kind kind = Kind::kFixed;
	std::string family;
	std::string style;

	// File faces. A system face has no path until it is first used: it is looked up then.
	bool system = false;
	std::string path;
	int32 index = 0;
	std::once_flag loadOnce;
	// Set once the load has run: every metric call asks, and std::call_once costs more than this load.
	std::atomic<bool> loadDone{false};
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

	bool
	UsesStandInMetrics() const
	{
		return kind == Kind::kFixed || !loaded;
	}

	void
	Load()
	{
		if (loadDone.load(std::memory_order_acquire))
			return;
		LoadOnce();
		loadDone.store(true, std::memory_order_release);
	}

	void
	LoadOnce()
	{
		std::call_once(loadOnce, [&] {
			if (kind != Kind::kFile)
				return;
			if (system && !ResolveSystemFace())
				return;
			FT_Error status;
			{
				std::lock_guard<std::mutex> lock(sLibraryLock);
				FT_Library library = Library();
				status = library != nullptr ? FT_New_Face(library, path.c_str(), index, &face) : 1;
			}
			if (status != 0 || face == nullptr || !FT_IS_SCALABLE(face)) {
				if (face != nullptr) {
					std::lock_guard<std::mutex> lock(sLibraryLock);
					FT_Done_Face(face);
				}
				face = nullptr;
				Fail("cannot load the font " + family + " " + style + " from " + path);
				return;
			}
			loaded = true;
		});
	}

	bool
	ResolveSystemFace()
	{
		FontFile file;
		if (!FontCatalog::Nearest(family.c_str(), style.c_str(), &file)) {
			Fail("fontconfig finds no font for " + family + " " + style);
			return false;
		}
		path = file.path;
		index = file.index;
		family = file.family;
		style = file.style;
		return true;
	}

	void
	Fail(const std::string& reason)
	{
		error = reason + "; install the Debian package " + kFontPackage + " (apt-get install " + kFontPackage + ")";
		// A sans-like stand-in so that layout still works.
		ascent = 0.76f;
		descent = 0.24f;
		leading = 0;
		advance = 0.6f;
		baseSize = 1;
	}

	// Called with the face locked.
	SizeCache*
	CacheFor(float size)
	{
		int32 size64 = (int32)std::lround(size * 64);
		if (size64 < 64)
			size64 = 64;
		auto found = sizes.find(size64);
		if (found != sizes.end())
			return found->second.get();
		auto cache = std::make_unique<SizeCache>();
		if (loaded) {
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
	bool
	HasCharacter(uint32 code) const
	{
		return loaded && FT_Get_Char_Index(face, code) != 0;
	}

	// Called with the face locked.
	GlyphEntry*
	GlyphFor(SizeCache* cache, float size, uint32 code, int32 quarter)
	{
		if (kind == Kind::kFixed)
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
		MakeGlyph(*entry, cache, size, code, quarter);
		entry->glyph.coverage = entry->mask.empty() ? nullptr : entry->mask.data();
		GlyphEntry* result = entry.get();
		cache->storage.push_back(std::move(entry));
		if (code < 128)
			cache->ascii[code][quarter] = result;
		else
			cache->others.emplace(key, result);
		return result;
	}

	// The face's own glyph when it has the character, else the fallback chain's, else the face's own sign of a
	// missing glyph; boxes only for fixed faces and when no font can be loaded.
	void
	MakeGlyph(GlyphEntry& entry, SizeCache* cache, float size, uint32 code, int32 quarter)
	{
		if (kind == Kind::kFixed) {
			MakeBox(entry, size, code);
			return;
		}
		if (HasCharacter(code)) {
			Render(entry, cache, code, quarter);
			return;
		}
		if (FontFace* fallback = FallbackFor(code)) {
			std::lock_guard<std::mutex> lock(fallback->fLock);
			Internals& other = *fallback->fInternals;
			other.Render(entry, other.CacheFor(size), code, quarter);
			return;
		}
		if (loaded) {
			Render(entry, cache, code, quarter);
			return;
		}
		MakeBox(entry, size, code);
		entry.glyph.standIn = entry.glyph.width > 0;
	}

	void
	MakeBox(GlyphEntry& entry, float size, uint32 code)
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

	// Called with the face locked.
	void
	Render(GlyphEntry& entry, SizeCache* cache, uint32 code, int32 quarter)
	{
		if (cache->size == nullptr)
			return;
		FT_Activate_Size(cache->size);
		FT_UInt glyphIndex = FT_Get_Char_Index(face, code);
		if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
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

namespace {

std::mutex sFallbackLock;
std::unordered_map<uint32, FontFace*>&
Fallbacks()
{
	static auto* fallbacks = new std::unordered_map<uint32, FontFace*>();
	return *fallbacks;
}

}  // namespace

FontFace*
FontFace::FallbackFor(uint32 code)
{
	std::lock_guard<std::mutex> lock(sFallbackLock);
	auto found = Fallbacks().find(code);
	if (found != Fallbacks().end())
		return found->second;
	FontFace* chosen = nullptr;
	FontFile file;
	for (int32 position = 0; chosen == nullptr && FontCatalog::NextWithCharacter(code, &position, &file); position++) {
		FontFace* face;
		{
			std::lock_guard<std::mutex> registryLock(sRegistryLock);
			face = FileFace(FileKey("fallback:", file.path, file.index), file, false);
		}
		if (!face->IsLoaded())
			continue;
		std::lock_guard<std::mutex> faceLock(face->fLock);
		if (face->fInternals->HasCharacter(code))
			chosen = face;
	}
	Fallbacks().emplace(code, chosen);
	return chosen;
}

FontFace::FontFace() :
	fInternals(std::make_unique<Internals>())
{
}

FontFace::~FontFace() = default;

// Called with sRegistryLock held.
FontFace*
FontFace::FileFace(const std::string& key, const FontFile& file, bool system)
{
	auto found = Registry().find(key);
	if (found != Registry().end())
		return found->second;
	FontFace* face = new FontFace();
	Internals& internals = *face->fInternals;
	internals.kind = Internals::Kind::kFile;
	internals.system = system;
	internals.path = file.path;
	internals.index = file.index;
	internals.family = file.family;
	internals.style = file.style;
	Registry().emplace(key, face);
	return face;
}

FontFace*
FontFace::System(const char* family, const char* style)
{
	FontFile wanted;
	wanted.family = family != nullptr ? family : "";
	wanted.style = style != nullptr ? style : "";
	std::lock_guard<std::mutex> lock(sRegistryLock);
	return FileFace("system:" + wanted.family + ":" + wanted.style, wanted, true);
}

FontFace*
FontFace::FromFile(const char* path, int32 index, const char* family, const char* style)
{
	FontFile file;
	file.path = path != nullptr ? path : "";
	file.index = index;
	file.family = family != nullptr ? family : "";
	file.style = style != nullptr ? style : "";
	std::lock_guard<std::mutex> lock(sRegistryLock);
	return FileFace(FileKey("file:", file.path, file.index), file, false);
}

FontFace*
FontFace::Find(const char* family, const char* style)
{
	if (family == nullptr)
		return nullptr;
	if (style == nullptr || style[0] == '\0')
		style = "Book";
	FontFile file;
	if (!FontCatalog::Find(family, style, &file))
		return nullptr;
	// Keyed by the names the face really has, so that every way of naming it gives the one face, the one
	// the system fonts use among them.
	return System(file.family.c_str(), file.style.c_str());
}

FontFace*
FontFace::FixedMetrics(float ascent, float descent, float leading, float advancePerByte, float size)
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
	internals.family = "Test";
	internals.style = "Fixed";
	Registry().emplace(key, face);
	return face;
}

const char*
FontFace::Family()
{
	fInternals->Load();
	return fInternals->family.c_str();
}

const char*
FontFace::Style()
{
	fInternals->Load();
	return fInternals->style.c_str();
}

bool
FontFace::IsLoaded()
{
	fInternals->Load();
	return fInternals->kind == Internals::Kind::kFixed || fInternals->loaded;
}

const char*
FontFace::LoadError()
{
	fInternals->Load();
	return fInternals->error.c_str();
}

void
FontFace::GetHeight(float size, font_height* height)
{
	if (height == nullptr)
		return;
	Internals& internals = *fInternals;
	internals.Load();
	if (internals.UsesStandInMetrics()) {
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

float
FontFace::StringWidth(float size, const char* text, int32 length)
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

FontFace::GlyphWalk::GlyphWalk(FontFace* face, float size, const char* text, int32 length) :
	fFace(face),
	fSizeCache(nullptr),
	fText(text),
	fRemaining(text != nullptr ? length : 0),
	fSize(size),
	fPenX(0),
	fCode(0)
{
	face->fInternals->Load();
	fLock = std::unique_lock<std::mutex>(face->fLock);
	fSizeCache = face->fInternals->CacheFor(size);
}

FontFace::GlyphWalk::~GlyphWalk() = default;

bool
FontFace::GlyphWalk::Subpixel() const
{
	return fFace->fInternals->kind == Internals::Kind::kFile;
}

const Glyph*
FontFace::GlyphWalk::Shifted(int32 quarter)
{
	if (quarter < 0 || quarter > 3)
		quarter = 0;
	return &fFace->fInternals->GlyphFor((SizeCache*)fSizeCache, fSize, fCode, quarter)->glyph;
}

bool
FontFace::GlyphWalk::Next(const Glyph** glyph, float* originX)
{
	if (fRemaining <= 0 || *fText == '\0')
		return false;
	Internals& internals = *fFace->fInternals;
	uint32 code;
	int32 taken = 1;
	if (internals.kind == Internals::Kind::kFixed)
		code = (uint8)*fText;
	else
		code = DecodeCharacter(fText, fRemaining, &taken);
	fText += taken;
	fRemaining -= taken;
	GlyphEntry* entry = internals.GlyphFor((SizeCache*)fSizeCache, fSize, code, 0);
	fCode = code;
	*glyph = &entry->glyph;
	*originX = fPenX;
	fPenX += entry->glyph.advance;
	return true;
}

}  // namespace render
