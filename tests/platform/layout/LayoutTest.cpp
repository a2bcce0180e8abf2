// The layout kit's types and groups.
//
// Ideas covered: minimax is five 4-byte fields with the kit's defaults; an HGroup shares its width out by
// weight within the children's limits and tiles its frame exactly (table), a VGroup does the same downwards;
// a group's constraints combine its children's; non-kit children are left alone; the child list of the
// constructors; MView's defaults; a group passes new fonts on to its kit children.

#include <HGroup.h>
#include <MView.h>
#include <VGroup.h>
#include <layout.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// A kit view with fixed constraints that takes the frame it is given.
class Box : public MView, public BView {
public:
	explicit Box(minimax constraints) :
		BView(BRect(0, 0, 5, 5), "box", B_FOLLOW_NONE, 0)
	{
		mpm = constraints;
	}

	void
	reloadfont(BFont* font[]) override
	{
		reloaded = font;
	}
	BFont** reloaded = NULL;

	BRect
	layout(BRect rect) override
	{
		MoveTo(rect.left, rect.top);
		ResizeTo(rect.Width(), rect.Height());
		return rect;
	}
};

void
ExpectRect(BRect expected, BRect actual)
{
	EXPECT_FLOAT_EQ(expected.left, actual.left);
	EXPECT_FLOAT_EQ(expected.top, actual.top);
	EXPECT_FLOAT_EQ(expected.right, actual.right);
	EXPECT_FLOAT_EQ(expected.bottom, actual.bottom);
}

TEST(MinimaxTest, FiveFieldsWithTheKitsDefaults)
{
	static_assert(sizeof(minimax) == 20, "five 4-byte fields");
	EXPECT_EQ(0u, offsetof(minimax, mi));
	EXPECT_EQ(8u, offsetof(minimax, ma));
	EXPECT_EQ(16u, offsetof(minimax, weight));

	minimax defaults;
	EXPECT_EQ(0, defaults.mi.x);
	EXPECT_EQ(0, defaults.mi.y);
	EXPECT_EQ(100000, defaults.ma.x);
	EXPECT_EQ(100000, defaults.ma.y);
	EXPECT_EQ(1.0f, defaults.weight);

	minimax given(1, 2, 3, 4, 0.5f);
	minimax copy = given;
	EXPECT_EQ(1, copy.mi.x);
	EXPECT_EQ(2, copy.mi.y);
	EXPECT_EQ(3, copy.ma.x);
	EXPECT_EQ(4, copy.ma.y);
	EXPECT_EQ(0.5f, copy.weight);
}

TEST(MViewTest, DefaultsCopyStoredConstraintsAndKeepTheRect)
{
	MView view;
	view.mpm = minimax(10, 20, 30, 40, 2.0f);
	minimax prefs = view.layoutprefs();
	EXPECT_EQ(10, prefs.mi.x);
	EXPECT_EQ(40, view.ct_mpm.ma.y);
	EXPECT_EQ(2.0f, view.ct_mpm.weight);
	ExpectRect(BRect(1, 2, 3, 4), view.layout(BRect(1, 2, 3, 4)));
}

