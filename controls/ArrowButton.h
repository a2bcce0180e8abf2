#pragma once

#include <Control.h>
#include <MView.h>

class BMessage;
class PrefilledBitmap;

// The value is also the index of the orientation's block of images in g_arrow_data.
enum ArrowOrientation {
	ARROW_UP = 0,
	ARROW_LEFT = 1,
	ARROW_RIGHT = 2,
	ARROW_DOWN = 3
};

// Twelve 256-byte B_CMAP8 images: image 3 x orientation + state (0 flat, 1 raised, 2 pressed).
extern const uint8 g_arrow_data[3072];

// A small push button showing an arrow. A press is followed on a thread of its own, "arrow button thread":
// the model message goes out at the first sample and, with auto-repeat on, again at every 100 ms sample from
// the fourth on (300 ms after the press) while the pointer stays over the button. Also a layout-kit view.
class ArrowButton : public BControl, public MView {
public:
	ArrowButton(BRect frame, const char* name, const char* label, BMessage* message, ArrowOrientation orientation,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~ArrowButton() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void WindowActivated(bool active) override;
	void GetPreferredSize(float* width, float* height) override;
	void SetEnabled(bool enabled) override;

	// Auto-repeat; off after construction. Takes effect from the next sample of a running press.
	virtual void SetScrollEnabled(bool enabled);
	bool GetScrollEnabled();

	minimax layoutprefs() override;
	BRect layout(BRect frame) override;

	// The press thread; data is a BMessenger* to the button, owned by the thread. Returns 0.
	static int32 FollowMouse(void* data);

private:
	// 0 flat (window inactive or control disabled), 1 raised, 2 pressed.
	int32 ImageState();

	bool fWindowActive;
	PrefilledBitmap* fBitmaps[3];  // indexed by image state; owned
	BRect fBitmapBounds;
	ArrowOrientation fOrientation;
	bool fScrollEnabled;  // read by the press thread under the window lock
};
