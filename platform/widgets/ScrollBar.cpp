#include <ScrollBar.h>

#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include "interface/WindowState.h"

#include <algorithm>
#include <math.h>

namespace {

// The look: a sunken mid-grey track; on it a raised light thumb with a dark outline and a grip of three
// grooves in its middle; raised arrow buttons at the ends with a solid triangle. The thumb is what stands
// out: lighter than the track and outlined darker than anything around it.
const rgb_color kFrameColor = {152, 152, 152, 255};
const rgb_color kTroughColor = {176, 176, 176, 255};
const rgb_color kTroughShadow = {144, 144, 144, 255};
const rgb_color kFaceColor = {224, 224, 224, 255};
const rgb_color kThumbOutline = {96, 96, 96, 255};
const rgb_color kLightEdge = {255, 255, 255, 255};
const rgb_color kDarkEdge = {160, 160, 160, 255};
const rgb_color kGripDark = {128, 128, 128, 255};
const rgb_color kArrowColor = {0, 0, 0, 255};
const rgb_color kDisabledArrowColor = {168, 168, 168, 255};

// A thumb never gets shorter than this many pixels, so it stays easy to grab.
const float kMinThumbPixels = 10.0f;

// A held arrow or trough press repeats after this long, then at this interval.
const bigtime_t kRepeatDelay = 300000;
const bigtime_t kRepeatInterval = 100000;

struct RepeatPress {
	BMessenger bar;
	BLooper* window;  // unlocked through this; only touched while the messenger's lock is held
	int32 serial;
};

float
Finite(float value)
{
	return isfinite(value) ? value : 0.0f;
}

}  // namespace

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max, orientation direction) :
	BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(NULL),
	fOrientation(direction),
	fValue(0.0f),
	fMin(Finite(min)),
	fMax(std::max(Finite(min), Finite(max))),
	fProportion(0.0f),
	fSmallStep(1.0f),
	fBigStep(10.0f),
	fPressState(PressState::Idle),
	fPressedPart(PressedPart::None),
	fPressSerial(0),
	fThumbGrabOffset(0.0f),
	fPendingSync(NULL)
{
	SetViewColor(kTroughColor);
	SetTarget(target);
}

BScrollBar::~BScrollBar()
{
	fPendingSync = NULL;
	if (fTarget != NULL)
		fTarget->UnlinkScrollBar(this);
}

// #pragma mark - Value, range, steps, target

void
BScrollBar::SetValue(float value)
{
	SyncPending();
	value = Finite(value);
	if (value < fMin)
		value = fMin;
	if (value > fMax)
		value = fMax;
	if (value != fValue) {
		fValue = value;
		Invalidate(TroughFrame());
	}
	ValueChanged(fValue);
}

void
BScrollBar::ValueChanged(float newValue)
{
	if (fTarget == NULL)
		return;
	BRect bounds = fTarget->Bounds();
	if (fOrientation == B_VERTICAL) {
		if (bounds.top != newValue)
			fTarget->ScrollTo(BPoint(bounds.left, newValue));
	} else if (bounds.left != newValue) {
		fTarget->ScrollTo(BPoint(newValue, bounds.top));
	}
}

void
BScrollBar::SetProportion(float proportion)
{
	SyncPending();
	proportion = Finite(proportion);
	proportion = std::min(1.0f, std::max(0.0f, proportion));
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	Invalidate(TroughFrame());
}

void
BScrollBar::SetRange(float min, float max)
{
	SyncPending();
	min = Finite(min);
	max = std::max(min, Finite(max));
	if (min != fMin || max != fMax) {
		fMin = min;
		fMax = max;
		Invalidate();
	}
	SetValue(fValue);
}

void
BScrollBar::GetRange(float* min, float* max) const
{
	SyncPending();
	if (min != NULL)
		*min = fMin;
	if (max != NULL)
		*max = fMax;
}

