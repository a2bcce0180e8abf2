/*
 * Wraps a target view in a frame with an optional border and scroll bars along its right and
 * bottom edges. The constructor sizes the view around the target, adopts the target as a child and
 * lays the bars against it; resizing modes then keep the bars in place. Border width is the shared
 * measure: construction, border changes, drawing and invalidation all take it from one helper, so
 * they agree on where the children end and the border begins.
 */
#include <ScrollView.h>

#include <ScrollBar.h>

namespace {

const rgb_color kPlainBorder = {96, 96, 96, 255};
const rgb_color kGrooveOuterDark = {152, 152, 152, 255};
const rgb_color kGrooveOuterLight = {255, 255, 255, 255};
const rgb_color kGrooveInnerDark = {96, 96, 96, 255};
const rgb_color kGrooveInnerLight = {216, 216, 216, 255};
const rgb_color kCornerColor = {216, 216, 216, 255};

// A bar covers its thickness plus one pixel.
const float kVerticalBarPixels = B_V_SCROLL_BAR_WIDTH + 1.0f;
const float kHorizontalBarPixels = B_H_SCROLL_BAR_HEIGHT + 1.0f;

// Thickness in pixels on each side; a style that is neither plain nor fancy takes no room.
float
BorderSize(border_style border)
{
	switch (border) {
		case B_PLAIN_BORDER:
			return 1.0f;
		case B_FANCY_BORDER:
			return 2.0f;
		default:
			return 0.0f;
	}
}

// Works in the coordinates of the target's parent, so the target must not have been moved yet. A
// target of (0, 0, 99, 49) with a fancy border gives (-2, -2, 101, 51) before room for bars is
// added.
BRect
FrameAround(BView* target, bool horizontal, bool vertical, border_style border)
{
	if (target == NULL)
		return BRect(0.0f, 0.0f, 0.0f, 0.0f);
	float size = BorderSize(border);
	BRect frame = target->Frame();
	frame.InsetBy(-size, -size);
	if (vertical)
		frame.right += kVerticalBarPixels;
	if (horizontal)
		frame.bottom += kHorizontalBarPixels;
	return frame;
}

// The view draws its border and the corner between the bars; frame events keep them right as it resizes.
uint32
ScrollViewFlags(uint32 flags)
{
	return flags | B_WILL_DRAW | B_FRAME_EVENTS;
}

}  // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags, bool horizontal,
	bool vertical, border_style border) :
	BView(FrameAround(target, horizontal, vertical, border), name, resizingMode, ScrollViewFlags(flags)),
	fTarget(target),
	fHorizontalBar(NULL),
	fVerticalBar(NULL),
	fBorder(border),
	fHighlighted(false)
{
	SetViewColor(kCornerColor);
	// Without a target no bars are made, which is why the other methods test both bars for NULL.
	if (fTarget == NULL)
		return;

	float size = BorderSize(border);
	// A view can have only one parent, so it must leave the old one before AddChild. The window
	// test also catches a view attached directly to a window, whose Parent() is NULL.
	if (fTarget->Parent() != NULL || fTarget->Window() != NULL)
		fTarget->RemoveSelf();
	fTarget->MoveTo(size, size);
	AddChild(fTarget);

	// Read after the move, so the bars are placed in this view's coordinates. Rectangles include
	// both edges, hence the 1.0f: a target ending at x = 101 has its vertical bar start at 102.
	BRect inner = fTarget->Frame();
	if (horizontal) {
		BRect frame(inner.left, inner.bottom + 1.0f, inner.right, inner.bottom + kHorizontalBarPixels);
		fHorizontalBar = new BScrollBar(frame, "_HSB_", fTarget, 0.0f, 1000.0f, B_HORIZONTAL);
		fHorizontalBar->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		AddChild(fHorizontalBar);
	}
	if (vertical) {
		BRect frame(inner.right + 1.0f, inner.top, inner.right + kVerticalBarPixels, inner.bottom);
		fVerticalBar = new BScrollBar(frame, "_VSB_", fTarget, 0.0f, 1000.0f, B_VERTICAL);
		fVerticalBar->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM);
		AddChild(fVerticalBar);
	}
	// Comes last so that the target can already get the bars through ScrollBar().
	fTarget->TargetedByScrollView(this);
}

BScrollView::~BScrollView()
{
}

BScrollBar*
BScrollView::ScrollBar(orientation direction) const
{
	// NULL also when that bar was not requested.
	return direction == B_HORIZONTAL ? fHorizontalBar : direction == B_VERTICAL ? fVerticalBar : NULL;
}

