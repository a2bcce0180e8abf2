#pragma once

// A scroll bar: a value in [min, max] that scrolls a target view in one direction.
//
// The value starts at 0, even outside the range. SetValue clamps and always calls ValueChanged, which scrolls
// the target unless its bounds are already there; the target's own ScrollTo moves the bar back (the view tells
// the bars that target it). min = max = 0 disables the bar: it draws an empty trough and ignores the mouse.
//
// The bar is drawn as an arrow button at each end and a trough between them holding a thumb whose length is
// the proportion of the trough. A press on an arrow scrolls by the small step, a press in the trough by the
// big step towards the pointer, and a press on the thumb drags it until the button is released.

#include <InterfaceDefs.h>
#include <View.h>

class BScrollBar : public BView {
public:
	BScrollBar(BRect frame, const char* name, BView* target, float min, float max, orientation direction);
	~BScrollBar() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void DetachedFromWindow() override;

	void SetValue(float value);
	float Value() const { return fValue; }
	virtual void ValueChanged(float newValue);

	// The visible fraction of the data, 0 to 1 (clamped).
	void SetProportion(float proportion);
	float Proportion() const { return fProportion; }

	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float bigStep);
	void GetSteps(float* smallStep, float* bigStep) const;

	void SetTarget(BView* target);
	BView* Target() const { return fTarget; }
	orientation Orientation() const { return fOrientation; }

	// The parts of the bar, in its own coordinates; exposed for drawing and for tests that aim at them.
	BRect DecrementArrowFrame() const;
	BRect IncrementArrowFrame() const;
	BRect TroughFrame() const;
	// An invalid rectangle while the bar is disabled.
	BRect ThumbFrame() const;

private:
	BScrollBar(const BScrollBar&) = delete;
	BScrollBar& operator=(const BScrollBar&) = delete;

	// What a press is doing until its release:
	//   Idle        --press on an arrow-->   Idle (value -/+ small step)
	//   Idle        --press in the trough--> Idle (value -/+ big step, towards the pointer)
	//   Idle        --press on the thumb-->  DraggingThumb (anchor: pointer offset into the thumb)
	//   DraggingThumb --move-->              DraggingThumb (value follows the pointer)
	//   DraggingThumb --release / detach-->  Idle
	enum class PressState { Idle, DraggingThumb };

	bool IsEnabledRange() const { return !(fMin == 0.0f && fMax == 0.0f) && fMax > fMin; }
	float Along(BPoint point) const { return fOrientation == B_VERTICAL ? point.y : point.x; }
	float ThumbLength() const;
	float ValueForThumbStart(float thumbStart) const;
	void DrawThumb(BRect frame);
	// The target view's side of the link: it scrolled, or it is being destroyed.
	static void TargetScrolled(BScrollBar* bar, float value);
	static void TargetDestroyed(BScrollBar* bar);
	void DrawArrow(BRect frame, bool decrement);

	BView* fTarget;
	orientation fOrientation;
	float fValue;
	float fMin;
	float fMax;
	float fProportion;
	float fSmallStep;
	float fBigStep;

	PressState fPressState;
	float fThumbGrabOffset;  // pointer position minus thumb start, along the bar, while dragging
};
