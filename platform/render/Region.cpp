#include <Region.h>

#include "render/Geometry.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

using render::IsEmpty;
using render::PixelsOf;

namespace {

const clipping_rect kEmptyFrame = {0, 0, -1, -1};

bool
Covers(const clipping_rect& outer, const clipping_rect& inner)
{
	return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
		&& outer.bottom >= inner.bottom;
}

// One band of a banded rect list: rects [begin, end) share top and bottom.
struct BandCursor {
	const clipping_rect* rects;
	size_t count;
	size_t begin = 0;
	size_t end = 0;

	BandCursor(const clipping_rect* list, size_t size) :
		rects(list),
		count(size)
	{
		FindEnd();
	}

	bool
	Done() const
	{
		return begin >= count;
	}
	// Half-open rows of the band.
	int64
	Top() const
	{
		return Done() ? INT64_MAX : rects[begin].top;
	}
	int64
	Bottom() const
	{
		return Done() ? INT64_MAX : (int64)rects[begin].bottom + 1;
	}
	void
	Advance()
	{
		begin = end;
		FindEnd();
	}

private:
	void
	FindEnd()
	{
		end = begin;
		while (end < count && rects[end].top == rects[begin].top)
			end++;
	}
};

}  // namespace

// #pragma mark - RectList

BRegion::RectList::RectList(const RectList& other) :
	RectList()
{
	Assign(other.fData, other.fSize);
}

BRegion::RectList::~RectList()
{
	if (fData != fInline)
		free(fData);
}

BRegion::RectList&
BRegion::RectList::operator=(const RectList& other)
{
	if (this != &other)
		Assign(other.fData, other.fSize);
	return *this;
}

void
BRegion::RectList::Reserve(size_t capacity)
{
	if (capacity <= fCapacity)
		return;
	capacity = std::max(capacity, fCapacity * 2);
	clipping_rect* data = static_cast<clipping_rect*>(malloc(capacity * sizeof(clipping_rect)));
	if (data == NULL)
		throw std::bad_alloc();
	memcpy(data, fData, fSize * sizeof(clipping_rect));
	if (fData != fInline)
		free(fData);
	fData = data;
	fCapacity = capacity;
}

void
BRegion::RectList::PushBack(const clipping_rect& rect)
{
	if (fSize == fCapacity)
		Reserve(fSize + 1);
	fData[fSize++] = rect;
}

// Keeps the storage it has, so that a region assigned over and over stops allocating.
void
BRegion::RectList::Assign(const clipping_rect* rects, size_t count)
{
	Reserve(count);
	memmove(fData, rects, count * sizeof(clipping_rect));
	fSize = count;
}

// #pragma mark - BRegion

BRegion::BRegion() :
	fFrame(kEmptyFrame)
{
}

BRegion::BRegion(const BRegion& other) = default;

BRegion::BRegion(BRect rect) :
	fFrame(kEmptyFrame)
{
	Set(rect);
}

BRegion::BRegion(const clipping_rect& rect) :
	fFrame(kEmptyFrame)
{
	Set(rect);
}

BRegion::~BRegion() = default;

BRegion& BRegion::operator=(const BRegion& other) = default;

bool
BRegion::operator==(const BRegion& other) const
{
	if (fRects.Size() != other.fRects.Size())
		return false;
	for (size_t i = 0; i < fRects.Size(); i++) {
		const clipping_rect& a = fRects[i];
		const clipping_rect& b = other.fRects[i];
		if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
			return false;
	}
	return true;
}

BRect
BRegion::Frame() const
{
	return render::ToRect(fFrame);
}

clipping_rect
BRegion::FrameInt() const
{
	return fFrame;
}

BRect
BRegion::RectAt(int32 index) const
{
	return render::ToRect(RectAtInt(index));
}

clipping_rect
BRegion::RectAtInt(int32 index) const
{
	if (index < 0 || index >= (int32)fRects.Size())
		return kEmptyFrame;
	return fRects[index];
}

int32
BRegion::CountRects() const
{
	return (int32)fRects.Size();
}

void
BRegion::Set(BRect rect)
{
	Set(PixelsOf(rect));
}

void
BRegion::Set(clipping_rect rect)
{
	fRects.Clear();
	if (!IsEmpty(rect))
		fRects.PushBack(rect);
	ComputeFrame();
}

void
BRegion::MakeEmpty()
{
	fRects.Clear();
	fFrame = kEmptyFrame;
}

void
BRegion::Include(BRect rect)
{
	Include(PixelsOf(rect));
}

