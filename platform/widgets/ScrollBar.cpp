#include <ScrollBar.h>

#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include <algorithm>
#include <math.h>

namespace {

const rgb_color kFrameColor = {152, 152, 152, 255};
const rgb_color kTroughColor = {200, 200, 200, 255};
const rgb_color kFaceColor = {240, 240, 240, 255};
const rgb_color kLightEdge = {255, 255, 255, 255};
const rgb_color kDarkEdge = {152, 152, 152, 255};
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

float Finite(float value)
{
	return isfinite(value) ? value : 0.0f;
}

}  // namespace

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
	orientation direction)
	: BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW | B_FRAME_EVENTS),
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
	  fThumbGrabOffset(0.0f)
{
	SetViewColor(kTroughColor);
	SetTarget(target);
}

BScrollBar::~BScrollBar()
{
	if (fTarget != NULL)
		fTarget->UnlinkScrollBar(this);
}

// #pragma mark - Value, range, steps, target

void BScrollBar::SetValue(float value)
{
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

void BScrollBar::ValueChanged(float newValue)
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

void BScrollBar::SetProportion(float proportion)
{
	proportion = Finite(proportion);
	proportion = std::min(1.0f, std::max(0.0f, proportion));
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	Invalidate(TroughFrame());
}

void BScrollBar::SetRange(float min, float max)
{
	min = Finite(min);
	max = std::max(min, Finite(max));
	if (min != fMin || max != fMax) {
		fMin = min;
		fMax = max;
		Invalidate();
	}
	SetValue(fValue);
}

void BScrollBar::GetRange(float* min, float* max) const
{
	if (min != NULL)
		*min = fMin;
	if (max != NULL)
		*max = fMax;
}

void BScrollBar::SetSteps(float smallStep, float bigStep)
{
	fSmallStep = Finite(smallStep);
	fBigStep = Finite(bigStep);
}

void BScrollBar::GetSteps(float* smallStep, float* bigStep) const
{
	if (smallStep != NULL)
		*smallStep = fSmallStep;
	if (bigStep != NULL)
		*bigStep = fBigStep;
}

void BScrollBar::SetTarget(BView* target)
{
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

void BScrollBar::MessageReceived(BMessage* message)
{
	if (message == NULL || message->what != B_MOUSE_WHEEL_CHANGED) {
		BView::MessageReceived(message);
		return;
	}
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
void BScrollBar::TargetScrolled(BScrollBar* bar, float value)
{
	bar->SetValue(value);
}

void BScrollBar::TargetDestroyed(BScrollBar* bar)
{
	bar->fTarget = NULL;
}

// #pragma mark - Geometry

// Arrow buttons are square (the bar's thickness), shrinking when the bar is too short for two of them.
BRect BScrollBar::DecrementArrowFrame() const
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL) {
		float length = std::min(bounds.Width(), floorf((bounds.Height() + 1.0f) / 2.0f) - 1.0f);
		return BRect(bounds.left, bounds.top, bounds.right, bounds.top + length);
	}
	float length = std::min(bounds.Height(), floorf((bounds.Width() + 1.0f) / 2.0f) - 1.0f);
	return BRect(bounds.left, bounds.top, bounds.left + length, bounds.bottom);
}

BRect BScrollBar::IncrementArrowFrame() const
{
	BRect bounds = Bounds();
	BRect decrement = DecrementArrowFrame();
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, bounds.bottom - decrement.Height(), bounds.right, bounds.bottom);
	return BRect(bounds.right - decrement.Width(), bounds.top, bounds.right, bounds.bottom);
}

BRect BScrollBar::TroughFrame() const
{
	BRect bounds = Bounds();
	BRect decrement = DecrementArrowFrame();
	BRect increment = IncrementArrowFrame();
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, decrement.bottom + 1.0f, bounds.right, increment.top - 1.0f);
	return BRect(decrement.right + 1.0f, bounds.top, increment.left - 1.0f, bounds.bottom);
}

// Pixels along the bar.
float BScrollBar::ThumbLength() const
{
	BRect trough = TroughFrame();
	float troughPixels = (fOrientation == B_VERTICAL ? trough.Height() : trough.Width()) + 1.0f;
	if (troughPixels <= 0.0f)
		return 0.0f;
	float length = fProportion > 0.0f ? floorf(troughPixels * fProportion + 0.5f) : kMinThumbPixels;
	return std::min(troughPixels, std::max(length, kMinThumbPixels));
}

