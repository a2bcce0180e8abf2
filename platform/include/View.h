#pragma once

// A rectangular area of a window that draws and handles input.
//
// Geometry: the frame is in the parent's coordinates, the bounds in the view's own; the bounds' left-top is
// the scroll origin. Integer coordinates are pixel centres, so a frame of width 10 covers 11 pixel columns.
//
// Everything here needs the window's lock (the hooks are called with it held, in the window's thread). Drawing
// outside Draw lands in the window's framebuffer at once; drawing during an update is clipped to the area being
// updated. A view that is not in a window keeps its drawing state but draws nothing.

#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>
#include <Region.h>

#include <vector>

class BBitmap;
class BMessage;
class BPicture;
class BScrollBar;
class BScrollView;
class BWindow;

namespace interface {
struct ViewState;
struct ViewAccess;
}  // namespace interface

// Resizing modes: what each edge of a view follows when its parent is resized. _rule_ packs the side each
// edge follows (top, left, bottom, right edge) into four nibbles; a zero mode behaves as left and top.
#define _rule_(top, left, bottom, right)                                                                               \
	(((uint32)(top) << 12) | ((uint32)(left) << 8) | ((uint32)(bottom) << 4) | (uint32)(right))

enum {
	_VIEW_TOP_ = 1,
	_VIEW_LEFT_ = 2,
	_VIEW_BOTTOM_ = 3,
	_VIEW_RIGHT_ = 4,
	_VIEW_CENTER_ = 5,
};

constexpr uint32 _RESIZE_MASK_ = 0xffff;

constexpr uint32 B_FOLLOW_NONE = 0;
constexpr uint32 B_FOLLOW_LEFT = _rule_(0, _VIEW_LEFT_, 0, _VIEW_LEFT_);
constexpr uint32 B_FOLLOW_RIGHT = _rule_(0, _VIEW_RIGHT_, 0, _VIEW_RIGHT_);
constexpr uint32 B_FOLLOW_LEFT_RIGHT = _rule_(0, _VIEW_LEFT_, 0, _VIEW_RIGHT_);
constexpr uint32 B_FOLLOW_H_CENTER = _rule_(0, _VIEW_CENTER_, 0, _VIEW_CENTER_);
constexpr uint32 B_FOLLOW_TOP = _rule_(_VIEW_TOP_, 0, _VIEW_TOP_, 0);
constexpr uint32 B_FOLLOW_BOTTOM = _rule_(_VIEW_BOTTOM_, 0, _VIEW_BOTTOM_, 0);
constexpr uint32 B_FOLLOW_TOP_BOTTOM = _rule_(_VIEW_TOP_, 0, _VIEW_BOTTOM_, 0);
constexpr uint32 B_FOLLOW_V_CENTER = _rule_(_VIEW_CENTER_, 0, _VIEW_CENTER_, 0);
constexpr uint32 B_FOLLOW_ALL_SIDES = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP_BOTTOM;
constexpr uint32 B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES;

// View flags; they sit above the resizing-mode mask.
constexpr uint32 B_FULL_UPDATE_ON_RESIZE = 0x80000000;
constexpr uint32 B_WILL_DRAW = 0x20000000;
constexpr uint32 B_PULSE_NEEDED = 0x10000000;
constexpr uint32 B_NAVIGABLE_JUMP = 0x01000000;
constexpr uint32 B_FRAME_EVENTS = 0x04000000;
constexpr uint32 B_NAVIGABLE = 0x02000000;
constexpr uint32 B_DRAW_ON_CHILDREN = 0x00800000;
constexpr uint32 B_SUBPIXEL_PRECISE = 0x00400000;
constexpr uint32 B_INPUT_METHOD_AWARE = 0x00200000;

// The transit argument of MouseMoved.
enum {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW,
	B_EXITED_VIEW,
	B_OUTSIDE_VIEW,
};

// SetMouseEventMask: B_POINTER_EVENTS sends every mouse event to the view until the buttons are released
// (the mask lasts for that press only when set from MouseDown).
enum {
	B_POINTER_EVENTS = 0x00000001,
	B_KEYBOARD_EVENTS = 0x00000002,
};

enum {
	B_LOCK_WINDOW_FOCUS = 0x00000001,
	B_SUSPEND_VIEW_FOCUS = 0x00000002,
	B_NO_POINTER_HISTORY = 0x00000008,
};

// Parts of a font that SetFont copies.
enum {
	B_FONT_FAMILY_AND_STYLE = 0x00000001,
	B_FONT_SIZE = 0x00000002,
	B_FONT_SHEAR = 0x00000004,
	B_FONT_ROTATION = 0x00000008,
	B_FONT_SPACING = 0x00000010,
	B_FONT_ENCODING = 0x00000020,
	B_FONT_FACE = 0x00000040,
	B_FONT_FLAGS = 0x00000080,
	B_FONT_ALL = 0x000001ff,
};

// Extra space DrawString adds after each character (nonspace) and each space character (space).
struct escapement_delta {
	float nonspace;
	float space;
};

