#include <MGroup.h>

#include <View.h>

MGroup::MGroup()
{
}

MGroup::~MGroup()
{
}

void
MGroup::reloadfont(BFont* font[])
{
	// The children hang below the group's BView side, which only the concrete group class has.
	BView* view = dynamic_cast<BView*>(this);
	if (view == NULL)
		return;
	for (int32 i = 0; i < view->CountChildren(); i++) {
		if (MView* child = dynamic_cast<MView*>(view->ChildAt(i)))
			child->reloadfont(font);
	}
}
