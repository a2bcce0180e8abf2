#pragma once

// How BBitmap reaches the view layer for bitmaps that accept views, without the render area depending on it:
// the view layer installs these at start-up (a static initialiser is fine).

class BBitmap;
class BView;
class BWindow;

namespace render {

struct BitmapViewHooks {
	// Called at the end of construction of a valid bitmap made with B_BITMAP_ACCEPTS_VIEWS; may set fWindow.
	void (*created)(BBitmap* bitmap) = nullptr;
	// Called first in ~BBitmap when fWindow is not NULL; must delete the window and its views.
	void (*destroying)(BBitmap* bitmap) = nullptr;
	// BBitmap::AddChild and RemoveChild, on the bitmap's window.
	void (*addChild)(BWindow* window, BView* view) = nullptr;
	bool (*removeChild)(BWindow* window, BView* view) = nullptr;
};

void InstallBitmapViewHooks(const BitmapViewHooks& hooks);
const BitmapViewHooks& InstalledBitmapViewHooks();

}  // namespace render
