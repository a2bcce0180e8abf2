#include "PainterTestSupport.h"

#include <Font.h>
#include <host/TestFont.h>

#include "render/FontCatalog.h"
#include "render/FontAccess.h"
#include "render/FontEngine.h"
#include "render/MissingFonts.h"
#include "render/Png.h"
#include "render/TextFit.h"
#include "render/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace rendertest;

namespace {

TEST(TestFontTest, MetricsAreExactlyWhatWasSet)
{
	BFont font = host::TestFont(9.6f, 2.4f, 1.5f, 6.5f);
	font_height height;
	font.GetHeight(&height);
	EXPECT_EQ(height.ascent, 9.6f);
	EXPECT_EQ(height.descent, 2.4f);
	EXPECT_EQ(height.leading, 1.5f);
	EXPECT_EQ(font.Size(), 10.0f);
	EXPECT_EQ(font.StringWidth("abc"), 3 * 6.5f);
	EXPECT_EQ(font.StringWidth("abcdef", 2), 2 * 6.5f);
	EXPECT_EQ(font.StringWidth("\xc3\xa9"), 2 * 6.5f);  // bytes, not characters
	EXPECT_EQ(font.StringWidth(""), 0.0f);
	EXPECT_EQ(font.StringWidth(nullptr), 0.0f);
	EXPECT_EQ(font.StringWidth("ab\0cd", 5), 2 * 6.5f);

	const char* strings[] = {"a", "abcd"};
	const int32 lengths[] = {1, 4};
	float widths[2];
	font.GetStringWidths(strings, lengths, 2, widths);
	EXPECT_EQ(widths[0], 6.5f);
	EXPECT_EQ(widths[1], 26.0f);

	// Metrics follow the size; equal values give equal fonts.
	BFont larger(font);
	larger.SetSize(20);
	larger.GetHeight(&height);
	EXPECT_FLOAT_EQ(height.ascent, 19.2f);
	EXPECT_FLOAT_EQ(larger.StringWidth("ab"), 26.0f);
	EXPECT_NE(larger, font);
	EXPECT_EQ(host::TestFont(9.6f, 2.4f, 1.5f, 6.5f), font);
	EXPECT_NE(host::TestFont(9.0f, 2.4f, 1.5f, 6.5f), font);
}

TEST(TestFontTest, GlyphBoxesStartAtThePenAndStandOnTheBaseline)
{
	render::Surface surface(40, 20, kWhite);
	render::Painter painter(&surface);
	BFont font = host::TestFont(5.0f, 2.0f, 0.0f, 4.0f);
	float escapement = painter.DrawString(font, "ab c", 4, BPoint(3, 12), Solid(kBlack));
	EXPECT_EQ(escapement, 16.0f);
	clipping_rect ink = InkBounds(surface);
	EXPECT_EQ(ink.left, 3);
	EXPECT_EQ(ink.right, 3 + 16 - 2);
	EXPECT_EQ(ink.bottom, 11);  // the baseline lies one pixel above the pen
	EXPECT_EQ(ink.top, 11 - 5 + 1);
	// The space draws nothing: columns 11..14 hold no ink.
	for (int32 x = 11; x <= 14; x++)
		EXPECT_EQ(surface.ColorAt(x, 10), kWhite) << x;
}

class SystemFontTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		if (!render::FontAccess::FaceOf(*be_plain_font)->IsLoaded())
			GTEST_SKIP() << render::FontAccess::FaceOf(*be_plain_font)->LoadError();
	}
};

