#pragma once

// A view that holds a value, has a label, can be disabled, and sends its model message when invoked.
//
// The value starts at 0 (B_CONTROL_OFF); SetValue redraws when the value changes and never invokes. Invoke
// sends a copy of the model message (or of the one given) with "when" and "source" (the control) to the
// target, whether or not the control is enabled. When the control is attached and has no target yet, the
// window becomes its target.

#include <Invoker.h>
#include <Message.h>
#include <View.h>

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1,
};

class BControl : public BView, public BInvoker {
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message, uint32 resizingMode, uint32 flags);
	virtual ~BControl();

	// Takes the window as target if none is set, and the parent's colour (the panel colour at the top).
	void AttachedToWindow() override;
	void MessageReceived(BMessage* message) override;
	void MakeFocus(bool focus = true) override;
	void WindowActivated(bool active) override;

	// The label is copied; NULL means none.
	virtual void SetLabel(const char* label);
	const char* Label() const;

	virtual void SetValue(int32 value);
	int32 Value() const;

	// Disabling also takes B_NAVIGABLE away (enabling gives it back if the control had it).
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	void GetPreferredSize(float* width, float* height) override;

	status_t Invoke(BMessage* message = NULL) override;

protected:
	// Whether a mouse press is being followed (kept for subclasses that track the mouse).
	bool IsTracking() const;
	void SetTracking(bool tracking);
	// Changes the value without a redraw.
	void SetValueNoUpdate(int32 value);

private:
	char* fLabel;
	int32 fValue;
	bool fEnabled;
	bool fNavigable;  // B_NAVIGABLE was asked for; restored on enabling
	bool fTracking;
};