class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~BView();

	// Hooks, called in the window's thread with the window locked.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void AllDetached();
	virtual void Draw(BRect updateRect);
	virtual void DrawAfterChildren(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	void MessageReceived(BMessage* message) override;
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void Pulse();
	virtual void WindowActivated(bool active);
	virtual void TargetedByScrollView(BScrollView* scrollView);

	// The hierarchy. AddChild inserts before sibling (at the end when sibling is NULL); a child that already
	// has a parent, or a sibling that is not a child of this view, makes it do nothing.
	void AddChild(BView* child, BView* sibling = NULL);
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	// The parent view; NULL for a view added to the window itself (or not added).
	BView* Parent() const;
	BWindow* Window() const;
	// This view or the first descendant (depth first) of that name.
	BView* FindView(const char* name) const;

	// Geometry.
	BRect Frame() const;
	BRect Bounds() const;
	BPoint
	LeftTop() const
	{
		return Bounds().LeftTop();
	}
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void
	MoveTo(float x, float y)
	{
		MoveTo(BPoint(x, y));
	}
	void ResizeBy(float dw, float dh);
	void ResizeTo(float width, float height);
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();

	virtual void SetResizingMode(uint32 mode);
	uint32 ResizingMode() const;
	virtual void SetFlags(uint32 flags);
	uint32 Flags() const;

	// Scrolling moves the bounds' origin and the pixels that stay visible; the part scrolled in is
	// invalidated and the scroll bars that target the view take the new left and top.
	virtual void ScrollTo(BPoint where);
	void
	ScrollTo(float x, float y)
	{
		ScrollTo(BPoint(x, y));
	}
	void ScrollBy(float dx, float dy);
	// The bar registered for an orientation (see the scroll-bar link below), or NULL.
	BScrollBar* ScrollBar(orientation posture) const;

	// Coordinates: the parent's, and the screen's (a window's frame is its place on the screen).
	void ConvertToParent(BPoint* point) const;
	BPoint ConvertToParent(BPoint point) const;
	void ConvertFromParent(BPoint* point) const;
	BPoint ConvertFromParent(BPoint point) const;
	void ConvertToParent(BRect* rect) const;
	BRect ConvertToParent(BRect rect) const;
	void ConvertFromParent(BRect* rect) const;
	BRect ConvertFromParent(BRect rect) const;
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	// Visibility. Hide and Show nest; IsHidden is true while this view or an ancestor is hidden.
	virtual void Hide();
	virtual void Show();
	bool IsHidden() const;

	// Redrawing: the area (in view coordinates) joins the window's update region; the window's thread then
	// erases it in each view's colour and calls Draw. Only attached views invalidate.
	void Invalidate();
	void Invalidate(BRect rect);
	void Invalidate(const BRegion* region);

	// Input. Keys go to the focus view; the default KeyDown moves the focus to the next B_NAVIGABLE view on
	// Tab (the previous one with Shift) and ignores other keys.
	virtual void MakeFocus(bool focus = true);
	bool IsFocus() const;
	// The pointer in view coordinates and the buttons held. With checkQueue, the oldest B_MOUSE_MOVED or
	// B_MOUSE_UP waiting in the window's queue is taken out and reported; otherwise (or when none waits) the
	// live pointer.
	void GetMouse(BPoint* location, uint32* buttons, bool checkQueue = true);
	status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
	status_t SetEventMask(uint32 mask, uint32 options = 0);
	uint32 EventMask();

	// Drawing state. Defaults: high colour black, low colour white, view colour white, B_OP_COPY, pen size 1
	// at (0, 0), be_plain_font.
	virtual void SetHighColor(rgb_color color);
	void SetHighColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
	rgb_color HighColor() const;
	virtual void SetLowColor(rgb_color color);
	void SetLowColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
	rgb_color LowColor() const;
	// B_TRANSPARENT_COLOR: the view is not erased before Draw.
	virtual void SetViewColor(rgb_color color);
	void SetViewColor(uchar red, uchar green, uchar blue, uchar alpha = 255);
	rgb_color ViewColor() const;
	virtual void SetDrawingMode(drawing_mode mode);
	drawing_mode DrawingMode() const;
	void SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc);
	void GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const;
	virtual void SetPenSize(float size);
	float PenSize() const;
	void MovePenTo(BPoint point);
	void
	MovePenTo(float x, float y)
	{
		MovePenTo(BPoint(x, y));
	}
	void MovePenBy(float dx, float dy);
	BPoint PenLocation() const;
	// The origin of the drawing coordinates, added to every point drawn (kept by PushState and PopState).
	void SetOrigin(BPoint origin);
	void
	SetOrigin(float x, float y)
	{
		SetOrigin(BPoint(x, y));
	}
	BPoint Origin() const;
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetFontHeight(font_height* height) const;
	// Saves the whole drawing state (colours, mode, pen, origin, font, clipping constraint); PopState brings
	// back the last one saved.
	void PushState();
	void PopState();

	// Clipping: the region (view coordinates) narrows the view's visible area; NULL removes the constraint.
	// During an update the constraint lasts for that update only.
	virtual void ConstrainClippingRegion(BRegion* region);
	// The visible area narrowed by the constraint; during an update, the area being updated.
	void GetClippingRegion(BRegion* region) const;

	// Primitives. Coordinates are pixel centres; rectangles include their right and bottom edges.
	void StrokeLine(BPoint toPoint, ::pattern p = B_SOLID_HIGH);
	void StrokeLine(BPoint start, BPoint end, ::pattern p = B_SOLID_HIGH);
	void StrokeRect(BRect rect, ::pattern p = B_SOLID_HIGH);
	void FillRect(BRect rect, ::pattern p = B_SOLID_HIGH);
	void FillRegion(BRegion* region, ::pattern p = B_SOLID_HIGH);
	void InvertRect(BRect rect);
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, ::pattern p = B_SOLID_HIGH);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, BRect bounds, ::pattern p = B_SOLID_HIGH);
	void FillTriangle(BPoint a, BPoint b, BPoint c, ::pattern p = B_SOLID_HIGH);
	void FillTriangle(BPoint a, BPoint b, BPoint c, BRect bounds, ::pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, ::pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BPoint center, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
	void FillEllipse(BRect rect, ::pattern p = B_SOLID_HIGH);
	void FillEllipse(BPoint center, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
	void StrokePolygon(const BPoint* points, int32 count, bool closed = true, ::pattern p = B_SOLID_HIGH);
	void FillPolygon(const BPoint* points, int32 count, ::pattern p = B_SOLID_HIGH);

	// Text in the view's font and high colour, with the pen at the point (the baseline one pixel above it);
	// the pen moves past the text.
	void DrawString(const char* string, escapement_delta* delta = NULL);
	void DrawString(const char* string, BPoint location, escapement_delta* delta = NULL);
	void DrawString(const char* string, int32 length, escapement_delta* delta = NULL);
	void DrawString(const char* string, int32 length, BPoint location, escapement_delta* delta = NULL);
	void DrawChar(char c);
	void DrawChar(char c, BPoint location);

	// Bitmaps: at the pen, with the bitmap's left-top at a point, scaled into a rectangle, or a part of the
	// bitmap (bitmap coordinates) scaled into a rectangle. The Async forms are the same here.
	void DrawBitmap(const BBitmap* bitmap);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void DrawBitmap(const BBitmap* bitmap, BRect dstRect);
	void DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect);
	void DrawBitmapAsync(const BBitmap* bitmap);
	void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect dstRect);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect srcRect, BRect dstRect);

	// Moves the pixels of src to dst (view coordinates; scaled when the sizes differ). Parts of dst whose
	// source lies outside the visible area are invalidated.
	void CopyBits(BRect src, BRect dst);

	// Lines drawn together at EndLineArray, in order, with the pen size current then; they change neither
	// the pen nor the colours. At most count lines are kept.
	void BeginLineArray(int32 count);
	void AddLine(BPoint start, BPoint end, rgb_color color);
	void EndLineArray();

	// Pictures: while recording, drawing goes into the picture instead of the window. BeginPicture clears the
	// picture, AppendToPicture keeps what it holds; EndPicture returns it.
	void BeginPicture(BPicture* picture);
	void AppendToPicture(BPicture* picture);
	BPicture* EndPicture();
	void DrawPicture(const BPicture* picture);
	void DrawPicture(const BPicture* picture, BPoint where);
	void DrawPictureAsync(const BPicture* picture, BPoint where);

	// Drawing reaches the framebuffer at once; these only exist for code written for a display server.
	void Sync() const;
	void Flush() const;
	bool
	IsPrinting() const
	{
		return false;
	}

