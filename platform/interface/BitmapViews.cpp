// The part of BBitmap that holds views: a bitmap made to accept views owns a hidden window without a thread
// whose views draw straight into the bitmap's pixels. It is locked through the bitmap and never updates by
// itself: its views draw when they are told to.

#include <Bitmap.h>

#include <View.h>
#include <Window.h>

#include "interface/WindowState.h"
#include "render/BitmapViewHooks.h"

namespace {

void
AddToBitmap(BWindow* window, BView* view)
{
	window->AddChild(view);
}

bool
RemoveFromBitmap(BWindow* window, BView* view)
{
	return window->RemoveChild(view);
}

// Installed before main: every bitmap made with B_BITMAP_ACCEPTS_VIEWS gets its window.
struct HookInstaller {
	HookInstaller()
	{
		render::BitmapViewHooks hooks;
		hooks.created = interface::WindowAccess::OnBitmapCreated;
		hooks.destroying = interface::WindowAccess::OnBitmapDestroying;
		hooks.addChild = AddToBitmap;
		hooks.removeChild = RemoveFromBitmap;
		render::InstallBitmapViewHooks(hooks);
	}
} gHookInstaller;

}  // namespace

int32
BBitmap::CountChildren() const
{
	return fWindow != NULL ? fWindow->CountChildren() : 0;
}

BView*
BBitmap::ChildAt(int32 index) const
{
	return fWindow != NULL ? fWindow->ChildAt(index) : NULL;
}

BView*
BBitmap::FindView(const char* name) const
{
	return fWindow != NULL ? fWindow->FindView(name) : NULL;
}

BView*
BBitmap::FindView(BPoint point) const
{
	return fWindow != NULL ? fWindow->FindView(point) : NULL;
}

bool
BBitmap::Lock()
{
	return fWindow != NULL && fWindow->Lock();
}

void
BBitmap::Unlock()
{
	if (fWindow != NULL)
		fWindow->Unlock();
}

bool
BBitmap::IsLocked() const
{
	return fWindow != NULL && fWindow->IsLocked();
}
