/*
 * Supplies default layout behaviour: the preferences are a copy of mpm, a rectangle is accepted
 * unchanged, and font and colour changes do nothing.
 */
#include <MView.h>

MView::MView()
{
	ct_mpm = mpm;
}

MView::~MView()
{
}

minimax
MView::layoutprefs()
{
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
MView::layout(BRect rect)
{
	return rect;
}

void
MView::reloadfont(BFont* /*font*/[])
{
}

void
MView::setcolor(rgb_color /*color*/, bool /*deep*/)
{
}

void
MView::_ReservedMView1()
{
}
void
MView::_ReservedMView2()
{
}
void
MView::_ReservedMView3()
{
}
void
MView::_ReservedMView4()
{
}
