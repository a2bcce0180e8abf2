// The test driver: input as the platform's messages, pixels and PNG files of windows, views and bitmaps.

#include <host/Driver.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <OS.h>
#include <View.h>
#include <Window.h>
#include <host/Clock.h>

#include "interface/InputState.h"
#include "interface/InvalidationLog.h"
#include "interface/ViewAccess.h"
#include "interface/WindowState.h"
#include "render/ColorMap.h"
#include "render/Geometry.h"
#include "render/Png.h"
#include "render/Utf8.h"
#include "render/Surface.h"

#include <cstring>

using interface::ViewAccess;
using interface::WindowAccess;

namespace host {

namespace {

// Holds a window's lock for a scope.
class WindowLock {
public:
	// Accepts NULL and a window whose Lock() fails; the scope then runs without the lock.
	explicit WindowLock(BWindow* window) :
		fWindow(window),
		fLocked(window != NULL && window->Lock())
	{
	}
	~WindowLock()
	{
		// Unlocks only what the constructor locked, as an unlock without its lock would upset the
		// window's lock count.
		if (fLocked)
			fWindow->Unlock();
	}
	bool
	IsLocked() const
	{
		return fLocked;
	}

private:
	BWindow* fWindow;
	bool fLocked;
};

}  // namespace

// Keeps the pointer without owning it: the window must exist for as long as the driver is used.
Driver::Driver(BWindow* window) :
	fWindow(window)
{
}

void
Driver::ShowAndWait()
{
	// The qualifier is needed: a plain ShowAndWait would find this method itself, which takes no
	// argument.
	host::ShowAndWait(fWindow);
}

void
ShowAndWait(BWindow* window)
{
	if (window == NULL)
		return;
	window->Show();
	// The drawing happens in the window's own thread; settling lets it finish before the caller
	// looks at pixels.
	Settle();
}

// #pragma mark - mouse

// The window's thread or another may move or resize the window: its frame is read under its lock.
BPoint
Driver::WindowOrigin() const
{
	WindowLock lock(fWindow);
	return fWindow->Frame().LeftTop();
}

BPoint
Driver::WindowPoint(BView* view, BPoint where) const
{
	WindowLock lock(fWindow);
	// A view at (20, 30) in its window turns (5, 5) into (25, 35). The lock ends with the call, so
	// the point is right for the layout of that moment.
	return where + ViewAccess::WindowOffset(view);
}

// The buttons and modifiers come from the process's pointer state, so callers update that state
// first; otherwise a press would be posted without its own button.
void
Driver::PostMouse(uint32 what, BPoint windowWhere, int32 clicks)
{
	interface::PointerState pointer = interface::CurrentPointer();
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddPoint("where", windowWhere);
	message.AddInt32("buttons", (int32)pointer.buttons);
	message.AddInt32("modifiers", (int32)pointer.modifiers);
	if (what == B_MOUSE_DOWN)
		message.AddInt32("clicks", clicks);
	WindowAccess::PostInput(fWindow, &message);
}

void
Driver::MouseMoveTo(BPoint where)
{
	interface::PointerState pointer = interface::CurrentPointer();
	// The state holds screen coordinates, the message window coordinates: with the window at (100,
	// 50), a move to (10, 10) stores (110, 60) and posts (10, 10). The buttons are passed on
	// unchanged, so a move during a press is a drag.
	interface::SetPointer(where + WindowOrigin(), pointer.buttons);
	PostMouse(B_MOUSE_MOVED, where, 0);
}

void
Driver::MouseMoveTo(BView* view, BPoint where)
{
	MouseMoveTo(WindowPoint(view, where));
}

void
Driver::MouseDown(BPoint where, uint32 buttons, int32 clicks)
{
	// A pointer already at the point gets no extra B_MOUSE_MOVED.
	if (Pointer() != where)
		MouseMoveTo(where);
	interface::PointerState pointer = interface::CurrentPointer();
	// Adds to the buttons already held: pressing 2 while 1 is down gives 3.
	interface::SetPointer(pointer.where, pointer.buttons | buttons);
	PostMouse(B_MOUSE_DOWN, where, clicks);
}

void
Driver::MouseDown(BView* view, BPoint where, uint32 buttons, int32 clicks)
{
	MouseDown(WindowPoint(view, where), buttons, clicks);
}

void
Driver::MouseUp()
{
	interface::PointerState pointer = interface::CurrentPointer();
	// Releases all buttons at once, before posting, so the message carries "buttons" 0.
	interface::SetPointer(pointer.where, 0);
	PostMouse(B_MOUSE_UP, Pointer(), 0);
}

void
Driver::MouseUp(BPoint where)
{
	// The move comes first, with the buttons still held, so the window sees the drag reach the
	// point before the release.
	if (Pointer() != where)
		MouseMoveTo(where);
	MouseUp();
}

void
Driver::MouseUp(BView* view, BPoint where)
{
	MouseUp(WindowPoint(view, where));
}

void
Driver::Click(BPoint where, uint32 buttons, int32 clicks)
{
	MouseDown(where, buttons, clicks);
	MouseUp(where);
}

void
Driver::Click(BView* view, BPoint where, uint32 buttons, int32 clicks)
{
	// The view's point is converted once, so press and release share a window point even if the
	// view moves in between.
	Click(WindowPoint(view, where), buttons, clicks);
}

// #pragma mark - keys

void
Driver::PostKey(uint32 what, const char* bytes, uint32 modifiers)
{
	// An empty string names no key, so nothing is posted.
	if (bytes == NULL || bytes[0] == '\0')
		return;
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddInt32("modifiers", (int32)modifiers);
	message.AddInt32("key", 0);
	// The first byte, taken as unsigned: for "é" (0xC3 0xA9) this is 195, not a negative number.
	message.AddInt32("raw_char", (int32)(uint8)bytes[0]);
	// Values added under one name form an array in the message, so "é" gives two "byte" entries,
	// in order.
	for (const char* byte = bytes; *byte != '\0'; byte++)
		message.AddInt8("byte", (int8)*byte);
	message.AddString("bytes", bytes);
	WindowAccess::PostInput(fWindow, &message);
}

void
Driver::KeyDown(const char* bytes)
{
	PostKey(B_KEY_DOWN, bytes, Modifiers());
}

void
Driver::KeyDown(const char* bytes, uint32 modifiers)
{
	PostKey(B_KEY_DOWN, bytes, modifiers);
}

void
Driver::KeyUp(const char* bytes)
{
	PostKey(B_KEY_UP, bytes, Modifiers());
}

void
Driver::TypeText(const char* text)
{
	if (text == NULL)
		return;
	size_t length = strlen(text);
	for (size_t i = 0; i < length;) {
		// Steps by whole characters: "aé" is 3 bytes long and is taken as 1 byte, then 2. The
		// length must be 1 to 4, as 0 would never advance and more would not fit the buffer.
		size_t charLength = (size_t)render::CharacterLength(text + i, (int32)(length - i));
		// Four bytes for the longest UTF-8 character and one for the terminator that PostKey
		// needs.
		char character[5] = {0, 0, 0, 0, 0};
		memcpy(character, text + i, charLength);
		KeyDown(character);
		KeyUp(character);
		i += charLength;
	}
}

void
Driver::MouseWheel(float deltaY, float deltaX)
{
	BMessage message(B_MOUSE_WHEEL_CHANGED);
	message.AddInt64("when", system_time());
	message.AddFloat("be:wheel_delta_x", deltaX);
	message.AddFloat("be:wheel_delta_y", deltaY);
	WindowAccess::PostInput(fWindow, &message);
}

void
Driver::SetModifiers(uint32 modifiers)
{
	// Changes the shared state only; no message tells the windows about it.
	interface::SetModifiers(modifiers);
}

uint32
Driver::Modifiers()
{
	return interface::CurrentPointer().modifiers;
}

// #pragma mark - pointer

BPoint
Driver::PointerOnScreen()
{
	return interface::CurrentPointer().where;
}

BPoint
Driver::Pointer() const
{
	// Worked out anew each time, so the result changes when the window moves under a resting
	// pointer.
	return PointerOnScreen() - WindowOrigin();
}

uint32
Driver::Buttons()
{
	return interface::CurrentPointer().buttons;
}

// #pragma mark - pixels

rgb_color
Driver::PixelAt(float x, float y) const
{
	WindowLock lock(fWindow);
	return WindowAccess::Surface(fWindow).ColorAt(render::PixelOf(x), render::PixelOf(y));
}

rgb_color
Driver::PixelAt(BView* view, BPoint where) const
{
	WindowLock lock(fWindow);
	// Offset and pixel are read under one lock, so the view cannot move between the two steps.
	BPoint windowWhere = where + ViewAccess::WindowOffset(view);
	return WindowAccess::Surface(fWindow).ColorAt(render::PixelOf(windowWhere.x), render::PixelOf(windowWhere.y));
}

bool
Driver::WriteWindowPNG(const char* path) const
{
	WindowLock lock(fWindow);
	// The lock is held until the file is written, which keeps the window's thread from drawing
	// into the surface meanwhile.
	return render::WritePng(WindowAccess::Surface(fWindow), path);
}

bool
Driver::WriteViewPNG(BView* view, const char* path) const
{
	WindowLock lock(fWindow);
	clipping_rect area = ViewAccess::VisibleRect(view);
	// A view with no visible part gives false and no file is written.
	if (render::IsEmpty(area))
		return false;
	return render::WritePng(WindowAccess::Surface(fWindow), path, &area);
}

// Takes no lock, so the caller must see to it that nobody draws into the bitmap meanwhile.
bool
Driver::WriteBitmapPNG(const BBitmap* bitmap, const char* path)
{
	if (bitmap == NULL || !bitmap->IsValid())
		return false;
	// Bounds need not start at 0, while rows and columns do, so they are shifted first. The right
	// and bottom edges are inclusive: (10, 10, 19, 14) becomes (0, 0, 9, 4), which is 10 by 5
	// pixels.
	clipping_rect pixels = render::PixelsOf(bitmap->Bounds().OffsetToCopy(0, 0));
	int32 width = pixels.right + 1;
	int32 height = pixels.bottom + 1;
	render::Surface surface(width, height);
	const uint8* bits = static_cast<const uint8*>(bitmap->Bits());
	for (int32 y = 0; y < height; y++) {
		// Rows start BytesPerRow() apart, which may be more than the pixels need. The cast makes
		// the product a size_t, so a large bitmap does not overflow int32.
		render::ConvertRowToARGB(
			bits + (size_t)y * bitmap->BytesPerRow(), bitmap->ColorSpace(), NULL, 0, width, surface.Row(y));
	}
	return render::WritePng(surface, path);
}

// #pragma mark - invalidation log

void
EnableInvalidationLog(bool enabled)
{
	interface::SetInvalidationLogEnabled(enabled);
}

void
ClearInvalidationLog()
{
	interface::ClearInvalidationLog();
}

std::vector<Invalidation>
InvalidationLog()
{
	std::vector<Invalidation> log;
	for (const interface::LoggedInvalidation& entry : interface::CopyInvalidationLog())
		log.push_back(Invalidation{entry.view, entry.rect});
	return log;
}

std::vector<BRect>
InvalidationsOf(const BView* view)
{
	std::vector<BRect> rects;
	for (const interface::LoggedInvalidation& entry : interface::CopyInvalidationLog()) {
		// Compares addresses without touching the view, which may be deleted by now.
		if (entry.view == view)
			rects.push_back(entry.rect);
	}
	return rects;
}

}  // namespace host
