#pragma once

// A scroll bar: a value in [min, max] that scrolls a target view in one direction.
//
// The value starts at 0, even outside the range. SetValue clamps and always calls ValueChanged, which scrolls
// the target unless its bounds are already there; the target's own ScrollTo moves the bar back (the view tells
// the bars that target it). min = max = 0 disables the bar: it draws an empty trough and ignores the mouse.
//
// The bar is drawn as an arrow button at each end and a trough between them holding a thumb whose length is
// the proportion of the trough. A press on an arrow scrolls by the small step, a press in the trough by the
// big step towards the pointer, and a press on the thumb drags it until the button is released. An arrow or
// trough press held down repeats its step after 300 ms and then every 100 ms of the platform clock, as long as
// the pointer stays on the part pressed (in the trough: until the thumb reaches the pointer).

#include <InterfaceDefs.h>
#include <View.h>

namespace widgets {
struct ScrollBarParts;
}

class BScrollBar : public BView {
public:
	BScrollBar(BRect frame, const char* name, BView* target, float min, float max, orientation direction);
	~BScrollBar() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void DetachedFromWindow() override;
	// B_MOUSE_WHEEL_CHANGED over the bar or its target: a notch scrolls three small steps (at most a big one).
	void MessageReceived(BMessage* message) override;

	void SetValue(float value);
	float
	Value() const
	{
		SyncPending();
		return fValue;
	}
	virtual void ValueChanged(float newValue);

	// The visible fraction of the data, 0 to 1 (clamped).
	void SetProportion(float proportion);
	float
	Proportion() const
	{
		SyncPending();
		return fProportion;
	}

	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float bigStep);
	void GetSteps(float* smallStep, float* bigStep) const;

	void SetTarget(BView* target);
	BView*
	Target() const
	{
		return fTarget;
	}
	orientation
	Orientation() const
	{
		return fOrientation;
	}

private:
	// Tests aim at the parts of the bar through widgets::ScrollBarParts.
	friend struct widgets::ScrollBarParts;
	friend class BListView;

	// A target may put off bringing the bar up to date (a list view while rows are added one by one, each
	// growing its range) when that cannot move the value: it leaves the work here, and the bar does it before
	// anything reads, changes or draws it, and its window before the next update.
	typedef void (*pending_sync)(BView* target);
	void PutOffSync(pending_sync sync);
	void
	SyncPending() const
	{
		if (fPendingSync != NULL)
			RunPendingSync();
	}
	void RunPendingSync() const;
	static void SyncBeforeUpdate(BView* bar);

	// The parts of the bar, in its own coordinates.
	BRect DecrementArrowFrame() const;
	BRect IncrementArrowFrame() const;
	BRect TroughFrame() const;
	// An invalid rectangle while the bar is disabled.
	BRect ThumbFrame() const;

	BScrollBar(const BScrollBar&) = delete;
	BScrollBar& operator=(const BScrollBar&) = delete;

	// What a press is doing until its release:
	//   Idle          --press on an arrow-->   Repeating (value -/+ small step; a repeat thread starts)
	//   Idle          --press in the trough--> Repeating (value -/+ big step, towards the pointer)
	//   Repeating     --repeat tick-->         Repeating (the same step again, if the pointer is still there)
	//   Idle          --press on the thumb-->  DraggingThumb (anchor: pointer offset into the thumb)
	//   DraggingThumb --move-->                DraggingThumb (value follows the pointer)
	//   any           --release / detach-->    Idle (the repeat thread sees it and ends)
	enum class PressState {
		Idle,
		Repeating,
		DraggingThumb
	};
	enum class PressedPart {
		None,
		DecrementArrow,
		IncrementArrow,
		Trough
	};

	bool
	IsEnabledRange() const
	{
		return !(fMin == 0.0f && fMax == 0.0f) && fMax > fMin;
	}
	float
	Along(BPoint point) const
	{
		return fOrientation == B_VERTICAL ? point.y : point.x;
	}
	float ThumbLength() const;
	float ValueForThumbStart(float thumbStart) const;
	void DrawThumb(BRect frame);
	// The target view's side of the link: it scrolled, or it is being destroyed.
	static void TargetScrolled(BScrollBar* bar, float value);
	static void TargetDestroyed(BScrollBar* bar);
	// One step of a held press; false when the press is over (the thread then ends).
	bool RepeatStep(int32 pressSerial);
	void StepPressedPart(BPoint where);
	void StartRepeating();
	static int32 RepeatThread(void* data);
	void DrawArrow(BRect frame, bool decrement);
	void DrawRaised(BRect frame, rgb_color outline);

	BView* fTarget;
	orientation fOrientation;
	float fValue;
	float fMin;
	float fMax;
	float fProportion;
	float fSmallStep;
	float fBigStep;

	PressState fPressState;
	PressedPart fPressedPart;
	int32 fPressSerial;                 // counts presses, so a repeat thread of an old press stops
	float fThumbGrabOffset;             // pointer position minus thumb start, along the bar, while dragging
	mutable pending_sync fPendingSync;  // NULL while the bar is up to date
};