void
BRegion::Include(clipping_rect rect)
{
	if (IsEmpty(rect))
		return;
	if (fRects.Empty()) {
		Set(rect);
		return;
	}
	if (fRects.Size() == 1 && Covers(fRects[0], rect))
		return;
	if (rect.top > fFrame.bottom) {
		// Below everything (regions grown top to bottom): a new band, or the last band grown when it is
		// this same single column range and touches.
		clipping_rect& last = fRects.Back();
		bool lastIsSingle = fRects.Size() == 1 || fRects[fRects.Size() - 2].top != last.top;
		if (lastIsSingle && last.left == rect.left && last.right == rect.right && last.bottom + 1 == rect.top)
			last.bottom = rect.bottom;
		else
			fRects.PushBack(rect);
		fFrame.left = std::min(fFrame.left, rect.left);
		fFrame.right = std::max(fFrame.right, rect.right);
		fFrame.bottom = rect.bottom;
		return;
	}
	Combine(&rect, 1, Operation::kUnion);
}

void
BRegion::Include(const BRegion* region)
{
	if (region == nullptr || region->fRects.Empty())
		return;
	if (fRects.Empty()) {
		*this = *region;
		return;
	}
	Combine(region->fRects.Data(), region->fRects.Size(), Operation::kUnion);
}

void
BRegion::Exclude(BRect rect)
{
	Exclude(PixelsOf(rect));
}

void
BRegion::Exclude(clipping_rect rect)
{
	if (IsEmpty(rect) || !Intersects(rect))
		return;
	if (Covers(rect, fFrame)) {
		MakeEmpty();
		return;
	}
	Combine(&rect, 1, Operation::kDifference);
}

void
BRegion::Exclude(const BRegion* region)
{
	if (region == nullptr || region->fRects.Empty() || fRects.Empty())
		return;
	if (region == this) {
		MakeEmpty();
		return;
	}
	Combine(region->fRects.Data(), region->fRects.Size(), Operation::kDifference);
}

void
BRegion::IntersectWith(const BRegion* region)
{
	if (region == this)
		return;
	if (region == nullptr || region->fRects.Empty()) {
		MakeEmpty();
		return;
	}
	if (fRects.Empty())
		return;
	Combine(region->fRects.Data(), region->fRects.Size(), Operation::kIntersection);
}

bool
BRegion::Contains(BPoint point) const
{
	return Contains(render::PixelOf(point.x), render::PixelOf(point.y));
}

bool
BRegion::Contains(int32 x, int32 y) const
{
	if (x < fFrame.left || x > fFrame.right || y < fFrame.top || y > fFrame.bottom)
		return false;
	// Bands are sorted by top: find the first rect whose band could hold y.
	const clipping_rect* end = fRects.Data() + fRects.Size();
	const clipping_rect* it =
		std::lower_bound(fRects.Data(), end, y, [](const clipping_rect& rect, int32 row) { return rect.bottom < row; });
	for (; it != end && it->top <= y; ++it) {
		if (x >= it->left && x <= it->right && y <= it->bottom)
			return true;
	}
	return false;
}

bool
BRegion::Intersects(BRect rect) const
{
	return Intersects(PixelsOf(rect));
}

bool
BRegion::Intersects(clipping_rect rect) const
{
	if (IsEmpty(rect) || IsEmpty(render::Intersection(rect, fFrame)))
		return false;
	for (size_t i = 0; i < fRects.Size(); i++) {
		const clipping_rect& own = fRects[i];
		if (own.top > rect.bottom)
			break;
		if (!IsEmpty(render::Intersection(own, rect)))
			return true;
	}
	return false;
}

void
BRegion::OffsetBy(int32 dx, int32 dy)
{
	if (fRects.Empty())
		return;
	for (size_t i = 0; i < fRects.Size(); i++)
		fRects[i] = render::Offset(fRects[i], dx, dy);
	fFrame = render::Offset(fFrame, dx, dy);
}

void
BRegion::OffsetBy(const BPoint& offset)
{
	OffsetBy(render::PixelOf(offset.x), render::PixelOf(offset.y));
}

