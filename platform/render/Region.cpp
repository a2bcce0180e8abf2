#include <Region.h>

#include "render/Geometry.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using render::IsEmpty;
using render::PixelsOf;

namespace {

const clipping_rect kEmptyFrame = {0, 0, -1, -1};

bool Covers(const clipping_rect& outer, const clipping_rect& inner)
{
	return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right
		&& outer.bottom >= inner.bottom;
}

// One band of a banded rect list: rects [begin, end) share top and bottom.
struct BandCursor {
	const std::vector<clipping_rect>& rects;
	size_t begin = 0;
	size_t end = 0;

	explicit BandCursor(const std::vector<clipping_rect>& list) : rects(list) { FindEnd(); }

	bool Done() const { return begin >= rects.size(); }
	// Half-open rows of the band.
	int64 Top() const { return Done() ? INT64_MAX : rects[begin].top; }
	int64 Bottom() const { return Done() ? INT64_MAX : (int64)rects[begin].bottom + 1; }
	void Advance()
	{
		begin = end;
		FindEnd();
	}

private:
	void FindEnd()
	{
		end = begin;
		while (end < rects.size() && rects[end].top == rects[begin].top)
			end++;
	}
};

}  // namespace

BRegion::BRegion() : fFrame(kEmptyFrame) {}

BRegion::BRegion(const BRegion& other) = default;

BRegion::BRegion(BRect rect) : fFrame(kEmptyFrame)
{
	Set(rect);
}

BRegion::BRegion(const clipping_rect& rect) : fFrame(kEmptyFrame)
{
	Set(rect);
}

BRegion::~BRegion() = default;

BRegion& BRegion::operator=(const BRegion& other) = default;

bool BRegion::operator==(const BRegion& other) const
{
	if (fRects.size() != other.fRects.size())
		return false;
	for (size_t i = 0; i < fRects.size(); i++) {
		const clipping_rect& a = fRects[i];
		const clipping_rect& b = other.fRects[i];
		if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
			return false;
	}
	return true;
}

BRect BRegion::Frame() const
{
	return render::ToRect(fFrame);
}

clipping_rect BRegion::FrameInt() const
{
	return fFrame;
}

BRect BRegion::RectAt(int32 index) const
{
	return render::ToRect(RectAtInt(index));
}

clipping_rect BRegion::RectAtInt(int32 index) const
{
	if (index < 0 || index >= (int32)fRects.size())
		return kEmptyFrame;
	return fRects[index];
}

int32 BRegion::CountRects() const
{
	return (int32)fRects.size();
}

void BRegion::Set(BRect rect)
{
	Set(PixelsOf(rect));
}

void BRegion::Set(const clipping_rect& rect)
{
	fRects.clear();
	if (!IsEmpty(rect))
		fRects.push_back(rect);
	ComputeFrame();
}

void BRegion::MakeEmpty()
{
	fRects.clear();
	fFrame = kEmptyFrame;
}

void BRegion::Include(BRect rect)
{
	Include(PixelsOf(rect));
}

void BRegion::Include(const clipping_rect& rect)
{
	if (IsEmpty(rect))
		return;
	if (fRects.empty()) {
		Set(rect);
		return;
	}
	if (fRects.size() == 1 && Covers(fRects[0], rect))
		return;
	if (rect.top > fFrame.bottom) {
		// Below everything (regions grown top to bottom): a new band, or the last band grown when it is
		// this same single column range and touches.
		clipping_rect& last = fRects.back();
		bool lastIsSingle = fRects.size() == 1 || fRects[fRects.size() - 2].top != last.top;
		if (lastIsSingle && last.left == rect.left && last.right == rect.right && last.bottom + 1 == rect.top)
			last.bottom = rect.bottom;
		else
			fRects.push_back(rect);
		fFrame.left = std::min(fFrame.left, rect.left);
		fFrame.right = std::max(fFrame.right, rect.right);
		fFrame.bottom = rect.bottom;
		return;
	}
	std::vector<clipping_rect> other(1, rect);
	Combine(other, Operation::kUnion);
}

void BRegion::Include(const BRegion* region)
{
	if (region == nullptr || region->fRects.empty())
		return;
	if (fRects.empty()) {
		*this = *region;
		return;
	}
	Combine(region->fRects, Operation::kUnion);
}

void BRegion::Exclude(BRect rect)
{
	Exclude(PixelsOf(rect));
}

void BRegion::Exclude(const clipping_rect& rect)
{
	if (IsEmpty(rect) || !Intersects(rect))
		return;
	if (Covers(rect, fFrame)) {
		MakeEmpty();
		return;
	}
	std::vector<clipping_rect> other(1, rect);
	Combine(other, Operation::kDifference);
}