void
BScrollView::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	// Positive when the border grows. From fancy to none it is -2: the target moves up and left by
	// 2 and grows by 4 both ways, while each bar gets longer but keeps its thickness.
	float delta = BorderSize(border) - BorderSize(fBorder);
	fBorder = border;

	// The frame stays; what is inside moves in or out by the change of border on every side.
	if (delta != 0.0f) {
		if (fTarget != NULL) {
			fTarget->MoveBy(delta, delta);
			fTarget->ResizeBy(-2.0f * delta, -2.0f * delta);
		}
		if (fHorizontalBar != NULL) {
			fHorizontalBar->MoveBy(delta, -delta);
			fHorizontalBar->ResizeBy(-2.0f * delta, 0.0f);
		}
		if (fVerticalBar != NULL) {
			fVerticalBar->MoveBy(-delta, delta);
			fVerticalBar->ResizeBy(0.0f, -2.0f * delta);
		}
	}
	Invalidate();
}

status_t
BScrollView::SetBorderHighlighted(bool highlighted)
{
	// Only the fancy groove has a highlighted look, so other styles refuse even a request to turn
	// it off.
	if (fBorder != B_FANCY_BORDER)
		return B_ERROR;
	if (highlighted != fHighlighted) {
		fHighlighted = highlighted;
		Invalidate();
	}
	return B_OK;
}

void
BScrollView::Draw(BRect updateRect)
{
	(void)updateRect;
	BRect bounds = Bounds();
	// Saved here and put back at the end, so drawing leaves the view's high colour unchanged.
	rgb_color high = HighColor();

	if (fHorizontalBar != NULL && fVerticalBar != NULL) {
		// The square where the two bars meet.
		BRect corner(fVerticalBar->Frame().left, fHorizontalBar->Frame().top, fVerticalBar->Frame().right,
			fHorizontalBar->Frame().bottom);
		SetHighColor(kCornerColor);
		FillRect(corner);
	}

	if (fBorder == B_PLAIN_BORDER) {
		SetHighColor(kPlainBorder);
		StrokeRect(bounds);
	} else if (fBorder == B_FANCY_BORDER) {
		// A groove: dark above and to the left, light below and to the right, twice.
		BRect outer = bounds;
		BRect inner = bounds.InsetByCopy(1.0f, 1.0f);
		// Highlighting gives all four inner lines one colour; the outer lines keep theirs.
		rgb_color innerDark = fHighlighted ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : kGrooveInnerDark;
		rgb_color innerLight = fHighlighted ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : kGrooveInnerLight;
		// The count must cover every AddLine up to EndLineArray: four outer and four inner.
		BeginLineArray(8);
		AddLine(outer.LeftBottom(), outer.LeftTop(), kGrooveOuterDark);
		AddLine(outer.LeftTop(), outer.RightTop(), kGrooveOuterDark);
		AddLine(outer.RightTop(), outer.RightBottom(), kGrooveOuterLight);
		AddLine(outer.RightBottom(), outer.LeftBottom(), kGrooveOuterLight);
		AddLine(inner.LeftBottom(), inner.LeftTop(), innerDark);
		AddLine(inner.LeftTop(), inner.RightTop(), innerDark);
		AddLine(inner.RightTop(), inner.RightBottom(), innerLight);
		AddLine(inner.RightBottom(), inner.LeftBottom(), innerLight);
		EndLineArray();
	}
	SetHighColor(high);
}

// Only the border strips need drawing again: the children cover the rest.
void
BScrollView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	float size = BorderSize(fBorder);
	BRect bounds = Bounds();
	if (size > 0.0f) {
		// Both edges count, so a border of 2 covers rows top to top + 1, hence the - 1.0f.
		Invalidate(BRect(bounds.left, bounds.top, bounds.right, bounds.top + size - 1.0f));
		Invalidate(BRect(bounds.left, bounds.bottom - size + 1.0f, bounds.right, bounds.bottom));
		Invalidate(BRect(bounds.left, bounds.top, bounds.left + size - 1.0f, bounds.bottom));
		Invalidate(BRect(bounds.right - size + 1.0f, bounds.top, bounds.right, bounds.bottom));
	}
	// The corner moves with the bars, and no bar covers it.
	if (fHorizontalBar != NULL && fVerticalBar != NULL) {
		Invalidate(BRect(fVerticalBar->Frame().left, fHorizontalBar->Frame().top, fVerticalBar->Frame().right,
			fHorizontalBar->Frame().bottom));
	}
}
