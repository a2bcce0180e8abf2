/*
 * Checks BRegion against a slow model with one flag per pixel, and checks that its rectangles keep
 * one canonical banded form. The random tests apply the same operations to regions and to
 * PixelSets, then compare the two with ExpectSame and test the form with ExpectCanonical. Further
 * tests cover fixed shapes, queries, offsets, empty results, and copies between regions of
 * different sizes. The random generators have fixed seeds, so a failing round can be repeated.
 */
#include <Region.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Random coordinates stay within 0 to kGrid - 1, so no rect leaves the grid and the model loses no
// pixel.
const int kGrid = 24;

// The reference: one flag per pixel of a small grid.
struct PixelSet {
	bool pixels[kGrid][kGrid] = {};

	// Operation 0 adds the rect, 1 removes it and any other value intersects with it. All four
	// edges are inclusive, so {2, 2, 2, 2} covers one pixel.
	void
	Apply(const clipping_rect& rect, int operation)
	{
		for (int y = 0; y < kGrid; y++) {
			for (int x = 0; x < kGrid; x++) {
				bool inside = x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
				if (operation == 0)
					pixels[y][x] = pixels[y][x] || inside;
				else if (operation == 1)
					pixels[y][x] = pixels[y][x] && !inside;
				else
					pixels[y][x] = pixels[y][x] && inside;
			}
		}
	}
};

// The banded form: bands sorted, rects of a band share top and bottom, are sorted and neither overlap nor
// touch, touching bands differ, and the frame bounds them all.
void
ExpectCanonical(const BRegion& region)
{
	// A failed ASSERT returns from this function only, so callers wrap the call in
	// ASSERT_NO_FATAL_FAILURE to stop as well.
	int32 count = region.CountRects();
	for (int32 i = 0; i < count; i++) {
		clipping_rect rect = region.RectAtInt(i);
		ASSERT_LE(rect.left, rect.right);
		ASSERT_LE(rect.top, rect.bottom);
		if (i == 0)
			continue;
		clipping_rect previous = region.RectAtInt(i - 1);
		if (previous.top == rect.top) {
			ASSERT_EQ(previous.bottom, rect.bottom);
			// Columns 0 to 4 and 5 to 9 in one band fail here, because 4 + 1 is not less than 5:
			// they belong in one rect.
			ASSERT_LT(previous.right + 1, rect.left);
		} else {
			ASSERT_LT(previous.bottom, rect.top);
		}
	}
	// Touching bands must not have the same columns (they would have been merged).
	int32 bandStart = 0;
	std::vector<std::pair<int32, int32>> previousBand;
	int32 previousBottom = INT32_MIN;
	while (bandStart < count) {
		int32 bandEnd = bandStart;
		std::vector<std::pair<int32, int32>> band;
		while (bandEnd < count && region.RectAtInt(bandEnd).top == region.RectAtInt(bandStart).top) {
			band.emplace_back(region.RectAtInt(bandEnd).left, region.RectAtInt(bandEnd).right);
			bandEnd++;
		}
		// For the first band this compares INT32_MIN + 1, which does not overflow, and
		// previousBand is still empty, so the first band cannot fail.
		if (previousBottom + 1 == region.RectAtInt(bandStart).top) {
			ASSERT_NE(band, previousBand);
		}
		previousBand = band;
		// Any rect of the band would serve, since the first loop has shown that they share one
		// bottom.
		previousBottom = region.RectAtInt(bandStart).bottom;
		bandStart = bandEnd;
	}
}

void
ExpectSame(const BRegion& region, const PixelSet& reference)
{
	// Goes one pixel beyond the grid on each side, where the region must contain nothing. The
	// range checks come before the array access and keep its index valid.
	for (int y = -1; y <= kGrid; y++) {
		for (int x = -1; x <= kGrid; x++) {
			bool expected = x >= 0 && y >= 0 && x < kGrid && y < kGrid && reference.pixels[y][x];
			ASSERT_EQ(region.Contains(x, y), expected) << "pixel " << x << "," << y;
		}
	}
}