TEST(HGroupTest, SharesWidthByWeightWithinLimits)
{
	struct Case {
		const char* name;
		std::vector<minimax> children;
		float width;  // of the group's frame (right - left)
		std::vector<BRect> frames;
	};
	const Case cases[] = {
		{"weights 1 and 2 share 300 pixels", {minimax(0, 0, 100000, 100000, 1), minimax(0, 0, 100000, 100000, 2)}, 299,
			{BRect(0, 0, 99, 19), BRect(100, 0, 299, 19)}},
		{"equal weights", {minimax(), minimax(), minimax()}, 299,
			{BRect(0, 0, 99, 19), BRect(100, 0, 199, 19), BRect(200, 0, 299, 19)}},
		{"a capped child leaves the rest to the other",
			{minimax(0, 0, 49, 100000, 1), minimax(0, 0, 100000, 100000, 1)}, 299,
			{BRect(0, 0, 49, 19), BRect(50, 0, 299, 19)}},
		{"a minimum above its share is kept", {minimax(199, 0, 100000, 100000, 1), minimax(0, 0, 100000, 100000, 1)},
			299, {BRect(0, 0, 199, 19), BRect(200, 0, 299, 19)}},
		{"a minimum below its share changes nothing",
			{minimax(99, 0, 100000, 100000, 1), minimax(0, 0, 100000, 100000, 1)}, 299,
			{BRect(0, 0, 149, 19), BRect(150, 0, 299, 19)}},
		{"weight 0 keeps its minimum", {minimax(9, 0, 100000, 100000, 0), minimax()}, 299,
			{BRect(0, 0, 9, 19), BRect(10, 0, 299, 19)}},
		{"too small: each keeps its minimum", {minimax(99, 0), minimax(99, 0)}, 99,
			{BRect(0, 0, 99, 19), BRect(100, 0, 199, 19)}},
		{"heights within the child's limits", {minimax(0, 5, 100000, 9), minimax(0, 30)}, 99,
			{BRect(0, 0, 49, 9), BRect(50, 0, 99, 30)}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		HGroup group((MView*)NULL);
		std::vector<Box*> boxes;
		for (const minimax& constraints : c.children) {
			boxes.push_back(new Box(constraints));
			group.AddChild(boxes.back());
		}
		BRect frame(10, 20, 10 + c.width, 39);
		ExpectRect(frame, group.layout(frame));
		ExpectRect(frame, group.Frame());
		for (size_t i = 0; i < boxes.size(); i++) {
			SCOPED_TRACE(i);
			ExpectRect(c.frames[i], boxes[i]->Frame());
		}
	}
}

TEST(HGroupTest, ConstraintsCombineTheChildren)
{
	Box* a = new Box(minimax(10, 5, 20, 50, 1));
	Box* b = new Box(minimax(30, 15, 40, 60, 1));
	BView* plain = new BView(BRect(0, 0, 500, 500), "plain", B_FOLLOW_NONE, 0);
	HGroup group(minimax(0, 20, 1000, 55, 3.0f), a, b, (MView*)NULL);
	group.AddChild(plain);
	ASSERT_EQ(3, group.CountChildren());
	EXPECT_EQ(a, group.ChildAt(0));
	EXPECT_EQ(b, group.ChildAt(1));

	minimax prefs = group.layoutprefs();
	EXPECT_EQ(41, prefs.mi.x);  // 10 + 30, plus the pixel between them
	EXPECT_EQ(20, prefs.mi.y);  // the group's own minimum height beats the children's 15
	EXPECT_EQ(61, prefs.ma.x);
	EXPECT_EQ(55, prefs.ma.y);  // the group's own maximum beats the children's 60
	EXPECT_EQ(3.0f, prefs.weight);
	EXPECT_EQ(41, group.ct_mpm.mi.x);

	group.layout(BRect(0, 0, 100, 30));
	ExpectRect(BRect(0, 0, 500, 500), plain->Frame());  // not a kit view: left alone

	HGroup empty((MView*)NULL);
	EXPECT_EQ(0, empty.CountChildren());
	minimax none = empty.layoutprefs();
	EXPECT_EQ(100000, none.ma.x);
}

TEST(VGroupTest, SharesHeightByWeight)
{
	Box* top = new Box(minimax(0, 0, 100000, 100000, 1));
	Box* bottom = new Box(minimax(0, 0, 100000, 100000, 3));
	VGroup group(top, bottom, (MView*)NULL);
	group.layout(BRect(0, 0, 49, 399));
	ExpectRect(BRect(0, 0, 49, 99), top->Frame());
	ExpectRect(BRect(0, 100, 49, 399), bottom->Frame());
	minimax prefs = group.layoutprefs();
	EXPECT_EQ(1, prefs.mi.y);  // two rows of one pixel each
}

TEST(MGroupTest, PassesFontsOnToKitChildren)
{
	Box* a = new Box(minimax());
	Box* b = new Box(minimax());
	HGroup* inner = new HGroup(b, (MView*)NULL);
	HGroup group(a, inner, (MView*)NULL);
	BFont* fonts[3] = {NULL, NULL, NULL};
	group.reloadfont(fonts);
	EXPECT_EQ(fonts, a->reloaded);
	EXPECT_EQ(fonts, b->reloaded);  // through the nested group
}

}  // namespace