void
BRegion::PrintToStream() const
{
	printf("BRegion: frame (%d, %d, %d, %d), %d rects\n", (int)fFrame.left, (int)fFrame.top, (int)fFrame.right,
		(int)fFrame.bottom, (int)fRects.Size());
	for (size_t i = 0; i < fRects.Size(); i++) {
		const clipping_rect& rect = fRects[i];
		printf("  (%d, %d, %d, %d)\n", (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
	}
}

void
BRegion::ComputeFrame()
{
	if (fRects.Empty()) {
		fFrame = kEmptyFrame;
		return;
	}
	fFrame = fRects[0];
	for (size_t i = 0; i < fRects.Size(); i++) {
		fFrame.left = std::min(fFrame.left, fRects[i].left);
		fFrame.right = std::max(fFrame.right, fRects[i].right);
	}
	fFrame.bottom = fRects.Back().bottom;
}

// Two single rectangles: the intersection is one rectangle or none, and so is a union or difference where one
// holds the other or they do not meet. Returns false when the answer needs the sweep.
bool
BRegion::CombineSingles(const clipping_rect& other, Operation operation)
{
	const clipping_rect own = fRects[0];
	const clipping_rect common = render::Intersection(own, other);
	switch (operation) {
		case Operation::kIntersection:
			Set(common);
			return true;
		case Operation::kDifference:
			if (IsEmpty(common))
				return true;
			if (Covers(other, own)) {
				MakeEmpty();
				return true;
			}
			return false;
		case Operation::kUnion:
			if (Covers(own, other))
				return true;
			if (Covers(other, own)) {
				Set(other);
				return true;
			}
			return false;
	}
	return false;
}

// Sweeps both banded lists top to bottom. Between two consecutive band edges of either list the columns of
// each list are fixed, so the result's columns there are a one-dimensional combination of the two; equal
// results of touching rows merge into one band.
void
BRegion::Combine(const clipping_rect* other, size_t otherCount, Operation operation)
{
	if (fRects.Size() == 1 && otherCount == 1 && CombineSingles(other[0], operation))
		return;
	// The sweep writes into a scratch list of the thread's that keeps its storage, then the result is copied
	// into this region's own (which keeps its storage too): no allocation once both have grown.
	static thread_local RectList result;
	result.Clear();

	BandCursor a(fRects.Data(), fRects.Size());
	BandCursor b(other, otherCount);
	size_t previousBandBegin = 0;  // first rect of the last emitted band
	bool havePrevious = false;

	int64 y = std::min(a.Top(), b.Top());
	while (true) {
		while (!a.Done() && a.Bottom() <= y)
			a.Advance();
		while (!b.Done() && b.Bottom() <= y)
			b.Advance();
		if (a.Done() && b.Done())
			break;
		if (operation != Operation::kUnion && a.Done())
			break;
		if (operation == Operation::kIntersection && b.Done())
			break;

		int64 top = std::max(y, std::min(a.Top(), b.Top()));
		bool inA = a.Top() <= top;
		bool inB = b.Top() <= top;
		int64 bottom = INT64_MAX;
		bottom = std::min(bottom, inA ? a.Bottom() : a.Top());
		bottom = std::min(bottom, inB ? b.Bottom() : b.Top());

		// One-dimensional combination of the two rows of intervals (half-open in x).
		size_t bandBegin = result.Size();
		size_t iEnd = a.end;
		size_t i = inA ? a.begin : iEnd;
		size_t jEnd = b.end;
		size_t j = inB ? b.begin : jEnd;
		bool insideA = false;
		bool insideB = false;
		bool inside = false;
		int64 start = 0;
		while (true) {
			int64 nextA = i < iEnd ? (insideA ? (int64)fRects[i].right + 1 : fRects[i].left) : INT64_MAX;
			int64 nextB = j < jEnd ? (insideB ? (int64)other[j].right + 1 : other[j].left) : INT64_MAX;
			int64 x = std::min(nextA, nextB);
			if (x == INT64_MAX)
				break;
			if (nextA == x) {
				if (insideA)
					i++;
				insideA = !insideA;
			}
			if (nextB == x) {
				if (insideB)
					j++;
				insideB = !insideB;
			}
			bool now = false;
			switch (operation) {
				case Operation::kUnion:
					now = insideA || insideB;
					break;
				case Operation::kDifference:
					now = insideA && !insideB;
					break;
				case Operation::kIntersection:
					now = insideA && insideB;
					break;
			}
			if (now && !inside) {
				start = x;
				inside = true;
			} else if (!now && inside) {
				clipping_rect rect = {(int32)start, (int32)top, (int32)(x - 1), (int32)(bottom - 1)};
				result.PushBack(rect);
				inside = false;
			}
		}

		size_t bandSize = result.Size() - bandBegin;
		if (bandSize > 0) {
			// Merge with the band above when it touches and has the same columns.
			size_t previousSize = bandBegin - previousBandBegin;
			bool merge = havePrevious && previousSize == bandSize && (int64)result[previousBandBegin].bottom + 1 == top;
			for (size_t k = 0; merge && k < bandSize; k++) {
				merge = result[previousBandBegin + k].left == result[bandBegin + k].left
					&& result[previousBandBegin + k].right == result[bandBegin + k].right;
			}
			if (merge) {
				for (size_t k = 0; k < bandSize; k++)
					result[previousBandBegin + k].bottom = (int32)(bottom - 1);
				result.Truncate(bandBegin);
			} else {
				previousBandBegin = bandBegin;
				havePrevious = true;
			}
		}
		y = bottom;
	}

	fRects.Assign(result.Data(), result.Size());
	ComputeFrame();
}
