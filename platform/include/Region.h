#pragma once

// A set of whole pixels, kept as non-overlapping rectangles in bands: rectangles of one band share their top
// and bottom and are sorted left to right with gaps between them; bands are sorted top to bottom, and touching
// bands with the same columns are merged. Coordinates are pixel centres and rectangles include their right and
// bottom edges, as BRect does; a BRect becomes the pixels its fill would cover (edges at .5 round inwards).

#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <vector>

// A rectangle of whole pixels, right and bottom included; empty when right < left or bottom < top.
struct clipping_rect {
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;
};

class BRegion {
public:
	BRegion();
	BRegion(const BRegion& other);
	BRegion(BRect rect);
	BRegion(const clipping_rect& rect);
	~BRegion();

	BRegion& operator=(const BRegion& other);
	bool operator==(const BRegion& other) const;
	bool operator!=(const BRegion& other) const { return !(*this == other); }

	// The smallest rectangle holding every pixel; (0, 0, -1, -1) when empty.
	BRect Frame() const;
	clipping_rect FrameInt() const;
	// The index-th rectangle, in band order; (0, 0, -1, -1) when index is out of range.
	BRect RectAt(int32 index) const;
	clipping_rect RectAtInt(int32 index) const;
	int32 CountRects() const;

	void Set(BRect rect);
	void Set(const clipping_rect& rect);
	void MakeEmpty();

	void Include(BRect rect);
	void Include(const clipping_rect& rect);
	void Include(const BRegion* region);
	void Exclude(BRect rect);
	void Exclude(const clipping_rect& rect);
	void Exclude(const BRegion* region);
	void IntersectWith(const BRegion* region);

	bool Contains(BPoint point) const;
	bool Contains(int32 x, int32 y) const;
	bool Intersects(BRect rect) const;
	bool Intersects(const clipping_rect& rect) const;

	void OffsetBy(int32 dx, int32 dy);
	void OffsetBy(const BPoint& offset);

	void PrintToStream() const;

	// The rectangles in band order, for code that walks them.
	const clipping_rect* Rects() const { return fRects.data(); }

private:
	enum class Operation { kUnion, kDifference, kIntersection };
	void Combine(const std::vector<clipping_rect>& other, Operation operation);
	void ComputeFrame();

	std::vector<clipping_rect> fRects;
	clipping_rect fFrame;
};