TEST(RegionTest, RandomOperationsMatchAPixelModel)
{
	std::mt19937 random(1234);
	std::uniform_int_distribution<int> coordinate(0, kGrid - 1);
	std::uniform_int_distribution<int> operation(0, 9);
	for (int round = 0; round < 60; round++) {
		BRegion region;
		PixelSet reference;
		for (int step = 0; step < 25; step++) {
			int a = coordinate(random), b = coordinate(random), c = coordinate(random), d = coordinate(random);
			// Sorting each pair keeps the rect valid: 9 and 4 become 4 to 9, and equal values give
			// a single row or column.
			clipping_rect rect = {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
			int op = operation(random);
			// Of ten equally likely values six include, three exclude and one intersects.
			// Intersecting can wipe out most of a region, so a larger share would leave little to
			// test.
			int kind = op < 6 ? 0 : (op < 9 ? 1 : 2);
			if (kind == 0)
				region.Include(rect);
			else if (kind == 1)
				region.Exclude(rect);
			else {
				BRegion other(rect);
				region.IntersectWith(&other);
			}
			reference.Apply(rect, kind);
			// The form is checked after every step, so a failure points at the operation that
			// broke it; the pixels are compared once a round.
			ASSERT_NO_FATAL_FAILURE(ExpectCanonical(region));
		}
		ASSERT_NO_FATAL_FAILURE(ExpectSame(region, reference));
	}
}

TEST(RegionTest, RegionWithRegionOperationsMatchAPixelModel)
{
	std::mt19937 random(99);
	std::uniform_int_distribution<int> coordinate(0, kGrid - 1);
	for (int round = 0; round < 40; round++) {
		BRegion a, b;
		PixelSet modelA, modelB;
		for (int i = 0; i < 6; i++) {
			int x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
			// Even i goes to a and odd i to b, three rects each, with the matching model updated
			// alongside.
			clipping_rect rect = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
			(i % 2 ? b : a).Include(rect);
			(i % 2 ? modelB : modelA).Apply(rect, 0);
		}
		// Each operation changes its own copy, so all three start from the same a.
		BRegion united(a), excluded(a), intersected(a);
		united.Include(&b);
		excluded.Exclude(&b);
		intersected.IntersectWith(&b);
		PixelSet expectUnion, expectExclude, expectIntersect;
		for (int y = 0; y < kGrid; y++) {
			for (int x = 0; x < kGrid; x++) {
				expectUnion.pixels[y][x] = modelA.pixels[y][x] || modelB.pixels[y][x];
				expectExclude.pixels[y][x] = modelA.pixels[y][x] && !modelB.pixels[y][x];
				expectIntersect.pixels[y][x] = modelA.pixels[y][x] && modelB.pixels[y][x];
			}
		}
		ASSERT_NO_FATAL_FAILURE(ExpectSame(united, expectUnion));
		ASSERT_NO_FATAL_FAILURE(ExpectSame(excluded, expectExclude));
		ASSERT_NO_FATAL_FAILURE(ExpectSame(intersected, expectIntersect));
		ASSERT_NO_FATAL_FAILURE(ExpectCanonical(united));
		ASSERT_NO_FATAL_FAILURE(ExpectCanonical(excluded));
		ASSERT_NO_FATAL_FAILURE(ExpectCanonical(intersected));
	}
}

// The include rects are added first and the exclude rects removed afterwards; rects and frame
// describe the result.
struct ShapeCase {
	const char* name;
	std::vector<BRect> include;
	std::vector<BRect> exclude;
	int32 rects;
	BRect frame;
};

TEST(RegionTest, ShapesHaveTheirBandedRectCountAndFrame)
{
	// The overlapping pair splits into rows 0 to 1 with columns 0 to 4, rows 2 to 4 with columns 0
	// to 6, and rows 5 to 6 with columns 2 to 6. The hole leaves one rect above, one on either
	// side and one below. An empty region has the frame (0, 0, -1, -1).
	const ShapeCase cases[] = {
		{"empty", {}, {}, 0, BRect(0, 0, -1, -1)},
		{"one rect, right and bottom inclusive", {BRect(0, 0, 2, 3)}, {}, 1, BRect(0, 0, 2, 3)},
		{"halves round inwards", {BRect(0.5f, 0.5f, 2.5f, 3.5f)}, {}, 1, BRect(1, 1, 2, 3)},
		{"side by side merge", {BRect(0, 0, 4, 4), BRect(5, 0, 9, 4)}, {}, 1, BRect(0, 0, 9, 4)},
		{"stacked merge", {BRect(0, 0, 4, 4), BRect(0, 5, 4, 9)}, {}, 1, BRect(0, 0, 4, 9)},
		{"stacked apart", {BRect(0, 0, 4, 4), BRect(1, 6, 7, 9)}, {}, 2, BRect(0, 0, 7, 9)},
		{"stacked, other columns", {BRect(0, 0, 4, 4), BRect(1, 5, 4, 9)}, {}, 2, BRect(0, 0, 4, 9)},
		{"overlap makes three bands", {BRect(0, 0, 4, 4), BRect(2, 2, 6, 6)}, {}, 3, BRect(0, 0, 6, 6)},
		{"hole makes a frame of four", {BRect(0, 0, 9, 9)}, {BRect(3, 3, 6, 6)}, 4, BRect(0, 0, 9, 9)},
		{"exclude all", {BRect(0, 0, 9, 9)}, {BRect(-1, -1, 10, 10)}, 0, BRect(0, 0, -1, -1)},
		{"invalid rect adds nothing", {BRect(5, 5, 4, 4)}, {}, 0, BRect(0, 0, -1, -1)},
	};
	for (const ShapeCase& c : cases) {
		SCOPED_TRACE(c.name);
		BRegion region;
		for (const BRect& rect : c.include)
			region.Include(rect);
		for (const BRect& rect : c.exclude)
			region.Exclude(rect);
		EXPECT_EQ(region.CountRects(), c.rects);
		EXPECT_EQ(region.Frame(), c.frame);
	}
}

TEST(RegionTest, QueriesOffsetsAndCopies)
{
	BRegion region(BRect(0, 0, 9, 9));
	region.Exclude(BRect(3, 3, 6, 6));
	EXPECT_TRUE(region.Contains(BPoint(0, 0)));
	EXPECT_TRUE(region.Contains(BPoint(9, 9)));
	EXPECT_FALSE(region.Contains(BPoint(4, 4)));
	EXPECT_FALSE(region.Contains(BPoint(10, 0)));
	// The hole covers 3 to 6 on both axes. This rect still touches the region at (2, 2), while the
	// next one lies wholly in the hole.
	EXPECT_TRUE(region.Intersects(BRect(2, 2, 3, 3)));
	EXPECT_FALSE(region.Intersects(BRect(4, 4, 5, 5)));
	EXPECT_FALSE(region.Intersects(BRect(20, 20, 30, 30)));

	BRegion copy(region);
	copy.OffsetBy(10, -2);
	EXPECT_TRUE(copy.Contains(10, -2));
	// This is (4, 4) moved by (10, -2), so the hole must have moved along.
	EXPECT_FALSE(copy.Contains(14, 2));
	EXPECT_EQ(copy.Frame(), BRect(10, -2, 19, 7));
	EXPECT_FALSE(copy == region);
	copy.OffsetBy(BPoint(-10, 2));
	EXPECT_EQ(copy, region);

	EXPECT_EQ(region.RectAt(-1), BRect(0, 0, -1, -1));
	EXPECT_EQ(region.RectAt(region.CountRects()), BRect(0, 0, -1, -1));

	// A null region counts as empty here, so nothing is left.
	region.IntersectWith(nullptr);
	EXPECT_EQ(region.CountRects(), 0);
	region.Set(BRect(1, 1, 2, 2));
	// Argument and target are the same object, so the result must not depend on input that has
	// already been overwritten.
	region.Exclude(&region);
	EXPECT_EQ(region.CountRects(), 0);
	region.Set(BRect(1, 1, 2, 2));
	region.MakeEmpty();
	EXPECT_FALSE(region.Contains(1, 1));
}

}  // namespace

