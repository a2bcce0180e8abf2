#pragma once

#include <MView.h>
#include <ScrollBar.h>
#include <ScrollView.h>

class ScrollViewCorner;

// A scroll view whose bars follow a data rectangle that its owner sets, instead of the target's own idea of its
// size. Whenever the data rectangle or the view's size changes, each bar gets a range and proportion that cover
// exactly the data, the target can be scrolled back so that no empty space shows past the end of the data, and an
// optional corner square shows whether any bar can scroll. It is also a layout-kit view.
class BetterScrollView : public MView, public BScrollView {
public:
	BetterScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = 0, bool horizontal = false, bool vertical = false, bool corner = false,
		border_style border = B_FANCY_BORDER);
	~BetterScrollView() override;

	// Layout-kit side.
	minimax layoutprefs() override;
	BRect layout(BRect rect) override;

	// rect is the extent of the content in the target's coordinates. With scrollingAllowed false the target is
	// never scrolled and the bars' ranges also reach out to the target's current position. Without a target
	// (NULL) there is no visible area to measure: the rectangle is kept and the bars and corner stay as they are.
	virtual void SetDataRect(BRect rect, bool scrollingAllowed = true);
	BRect GetDataRect();
	void UpdateScrollBars(bool scrollingAllowed);

	// Scroll-view side.
	void FrameResized(float width, float height) override;

protected:
	BRect fDataRect;                      // (-1, -1, -1, -1) until the first SetDataRect
	BScrollBar* fHScrollBar;              // child of the scroll view, NULL without a horizontal bar
	BScrollBar* fVScrollBar;              // child of the scroll view, NULL without a vertical bar
	ScrollViewCorner* fScrollViewCorner;  // child of the scroll view, NULL if none was asked for
	BView* fTarget;                       // not owned
};
