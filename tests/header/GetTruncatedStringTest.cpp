// GetTruncatedString against the documented candidate sequences, in the system plain font.
//
// Test ideas: the result for every width is the first candidate of the sequence that fits (which pins the
// order of the sequence and the trimming of spaces); named cases for the results users rely on; the write
// bound, with canaries and with a heap buffer of exactly strlen + 3 bytes for AddressSanitizer; the same
// result as the first implementation, which measured every candidate whole, for texts of every kind of
// character and bytes that are no UTF-8.

#include "GetTruncatedString.h"
#include "TruncationReference.h"

#include <Font.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
		{"Hello world",
			{"Hello world", "Hello worl...", "Hello wor...", "Hello wo...", "Hello w...", "Hello...", "Hell...",
				"Hel...", "He...", "H...", "H..", "H.", "H"}},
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

// The widths at which the result changes: each candidate's own width (where it just fits) and the float just
// below it. Candidates keep 1 to length - 1 bytes (not ending after a space) before the stops; from keep on.
std::vector<float>
DecidingWidths(const std::string& text, size_t keep)
{
	std::vector<float> widths;
	auto add = [&widths](const std::string& candidate) {
		const float width = PlainWidth(candidate.c_str());
		widths.push_back(width);
		widths.push_back(std::nextafter(width, -1.0f));
	};
	add(text);
	for (size_t cut = std::max<size_t>(keep, 1); cut + 1 <= text.size(); cut++) {
		if (text[cut - 1] != ' ')
			add(text.substr(0, cut) + "...");
	}
	return widths;
}

// Texts whose cuts land inside characters of two, three and four bytes, on bytes that are no UTF-8 (stray
// continuations, an overlong form, a surrogate, sequences cut short), on runs of spaces, and a long text whose
// running width passes 16384 pixels: the plain font's advances are multiples of 1/1024 pixel, so sums stay
// exact below that, and only beyond it does adding the same advances in another order round differently. Each is cut at every quarter pixel and at the widths where a candidate just fits or just does
// not (for the long text, those of its last candidates), and must come out as the reference makes it.
TEST(GetTruncatedStringTest, SameAsMeasuringEveryCandidateWhole)
{
	std::string longText;
	for (int i = 0; longText.size() < 8000; i++)
		longText += (i % 3 == 0) ? "\xC3\x9C"
								   "berblick "
			: (i % 3 == 1)       ? "na\xC3\xAFve  "
								 : "\xF0\x9F\x98\x80x ";
	const std::string texts[] = {
		"Column",
		" ab",
		"a  b  c   ",
		"   ",
		"Gr\xC3\xBC\xC3\x9F"
		"e, na\xC3\xAFve caf\xC3\xA9",
		"\xE2\x82\xAC\xE2\x82\xAC 100",
		"\xF0\x9F\x98\x80\xF0\x9F\x98\x80 smile",
		"\xC3\xA9\xCC\x81 accent",
		"stray \x80\xBF continuation",
		"cut \xE2\x82 short \xF0\x9F\x98",
		"overlong \xC0\xAF \xE0\x80\xAF surrogate \xED\xA0\x80 beyond \xF4\x90\x80\x80",
		"\xC3",
		"\xFF\xFE",
		"\xE2\x82\xAC",
		longText,
	};
	for (const std::string& text : texts) {
		const bool isLong = text.size() > 100;
		std::vector<float> widths = DecidingWidths(text, isLong ? text.size() - 40 : 0);
		if (!isLong) {
			for (float width = -1.0f; width <= PlainWidth(text.c_str()) + 1.0f; width += 0.25f)
				widths.push_back(width);
		}
		for (float width : widths) {
			SCOPED_TRACE("\"" + text.substr(0, 40) + "\" in " + std::to_string(width));
			std::vector<char> expected(text.size() + 3);
			truncation_reference::GetTruncatedString(text.c_str(), expected.data(), width);
			ASSERT_EQ(std::string(expected.data()), Truncate(text.c_str(), width));
		}
	}
}

}  // namespace
