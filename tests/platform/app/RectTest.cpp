/*
 * Checks rectangle and point arithmetic against values worked out by hand. Right and bottom edges
 * belong to the rectangle, so rectangles that share just an edge intersect, and one whose edges
 * coincide is still valid. The Copy calls leave their rectangle unchanged, while the Self calls
 * change it and can be chained.
 */
#include <Point.h>
#include <Rect.h>

#include <gtest/gtest.h>

TEST(RectTest, EdgesAreInclusive)
{
	BRect rect(10, 20, 40, 35);
	EXPECT_EQ(rect.Width(), 30);
	EXPECT_EQ(rect.Height(), 15);
	// A fractional width of 2.5 is rounded up.
	EXPECT_EQ(BRect(0, 0, 2.5f, 0).IntegerWidth(), 3);
	EXPECT_TRUE(rect.Contains(BPoint(40, 35)));
	EXPECT_FALSE(rect.Contains(BPoint(40.5f, 35)));
	EXPECT_TRUE(BRect(5, 5, 5, 5).IsValid());
	EXPECT_FALSE(BRect().IsValid());
	EXPECT_TRUE(rect.Contains(BRect(10, 20, 10, 20)));
	EXPECT_FALSE(rect.Contains(BRect(9, 20, 10, 20)));
}

TEST(RectTest, IntersectionUnionAndMoves)
{
	BRect a(0, 0, 10, 10);
	BRect b(10, 5, 20, 30);
	EXPECT_TRUE(a.Intersects(b));
	EXPECT_EQ(a & b, BRect(10, 5, 10, 10));
	EXPECT_EQ(a | b, BRect(0, 0, 20, 30));
	BRect disjoint(11, 0, 12, 1);
	EXPECT_FALSE(a.Intersects(disjoint));
	EXPECT_FALSE((a & disjoint).IsValid());
	EXPECT_FALSE(a.Intersects(BRect()));

	EXPECT_EQ(a.OffsetByCopy(5, -5), BRect(5, -5, 15, 5));
	EXPECT_EQ(a.OffsetToCopy(BPoint(100, 200)), BRect(100, 200, 110, 210));
	EXPECT_EQ(a.InsetByCopy(2, 3), BRect(2, 3, 8, 7));
	BRect moved = a;
	// Moves to (1, 1, 11, 11); the negative inset then grows it by 1 on each side.
	moved.OffsetBySelf(1, 1).InsetBySelf(-1, -1);
	EXPECT_EQ(moved, BRect(0, 0, 12, 12));
	moved.SetRightBottom(BPoint(4, 4));
	EXPECT_EQ(moved.RightBottom(), BPoint(4, 4));
	EXPECT_EQ(moved.LeftTop(), B_ORIGIN);
	EXPECT_EQ(moved.RightTop(), BPoint(4, 0));
	EXPECT_EQ(moved.LeftBottom(), BPoint(0, 4));
}

TEST(PointTest, ArithmeticAndConstrain)
{
	BPoint p(3, 4);
	EXPECT_EQ(p + BPoint(1, 1), BPoint(4, 5));
	EXPECT_EQ(p - BPoint(1, 1), BPoint(2, 3));
	p += BPoint(1, 2);
	EXPECT_EQ(p, BPoint(4, 6));
	p -= BPoint(4, 6);
	EXPECT_EQ(p, B_ORIGIN);
	BPoint outside(-5, 50);
	outside.ConstrainTo(BRect(0, 0, 10, 10));
	// Each coordinate goes to the nearest edge: -5 to 0, 50 to 10.
	EXPECT_EQ(outside, BPoint(0, 10));
}
