#pragma once

// A progress bar with texts: the label and the text at the left, the trailing text and the trailing label at
// the right, all on one line above the bar. The bar is a bevelled box filled value / max in the bar colour.
//
// Only the frame's origin and width are used: the height is set when the view is attached, from its font and
// the bar height. The value runs from 0 to the maximum (100 to begin with); Update adds to it.

#include <View.h>

class BStatusBar : public BView {
public:
	BStatusBar(BRect frame, const char* name, const char* label = NULL, const char* trailingLabel = NULL);
	virtual ~BStatusBar();

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	// B_UPDATE_STATUS_BAR ("delta" float, "text" and "trailing_text" strings) and B_RESET_STATUS_BAR ("label"
	// and "trailing_label") do what Update and Reset do, for other threads.
	void MessageReceived(BMessage* message) override;
	void GetPreferredSize(float* width, float* height) override;
	void ResizeToPreferred() override;

	virtual void SetBarColor(rgb_color color);
	virtual void SetBarHeight(float height);
	// Copies; NULL clears.
	virtual void SetText(const char* text);
	virtual void SetTrailingText(const char* text);
	virtual void SetMaxValue(float max);

	// Adds delta to the value (kept within 0 and the maximum); a NULL text keeps the current one.
	virtual void Update(float delta, const char* text = NULL, const char* trailingText = NULL);
	// Value 0, maximum 100, both texts gone, the labels replaced (NULL: none).
	virtual void Reset(const char* label = NULL, const char* trailingLabel = NULL);

	float CurrentValue() const;
	float MaxValue() const;
	rgb_color BarColor() const;
	float BarHeight() const;
	// NULL when not set.
	const char* Text() const;
	const char* TrailingText() const;
	const char* Label() const;
	const char* TrailingLabel() const;

	// Where the bar is drawn, in the view's coordinates.
	BRect BarFrame() const;

private:
	static void Replace(char** string, const char* text);
	float TextLineHeight() const;
	void Redraw();

	char* fLabel;
	char* fTrailingLabel;
	char* fText;
	char* fTrailingText;
	float fMax;
	float fCurrent;
	float fBarHeight;
	rgb_color fBarColor;
};