TEST_F(SystemFontTest, SystemFontsAreDejaVuAtTheirSizes)
{
	font_family family;
	font_style style;
	be_plain_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_STREQ(style, "Book");
	EXPECT_EQ(be_plain_font->Size(), 10.0f);
	be_bold_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_STREQ(style, "Bold");
	EXPECT_EQ(be_bold_font->Size(), 12.0f);
	be_fixed_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans Mono");
	EXPECT_EQ(be_fixed_font->Size(), 12.0f);

	font_height height;
	be_plain_font->GetHeight(&height);
	EXPECT_GT(height.ascent, 8.0f);
	EXPECT_LT(height.ascent, 10.0f);
	EXPECT_GT(height.descent, 1.5f);
	EXPECT_LT(height.descent, 3.5f);
	EXPECT_GE(height.leading, 0.0f);

	// Monospace: every character has one advance; widths add up.
	float one = be_fixed_font->StringWidth("i");
	EXPECT_GT(one, 0.0f);
	EXPECT_FLOAT_EQ(be_fixed_font->StringWidth("iWm."), 4 * one);
	EXPECT_FLOAT_EQ(be_plain_font->StringWidth("Hello, world"),
		be_plain_font->StringWidth("Hello, ") + be_plain_font->StringWidth("world"));
	EXPECT_GT(be_plain_font->StringWidth("W"), be_plain_font->StringWidth("i"));
	EXPECT_GT(be_bold_font->StringWidth("Header"), be_plain_font->StringWidth("Header"));

	BFont font;
	EXPECT_EQ(font, *be_plain_font);
	EXPECT_EQ(font.SetFamilyAndStyle("No Such Family", "Book"), B_ERROR);
	EXPECT_EQ(font, *be_plain_font);
	ASSERT_EQ(font.SetFamilyAndStyle("DejaVu Sans", "Bold"), B_OK);
	font.SetSize(12);
	EXPECT_EQ(font, *be_bold_font);
}

TEST_F(SystemFontTest, DrawnTextStartsAtThePenAndEndsAtItsWidth)
{
	// The ink ends within a pixel of the width, less the last glyph's right side bearing: "illi" ends over a
	// pixel early, by the bearing of i.
	const char* texts[] = {"Hello", "Wide WWW", "illi", "Column 12"};
	for (const char* text : texts) {
		bool fullLastGlyph = strcmp(text, "illi") != 0;
		SCOPED_TRACE(text);
		render::Surface surface(120, 30, kWhite);
		render::Painter painter(&surface);
		BPoint pen(10, 20);
		float width = be_plain_font->StringWidth(text);
		float escapement = painter.DrawString(*be_plain_font, text, (int32)strlen(text), pen, Solid(kBlack));
		EXPECT_FLOAT_EQ(escapement, width);
		clipping_rect ink = InkBounds(surface);
		ASSERT_FALSE(ink.right < ink.left);
		EXPECT_GE(ink.left, 10);
		EXPECT_LE(ink.left, 11);
		EXPECT_LE(ink.right + 1, pen.x + width + 1.0f);
		if (fullLastGlyph)
			EXPECT_GE(ink.right + 1, pen.x + width - 1.0f);
		else
			EXPECT_GE(ink.right + 1, pen.x + width - 2.0f);
		// Glyphs without descenders stand on the row above the pen.
		EXPECT_EQ(ink.bottom, 19);
		EXPECT_GE(ink.top, 20 - 1 - (int32)std::ceil(9.5f));
	}
}

TEST_F(SystemFontTest, TextIsAntialiasedAndClipped)
{
	render::Surface surface(60, 20, kWhite);
	render::Painter painter(&surface);
	BRegion clip(BRect(0, 0, 14, 19));
	painter.SetClip(&clip);
	painter.DrawString(*be_plain_font, "Osaka", 5, BPoint(2, 15), Solid(kBlack));
	bool partial = false;
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 60; x++) {
			rgb_color c = surface.ColorAt(x, y);
			if (x > 14) {
				EXPECT_EQ(c, kWhite) << x << "," << y;
			}
			if (c.red > 0 && c.red < 255)
				partial = true;
		}
	}
	EXPECT_TRUE(partial);
}

// The pixels a text draws in a font, as a picture of '#' and '.'.
std::string
DrawnText(const BFont& font, const char* text, int32 width = 120)
{
	render::Surface surface(width, 24, kWhite);
	render::Painter painter(&surface);
	painter.DrawString(font, text, (int32)strlen(text), BPoint(4, 17), Solid(kBlack));
	return Picture(surface);
}

