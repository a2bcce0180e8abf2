#include "PainterTestSupport.h"

#include <Font.h>
#include <host/TestFont.h>

#include "render/FontEngine.h"

#include <cmath>
#include <cstring>
#include <thread>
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
	void SetUp() override
	{
		if (!be_plain_font->Face()->IsLoaded())
			GTEST_SKIP() << be_plain_font->Face()->LoadError();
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

TEST(FontFaceTest, AMissingFontFileIsReportedAndStillMeasures)
{
	render::FontFace* face = render::FontFace::FromFile("NoSuchFace-Regular.ttf", "No Such", "Regular");
	EXPECT_FALSE(face->IsLoaded());
	EXPECT_NE(strstr(face->LoadError(), "fonts-dejavu-core"), nullptr);
	font_height height;
	face->GetHeight(10, &height);
	EXPECT_GT(height.ascent, 0.0f);
	EXPECT_GT(face->StringWidth(10, "abc", 3), 0.0f);
	render::Surface surface(40, 20, kWhite);
	render::Painter painter(&surface);
	painter.DrawString(BFont(face, 10), "abc", 3, BPoint(2, 15), Solid(kBlack));
	EXPECT_GT(CountInk(surface), 0);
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
