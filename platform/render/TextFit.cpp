#include "render/TextFit.h"

#include "render/Utf8.h"

#include <vector>

namespace render {

namespace {

const char* kEllipsis = "\xe2\x80\xa6";

struct Character {
	size_t start;
	size_t length;
	float width;
};

std::vector<Character>
CharactersOf(const BFont& font, const std::string& text)
{
	std::vector<Character> characters;
	for (size_t i = 0; i < text.size();) {
		size_t length = (size_t)CharacterLength(text.data() + i, (int32)(text.size() - i));
		characters.push_back({i, length, font.StringWidth(text.data() + i, (int32)length)});
		i += length;
	}
	return characters;
}

}  // namespace

std::string
ShortenToWidth(const BFont& font, const std::string& text, float width, ShortenAt where)
{
	if (font.StringWidth(text.c_str(), (int32)text.size()) <= width)
		return text;
	float room = width - font.StringWidth(kEllipsis);
	if (room < 0)
		return std::string();
	std::vector<Character> characters = CharactersOf(font, text);

	// Characters are kept from the start (and, for the middle, from the end, taking turns) while they fit.
	size_t head = 0;
	size_t tail = 0;
	float used = 0;
	bool headTurn = true;
	bool headFits = true;
	bool tailFits = where == ShortenAt::kMiddle;
	while ((headFits || tailFits) && head + tail < characters.size()) {
		bool fromHead = headFits && (headTurn || !tailFits);
		const Character& next = fromHead ? characters[head] : characters[characters.size() - 1 - tail];
		if (used + next.width <= room) {
			used += next.width;
			(fromHead ? head : tail)++;
		} else if (fromHead) {
			headFits = false;
		} else {
			tailFits = false;
		}
		if (where == ShortenAt::kMiddle)
			headTurn = !headTurn;
	}

	// The widths were added one by one; the text as a whole is measured again, and gives up characters, tail
	// first, should that come out a hair wider.
	for (;;) {
		std::string result = text.substr(0, head == 0 ? 0 : characters[head - 1].start + characters[head - 1].length)
			+ kEllipsis + (tail == 0 ? std::string() : text.substr(characters[characters.size() - tail].start));
		if (font.StringWidth(result.c_str(), (int32)result.size()) <= width || (head == 0 && tail == 0))
			return result;
		if (tail > 0)
			tail--;
		else
			head--;
	}
}

}  // namespace render
