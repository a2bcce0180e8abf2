#pragma once

// A button drawn by pictures: one for off and one for on, and optionally others for the disabled states.
//
// A one-state button is on only while it is pressed and invokes when released over it. A two-state button
// toggles: each press and release over it flips its value and invokes. While the mouse is held the button
// shows the state a release at the pointer would give. The pictures are copies, owned by the button.

#include <Control.h>
#include <Picture.h>

enum {
	B_ONE_STATE_BUTTON = 0,
	B_TWO_STATE_BUTTON = 1,
};

class BPictureButton : public BControl {
public:
	BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on, BMessage* message,
		uint32 behavior = B_ONE_STATE_BUTTON, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BPictureButton();

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	// Space and Enter press the button.
	void KeyDown(const char* bytes, int32 numBytes) override;

	// Copies; NULL removes the picture.
	virtual void SetEnabledOn(BPicture* on);
	virtual void SetEnabledOff(BPicture* off);
	virtual void SetDisabledOn(BPicture* on);
	virtual void SetDisabledOff(BPicture* off);
	// The button's own pictures (NULL if not set).
	BPicture* EnabledOn() const;
	BPicture* EnabledOff() const;
	BPicture* DisabledOn() const;
	BPicture* DisabledOff() const;

	virtual void SetBehavior(uint32 behavior);
	uint32 Behavior() const;

	void SetValue(int32 value) override;
	status_t Invoke(BMessage* message = NULL) override;

private:
	static void Store(BPicture** slot, const BPicture* picture);
	// The value a release at a point would leave.
	int32 ValueFor(bool inside) const;

	BPicture* fEnabledOff;
	BPicture* fEnabledOn;
	BPicture* fDisabledOff;
	BPicture* fDisabledOn;
	uint32 fBehavior;
	int32 fValueAtPress;
};