private:
	friend class BWindow;
	friend class BBitmap;
	friend class BScrollBar;
	friend struct interface::ViewAccess;

	// The scroll-bar link. A BScrollBar whose target is this view registers itself with LinkScrollBar for its
	// orientation, giving a function to call when the view scrolls (with the new bounds left for a
	// horizontal bar, top for a vertical one; ScrollTo calls it after the view has moved) and one to call
	// when the view is destroyed (the bar must forget its target). It unlinks itself with UnlinkScrollBar
	// when it is retargeted or destroyed. At most one bar per orientation; a new link replaces the old one.
	typedef void (*scroll_bar_scrolled)(BScrollBar* bar, float value);
	typedef void (*scroll_bar_target_gone)(BScrollBar* bar);
	void LinkScrollBar(
		orientation posture, BScrollBar* bar, scroll_bar_scrolled scrolled, scroll_bar_target_gone targetGone);
	void UnlinkScrollBar(BScrollBar* bar);

	struct ScrollBarLink {
		BScrollBar* bar = NULL;
		scroll_bar_scrolled scrolled = NULL;
		scroll_bar_target_gone targetGone = NULL;
	};

	BRect fFrame;          // in the parent's coordinates
	BPoint fScrollOrigin;  // the bounds' left-top
	uint32 fResizingMode;
	uint32 fFlags;
	BView* fParent;
	BWindow* fOwner;
	std::vector<BView*> fChildren;
	int32 fIndexInParent;
	int32 fHideLevel;
	rgb_color fViewColor;
	uint32 fEventMask;
	uint32 fEventOptions;
	ScrollBarLink fScrollBars[2];
	interface::ViewState* fState;
};
