#pragma once

// A push button with a text label: on while pressed, invoking when released over it (or on Space and Enter).
// A default button is drawn with a heavier frame. Its height comes from its font when it is attached, if the
// frame is lower than the label needs.

#include <Control.h>

class BButton : public BControl {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BButton();

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void GetPreferredSize(float* width, float* height) override;

	virtual void MakeDefault(bool isDefault);
	bool IsDefault() const;

	void SetValue(int32 value) override;
	status_t Invoke(BMessage* message = NULL) override;

private:
	bool fDefault;
};
