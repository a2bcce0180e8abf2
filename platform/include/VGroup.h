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

	virtual minimax layoutprefs();
	virtual BRect layout(BRect rect);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	virtual void DetachedFromWindow();
	virtual void MouseDown(BPoint where);

private:
	virtual void _ReservedVGroup1();
	virtual void _ReservedVGroup2();
	virtual void _ReservedVGroup3();
};
