// The shared re-shortening step of column labels and shortened cells: the kept text always ends as
// GetTruncatedString gives it, and the returned index is where the old and the new text first differ.

#include "GetTruncatedString.h"
#include "ShortenedTextPrivate.h"

#include <Font.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
	const char* name;
	std::string full;
	float fromWidth;  // the width kept was shortened for before
	float toWidth;
};

std::string
Shortened(const std::string& full, float width)
{
	std::vector<char> out(full.size() + 3);
	GetTruncatedString(full.c_str(), out.data(), width);
	return out.data();
}

}  // namespace


TEST(ShortenedTextTest, KeepsTheNewShorteningAndReportsItsFirstChange)
{
	const std::string longText(600, 'w');  // past the stack buffer
	const float descr = be_plain_font->StringWidth("Descr...");
	const Case cases[] = {
		{"same width", "Description", descr, descr},
		{"narrower", "Description", 1000.0f, descr},
		{"wider again", "Description", descr, 1000.0f},
		{"long text narrower", longText, 100000.0f, 300.0f},
		{"long text same", longText, 300.0f, 300.0f},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		const std::string before = Shortened(c.full, c.fromWidth);
		const std::string after = Shortened(c.full, c.toWidth);
		std::vector<char> kept(c.full.size() + 3, '\0');
		before.copy(kept.data(), before.size());

		const int32 firstChange = clv::ReshortenText(c.full.c_str(), kept.data(), c.toWidth);

		EXPECT_EQ(after, std::string(kept.data()));
		if (before == after) {
			EXPECT_EQ(-1, firstChange);
		} else {
			ASSERT_GE(firstChange, 0);
			EXPECT_EQ(before.substr(0, (size_t)firstChange), after.substr(0, (size_t)firstChange));
			EXPECT_NE(before.c_str()[firstChange], after.c_str()[firstChange]);
		}
	}
}