void
BScrollBar::SetSteps(float smallStep, float bigStep)
{
	SyncPending();
	fSmallStep = Finite(smallStep);
	fBigStep = Finite(bigStep);
}

void
BScrollBar::GetSteps(float* smallStep, float* bigStep) const
{
	SyncPending();
	if (smallStep != NULL)
		*smallStep = fSmallStep;
	if (bigStep != NULL)
		*bigStep = fBigStep;
}

void
BScrollBar::SetTarget(BView* target)
{
	SyncPending();
	if (target == fTarget)
		return;
	if (fTarget != NULL)
		fTarget->UnlinkScrollBar(this);
	fTarget = target;
	if (fTarget == NULL)
		return;
	// A view links one bar per orientation: the bar this one replaces no longer hears of the view, so it
	// lets go of it (it would otherwise keep a pointer that outlives the view).
	BScrollBar* replaced = fTarget->ScrollBar(fOrientation);
	if (replaced != NULL && replaced != this)
		replaced->fTarget = NULL;
	fTarget->LinkScrollBar(fOrientation, this, &BScrollBar::TargetScrolled, &BScrollBar::TargetDestroyed);
}

void
BScrollBar::MessageReceived(BMessage* message)
{
	if (message == NULL || message->what != B_MOUSE_WHEEL_CHANGED) {
		BView::MessageReceived(message);
		return;
	}
	SyncPending();
	float delta = 0;
	message->FindFloat(fOrientation == B_VERTICAL ? "be:wheel_delta_y" : "be:wheel_delta_x", &delta);
	// A vertical turn moves a bar that has no vertical partner.
	if (delta == 0 && fOrientation == B_HORIZONTAL && (fTarget == NULL || fTarget->ScrollBar(B_VERTICAL) == NULL))
		message->FindFloat("be:wheel_delta_y", &delta);
	if (delta == 0)
		return;
	const float kStepsPerNotch = 3.0f;
	float step = fSmallStep * kStepsPerNotch;
	if (fBigStep > 0 && step > fBigStep)
		step = fBigStep;
	SetValue(fValue + roundf(delta * step));
}

// The target scrolled by itself: the bar shows where it is now (and, past the range, brings it back).
void
BScrollBar::TargetScrolled(BScrollBar* bar, float value)
{
	bar->SetValue(value);
}

void
BScrollBar::TargetDestroyed(BScrollBar* bar)
{
	bar->fPendingSync = NULL;
	bar->fTarget = NULL;
}

// #pragma mark - Put-off updates

void
BScrollBar::PutOffSync(pending_sync sync)
{
	if (fPendingSync == sync || fTarget == NULL)
		return;
	SyncPending();
	if (!interface::WindowAccess::RunBeforeUpdate(this, &BScrollBar::SyncBeforeUpdate)) {
		sync(fTarget);
		return;
	}
	fPendingSync = sync;
}

void
BScrollBar::RunPendingSync() const
{
	pending_sync sync = fPendingSync;
	fPendingSync = NULL;
	if (fTarget != NULL)
		sync(fTarget);
}

void
BScrollBar::SyncBeforeUpdate(BView* bar)
{
	static_cast<BScrollBar*>(bar)->SyncPending();
}

// #pragma mark - Geometry

// Arrow buttons are square (the bar's thickness), shrinking when the bar is too short for two of them.
BRect
BScrollBar::DecrementArrowFrame() const
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL) {
		float length = std::min(bounds.Width(), floorf((bounds.Height() + 1.0f) / 2.0f) - 1.0f);
		return BRect(bounds.left, bounds.top, bounds.right, bounds.top + length);
	}
	float length = std::min(bounds.Height(), floorf((bounds.Width() + 1.0f) / 2.0f) - 1.0f);
	return BRect(bounds.left, bounds.top, bounds.left + length, bounds.bottom);
}

BRect
BScrollBar::IncrementArrowFrame() const
{
	BRect bounds = Bounds();
	BRect decrement = DecrementArrowFrame();
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, bounds.bottom - decrement.Height(), bounds.right, bounds.bottom);
	return BRect(bounds.right - decrement.Width(), bounds.top, bounds.right, bounds.bottom);
}