BRect BScrollBar::ThumbFrame() const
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

float BScrollBar::ValueForThumbStart(float thumbStart) const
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

void BScrollBar::DrawArrow(BRect frame, bool decrement)
{
	SetHighColor(kFaceColor);
	FillRect(frame);
	SetHighColor(kDarkEdge);
	StrokeRect(frame);

	// A triangle pointing away from the trough, a third of the button inset on each side.
	BRect inner = frame;
	float inset = floorf((std::min(frame.Width(), frame.Height()) + 1.0f) / 3.0f);
	inner.InsetBy(inset, inset);
	if (!inner.IsValid())
		return;
	float midX = floorf((inner.left + inner.right) / 2.0f + 0.5f);
	float midY = floorf((inner.top + inner.bottom) / 2.0f + 0.5f);
	BPoint a, b, c;
	if (fOrientation == B_VERTICAL) {
		if (decrement) {
			a = BPoint(midX, inner.top);
			b = BPoint(inner.left, inner.bottom);
			c = BPoint(inner.right, inner.bottom);
		} else {
			a = BPoint(inner.left, inner.top);
			b = BPoint(inner.right, inner.top);
			c = BPoint(midX, inner.bottom);
		}
	} else if (decrement) {
		a = BPoint(inner.left, midY);
		b = BPoint(inner.right, inner.top);
		c = BPoint(inner.right, inner.bottom);
	} else {
		a = BPoint(inner.left, inner.top);
		b = BPoint(inner.right, midY);
		c = BPoint(inner.left, inner.bottom);
	}
	SetHighColor(IsEnabledRange() ? kArrowColor : kDisabledArrowColor);
	FillTriangle(a, b, c);
}

void BScrollBar::DrawThumb(BRect frame)
{
	SetHighColor(kFaceColor);
	FillRect(frame);
	BeginLineArray(4);
	AddLine(frame.LeftTop(), frame.RightTop(), kLightEdge);
	AddLine(frame.LeftTop(), frame.LeftBottom(), kLightEdge);
	AddLine(frame.LeftBottom(), frame.RightBottom(), kDarkEdge);
	AddLine(frame.RightTop(), frame.RightBottom(), kDarkEdge);
	EndLineArray();
}

void BScrollBar::Draw(BRect updateRect)
{
	(void)updateRect;
	rgb_color high = HighColor();

	BRect trough = TroughFrame();
	if (trough.IsValid()) {
		SetHighColor(kTroughColor);
		FillRect(trough);
		SetHighColor(kFrameColor);
		StrokeRect(trough);
		BRect thumb = ThumbFrame();
		if (thumb.IsValid())
			DrawThumb(thumb);
	}
	DrawArrow(DecrementArrowFrame(), true);
	DrawArrow(IncrementArrowFrame(), false);

	SetHighColor(high);
}

// #pragma mark - Mouse

void BScrollBar::MouseDown(BPoint where)
{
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
void BScrollBar::StepPressedPart(BPoint where)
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

void BScrollBar::StartRepeating()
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
int32 BScrollBar::RepeatThread(void* data)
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

bool BScrollBar::RepeatStep(int32 pressSerial)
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

void BScrollBar::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	(void)transit;
	(void)dragMessage;
	if (fPressState != PressState::DraggingThumb)
		return;
	int32 buttons = 0;
	if (Window() != NULL && Window()->CurrentMessage() != NULL
		&& Window()->CurrentMessage()->FindInt32("buttons", &buttons) == B_OK && buttons == 0) {
		// The release went elsewhere; the drag is over.
		fPressState = PressState::Idle;
		return;
	}
	SetValue(ValueForThumbStart(Along(where) - fThumbGrabOffset));
}

void BScrollBar::MouseUp(BPoint where)
{
	if (fPressState == PressState::DraggingThumb)
		SetValue(ValueForThumbStart(Along(where) - fThumbGrabOffset));
	fPressState = PressState::Idle;
	fPressedPart = PressedPart::None;
}

void BScrollBar::DetachedFromWindow()
{
	fPressState = PressState::Idle;
	fPressedPart = PressedPart::None;
	BView::DetachedFromWindow();
}
