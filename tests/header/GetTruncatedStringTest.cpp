// GetTruncatedString against the documented candidate sequences, in the system plain font.
//
// Test ideas: the result for every width is the first candidate of the sequence that fits (which pins the
// order of the sequence and the trimming of spaces); named cases for the results users rely on; the write
// bound, with canaries and with a heap buffer of exactly strlen + 3 bytes for AddressSanitizer.

#include "GetTruncatedString.h"

#include <Font.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

float
PlainWidth(const char* text)
{
	return be_plain_font->StringWidth(text);
}

std::string
Truncate(const char* text, float width)
{
	std::vector<char> out(strlen(text) + 3, 'x');
	GetTruncatedString(text, out.data(), width);
	return std::string(out.data());
}

// The first candidate that fits width, else the last one.
std::string
FirstFitting(const std::vector<std::string>& candidates, float width)
{
	for (const std::string& candidate : candidates) {
		if (PlainWidth(candidate.c_str()) <= width)
			return candidate;
	}
	return candidates.back();
}

struct Sequence {
	const char* text;
	std::vector<std::string> candidates;
};

TEST(GetTruncatedStringTest, EveryWidthGivesTheFirstFittingCandidate)
{
	const Sequence sequences[] = {
		{"Column", {"Column", "Colum...", "Colu...", "Col...", "Co...", "C...", "C..", "C.", "C"}},
		{"Hello world", {"Hello world", "Hello worl...", "Hello wor...", "Hello wo...", "Hello w...",
			"Hello...", "Hell...", "Hel...", "He...", "H...", "H..", "H.", "H"}},
		{" ab", {" ab", " a...", "...", "..", "."}},
		{"X", {"X", "X..", "X.", "X"}},
		{"", {""}},
	};
	for (const Sequence& sequence : sequences) {
		const float fullWidth = PlainWidth(sequence.text);
		for (float width = -2.0f; width <= fullWidth + 2.0f; width += 0.25f) {
			SCOPED_TRACE(std::string("\"") + sequence.text + "\" in " + std::to_string(width));
			EXPECT_EQ(FirstFitting(sequence.candidates, width), Truncate(sequence.text, width));
		}
	}
}

TEST(GetTruncatedStringTest, NamedCases)
{
	const float helloMarker = PlainWidth("Hello...");
	const float helloWMarker = PlainWidth("Hello w...");
	ASSERT_LT(helloMarker, helloWMarker);
	struct Case {
		const char* name;
		const char* text;
		float width;
		const char* expected;
	} cases[] = {
		{"fits unchanged", "Column", PlainWidth("Column"), "Column"},
		{"space before the cut dropped", "Hello world", helloMarker, "Hello..."},
		{"just short of Hello w...", "Hello world", helloWMarker - 0.25f, "Hello..."},
		{"width 0", "Column", 0.0f, "C"},
		{"negative width", "Column", -10.0f, "C"},
		{"leading space, width 0", " ab", 0.0f, "."},
		{"empty, negative width", "", -5.0f, ""},
		{"empty, room", "", 100.0f, ""},
		{"one character, no room", "X", 0.0f, "X"},
		{"only spaces", "   ", -1.0f, "."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.expected, Truncate(c.text, c.width));
	}
}

TEST(GetTruncatedStringTest, NeverWritesPastLengthPlusTwo)
{
	const char* texts[] = {"", "X", " ", " ab", "Column", "Hello world", "a  b  c", "    x"};
	const size_t kGuard = 16;
	const unsigned char kCanary = 0xA5;
	for (const char* text : texts) {
		const size_t size = strlen(text) + 3;
		for (float width = -3.0f; width <= PlainWidth(text) + 1.0f; width += 0.5f) {
			SCOPED_TRACE(std::string("\"") + text + "\" in " + std::to_string(width));
			std::vector<unsigned char> guarded(size + kGuard, kCanary);
			GetTruncatedString(text, reinterpret_cast<char*>(guarded.data()), width);
			for (size_t i = size; i < guarded.size(); i++)
				ASSERT_EQ(kCanary, guarded[i]) << "byte " << i;
			EXPECT_NE(nullptr, memchr(guarded.data(), '\0', size));

			// Exactly the documented size on the heap: AddressSanitizer reports any write beyond it.
			std::unique_ptr<char[]> exact(new char[size]);
			GetTruncatedString(text, exact.get(), width);
			EXPECT_EQ(std::string(reinterpret_cast<char*>(guarded.data())), std::string(exact.get()));
		}
	}
}

}  // namespace
