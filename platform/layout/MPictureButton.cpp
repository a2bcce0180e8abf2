/*
 * Makes a picture button usable in a layout, with fixed constraints and a target that may be given
 * before it belongs to a looper.
 */
#include <MPictureButton.h>

#include <Handler.h>
#include <Looper.h>

MPictureButton::MPictureButton(
	minimax constraints, BPicture* off, BPicture* on, BMessage* message, BHandler* target, uint32 behavior) :
	BPictureButton(BRect(0, 0, constraints.mi.x, constraints.mi.y), NULL, off, on, message, behavior),
	fTarget(target)
{
	mpm = constraints;
	ct_mpm = constraints;
	// Without a looper the target is only remembered in fTarget; AttachedToWindow() tries again.
	if (target != NULL && target->Looper() != NULL)
		SetTarget(target);
}

MPictureButton::~MPictureButton()
{
}

void
MPictureButton::AttachedToWindow()
{
	BPictureButton::AttachedToWindow();
	if (fTarget != NULL && fTarget->Looper() != NULL)
		SetTarget(fTarget);
}

minimax
MPictureButton::layoutprefs()
{
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
MPictureButton::layout(BRect rect)
{
	ResizeTo(rect.Width(), rect.Height());
	MoveTo(rect.left, rect.top);
	return rect;
}
