#pragma once

// A view that frames a target view with a border and scroll bars.
//
// The scroll view's frame is built around the target where it stands: a border widens it outwards (plain 1
// pixel, fancy 2, none 0), a vertical bar adds B_V_SCROLL_BAR_WIDTH + 1 pixels on the right, a horizontal bar
// B_H_SCROLL_BAR_HEIGHT + 1 below. The target moves to the inner origin (border, border) and becomes a child;
// the bars are its siblings, start with the range 0 to 1000 and target it. In the scroll view's coordinates,
// with b the border width and W, H the target's width and height:
//
//     target     (b, b) - (b + W, b + H)
//     vertical   (b + W + 1, b) - (b + W + 15, b + H)
//     horizontal (b, b + H + 1) - (b + W, b + H + 15)
//
// The target follows the scroll view's size only as its own resizing mode says (B_FOLLOW_ALL_SIDES to fill it).

#include <InterfaceDefs.h>
#include <View.h>

class BScrollBar;

class BScrollView : public BView {
public:
	BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = 0,
		bool horizontal = false, bool vertical = false, border_style border = B_FANCY_BORDER);
	~BScrollView() override;

	void Draw(BRect updateRect) override;
	void FrameResized(float width, float height) override;

	// The bar of that orientation, NULL if the view has none.
	BScrollBar* ScrollBar(orientation direction) const;
	BView*
	Target() const
	{
		return fTarget;
	}

	// Changes the border, keeping the scroll view's frame: the target and the bars move and resize to fit.
	virtual void SetBorder(border_style border);
	border_style
	Border() const
	{
		return fBorder;
	}
	virtual status_t SetBorderHighlighted(bool highlighted);
	bool
	IsBorderHighlighted() const
	{
		return fHighlighted;
	}

private:
	BScrollView(const BScrollView&) = delete;
	BScrollView& operator=(const BScrollView&) = delete;

	BView* fTarget;
	BScrollBar* fHorizontalBar;
	BScrollBar* fVerticalBar;
	border_style fBorder;
	bool fHighlighted;
};
