#pragma once

// The fonts installed on this system, as fontconfig finds them. Every call is thread-safe; fontconfig is set
// up on first use (FONTCONFIG_FILE chooses another configuration, as for any fontconfig program).

#include <SupportDefs.h>

#include <string>

namespace render {

struct FontFile {
	std::string path;
	int32 index = 0;  // the face within the file
	std::string family;
	std::string style;
};

namespace FontCatalog {

// An installed scalable face of this family and style (both compared without regard to case).
bool Find(const char* family, const char* style, FontFile* file);

// The installed scalable face fontconfig offers for a family and style: the face itself when installed,
// otherwise its nearest alternative. False only when no scalable font is installed at all.
bool Nearest(const char* family, const char* style, FontFile* file);

// The faces a character is taken from when a face lacks it, in order: DejaVu Sans, then every installed
// scalable face in fontconfig's order of likeness to it. Gives the first face at or after *position whose
// character map has code, and its place in *position (so a caller whose face fails to load goes on from
// *position + 1); false when no face from there on has it.
bool NextWithCharacter(uint32 code, int32* position, FontFile* file);

}  // namespace FontCatalog

}  // namespace render
