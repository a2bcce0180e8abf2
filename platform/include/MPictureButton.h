#pragma once

// A picture button of the layout kit, with the constraints it was given.
//
// The target may be a handler that is not in a looper yet: the button aims at it once it is attached.

#include <MView.h>
#include <PictureButton.h>

class MPictureButton : public MView, public BPictureButton {
public:
	MPictureButton(minimax constraints, BPicture* off, BPicture* on, BMessage* message, BHandler* target,
		uint32 behavior = B_ONE_STATE_BUTTON);
	virtual ~MPictureButton();

	void AttachedToWindow() override;

	minimax layoutprefs() override;
	BRect layout(BRect rect) override;

private:
	BHandler* fTarget;
};