TEST(Utf8Test, EachBadSequenceReadsAsOneReplacementCharacter)
{
	const uint32 R = render::kReplacementCharacter;
	struct Case {
		const char* bytes;
		std::vector<uint32> characters;
	};
	const Case cases[] = {
		{"a\xc3\xa9z", {'a', 0xe9, 'z'}},
		{"\xe2\x82\xac\xf0\x9f\x98\x80", {0x20ac, 0x1f600}},
		{"\xef\xbf\xbd", {R}},
		{"\xff", {R}},         // never in UTF-8
		{"\x80\xbf", {R, R}},  // stray continuation bytes, one each
		{"\xc3", {R}},         // cut short at the end
		{"\xe2\x82", {R}},
		{"\xf0\x9f\x98", {R}},
		{"\xe2\x82"
		 "A",
			{R, 'A'}},  // cut short before a character, which is kept
		{"\xe2\x28\xa1", {R, '(', R}},
		{"\xc0\xaf", {R, R}},  // overlong forms
		{"\xe0\x80\xaf", {R, R, R}},
		{"\xed\xa0\x80", {R, R, R}},         // a surrogate
		{"\xf4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
		{"\xf4\x8f\xbf\xbf", {0x10ffff}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
		std::vector<uint32> read;
		int32 remaining = (int32)strlen(c.bytes);
		for (const char* p = c.bytes; remaining > 0;) {
			int32 taken = 0;
			read.push_back(render::DecodeCharacter(p, remaining, &taken));
			ASSERT_GE(taken, 1);
			ASSERT_LE(taken, remaining);
			EXPECT_EQ(taken, render::CharacterLength(p, remaining));
			p += taken;
			remaining -= taken;
		}
		EXPECT_EQ(read, c.characters);
	}
}

TEST_F(SystemFontTest, BadUtf8MeasuresAndDrawsAsReplacementCharacters)
{
	// Each bad text against the same text with U+FFFD written out for every bad sequence.
	const char* kFffd = "\xef\xbf\xbd";
	struct Case {
		const char* bad;
		std::string good;
	};
	const Case cases[] = {
		{"caf\xe9", std::string("caf") + kFffd},  // Latin-1, not UTF-8
		{"a\xe2\x82"
		 "b",
			std::string("a") + kFffd + "b"},
		{"\xc0\xaf!", std::string(kFffd) + kFffd + "!"},
		{"x\xf0\x9f\x98", std::string("x") + kFffd},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.good);
		EXPECT_FLOAT_EQ(be_plain_font->StringWidth(c.bad), be_plain_font->StringWidth(c.good.c_str()));
		EXPECT_GT(be_plain_font->StringWidth(c.bad), be_plain_font->StringWidth("a"));
		EXPECT_EQ(DrawnText(*be_plain_font, c.bad), DrawnText(*be_plain_font, c.good.c_str()));
	}
	// A replacement character is drawn, not skipped and not a Latin-1 letter.
	EXPECT_NE(DrawnText(*be_plain_font, "caf\xe9"), DrawnText(*be_plain_font, "caf"));
	EXPECT_NE(DrawnText(*be_plain_font, "caf\xe9"), DrawnText(*be_plain_font, "caf\xc3\xa9"));
}

TEST_F(SystemFontTest, CharactersDejaVuLacksComeFromAnInstalledFontThatHasThem)
{
	const uint32 kCjk = 0x4e2d;  // U+4E2D, in every CJK font
	int32 position = 0;
	render::FontFile file;
	if (!render::FontCatalog::NextWithCharacter(kCjk, &position, &file))
		GTEST_SKIP() << "no CJK font is installed (scripts/setup.sh installs fonts-droid-fallback)";
	const char* middle = "\xe4\xb8\xad";       // U+4E2D
	const char* text = "\xe6\x96\x87";         // U+6587
	const char* nowhere = "\xf4\x8f\xbf\xbd";  // U+10FFFD, a private use character no font has

	// Full-width glyphs of their own: each differs from the other and from the sign of a missing glyph.
	EXPECT_GT(be_plain_font->StringWidth(middle), 8.0f);
	std::string drawnMiddle = DrawnText(*be_plain_font, middle);
	std::string drawnText = DrawnText(*be_plain_font, text);
	std::string drawnMissing = DrawnText(*be_plain_font, nowhere);
	EXPECT_NE(drawnMiddle, drawnText);
	EXPECT_NE(drawnMiddle, drawnMissing);
	EXPECT_NE(drawnText, drawnMissing);
	EXPECT_NE(drawnMissing.find('#'), std::string::npos);

	// In a mixed line the Latin letters keep DejaVu's widths, and the bold face falls back as well.
	std::string mixed = std::string("ab") + middle + "cd";
	EXPECT_FLOAT_EQ(be_plain_font->StringWidth(mixed.c_str()),
		be_plain_font->StringWidth("ab") + be_plain_font->StringWidth(middle) + be_plain_font->StringWidth("cd"));
	EXPECT_GT(be_bold_font->StringWidth(middle), 8.0f);
	EXPECT_NE(DrawnText(*be_bold_font, middle), DrawnText(*be_bold_font, nowhere));
}

TEST_F(SystemFontTest, AFaceWhoseFileCannotBeLoadedIsReportedAndDrawsFromTheFallbackChain)
{
	render::FontFace* face = render::FontFace::FromFile("/nonexistent/NoSuchFace-Regular.ttf", 0, "No Such", "Regular");
	EXPECT_FALSE(face->IsLoaded());
	EXPECT_NE(strstr(face->LoadError(), "fonts-dejavu-core"), nullptr);
	font_height height;
	face->GetHeight(10, &height);
	EXPECT_GT(height.ascent, 0.0f);
	// The glyphs, and so the widths, are DejaVu Sans's.
	BFont font = render::FontAccess::Make(face, 10);
	EXPECT_FLOAT_EQ(font.StringWidth("abc"), be_plain_font->StringWidth("abc"));
	EXPECT_EQ(DrawnText(font, "abc"), DrawnText(*be_plain_font, "abc"));
}

TEST_F(SystemFontTest, InstalledFacesAreFoundByTheirNames)
{
	struct Case {
		const char* family;
		const char* style;
		bool found;
	};
	const Case cases[] = {
		{"DejaVu Sans", "Book", true},
		{"dejavu sans", "bold", true},
		{"DejaVu Sans", nullptr, true},
		{"DejaVu Sans", "No Such Style", false},
		{"No Such Family", "Book", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.family) + " " + (c.style != nullptr ? c.style : "(null)"));
		BFont font;
		font.SetSize(12);
		EXPECT_EQ(font.SetFamilyAndStyle(c.family, c.style), c.found ? B_OK : B_ERROR);
		if (!c.found) {
			EXPECT_EQ(render::FontAccess::FaceOf(font), render::FontAccess::FaceOf(*be_plain_font));
		}
	}
	// Any way of naming a system face gives the system face itself.
	BFont bold;
	ASSERT_EQ(bold.SetFamilyAndStyle("dejavu sans", "bold"), B_OK);
	bold.SetSize(12);
	EXPECT_EQ(bold, *be_bold_font);
}

