#pragma once

// A layout-kit group that places its children one below the other, top to bottom, in the order they were
// added: HGroup turned on its side (heights are shared out by weight, the width is the largest of the
// children's).

#include <MGroup.h>
#include <View.h>

class VGroup : public MGroup, public BView {
public:
	// The children follow as further arguments, ending with a NULL.
	VGroup(minimax constraints, MView* firstChild, ...);
	VGroup(MView* firstChild, ...);
	virtual ~VGroup();

	minimax layoutprefs() override;
	BRect layout(BRect rect) override;

	status_t Archive(BMessage* archive, bool deep = true) const override;
	void DetachedFromWindow() override;
	void MouseDown(BPoint where) override;

private:
	virtual void _ReservedVGroup1();
	virtual void _ReservedVGroup2();
	virtual void _ReservedVGroup3();
};
