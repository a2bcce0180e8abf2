/*
 * Draws a progress bar under one line of text, with a label and a text at the left and another
 * pair at the right. The value moves through direct calls or through messages, which
 * MessageReceived turns into calls to Update and Reset. Either way the stored value or strings
 * change first and a full redraw is requested, and Draw works everything out again from those
 * fields. The bar's place follows from the font's line height through BarFrame, which also gives
 * the view its height.
 */
#include <StatusBar.h>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Room between the line of texts and the bar, and between a label and its text.
const float kTextGap = 2;
const float kWordGap = 4;

const rgb_color kShadow = {152, 152, 152, 255};
const rgb_color kLight = {255, 255, 255, 255};
const rgb_color kEmpty = {255, 255, 255, 255};
const rgb_color kTextColor = {0, 0, 0, 255};

}  // namespace

BStatusBar::BStatusBar(BRect frame, const char* name, const char* label, const char* trailingLabel) :
	BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fLabel(label != NULL ? strdup(label) : NULL),
	fTrailingLabel(trailingLabel != NULL ? strdup(trailingLabel) : NULL),
	fText(NULL),
	fTrailingText(NULL),
	fMax(100),
	fCurrent(0),
	fBarHeight(16),
	fBarColor(make_color(50, 150, 255))
{
}

BStatusBar::~BStatusBar()
{
	free(fLabel);
	free(fTrailingLabel);
	free(fText);
	free(fTrailingText);
}

void
BStatusBar::Replace(char** string, const char* text)
{
	// The copy is made before the old string is freed, so text may point into the string being
	// replaced, as in SetText(Text()). NULL leaves the field NULL, which Draw and GetPreferredSize
	// take as no text.
	char* copy = text != NULL ? strdup(text) : NULL;
	free(*string);
	*string = copy;
}

void
BStatusBar::Redraw()
{
	if (Window() != NULL)
		Invalidate();
}

float
BStatusBar::TextLineHeight() const
{
	font_height metrics;
	GetFontHeight(&metrics);
	return ceilf(metrics.ascent) + ceilf(metrics.descent);
}

// Rectangles include both edges, hence the - 1. With an ascent of 11.2 and a descent of 2.7 the
// text line is 12 + 3 = 15 high, so the bar starts at 17 and its 16 rows end at 32. That bottom
// edge also serves as the view's height.
BRect
BStatusBar::BarFrame() const
{
	float top = TextLineHeight() + kTextGap;
	return BRect(0, top, Bounds().Width(), top + fBarHeight - 1);
}

void
BStatusBar::AttachedToWindow()
{
	BView::AttachedToWindow();
	rgb_color color = Parent() != NULL ? Parent()->ViewColor() : ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(color);
	SetLowColor(color);
	ResizeTo(Bounds().Width(), BarFrame().bottom);
}

// The wanted width is never below the current one, so ResizeToPreferred can widen the view but
// does not narrow it.
void
BStatusBar::GetPreferredSize(float* width, float* height)
{
	if (width != NULL) {
		float texts = 0;
		for (const char* string : {fLabel, fText, fTrailingText, fTrailingLabel}) {
			if (string != NULL)
				texts += StringWidth(string) + kWordGap;
		}
		*width = std::max(ceilf(texts), Bounds().Width());
	}
	if (height != NULL)
		*height = BarFrame().bottom;
}