BRect
BScrollBar::TroughFrame() const
{
	BRect bounds = Bounds();
	BRect decrement = DecrementArrowFrame();
	BRect increment = IncrementArrowFrame();
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, decrement.bottom + 1.0f, bounds.right, increment.top - 1.0f);
	return BRect(decrement.right + 1.0f, bounds.top, increment.left - 1.0f, bounds.bottom);
}

// Pixels along the bar.
float
BScrollBar::ThumbLength() const
{
	BRect trough = TroughFrame();
	float troughPixels = (fOrientation == B_VERTICAL ? trough.Height() : trough.Width()) + 1.0f;
	if (troughPixels <= 0.0f)
		return 0.0f;
	float length = fProportion > 0.0f ? floorf(troughPixels * fProportion + 0.5f) : kMinThumbPixels;
	return std::min(troughPixels, std::max(length, kMinThumbPixels));
}

BRect
BScrollBar::ThumbFrame() const
{
	if (!IsEnabledRange())
		return BRect();
	BRect trough = TroughFrame();
	float troughStart = fOrientation == B_VERTICAL ? trough.top : trough.left;
	float troughPixels = (fOrientation == B_VERTICAL ? trough.Height() : trough.Width()) + 1.0f;
	float length = ThumbLength();
	if (length <= 0.0f)
		return BRect();
	float travel = troughPixels - length;
	float fraction = (std::min(std::max(fValue, fMin), fMax) - fMin) / (fMax - fMin);
	float start = troughStart + floorf(travel * fraction + 0.5f);
	if (fOrientation == B_VERTICAL)
		return BRect(trough.left, start, trough.right, start + length - 1.0f);
	return BRect(start, trough.top, start + length - 1.0f, trough.bottom);
}

float
BScrollBar::ValueForThumbStart(float thumbStart) const
{
	BRect trough = TroughFrame();
	float troughStart = fOrientation == B_VERTICAL ? trough.top : trough.left;
	float troughPixels = (fOrientation == B_VERTICAL ? trough.Height() : trough.Width()) + 1.0f;
	float travel = troughPixels - ThumbLength();
	if (travel <= 0.0f)
		return fMin;
	float fraction = std::min(1.0f, std::max(0.0f, (thumbStart - troughStart) / travel));
	return floorf(fMin + fraction * (fMax - fMin) + 0.5f);
}

// #pragma mark - Drawing

// A raised face: filled, outlined, light on its top and left inside the outline, dark on its bottom and right.
void
BScrollBar::DrawRaised(BRect frame, rgb_color outline)
{
	SetHighColor(kFaceColor);
	FillRect(frame);
	SetHighColor(outline);
	StrokeRect(frame);
	BRect inner = frame.InsetByCopy(1, 1);
	if (!inner.IsValid())
		return;
	BeginLineArray(4);
	AddLine(inner.LeftBottom(), inner.LeftTop(), kLightEdge);
	AddLine(inner.LeftTop(), inner.RightTop(), kLightEdge);
	AddLine(BPoint(inner.left + 1, inner.bottom), inner.RightBottom(), kDarkEdge);
	AddLine(BPoint(inner.right, inner.top + 1), BPoint(inner.right, inner.bottom - 1), kDarkEdge);
	EndLineArray();
}