TEST(ShortenToWidthTest, CutsBetweenCharactersAndMarksTheCut)
{
	// Five pixels a byte: the ellipsis (three bytes) takes 15.
	BFont font = host::TestFont(8, 2, 0, 5);
	using render::ShortenAt;
	struct Case {
		const char* text;
		float width;
		ShortenAt at;
		const char* shortened;
	};
	const Case cases[] = {
		{"abcdef", 30, ShortenAt::kEnd, "abcdef"},  // fits exactly
		{"abcdefgh", 30, ShortenAt::kEnd, "abc\xe2\x80\xa6"},
		{"abcdefgh", 34, ShortenAt::kEnd, "abc\xe2\x80\xa6"},
		{"abcdefgh", 30, ShortenAt::kMiddle, "ab\xe2\x80\xa6h"},
		{"abcdefgh", 35, ShortenAt::kMiddle, "ab\xe2\x80\xa6gh"},
		{"abcdefgh", 15, ShortenAt::kEnd, "\xe2\x80\xa6"},
		{"abcdefgh", 14, ShortenAt::kMiddle, ""},
		// Two-byte characters are kept whole or not at all.
		{"\xc3\xa9\xc3\xa9\xc3\xa9", 25, ShortenAt::kEnd, "\xc3\xa9\xe2\x80\xa6"},
		{"\xc3\xa9\xc3\xa9\xc3\xa9", 24, ShortenAt::kEnd, "\xe2\x80\xa6"},
		{"x\xc3\xa9yz\xc3\xa9", 34, ShortenAt::kMiddle, "x\xe2\x80\xa6\xc3\xa9"},
		// A bad byte is one character, as it is drawn.
		{"ab\xff"
		 "cdef",
			30, ShortenAt::kEnd, "ab\xff\xe2\x80\xa6"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " in " + std::to_string(c.width));
		std::string shortened = render::ShortenToWidth(font, c.text, c.width, c.at);
		EXPECT_EQ(shortened, c.shortened);
		EXPECT_LE(font.StringWidth(shortened.c_str()), c.width);
	}
}

