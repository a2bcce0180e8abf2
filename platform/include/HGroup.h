#pragma once

// A layout-kit group that places its children side by side, left to right, in the order they were added.
//
// The children are kit views that are also BViews. layoutprefs() combines theirs: the minimum and maximum
// widths add up, the height is the largest of theirs, all within the group's own stored constraints.
// layout(frame) takes the frame and shares its width out by weight, each child within its minimum and
// maximum (what a child at a limit does not take goes to the others). Each child is as high
// as the frame allows within its own limits, at the top.

#include <MGroup.h>
#include <View.h>

class HGroup : public MGroup, public BView {
public:
	// The children follow as further arguments, ending with a NULL.
	HGroup(minimax constraints, MView* firstChild, ...);
	HGroup(MView* firstChild, ...);
	virtual ~HGroup();

	minimax layoutprefs() override;
	BRect layout(BRect rect) override;

	status_t Archive(BMessage* archive, bool deep = true) const override;
	void DetachedFromWindow() override;
	void MouseDown(BPoint where) override;

private:
	virtual void _ReservedHGroup1();
	virtual void _ReservedHGroup2();
	virtual void _ReservedHGroup3();
};
