#include "BetterScrollView.h"

#include "ScrollViewCorner.h"

namespace {

const rgb_color kCornerActiveColor = {216, 216, 216, 255};
const rgb_color kCornerInactiveColor = {240, 240, 240, 255};

bool
SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

float
Max(float a, float b)
{
	return a > b ? a : b;
}
float
Min(float a, float b)
{
	return a < b ? a : b;
}

}  // namespace

BetterScrollView::BetterScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags, bool horizontal,
	bool vertical, bool corner, border_style border) :
	MView(),
	BScrollView(name, target, resizingMode, flags, horizontal, vertical, border),
	fDataRect(-1, -1, -1, -1),
	fHScrollBar(ScrollBar(B_HORIZONTAL)),
	fVScrollBar(ScrollBar(B_VERTICAL)),
	fScrollViewCorner(NULL),
	fTarget(target)
{
	// The corner fills the square between the two bars, so it needs both of them to find its place; without
	// one of them there is no such square and the request is ignored.
	if (corner && fHScrollBar != NULL && fVScrollBar != NULL) {
		fScrollViewCorner = new ScrollViewCorner(fVScrollBar->Frame().left, fHScrollBar->Frame().top);
		AddChild(fScrollViewCorner);
	}
}

BetterScrollView::~BetterScrollView()
{
}

void
BetterScrollView::SetDataRect(BRect rect, bool scrollingAllowed)
{
	fDataRect = rect;
	UpdateScrollBars(scrollingAllowed);
}

BRect
BetterScrollView::GetDataRect()
{
	return fDataRect;
}

void
BetterScrollView::FrameResized(float width, float height)
{
	BScrollView::FrameResized(width, height);
	UpdateScrollBars(true);
}

// Sizes are Width()/Height() values: one less than the number of pixels. With scrolling allowed the extent is
// the data, at least as large as the visible area, and the target is scrolled back when it shows space before
// the data's start or past its end. Without, the extent is the union of the data and the visible area, so the
// current position stays inside the range even when the data shrank.
void
BetterScrollView::UpdateScrollBars(bool scrollingAllowed)
{
	if (fTarget == NULL)
		return;
	BRect bounds = fTarget->Bounds();
	const float visibleWidth = bounds.right - bounds.left;
	const float visibleHeight = bounds.bottom - bounds.top;

	float extentWidth;
	float extentHeight;
	if (scrollingAllowed) {
		extentWidth = Max(fDataRect.right - fDataRect.left, visibleWidth);
		extentHeight = Max(fDataRect.bottom - fDataRect.top, visibleHeight);

		float dx = 0;
		if (fHScrollBar != NULL) {
			if (bounds.left < fDataRect.left)
				dx = fDataRect.left - bounds.left;
			else if (fDataRect.left + extentWidth < bounds.right)
				dx = (fDataRect.left + extentWidth) - bounds.right;
		}
		float dy = 0;
		if (fVScrollBar != NULL) {
			if (bounds.top < fDataRect.top)
				dy = fDataRect.top - bounds.top;
			else if (fDataRect.top + extentHeight < bounds.bottom)
				dy = (fDataRect.top + extentHeight) - bounds.bottom;
		}
		if (dx != 0 || dy != 0) {
			fTarget->ScrollTo(BPoint(bounds.left + dx, bounds.top + dy));
			bounds.OffsetBy(dx, dy);
		}
	} else {
		extentWidth = Max(fDataRect.right, bounds.right) - Min(fDataRect.left, bounds.left);
		extentHeight = Max(fDataRect.bottom, bounds.bottom) - Min(fDataRect.top, bounds.top);
	}

	// 0 / 0 gives a proportion that is not a number; it fails the ">= 1" test and so counts as scrollable.
	const float horizontalProportion = visibleWidth / extentWidth;
	const float verticalProportion = visibleHeight / extentHeight;

	bool active = false;
	if (fHScrollBar != NULL) {
		if (horizontalProportion >= 1) {
			fHScrollBar->SetRange(0, 0);
		} else {
			fHScrollBar->SetRange(
				Min(bounds.left, fDataRect.left), Max(bounds.left, fDataRect.left + extentWidth - visibleWidth));
			active = true;
		}
		fHScrollBar->SetProportion(horizontalProportion);
	}
	if (fVScrollBar != NULL) {
		if (verticalProportion >= 1) {
			fVScrollBar->SetRange(0, 0);
		} else {
			fVScrollBar->SetRange(
				Min(bounds.top, fDataRect.top), Max(bounds.top, fDataRect.top + extentHeight - visibleHeight));
			active = true;
		}
		fVScrollBar->SetProportion(verticalProportion);
	}

	// Repaint the corner only when its colour really changes: owners call this on every column change.
	if (fScrollViewCorner != NULL) {
		const rgb_color wanted = active ? kCornerActiveColor : kCornerInactiveColor;
		if (!SameColor(fScrollViewCorner->ViewColor(), wanted)) {
			fScrollViewCorner->SetViewColor(wanted);
			fScrollViewCorner->Invalidate();
		}
	}
}

minimax
BetterScrollView::layoutprefs()
{
	// mpm holds the stored constraints, ct_mpm the ones last reported.
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
BetterScrollView::layout(BRect rect)
{
	MoveTo(rect.left, rect.top);
	ResizeTo(rect.right - rect.left, rect.bottom - rect.top);
	return rect;
}
