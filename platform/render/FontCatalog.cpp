#include "render/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace render {

namespace {

const char* kFirstFallbackFamily = "DejaVu Sans";
const char* kFirstFallbackStyle = "Book";

struct ChainMember {
	FontFile file;
	FcCharSet* characters;  // a reference of the chain's, kept as long as the process
};

// Fontconfig's state is built once and kept for the process: threads may still draw while it exits.
std::mutex sLock;
FcConfig* sConfig = nullptr;
bool sChainBuilt = false;
std::vector<ChainMember>* sChain = nullptr;

// Called with sLock held; NULL when fontconfig cannot be set up.
FcConfig*
Config()
{
	if (sConfig == nullptr)
		sConfig = FcInitLoadConfigAndFonts();
	return sConfig;
}

const char*
StringOf(FcPattern* pattern, const char* object)
{
	FcChar8* value = nullptr;
	if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
		return nullptr;
	return (const char*)value;
}

bool
IsScalable(FcPattern* pattern)
{
	FcBool scalable = FcFalse;
	return FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

// The file of a font pattern; false when it names none.
bool
FileOf(FcPattern* pattern, FontFile* file)
{
	const char* path = StringOf(pattern, FC_FILE);
	if (path == nullptr || path[0] == '\0')
		return false;
	int index = 0;
	if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch)
		index = 0;
	const char* family = StringOf(pattern, FC_FAMILY);
	const char* style = StringOf(pattern, FC_STYLE);
	file->path = path;
	file->index = index;
	file->family = family != nullptr ? family : "";
	file->style = style != nullptr ? style : "";
	return true;
}

FcPattern*
NamePattern(const char* family, const char* style)
{
	FcPattern* pattern = FcPatternCreate();
	if (pattern == nullptr)
		return nullptr;
	if (family != nullptr)
		FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
	if (style != nullptr)
		FcPatternAddString(pattern, FC_STYLE, (const FcChar8*)style);
	FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
	return pattern;
}

// Called with sLock held.
bool
FindLocked(const char* family, const char* style, FontFile* file)
{
	FcConfig* config = Config();
	FcPattern* pattern = config != nullptr ? NamePattern(family, style) : nullptr;
	if (pattern == nullptr)
		return false;
	FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, FC_SCALABLE, nullptr);
	FcFontSet* fonts = objects != nullptr ? FcFontList(config, pattern, objects) : nullptr;
	// Of several copies of a face, the first path in byte order, so every run picks the same file.
	bool found = false;
	if (fonts != nullptr) {
		for (int i = 0; i < fonts->nfont; i++) {
			FontFile candidate;
			if (!IsScalable(fonts->fonts[i]) || !FileOf(fonts->fonts[i], &candidate))
				continue;
			if (!found || candidate.path < file->path) {
				*file = candidate;
				found = true;
			}
		}
		FcFontSetDestroy(fonts);
	}
	if (objects != nullptr)
		FcObjectSetDestroy(objects);
	FcPatternDestroy(pattern);
	return found;
}

// Every installed font in fontconfig's order of likeness to a family (and a second family) and style, any of
// which may be NULL; NULL when fontconfig cannot be set up. Called with sLock held.
FcFontSet*
SortedLike(const char* family, const char* secondFamily, const char* style)
{
	FcConfig* config = Config();
	FcPattern* pattern = config != nullptr ? NamePattern(family, style) : nullptr;
	if (pattern == nullptr)
		return nullptr;
	if (secondFamily != nullptr)
		FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)secondFamily);
	FcConfigSubstitute(config, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
	FcPatternDestroy(pattern);
	return sorted;
}

// Called with sLock held.
void
BuildChain()
{
	sChainBuilt = true;
	sChain = new std::vector<ChainMember>();
	FcFontSet* sorted = SortedLike(kFirstFallbackFamily, "sans-serif", nullptr);
	if (sorted == nullptr)
		return;
	std::set<std::pair<std::string, int32>> seen;

	// DejaVu Sans comes first even where the configuration prefers another sans.
	FontFile first;
	bool haveFirst = FindLocked(kFirstFallbackFamily, kFirstFallbackStyle, &first);
	std::vector<ChainMember> rest;
	for (int i = 0; i < sorted->nfont; i++) {
		FcPattern* font = sorted->fonts[i];
		ChainMember member;
		FcCharSet* characters = nullptr;
		if (!IsScalable(font) || !FileOf(font, &member.file)
			|| FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch || characters == nullptr)
			continue;
		if (!seen.insert({member.file.path, member.file.index}).second)
			continue;
		member.characters = FcCharSetCopy(characters);
		if (haveFirst && member.file.path == first.path && member.file.index == first.index)
			sChain->push_back(member);
		else
			rest.push_back(member);
	}
	sChain->insert(sChain->end(), rest.begin(), rest.end());
	FcFontSetDestroy(sorted);
}

}  // namespace

namespace FontCatalog {

bool
Find(const char* family, const char* style, FontFile* file)
{
	if (family == nullptr || style == nullptr || file == nullptr)
		return false;
	std::lock_guard<std::mutex> lock(sLock);
	return FindLocked(family, style, file);
}

bool
Nearest(const char* family, const char* style, FontFile* file)
{
	if (file == nullptr)
		return false;
	std::lock_guard<std::mutex> lock(sLock);
	if (family != nullptr && style != nullptr && FindLocked(family, style, file))
		return true;
	FcFontSet* sorted = SortedLike(family, nullptr, style);
	bool found = false;
	if (sorted != nullptr) {
		for (int i = 0; i < sorted->nfont && !found; i++)
			found = IsScalable(sorted->fonts[i]) && FileOf(sorted->fonts[i], file);
		FcFontSetDestroy(sorted);
	}
	return found;
}

bool
NextWithCharacter(uint32 code, int32* position, FontFile* file)
{
	if (position == nullptr || file == nullptr || *position < 0)
		return false;
	std::lock_guard<std::mutex> lock(sLock);
	if (!sChainBuilt)
		BuildChain();
	for (int32 i = *position; i < (int32)sChain->size(); i++) {
		if (FcCharSetHasChar((*sChain)[i].characters, code)) {
			*position = i;
			*file = (*sChain)[i].file;
			return true;
		}
	}
	return false;
}

}  // namespace FontCatalog

}  // namespace render