void
BScrollBar::DrawArrow(BRect frame, bool decrement)
{
	DrawRaised(frame, kFrameColor);

	// A solid triangle pointing away from the trough, drawn row by row so that both sides step alike: rows
	// of 1, 3, 5 ... pixels, centred on the button; the button's mirror image for the other end.
	float size = std::min(frame.Width(), frame.Height()) + 1.0f;
	int32 half = std::max<int32>(1, (int32)floorf(size / 4.0f));
	if (size < 2.0f * half + 5.0f)
		return;
	float centreX = floorf((frame.left + frame.right) / 2.0f);
	float centreY = floorf((frame.top + frame.bottom) / 2.0f);
	// Offset of the apex from the centre, along the bar, for a triangle pointing up or left.
	float apex = -floorf((half + 1) / 2.0f);
	SetHighColor(IsEnabledRange() ? kArrowColor : kDisabledArrowColor);
	for (int32 k = 0; k <= half; k++) {
		float along = decrement ? apex + k : -(apex + k);
		if (fOrientation == B_VERTICAL)
			FillRect(BRect(centreX - k, centreY + along, centreX + k, centreY + along));
		else
			FillRect(BRect(centreX + along, centreY - k, centreX + along, centreY + k));
	}
}

void
BScrollBar::DrawThumb(BRect frame)
{
	DrawRaised(frame, kThumbOutline);

	// The grip: grooves across the bar in the middle of the thumb, each a dark line with a light one after
	// it; three when there is room, else one.
	BRect inner = frame.InsetByCopy(3, 3);
	if (!inner.IsValid())
		return;
	bool vertical = fOrientation == B_VERTICAL;
	float length = vertical ? inner.Height() + 1 : inner.Width() + 1;
	int32 grooves = length >= 10 ? 3 : (length >= 2 ? 1 : 0);
	float middle = floorf(vertical ? (inner.top + inner.bottom) / 2.0f : (inner.left + inner.right) / 2.0f);
	BeginLineArray(2 * grooves);
	for (int32 g = 0; g < grooves; g++) {
		float at = middle + (grooves == 3 ? 3.0f * (g - 1) : 0.0f) - 1.0f;
		if (vertical) {
			AddLine(BPoint(inner.left, at), BPoint(inner.right, at), kGripDark);
			AddLine(BPoint(inner.left, at + 1), BPoint(inner.right, at + 1), kLightEdge);
		} else {
			AddLine(BPoint(at, inner.top), BPoint(at, inner.bottom), kGripDark);
			AddLine(BPoint(at + 1, inner.top), BPoint(at + 1, inner.bottom), kLightEdge);
		}
	}
	EndLineArray();
}

void
BScrollBar::Draw(BRect updateRect)
{
	SyncPending();
	(void)updateRect;
	rgb_color high = HighColor();

	BRect trough = TroughFrame();
	if (trough.IsValid()) {
		SetHighColor(kTroughColor);
		FillRect(trough);
		SetHighColor(kFrameColor);
		StrokeRect(trough);
		// Sunken: a shadow inside the outline along the top and the left.
		BRect inner = trough.InsetByCopy(1, 1);
		if (inner.IsValid()) {
			BeginLineArray(2);
			AddLine(inner.LeftBottom(), inner.LeftTop(), kTroughShadow);
			AddLine(inner.LeftTop(), inner.RightTop(), kTroughShadow);
			EndLineArray();
		}
		BRect thumb = ThumbFrame();
		if (thumb.IsValid())
			DrawThumb(thumb);
	}
	DrawArrow(DecrementArrowFrame(), true);
	DrawArrow(IncrementArrowFrame(), false);

	SetHighColor(high);
}

// #pragma mark - Mouse

void
BScrollBar::MouseDown(BPoint where)
{
	SyncPending();
	if (!IsEnabledRange())
		return;
	fPressSerial++;
	float along = Along(where);
	BRect thumb = ThumbFrame();
	float thumbStart = fOrientation == B_VERTICAL ? thumb.top : thumb.left;
	float thumbEnd = fOrientation == B_VERTICAL ? thumb.bottom : thumb.right;
	PressedPart part = PressedPart::None;
	if (DecrementArrowFrame().Contains(where))
		part = PressedPart::DecrementArrow;
	else if (IncrementArrowFrame().Contains(where))
		part = PressedPart::IncrementArrow;
	else if (thumb.IsValid() && along >= thumbStart && along <= thumbEnd) {
		fPressState = PressState::DraggingThumb;
		fThumbGrabOffset = along - thumbStart;
		SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
		return;
	} else if (TroughFrame().Contains(where))
		part = PressedPart::Trough;
	if (part == PressedPart::None)
		return;
	fPressedPart = part;
	fPressState = PressState::Repeating;
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	StepPressedPart(where);
	StartRepeating();
}