void BRegion::Exclude(const BRegion* region)
{
	if (region == nullptr || region->fRects.empty() || fRects.empty())
		return;
	if (region == this) {
		MakeEmpty();
		return;
	}
	Combine(region->fRects, Operation::kDifference);
}

void BRegion::IntersectWith(const BRegion* region)
{
	if (region == this)
		return;
	if (region == nullptr || region->fRects.empty()) {
		MakeEmpty();
		return;
	}
	if (fRects.empty())
		return;
	Combine(region->fRects, Operation::kIntersection);
}

bool BRegion::Contains(BPoint point) const
{
	return Contains(render::PixelOf(point.x), render::PixelOf(point.y));
}

bool BRegion::Contains(int32 x, int32 y) const
{
	if (x < fFrame.left || x > fFrame.right || y < fFrame.top || y > fFrame.bottom)
		return false;
	// Bands are sorted by top: find the first rect whose band could hold y.
	auto it = std::lower_bound(fRects.begin(), fRects.end(), y,
		[](const clipping_rect& rect, int32 row) { return rect.bottom < row; });
	for (; it != fRects.end() && it->top <= y; ++it) {
		if (x >= it->left && x <= it->right && y <= it->bottom)
			return true;
	}
	return false;
}

bool BRegion::Intersects(BRect rect) const
{
	return Intersects(PixelsOf(rect));
}

bool BRegion::Intersects(const clipping_rect& rect) const
{
	if (IsEmpty(rect) || IsEmpty(render::Intersection(rect, fFrame)))
		return false;
	for (const clipping_rect& own : fRects) {
		if (own.top > rect.bottom)
			break;
		if (!IsEmpty(render::Intersection(own, rect)))
			return true;
	}
	return false;
}

void BRegion::OffsetBy(int32 dx, int32 dy)
{
	if (fRects.empty())
		return;
	for (clipping_rect& rect : fRects)
		rect = render::Offset(rect, dx, dy);
	fFrame = render::Offset(fFrame, dx, dy);
}

void BRegion::OffsetBy(const BPoint& offset)
{
	OffsetBy(render::PixelOf(offset.x), render::PixelOf(offset.y));
}

void BRegion::PrintToStream() const
{
	printf("BRegion: frame (%d, %d, %d, %d), %d rects\n", (int)fFrame.left, (int)fFrame.top, (int)fFrame.right,
		(int)fFrame.bottom, (int)fRects.size());
	for (const clipping_rect& rect : fRects) {
		printf("  (%d, %d, %d, %d)\n", (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
	}
}

void BRegion::ComputeFrame()
{
	if (fRects.empty()) {
		fFrame = kEmptyFrame;
		return;
	}
	fFrame = fRects.front();
	for (const clipping_rect& rect : fRects) {
		fFrame.left = std::min(fFrame.left, rect.left);
		fFrame.right = std::max(fFrame.right, rect.right);
	}
	fFrame.bottom = fRects.back().bottom;
}

// Sweeps both banded lists top to bottom. Between two consecutive band edges of either list the columns of
// each list are fixed, so the result's columns there are a one-dimensional combination of the two; equal
// results of touching rows merge into one band.
void BRegion::Combine(const std::vector<clipping_rect>& other, Operation operation)
{
	std::vector<clipping_rect> result;
	result.reserve(fRects.size() + other.size());

	BandCursor a(fRects);
	BandCursor b(other);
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
		size_t bandBegin = result.size();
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
				result.push_back(rect);
				inside = false;
			}
		}

		size_t bandSize = result.size() - bandBegin;
		if (bandSize > 0) {
			// Merge with the band above when it touches and has the same columns.
			size_t previousSize = bandBegin - previousBandBegin;
			bool merge = havePrevious && previousSize == bandSize
				&& (int64)result[previousBandBegin].bottom + 1 == top;
			for (size_t k = 0; merge && k < bandSize; k++) {
				merge = result[previousBandBegin + k].left == result[bandBegin + k].left
					&& result[previousBandBegin + k].right == result[bandBegin + k].right;
			}
			if (merge) {
				for (size_t k = 0; k < bandSize; k++)
					result[previousBandBegin + k].bottom = (int32)(bottom - 1);
				result.resize(bandBegin);
			} else {
				previousBandBegin = bandBegin;
				havePrevious = true;
			}
		}
		y = bottom;
	}

	fRects.swap(result);
	ComputeFrame();
}