void
BStatusBar::ResizeToPreferred()
{
	float width, height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void
BStatusBar::Draw(BRect /*updateRect*/)
{
	BRect bounds = Bounds();
	font_height metrics;
	GetFontHeight(&metrics);
	float baseline = ceilf(metrics.ascent);

	// The whole bounds, so that no earlier text stays behind when the bar is drawn without being erased
	// first (a transparent view colour, a copy of its pixels moved elsewhere).
	rgb_color background = ViewColor();
	if (background == B_TRANSPARENT_COLOR)
		background = LowColor();
	SetHighColor(background);
	FillRect(BRect(bounds.left, bounds.top, bounds.right, BarFrame().top - 1));

	SetHighColor(kTextColor);
	SetLowColor(background);
	SetDrawingMode(B_OP_OVER);
	float x = 0;
	if (fLabel != NULL) {
		DrawString(fLabel, BPoint(x, baseline));
		x += StringWidth(fLabel) + kWordGap;
	}
	if (fText != NULL)
		DrawString(fText, BPoint(x, baseline));
	float right = bounds.right + 1;
	if (fTrailingLabel != NULL) {
		right -= StringWidth(fTrailingLabel);
		DrawString(fTrailingLabel, BPoint(right, baseline));
		right -= kWordGap;
	}
	if (fTrailingText != NULL)
		DrawString(fTrailingText, BPoint(right - StringWidth(fTrailingText), baseline));
	SetDrawingMode(B_OP_COPY);

	// The bar: a sunken one-pixel bevel, filled from the left.
	BRect bar = BarFrame();
	BeginLineArray(4);
	AddLine(bar.LeftBottom(), bar.LeftTop(), kShadow);
	AddLine(bar.LeftTop(), bar.RightTop(), kShadow);
	AddLine(BPoint(bar.left + 1, bar.bottom), bar.RightBottom(), kLight);
	AddLine(BPoint(bar.right, bar.top + 1), BPoint(bar.right, bar.bottom - 1), kLight);
	EndLineArray();

	BRect inside = bar.InsetByCopy(1, 1);
	// A bar of one or two rows is all bevel and leaves nothing inside to fill.
	if (!inside.IsValid())
		return;
	float fraction = fMax > 0 ? std::min(1.0f, std::max(0.0f, fCurrent / fMax)) : 0;
	// A rectangle's width is one less than the pixels it spans, so 1 is added back. With inside
	// running from 1 to 198 and a fraction of 0.5, 99 pixels are filled, 1 to 99, and the empty
	// part runs from 100 to 198.
	float filled = roundf((inside.Width() + 1) * fraction);
	if (filled > 0) {
		SetHighColor(fBarColor);
		FillRect(BRect(inside.left, inside.top, inside.left + filled - 1, inside.bottom));
	}
	if (inside.left + filled <= inside.right) {
		SetHighColor(kEmpty);
		FillRect(BRect(inside.left + filled, inside.top, inside.right, inside.bottom));
	}
}

void
BStatusBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
		// A field missing from the message keeps its default here: a delta of 0, and NULL texts,
		// which Update takes as no change.
		case B_UPDATE_STATUS_BAR: {
			float delta = 0;
			const char* text = NULL;
			const char* trailing = NULL;
			message->FindFloat("delta", &delta);
			message->FindString("text", &text);
			message->FindString("trailing_text", &trailing);
			Update(delta, text, trailing);
			break;
		}
		case B_RESET_STATUS_BAR: {
			const char* label = NULL;
			const char* trailing = NULL;
			message->FindString("label", &label);
			message->FindString("trailing_label", &trailing);
			Reset(label, trailing);
			break;
		}
		default:
			BView::MessageReceived(message);
			break;
	}
}

void
BStatusBar::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Redraw();
}

void
BStatusBar::SetBarHeight(float height)
{
	if (height < 1)
		return;
	fBarHeight = floorf(height + 0.5f);
	if (Window() != NULL)
		ResizeTo(Bounds().Width(), BarFrame().bottom);
	Redraw();
}

void
BStatusBar::SetText(const char* text)
{
	Replace(&fText, text);
	Redraw();
}

void
BStatusBar::SetTrailingText(const char* text)
{
	Replace(&fTrailingText, text);
	Redraw();
}

void
BStatusBar::SetMaxValue(float max)
{
	// Written as a negation so that NaN is refused along with zero and negative values.
	if (!(max > 0))
		return;
	fMax = max;
	fCurrent = std::min(fCurrent, fMax);
	Redraw();
}

// The sum is held between 0 and fMax: at 90 of 100, a delta of 20 gives 100. A NULL string keeps
// the present text, whereas SetText(NULL) removes it.
void
BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	fCurrent = std::min(fMax, std::max(0.0f, fCurrent + delta));
	if (text != NULL)
		Replace(&fText, text);
	if (trailingText != NULL)
		Replace(&fTrailingText, trailingText);
	Redraw();
}

// Unlike a NULL text in Update, a NULL label here removes the old one. The bar's colour and height
// are kept.
void
BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	fCurrent = 0;
	fMax = 100;
	Replace(&fText, NULL);
	Replace(&fTrailingText, NULL);
	Replace(&fLabel, label);
	Replace(&fTrailingLabel, trailingLabel);
	Redraw();
}

float
BStatusBar::CurrentValue() const
{
	return fCurrent;
}

float
BStatusBar::MaxValue() const
{
	return fMax;
}

rgb_color
BStatusBar::BarColor() const
{
	return fBarColor;
}

float
BStatusBar::BarHeight() const
{
	return fBarHeight;
}

const char*
BStatusBar::Text() const
{
	return fText;
}

const char*
BStatusBar::TrailingText() const
{
	return fTrailingText;
}

const char*
BStatusBar::Label() const
{
	return fLabel;
}

const char*
BStatusBar::TrailingLabel() const
{
	return fTrailingLabel;
}
