#pragma once

// A set of whole pixels, kept as non-overlapping rectangles in bands: rectangles of one band share their top
// and bottom and are sorted left to right with gaps between them; bands are sorted top to bottom, and touching
// bands with the same columns are merged. Coordinates are pixel centres and rectangles include their right and
// bottom edges, as BRect does; a BRect becomes the pixels its fill would cover (edges at .5 round inwards).

#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <stddef.h>

namespace render {
struct RegionAccess;
}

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
	virtual ~BRegion();

	BRegion& operator=(const BRegion& other);
	bool operator==(const BRegion& other) const;

	// The smallest rectangle holding every pixel; (0, 0, -1, -1) when empty.
	BRect Frame() const;
	clipping_rect FrameInt() const;
	// The index-th rectangle, in band order; (0, 0, -1, -1) when index is out of range.
	BRect RectAt(int32 index) const;
	clipping_rect RectAtInt(int32 index) const;
	int32 CountRects() const;

	void Set(BRect rect);
	void Set(clipping_rect rect);
	void MakeEmpty();

	void Include(BRect rect);
	void Include(clipping_rect rect);
	void Include(const BRegion* region);
	void Exclude(BRect rect);
	void Exclude(clipping_rect rect);
	void Exclude(const BRegion* region);
	void IntersectWith(const BRegion* region);

	bool Contains(BPoint point) const;
	bool Contains(int32 x, int32 y) const;
	bool Intersects(BRect rect) const;
	bool Intersects(clipping_rect rect) const;

	void OffsetBy(int32 dx, int32 dy);
	void OffsetBy(const BPoint& offset);

	void PrintToStream() const;

private:
	// The drawing engine walks the rectangles in band order through render::RegionAccess.
	friend struct render::RegionAccess;

	// The rectangles of a region: a few inline, more on the heap. Most regions are one rectangle (a view's
	// bounds, a cell, an invalidated strip), and those are made, copied and combined without allocating.
	class RectList {
	public:
		RectList() :
			fData(fInline),
			fSize(0),
			fCapacity(kInline)
		{
		}
		RectList(const RectList& other);
		~RectList();
		RectList& operator=(const RectList& other);

		size_t
		Size() const
		{
			return fSize;
		}
		bool
		Empty() const
		{
			return fSize == 0;
		}
		const clipping_rect*
		Data() const
		{
			return fData;
		}
		clipping_rect*
		Data()
		{
			return fData;
		}
		clipping_rect&
		operator[](size_t i)
		{
			return fData[i];
		}
		const clipping_rect&
		operator[](size_t i) const
		{
			return fData[i];
		}
		clipping_rect&
		Back()
		{
			return fData[fSize - 1];
		}
		const clipping_rect&
		Back() const
		{
			return fData[fSize - 1];
		}
		void
		Clear()
		{
			fSize = 0;
		}
		void
		Truncate(size_t size)
		{
			fSize = size;
		}
		void PushBack(const clipping_rect& rect);
		void Assign(const clipping_rect* rects, size_t count);

	private:
		static const size_t kInline = 4;
		void Reserve(size_t capacity);

		clipping_rect* fData;
		size_t fSize;
		size_t fCapacity;
		clipping_rect fInline[kInline];
	};

	enum class Operation {
		kUnion,
		kDifference,
		kIntersection
	};
	void Combine(const clipping_rect* other, size_t otherCount, Operation operation);
	// One rectangle with one rectangle, without the sweep.
	bool CombineSingles(const clipping_rect& other, Operation operation);
	void ComputeFrame();

	RectList fRects;
	clipping_rect fFrame;
};
