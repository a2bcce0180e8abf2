#pragma once

#include <View.h>

// The 15 x 15 square where a horizontal and a vertical scroll bar meet. Its view colour tells whether any bar of
// its scroll view can scroll; it draws only a darker line along its bottom row and right column.
class ScrollViewCorner : public BView {
public:
	ScrollViewCorner(float left, float top);
	~ScrollViewCorner() override;

	void Draw(BRect updateRect) override;
};