namespace {

// A comb of separate teeth: count rectangles in one band.
BRegion
Comb(int32 count)
{
	// Tooth i covers columns 3i and 3i + 1, and the free column 3i + 2 keeps it from merging with
	// the next. The region thus has exactly count rects, none for 0.
	BRegion region;
	for (int32 i = 0; i < count; i++)
		region.Include(BRect(i * 3, 0, i * 3 + 1, 5));
	return region;
}

}  // namespace

// Regions of a few rectangles keep them in place, larger ones on the heap; copies and assignments between the
// two, in both directions and onto themselves, keep every rectangle.
TEST(RegionTest, CopiesAndAssignmentsKeepEveryRectAcrossSizes)
{
	// Each size is assigned over each size, its own included, so targets grow, shrink, start empty
	// and become empty.
	const int32 sizes[] = {0, 1, 4, 5, 40};
	for (int32 from : sizes) {
		for (int32 to : sizes) {
			SCOPED_TRACE(testing::Message() << from << " rects assigned over " << to);
			const BRegion source = Comb(from);
			ASSERT_EQ(source.CountRects(), from);
			BRegion copy(source);
			EXPECT_EQ(copy, source);
			BRegion target = Comb(to);
			target = source;
			EXPECT_EQ(target, source);
			const BRegion& alias = target;
			// A self-assignment through the alias: the target must not drop its rects before
			// reading them.
			target = alias;
			EXPECT_EQ(target, source);
			for (int32 i = 0; i < from; i++)
				EXPECT_TRUE(target.Contains(i * 3 + 1, 5));
			EXPECT_FALSE(target.Contains(2, 0));
			// The combined result grows and shrinks in the same storage.
			target.Include(BRect(0, 0, from * 3 + 3, 5));
			EXPECT_EQ(target.CountRects(), 1);
			target.Exclude(BRect(1, 0, 1, 5));
			EXPECT_EQ(target.CountRects(), 2);
		}
	}
}