// A process with no font at all: a fontconfig configuration that lists no font folder.
void
DrawTextWithoutAnyFont(bool screenshot)
{
	char config[] = "/tmp/colonnade-no-fonts-XXXXXX";
	int descriptor = mkstemp(config);
	if (descriptor < 0)
		_exit(90);
	const char* content = "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
	if (write(descriptor, content, strlen(content)) != (ssize_t)strlen(content))
		_exit(91);
	close(descriptor);
	setenv("FONTCONFIG_FILE", config, 1);

	render::Surface surface(60, 20, kWhite);
	render::Painter painter(&surface);
	painter.DrawString(*be_plain_font, "one", 3, BPoint(2, 15), Solid(kBlack));
	painter.DrawString(*be_bold_font, "two", 3, BPoint(2, 15), Solid(kBlack));
	if (screenshot) {
		std::string png = std::string(config) + ".png";
		render::WritePng(surface, png.c_str());
		unlink(png.c_str());
	}
	unlink(config);
	exit(0);
}

TEST(NoFontDeathTest, TextWithoutAnyFontIsReportedOnceAndFailsAProgramThatWritesScreenshots)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The whole of stderr is one line: the report, once for both texts.
	EXPECT_EXIT(DrawTextWithoutAnyFont(true), testing::ExitedWithCode(render::kExitWithoutFonts),
		"^colonnade: no usable font[^\n]*fonts-dejavu-core[^\n]*\n$");
	EXPECT_EXIT(DrawTextWithoutAnyFont(false), testing::ExitedWithCode(0), "^colonnade: no usable font[^\n]*\n$");
}

TEST(FontFaceTest, MeasuringFromManyThreadsAgrees)
{
	const char* text = "The quick brown fox";
	std::vector<float> widths(8);
	std::vector<std::thread> threads;
	for (int32 i = 0; i < 8; i++) {
		threads.emplace_back([&, i] {
			BFont font(be_plain_font);
			font.SetSize(10.0f + (i % 4));
			float width = 0;
			for (int32 round = 0; round < 50; round++)
				width = font.StringWidth(text);
			widths[i] = width;
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int32 i = 0; i < 8; i++) {
		BFont font(be_plain_font);
		font.SetSize(10.0f + (i % 4));
		EXPECT_EQ(widths[i], font.StringWidth(text));
	}
}

}  // namespace