// One step of the pressed part, if the pointer is still on it. A trough step goes towards the pointer and
// stops once the thumb has reached it.
void
BScrollBar::StepPressedPart(BPoint where)
{
	switch (fPressedPart) {
		case PressedPart::DecrementArrow:
			if (DecrementArrowFrame().Contains(where))
				SetValue(fValue - fSmallStep);
			break;
		case PressedPart::IncrementArrow:
			if (IncrementArrowFrame().Contains(where))
				SetValue(fValue + fSmallStep);
			break;
		case PressedPart::Trough: {
			if (!TroughFrame().Contains(where))
				break;
			BRect thumb = ThumbFrame();
			float along = Along(where);
			if (along < (fOrientation == B_VERTICAL ? thumb.top : thumb.left))
				SetValue(fValue - fBigStep);
			else if (along > (fOrientation == B_VERTICAL ? thumb.bottom : thumb.right))
				SetValue(fValue + fBigStep);
			break;
		}
		case PressedPart::None:
			break;
	}
}

void
BScrollBar::StartRepeating()
{
	if (Window() == NULL)
		return;
	RepeatPress* press = new RepeatPress{BMessenger(this), Window(), fPressSerial};
	thread_id thread = spawn_thread(&BScrollBar::RepeatThread, "scroll bar repeat", B_DISPLAY_PRIORITY, press);
	if (thread < 0 || resume_thread(thread) != B_OK)
		delete press;  // no repeat, the single step stands
}

// The repeat thread: wakes on the platform clock, takes the window's lock through the messenger (which fails
// once the bar or its window is gone) and steps while the press lasts.
int32
BScrollBar::RepeatThread(void* data)
{
	RepeatPress* press = static_cast<RepeatPress*>(data);
	bigtime_t wait = kRepeatDelay;
	for (;;) {
		snooze(wait);
		wait = kRepeatInterval;
		if (!press->bar.LockTarget())
			break;
		BScrollBar* bar = dynamic_cast<BScrollBar*>(press->bar.Target(NULL));
		bool going = bar != NULL && bar->RepeatStep(press->serial);
		press->window->Unlock();
		if (!going)
			break;
	}
	delete press;
	return 0;
}

bool
BScrollBar::RepeatStep(int32 pressSerial)
{
	if (fPressState != PressState::Repeating || pressSerial != fPressSerial)
		return false;
	BPoint where;
	uint32 buttons = 0;
	GetMouse(&where, &buttons, false);
	if (buttons == 0) {
		fPressState = PressState::Idle;
		return false;
	}
	StepPressedPart(where);
	return true;
}

void
BScrollBar::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	(void)transit;
	(void)dragMessage;
	if (fPressState != PressState::DraggingThumb)
		return;
	SyncPending();
	int32 buttons = 0;
	if (Window() != NULL && Window()->CurrentMessage() != NULL
		&& Window()->CurrentMessage()->FindInt32("buttons", &buttons) == B_OK && buttons == 0) {
		// The release went elsewhere; the drag is over.
		fPressState = PressState::Idle;
		return;
	}
	SetValue(ValueForThumbStart(Along(where) - fThumbGrabOffset));
}

void
BScrollBar::MouseUp(BPoint where)
{
	SyncPending();
	if (fPressState == PressState::DraggingThumb)
		SetValue(ValueForThumbStart(Along(where) - fThumbGrabOffset));
	fPressState = PressState::Idle;
	fPressedPart = PressedPart::None;
}

void
BScrollBar::DetachedFromWindow()
{
	fPressState = PressState::Idle;
	fPressedPart = PressedPart::None;
	BView::DetachedFromWindow();
}
