// BView: the drawing state and the drawing calls.
//
// Every primitive runs the same way: while a picture is being recorded it is only recorded; otherwise the
// window's painter is readied for the view (PreparePainter: the clip is recomputed only when the window's
// geometry or the view's constraint or update changed) and the primitive is drawn at once into the
// framebuffer. Nothing here allocates per primitive.

#include <View.h>

#include <Bitmap.h>
#include <Picture.h>
#include <Window.h>

#include "interface/PictureData.h"
#include "interface/ViewAccess.h"
#include "interface/ViewState.h"
#include "interface/WindowDisplay.h"
#include "interface/WindowState.h"
#include "render/Geometry.h"
#include "render/Utf8.h"

#include <cmath>
#include <cstring>

using interface::PictureAccess;
using interface::PictureData;
using interface::PictureOp;
using interface::PictureOpCode;
using interface::ViewAccess;
using interface::ViewState;
using interface::WindowAccess;
using interface::WindowState;

namespace {

// A point as whole pixels, for shifting regions.
BPoint
RoundedPoint(BPoint point)
{
	// Both coordinates go through the painter's own PixelOf, so a shifted region lands on the same
	// pixel grid as the drawing.
	return BPoint((float)render::PixelOf(point.x), (float)render::PixelOf(point.y));
}

// Appends an op of the given code and hands back a reference to it, so that the caller sets just
// the fields this code uses. Callers finish filling the op before they add another one.
PictureOp&
Record(BPicture* picture, PictureOpCode code)
{
	return PictureAccess::Data(picture).Add(code);
}

// Points of a rounded rectangle's outline, corners approximated by short arcs.
void
RoundRectOutline(BRect rect, float xRadius, float yRadius, std::vector<BPoint>& points)
{
	// The vector is refilled, not appended to, so a caller can pass the same scratch vector each
	// time and reuse its storage.
	points.clear();
	// The sign of a radius is dropped and its size is cut to half the side, so that opposite
	// corners can't overlap. In a rectangle 100 wide and 50 high, radii of 80 and 80 become 50 and
	// 25.
	xRadius = std::fmin(std::fabs(xRadius), rect.Width() / 2.0f);
	yRadius = std::fmin(std::fabs(yRadius), rect.Height() / 2.0f);
	const int kSteps = 6;
	// Listed in the order in which the outline visits them: top right, bottom right, bottom left,
	// top left. The start angle below depends on this order.
	const BPoint centres[4] = {
		BPoint(rect.right - xRadius, rect.top + yRadius),
		BPoint(rect.right - xRadius, rect.bottom - yRadius),
		BPoint(rect.left + xRadius, rect.bottom - yRadius),
		BPoint(rect.left + xRadius, rect.top + yRadius),
	};
	// Each corner gives 7 points, 15 degrees apart, so the outline has 28. With y growing
	// downwards the walk is clockwise on screen. For the rectangle (0, 0, 100, 50) and radii of
	// 10, the first corner has its centre at (90, 10) and runs from (90, 0) to (100, 10). The
	// straight sides come from joining the last point of one corner to the first point of the
	// next.
	for (int corner = 0; corner < 4; corner++) {
		float start = (float)(-M_PI / 2.0 + corner * M_PI / 2.0);
		for (int step = 0; step <= kSteps; step++) {
			float angle = start + (float)(M_PI / 2.0) * step / kSteps;
			points.push_back(
				BPoint(centres[corner].x + xRadius * std::cos(angle), centres[corner].y + yRadius * std::sin(angle)));
		}
	}
}

}  // namespace

namespace interface {

// Gathers the colours and modes into a separate value, so a caller may change it for one primitive
// without touching the view's state, as EndLineArray does with the high colour. Pen size, font and
// pattern are not part of it and go to the painter as arguments.
render::Paint
ViewAccess::PaintOf(const BView* view)
{
	const DrawState& draw = view->fState->draw;
	render::Paint paint;
	paint.high = draw.high;
	paint.low = draw.low;
	paint.mode = draw.mode;
	paint.alphaSource = draw.alphaSource;
	paint.alphaFunction = draw.alphaFunction;
	return paint;
}

// Works in two cached stages. The visible region depends on the window's geometry stamp alone; the
// clip also depends on the update region and the constraint, whose changes are announced through
// clipDirty. Code that changes an input of the clip must set that flag, or drawing goes on with
// the old clip.
render::Painter*
ViewAccess::PreparePainter(BView* view)
{
	BWindow* window = view->fOwner;
	if (window == NULL)
		return NULL;
	WindowState& windowState = WindowAccess::State(window);
	if (windowState.surface == NULL)
		return NULL;
	ViewState& state = *view->fState;
	// When only clipDirty is set, the cached visible region is still good and the walk over the
	// tree is skipped.
	if (state.clipDirty || state.clipStamp != windowState.geometryStamp) {
		if (state.visibleStamp != windowState.geometryStamp) {
			VisibleRegion(view, &state.visible);
			state.visibleStamp = windowState.geometryStamp;
		}
		// Cut down a copy, because state.visible must stay whole for the next time only the
		// constraint or the update changes.
		state.clip = state.visible;
		if (state.updateRegion != NULL)
			state.clip.IntersectWith(state.updateRegion);
		state.windowOffset = WindowOffset(view);
		// The constraint is kept in view coordinates and the clip in window coordinates. The
		// constraint is shifted in place and back again instead of being copied; both shifts use
		// the same whole numbers, so it returns exactly to where it was.
		if (state.draw.hasConstraint && state.clip.CountRects() > 0) {
			BPoint shift = RoundedPoint(state.windowOffset);
			state.draw.constraint.OffsetBy((int32)shift.x, (int32)shift.y);
			state.clip.IntersectWith(&state.draw.constraint);
			state.draw.constraint.OffsetBy(-(int32)shift.x, -(int32)shift.y);
		}
		state.clipStamp = windowState.geometryStamp;
		state.clipDirty = false;
		// Each recomputed clip gets a fresh number from the window's counter. The window compares
		// numbers instead of regions to tell whether its painter already holds this clip.
		state.clipSerial = windowState.nextClipSerial++;
	}
	// Leaves before the shared painter is touched, so it keeps the clip of whichever view used it
	// last.
	if (state.clip.CountRects() == 0)
		return NULL;
	// The painter is shared by the views of the window. Two views drawing in turn reload the clip
	// at each switch, while a run of primitives in one view loads it once.
	if (windowState.painterClipSerial != state.clipSerial) {
		windowState.painter.SetClip(&state.clip);
		windowState.painterClipSerial = state.clipSerial;
	}
	// Drawing outside an update lands on the screen with the next present.
	if (windowState.port && !windowState.inUpdate && windowState.damageClipSerial != state.clipSerial) {
		// The whole clip is noted as damage, not the area of one primitive, so further primitives
		// under the same serial need not note it again.
		windowState.damageClipSerial = state.clipSerial;
		WindowDisplay::NoteDamage(window, state.clip);
	}
	// Set on each call, since the origin may have changed without a new clip, and another view may
	// have used the painter in between.
	windowState.painter.SetOrigin(state.windowOffset + state.draw.origin);
	return &windowState.painter;
}

}  // namespace interface

// #pragma mark - drawing state

void
BView::SetHighColor(rgb_color color)
{
	// State setters change the live state even while a picture is being recorded, unlike the
	// primitives, which are then only recorded. Later calls, such as the text measuring in
	// DrawString, read the live state, and the changes stay with the view after EndPicture.
	ViewAccess::CheckLock(this, "BView", "SetHighColor");
	fState->draw.high = color;
	if (fState->picture != NULL)
		Record(fState->picture, PictureOpCode::kHighColor).color = color;
}

void
BView::SetHighColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	// The work is left to the overload taking a rgb_color, so a change is recorded once.
	ViewAccess::CheckLock(this, "BView", "SetHighColor");
	SetHighColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::HighColor() const
{
	return fState->draw.high;
}

void
BView::SetLowColor(rgb_color color)
{
	ViewAccess::CheckLock(this, "BView", "SetLowColor");
	fState->draw.low = color;
	if (fState->picture != NULL)
		Record(fState->picture, PictureOpCode::kLowColor).color = color;
}

void
BView::SetLowColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	ViewAccess::CheckLock(this, "BView", "SetLowColor");
	SetLowColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::LowColor() const
{
	return fState->draw.low;
}

void
BView::SetViewColor(rgb_color color)
{
	// The view colour lies outside the draw state: PushState does not save it, a picture does not
	// record it, and setting it here does not cause a redraw.
	ViewAccess::CheckLock(this, "BView", "SetViewColor");
	fViewColor = color;
}

void
BView::SetViewColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	ViewAccess::CheckLock(this, "BView", "SetViewColor");
	SetViewColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::ViewColor() const
{
	return fViewColor;
}

void
BView::SetDrawingMode(drawing_mode mode)
{
	ViewAccess::CheckLock(this, "BView", "SetDrawingMode");
	fState->draw.mode = mode;
	if (fState->picture != NULL)
		Record(fState->picture, PictureOpCode::kDrawingMode).mode = mode;
}

drawing_mode
BView::DrawingMode() const
{
	return fState->draw.mode;
}

void
BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
	ViewAccess::CheckLock(this, "BView", "SetBlendingMode");
	fState->draw.alphaSource = srcAlpha;
	fState->draw.alphaFunction = alphaFunc;
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kBlendingMode);
		op.alphaSource = srcAlpha;
		op.alphaFunction = alphaFunc;
	}
}

void
BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const
{
	if (srcAlpha != NULL)
		*srcAlpha = fState->draw.alphaSource;
	if (alphaFunc != NULL)
		*alphaFunc = fState->draw.alphaFunction;
}

void
BView::SetPenSize(float size)
{
	ViewAccess::CheckLock(this, "BView", "SetPenSize");
	// A negative size becomes 0, and the picture receives this corrected value, not the argument.
	fState->draw.penSize = size < 0 ? 0 : size;
	if (fState->picture != NULL)
		Record(fState->picture, PictureOpCode::kPenSize).value = fState->draw.penSize;
}

float
BView::PenSize() const
{
	return fState->draw.penSize;
}

void
BView::MovePenTo(BPoint point)
{
	ViewAccess::CheckLock(this, "BView", "MovePenTo");
	fState->draw.pen = point;
	if (fState->picture != NULL)
		Record(fState->picture, PictureOpCode::kPenLocation).a = point;
}

void
BView::MovePenBy(float dx, float dy)
{
	ViewAccess::CheckLock(this, "BView", "MovePenBy");
	// Goes through MovePenTo, so a picture holds the resulting absolute position: from (10, 5), a
	// move by (3, -1) is recorded as (13, 4).
	MovePenTo(BPoint(fState->draw.pen.x + dx, fState->draw.pen.y + dy));
}

BPoint
BView::PenLocation() const
{
	return fState->draw.pen;
}

void
BView::SetOrigin(BPoint origin)
{
	// The clip needs no update here. PreparePainter passes the origin to the painter on every
	// call, and a constraint has already taken in the origin that was current when it was set.
	ViewAccess::CheckLock(this, "BView", "SetOrigin");
	fState->draw.origin = origin;
}

BPoint
BView::Origin() const
{
	return fState->draw.origin;
}

void
BView::SetFont(const BFont* font, uint32 mask)
{
	ViewAccess::CheckLock(this, "BView", "SetFont");
	if (font == NULL)
		return;
	BFont& current = fState->draw.font;
	// Taking over family and style copies the whole font, so the old size is put back unless the
	// mask asks for the size too. With a current size of 12, passing an 18 point font for family
	// and style alone leaves the size at 12.
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
		float size = current.Size();
		current = *font;
		if ((mask & B_FONT_SIZE) == 0)
			current.SetSize(size);
	} else if ((mask & B_FONT_SIZE) != 0) {
		current.SetSize(font->Size());
	}
	// The resulting font is recorded, not the argument and its mask.
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		// The index is read before the font is appended, so it names the entry added on the next
		// line. The other side lists of a picture (regions, strings, bitmaps and so on) are filled
		// by the same scheme.
		data.Add(PictureOpCode::kFont).index = (int32)data.fonts.size();
		data.fonts.push_back(current);
	}
}

void
BView::GetFont(BFont* font) const
{
	if (font != NULL)
		*font = fState->draw.font;
}

void
BView::SetFontSize(float size)
{
	ViewAccess::CheckLock(this, "BView", "SetFontSize");
	// Works on a copy and hands it to SetFont, so that the change is also recorded.
	BFont font(fState->draw.font);
	font.SetSize(size);
	SetFont(&font, B_FONT_SIZE);
}

float
BView::StringWidth(const char* string) const
{
	if (string == NULL)
		return 0;
	return fState->draw.font.StringWidth(string);
}

float
BView::StringWidth(const char* string, int32 length) const
{
	if (string == NULL || length <= 0)
		return 0;
	return fState->draw.font.StringWidth(string, length);
}

void
BView::GetFontHeight(font_height* height) const
{
	if (height != NULL)
		fState->draw.font.GetHeight(height);
}

void
BView::PushState()
{
	ViewAccess::CheckLock(this, "BView", "PushState");
	// Saves the complete draw state, clipping constraint included; nothing is reset, so drawing
	// goes on with the same values.
	fState->stack.push_back(fState->draw);
	if (fState->picture != NULL)
		Record(fState->picture, PictureOpCode::kPushState);
}

void
BView::PopState()
{
	ViewAccess::CheckLock(this, "BView", "PopState");
	if (fState->picture != NULL)
		Record(fState->picture, PictureOpCode::kPopState);
	// With nothing saved, the current state stays as it is.
	if (fState->stack.empty())
		return;
	fState->draw = fState->stack.back();
	fState->stack.pop_back();
	// The restored state may carry a different constraint from the one the clip was built with.
	fState->clipDirty = true;
}

// #pragma mark - clipping

void
BView::ConstrainClippingRegion(BRegion* region)
{
	// NULL lifts the constraint, whereas an empty region is a constraint that lets nothing
	// through: PreparePainter then returns NULL and primitives draw nothing.
	ViewAccess::CheckLock(this, "BView", "ConstrainClippingRegion");
	interface::DrawState& draw = fState->draw;
	if (region == NULL) {
		draw.hasConstraint = false;
		draw.constraint.MakeEmpty();
	} else {
		draw.hasConstraint = true;
		draw.constraint = *region;
		// The origin is worked in now, so a later SetOrigin does not move the constraint.
		BPoint shift = RoundedPoint(draw.origin);
		draw.constraint.OffsetBy((int32)shift.x, (int32)shift.y);
	}
	fState->clipDirty = true;
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		PictureOp& op = data.Add(PictureOpCode::kConstrainClipping);
		// An index of -1 stands for the NULL region, the lifting of the constraint. Otherwise the
		// region is stored as it was passed, without the origin shift applied above.
		op.index = -1;
		if (region != NULL) {
			op.index = (int32)data.regions.size();
			data.regions.push_back(*region);
		}
	}
}

void
BView::GetClippingRegion(BRegion* region) const
{
	ViewAccess::CheckLock(this, "BView", "GetClippingRegion");
	if (region == NULL)
		return;
	// Emptied first, so each early return below reports that nothing can be drawn.
	region->MakeEmpty();
	if (fOwner == NULL)
		return;
	// Readying the painter brings the clip up to date; it changes nothing the caller can see.
	if (ViewAccess::PreparePainter(const_cast<BView*>(this)) == NULL)
		return;
	*region = fState->clip;
	// The clip is in window coordinates; taking off both the view's offset and the origin gives
	// the coordinates the drawing calls use. With an offset of 100 and an origin of 5, a left edge
	// at 110 is reported as 5.
	BPoint shift = RoundedPoint(fState->windowOffset + fState->draw.origin);
	region->OffsetBy(-(int32)shift.x, -(int32)shift.y);
}

// #pragma mark - primitives

void
BView::StrokeLine(BPoint toPoint, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeLine");
	StrokeLine(fState->draw.pen, toPoint, p);
}

void
BView::StrokeLine(BPoint start, BPoint end, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeLine");
	// The pen moves to the end before anything else, so it also moves while recording and when the
	// view has nothing to draw on. The start was passed by value, so the overload above can hand
	// in the pen itself.
	fState->draw.pen = end;
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kStrokeLine);
		op.a = start;
		op.b = end;
		op.fill = p;
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->StrokeLine(start, end, fState->draw.penSize, p, ViewAccess::PaintOf(this));
}

void
BView::StrokeRect(BRect rect, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeRect");
	// Recording comes before PreparePainter, so a picture can be recorded by a view that is hidden
	// or in no window. The op holds no pen size; that is recorded by AppendToPicture at the start
	// and by SetPenSize at each change.
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kStrokeRect);
		op.rect = rect;
		op.fill = p;
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->StrokeRect(rect, fState->draw.penSize, p, ViewAccess::PaintOf(this));
}

void
BView::FillRect(BRect rect, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillRect");
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kFillRect);
		op.rect = rect;
		op.fill = p;
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->FillRect(rect, p, ViewAccess::PaintOf(this));
}

void
BView::FillRegion(BRegion* region, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillRegion");
	if (region == NULL)
		return;
	// The region is copied into the picture, so the caller may change or delete its own
	// afterwards.
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		PictureOp& op = data.Add(PictureOpCode::kFillRegion);
		op.index = (int32)data.regions.size();
		op.fill = p;
		data.regions.push_back(*region);
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->FillRegion(*region, p, ViewAccess::PaintOf(this));
}

void
BView::InvertRect(BRect rect)
{
	ViewAccess::CheckLock(this, "BView", "InvertRect");
	if (fState->picture != NULL) {
		Record(fState->picture, PictureOpCode::kInvertRect).rect = rect;
		return;
	}
	// Takes neither pattern nor colours nor drawing mode from the view.
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->InvertRect(rect);
}

void
BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeRoundRect");
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kStrokeRoundRect);
		op.rect = rect;
		// The picture keeps the rectangle and the radii as given; the limiting and the outline are
		// worked out when the shape is actually drawn.
		op.value = xRadius;
		op.value2 = yRadius;
		op.fill = p;
		return;
	}
	render::Painter* painter = ViewAccess::PreparePainter(this);
	if (painter == NULL)
		return;
	RoundRectOutline(rect, xRadius, yRadius, fState->scratchPoints);
	// The outline must be closed (the true argument): its last point is the left end of the top
	// edge and its first the right end, so the closing line draws the top edge.
	painter->StrokePolygon(fState->scratchPoints.data(), (int32)fState->scratchPoints.size(), true,
		fState->draw.penSize, p, ViewAccess::PaintOf(this));
}

void
BView::FillRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillRoundRect");
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kFillRoundRect);
		op.rect = rect;
		op.value = xRadius;
		op.value2 = yRadius;
		op.fill = p;
		return;
	}
	render::Painter* painter = ViewAccess::PreparePainter(this);
	if (painter == NULL)
		return;
	// Uses the same outline and the same scratch vector as StrokeRoundRect. The points are valid
	// until the next round rectangle of this view.
	RoundRectOutline(rect, xRadius, yRadius, fState->scratchPoints);
	painter->FillPolygon(
		fState->scratchPoints.data(), (int32)fState->scratchPoints.size(), p, ViewAccess::PaintOf(this));
}

void
BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeTriangle");
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kStrokeTriangle);
		op.a = a;
		op.b = b;
		op.c = c;
		op.fill = p;
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->StrokeTriangle(a, b, c, fState->draw.penSize, p, ViewAccess::PaintOf(this));
}

void
BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, BRect, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeTriangle");
	// The rectangle parameter has no name and is ignored; the three points alone decide what is
	// drawn.
	StrokeTriangle(a, b, c, p);
}

void
BView::FillTriangle(BPoint a, BPoint b, BPoint c, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillTriangle");
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kFillTriangle);
		op.a = a;
		op.b = b;
		op.c = c;
		op.fill = p;
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->FillTriangle(a, b, c, p, ViewAccess::PaintOf(this));
}

void
BView::FillTriangle(BPoint a, BPoint b, BPoint c, BRect, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillTriangle");
	FillTriangle(a, b, c, p);
}

void
BView::StrokeEllipse(BRect rect, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeEllipse");
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kStrokeEllipse);
		op.rect = rect;
		op.fill = p;
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->StrokeEllipse(rect, fState->draw.penSize, p, ViewAccess::PaintOf(this));
}

void
BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokeEllipse");
	// A centre of (50, 40) with radii 20 and 10 becomes the rectangle (30, 30, 70, 50). Recording,
	// too, sees just the rectangle form.
	StrokeEllipse(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void
BView::FillEllipse(BRect rect, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillEllipse");
	if (fState->picture != NULL) {
		PictureOp& op = Record(fState->picture, PictureOpCode::kFillEllipse);
		op.rect = rect;
		op.fill = p;
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->FillEllipse(rect, p, ViewAccess::PaintOf(this));
}

void
BView::FillEllipse(BPoint center, float xRadius, float yRadius, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillEllipse");
	FillEllipse(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void
BView::StrokePolygon(const BPoint* points, int32 count, bool closed, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "StrokePolygon");
	// Checked before recording, so an empty polygon leaves no op in the picture.
	if (points == NULL || count <= 0)
		return;
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		PictureOp& op = data.Add(PictureOpCode::kStrokePolygon);
		op.index = (int32)data.polygons.size();
		op.flag = closed;
		op.fill = p;
		// Copies the points, since the caller's array need not outlive the call.
		data.polygons.emplace_back(points, points + count);
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->StrokePolygon(points, count, closed, fState->draw.penSize, p, ViewAccess::PaintOf(this));
}

void
BView::FillPolygon(const BPoint* points, int32 count, ::pattern p)
{
	ViewAccess::CheckLock(this, "BView", "FillPolygon");
	if (points == NULL || count <= 0)
		return;
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		PictureOp& op = data.Add(PictureOpCode::kFillPolygon);
		op.index = (int32)data.polygons.size();
		op.fill = p;
		data.polygons.emplace_back(points, points + count);
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->FillPolygon(points, count, p, ViewAccess::PaintOf(this));
}

// #pragma mark - text

void
BView::DrawString(const char* string, escapement_delta* delta)
{
	ViewAccess::CheckLock(this, "BView", "DrawString");
	if (string == NULL)
		return;
	DrawString(string, (int32)strlen(string), delta);
}

void
BView::DrawString(const char* string, BPoint location, escapement_delta* delta)
{
	ViewAccess::CheckLock(this, "BView", "DrawString");
	if (string == NULL)
		return;
	// The pen moves even when the string turns out to be empty; only a NULL string leaves it where
	// it was.
	MovePenTo(location);
	DrawString(string, (int32)strlen(string), delta);
}

void
BView::DrawString(const char* string, int32 length, BPoint location, escapement_delta* delta)
{
	ViewAccess::CheckLock(this, "BView", "DrawString");
	if (string == NULL)
		return;
	MovePenTo(location);
	DrawString(string, length, delta);
}

void
BView::DrawString(const char* string, int32 length, escapement_delta* delta)
{
	ViewAccess::CheckLock(this, "BView", "DrawString");
	if (string == NULL || length <= 0)
		return;
	// The length is an upper limit: the text also ends at a zero byte before it. A length of 10
	// with "abc" draws 3 bytes, and nothing past the given length is read, so the string need not
	// be terminated.
	int32 available = 0;
	while (available < length && string[available] != '\0')
		available++;
	length = available;
	if (length == 0)
		return;

	interface::DrawState& draw = fState->draw;
	// A delta of two zeros counts as no delta, which allows the whole string to be drawn in one
	// call.
	bool spaced = delta != NULL && (delta->nonspace != 0 || delta->space != 0);
	// Unlike the other primitives, this one does not return after recording. It runs on to advance
	// the pen, so that the next DrawString without a location is recorded at the right place.
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		PictureOp& op = data.Add(PictureOpCode::kDrawString);
		op.index = (int32)data.strings.size();
		op.a = draw.pen;
		op.flag = spaced;
		if (spaced)
			op.delta = *delta;
		data.strings.emplace_back(string, (size_t)length);
	}

	// NULL both while recording and when nothing can be drawn. The widths then come from the font,
	// so the pen still advances past the text.
	render::Painter* painter = fState->picture == NULL ? ViewAccess::PreparePainter(this) : NULL;
	render::Paint paint = ViewAccess::PaintOf(this);
	if (!spaced) {
		float width = painter != NULL ? painter->DrawString(draw.font, string, length, draw.pen, paint)
									  : draw.font.StringWidth(string, length);
		draw.pen.x += width;
		return;
	}
	// With spacing, the text goes out one character at a time. If each character is 6 wide,
	// nonspace is 1 and space is 3, "a b" moves the pen by 7 + 9 + 7 = 23.
	for (int32 i = 0; i < length;) {
		// A UTF-8 character may take several bytes; they must be drawn and spaced as one. The loop
		// relies on a length of at least 1 to move forward.
		int32 charLength = render::CharacterLength(string + i, length - i);
		float width = painter != NULL ? painter->DrawString(draw.font, string + i, charLength, draw.pen, paint)
									  : draw.font.StringWidth(string + i, charLength);
		draw.pen.x += width + (string[i] == ' ' ? delta->space : delta->nonspace);
		i += charLength;
	}
}

void
BView::DrawChar(char c)
{
	ViewAccess::CheckLock(this, "BView", "DrawChar");
	// A single char has no terminating zero, so the explicit length of 1 is what keeps the reading
	// within it. A zero char draws nothing.
	DrawString(&c, 1);
}

void
BView::DrawChar(char c, BPoint location)
{
	ViewAccess::CheckLock(this, "BView", "DrawChar");
	MovePenTo(location);
	DrawString(&c, 1);
}

// #pragma mark - bitmaps

void
BView::DrawBitmap(const BBitmap* bitmap)
{
	ViewAccess::CheckLock(this, "BView", "DrawBitmap");
	// The bitmap's left top corner goes to the pen, which stays where it is afterwards.
	DrawBitmap(bitmap, fState->draw.pen);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	ViewAccess::CheckLock(this, "BView", "DrawBitmap");
	if (bitmap == NULL)
		return;
	BRect bounds = bitmap->Bounds();
	// Source and destination have the same size, so nothing is scaled: bounds of (0, 0, 31, 31) at
	// (10, 20) give the destination (10, 20, 41, 51).
	DrawBitmap(bitmap, bounds, bounds.OffsetToCopy(where));
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect dstRect)
{
	ViewAccess::CheckLock(this, "BView", "DrawBitmap");
	if (bitmap == NULL)
		return;
	DrawBitmap(bitmap, bitmap->Bounds(), dstRect);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect)
{
	ViewAccess::CheckLock(this, "BView", "DrawBitmap");
	if (bitmap == NULL || !bitmap->IsValid())
		return;
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		PictureOp& op = data.Add(PictureOpCode::kDrawBitmap);
		op.index = (int32)data.bitmaps.size();
		op.rect = srcRect;
		op.rect2 = dstRect;
		// The picture stores what CopyBitmap returns, not the caller's pointer.
		data.bitmaps.push_back(interface::CopyBitmap(bitmap));
		return;
	}
	if (render::Painter* painter = ViewAccess::PreparePainter(this))
		painter->DrawBitmap(bitmap, srcRect, dstRect, ViewAccess::PaintOf(this));
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap)
{
	// The asynchronous forms do the same work as DrawBitmap and finish it before they return.
	ViewAccess::CheckLock(this, "BView", "DrawBitmapAsync");
	DrawBitmap(bitmap);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	ViewAccess::CheckLock(this, "BView", "DrawBitmapAsync");
	DrawBitmap(bitmap, where);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect dstRect)
{
	ViewAccess::CheckLock(this, "BView", "DrawBitmapAsync");
	DrawBitmap(bitmap, dstRect);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect srcRect, BRect dstRect)
{
	ViewAccess::CheckLock(this, "BView", "DrawBitmapAsync");
	DrawBitmap(bitmap, srcRect, dstRect);
}

// #pragma mark - copying

void
BView::CopyBits(BRect src, BRect dst)
{
	ViewAccess::CheckLock(this, "BView", "CopyBits");
	// Copying is not recorded: while a picture is open the call does nothing.
	if (fOwner == NULL || fState->picture != NULL || !src.IsValid() || !dst.IsValid())
		return;
	render::Painter* painter = ViewAccess::PreparePainter(this);
	if (painter == NULL)
		return;
	painter->CopyRect(src, dst);

	// Where the source was not on screen (hidden by the view's edges or children, or waiting to be
	// redrawn), the copy brought nothing valid: those parts of the destination are redrawn.
	WindowState& windowState = WindowAccess::State(fOwner);
	// A window that has a bitmap stops after the copy; no area is marked for redrawing.
	if (windowState.bitmap != NULL)
		return;
	// PreparePainter above has brought windowOffset up to date, so it can be used directly.
	BPoint offset = fState->windowOffset + fState->draw.origin;
	clipping_rect srcPixels = render::PixelsOf(src.OffsetByCopy(offset));
	clipping_rect dstPixels = render::PixelsOf(dst.OffsetByCopy(offset));
	BRegion& missing = fState->scratchRegion;
	missing.Set(srcPixels);
	BRegion& valid = fState->scratchRegion2;
	// The valid pixels are those the view itself shows, less those still waiting for an update.
	// What remains of the source after taking them away has no usable content.
	ViewAccess::VisibleRegion(this, &valid);
	valid.Exclude(&windowState.invalid);
	missing.Exclude(&valid);
	if (missing.CountRects() == 0)
		return;
	bool sameSize = srcPixels.right - srcPixels.left == dstPixels.right - dstPixels.left
		&& srcPixels.bottom - srcPixels.top == dstPixels.bottom - dstPixels.top;
	// With equal sizes each missing source pixel has one matching destination pixel, so the region
	// is simply moved along. Say the view shows rows 0 to 99 and rows 20 to 119 are copied up by
	// 20: rows 100 to 119 are missing, and rows 80 to 99 get redrawn.
	if (sameSize) {
		missing.OffsetBy(dstPixels.left - srcPixels.left, dstPixels.top - srcPixels.top);
		BRegion destination(dstPixels);
		missing.IntersectWith(&destination);
	} else {
		// A scaled copy has no such one to one match, so any missing source pixel causes the whole
		// destination to be redrawn.
		missing.Set(dstPixels);
	}
	// Asked for again because the earlier region has lost its invalid parts, and those may need
	// redrawing too. The cut keeps children and the area outside the view from being invalidated.
	BRegion visible;
	ViewAccess::VisibleRegion(this, &visible);
	missing.IntersectWith(&visible);
	if (missing.CountRects() > 0)
		WindowAccess::InvalidateWindowRegion(fOwner, missing);
}

// #pragma mark - line arrays

void
BView::BeginLineArray(int32 count)
{
	ViewAccess::CheckLock(this, "BView", "BeginLineArray");
	if (count <= 0)
		return;
	// A capacity of 0 or more means that an array is open, and -1 that none is. Starting a new
	// array drops lines collected but not yet ended.
	fState->lineCapacity = count;
	fState->lines.clear();
	fState->lines.reserve((size_t)count);
}

void
BView::AddLine(BPoint start, BPoint end, rgb_color color)
{
	ViewAccess::CheckLock(this, "BView", "AddLine");
	// Lines outside an open array, or beyond the announced count, are dropped: after
	// BeginLineArray(2) a third line is ignored.
	if (fState->lineCapacity < 0 || (int32)fState->lines.size() >= fState->lineCapacity)
		return;
	fState->lines.push_back(interface::LineArrayEntry{start, end, color});
}

void
BView::EndLineArray()
{
	ViewAccess::CheckLock(this, "BView", "EndLineArray");
	if (fState->lineCapacity < 0)
		return;
	// Closed before drawing, so a second EndLineArray does nothing. Whether the lines are recorded
	// or drawn is decided here, not when they were added.
	fState->lineCapacity = -1;
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		Record(fState->picture, PictureOpCode::kLineArray).index = (int32)data.lineArrays.size();
		data.lineArrays.push_back(fState->lines);
		fState->lines.clear();
		return;
	}
	render::Painter* painter = ViewAccess::PreparePainter(this);
	if (painter != NULL) {
		render::Paint paint = ViewAccess::PaintOf(this);
		for (const interface::LineArrayEntry& line : fState->lines) {
			// B_SOLID_HIGH paints with the high colour, so each line's colour goes into the local
			// paint. The view's own high colour and pen stay unchanged.
			paint.high = line.color;
			painter->StrokeLine(line.start, line.end, fState->draw.penSize, B_SOLID_HIGH, paint);
		}
	}
	fState->lines.clear();
}

// #pragma mark - pictures

void
BView::BeginPicture(BPicture* picture)
{
	ViewAccess::CheckLock(this, "BView", "BeginPicture");
	if (picture == NULL)
		return;
	// Starting afresh is the same as appending, once the old contents are gone.
	PictureAccess::Data(picture).Clear();
	AppendToPicture(picture);
}

void
BView::AppendToPicture(BPicture* picture)
{
	ViewAccess::CheckLock(this, "BView", "AppendToPicture");
	if (picture == NULL)
		return;
	// The view keeps just the pointer, so the picture must live until EndPicture. There is one
	// such pointer: a second call while recording switches to the new picture and does not return
	// to the first.
	fState->picture = picture;
	// The picture starts from the state the view has now, so it plays back as it was recorded.
	interface::DrawState& draw = fState->draw;
	PictureData& data = PictureAccess::Data(picture);
	data.Add(PictureOpCode::kHighColor).color = draw.high;
	data.Add(PictureOpCode::kLowColor).color = draw.low;
	data.Add(PictureOpCode::kDrawingMode).mode = draw.mode;
	PictureOp& blending = data.Add(PictureOpCode::kBlendingMode);
	blending.alphaSource = draw.alphaSource;
	blending.alphaFunction = draw.alphaFunction;
	data.Add(PictureOpCode::kPenSize).value = draw.penSize;
	data.Add(PictureOpCode::kPenLocation).a = draw.pen;
	data.Add(PictureOpCode::kFont).index = (int32)data.fonts.size();
	data.fonts.push_back(draw.font);
}

BPicture*
BView::EndPicture()
{
	ViewAccess::CheckLock(this, "BView", "EndPicture");
	// Gives back the pointer passed at the start, or NULL when nothing was being recorded.
	BPicture* picture = fState->picture;
	fState->picture = NULL;
	return picture;
}

void
BView::DrawPicture(const BPicture* picture)
{
	ViewAccess::CheckLock(this, "BView", "DrawPicture");
	DrawPicture(picture, fState->draw.pen);
}

void
BView::DrawPicture(const BPicture* picture, BPoint where)
{
	ViewAccess::CheckLock(this, "BView", "DrawPicture");
	if (picture == NULL)
		return;
	const PictureData& source = PictureAccess::Data(picture);
	if (fState->picture != NULL) {
		PictureData& data = PictureAccess::Data(fState->picture);
		PictureOp& op = data.Add(PictureOpCode::kPicture);
		op.index = (int32)data.pictures.size();
		op.a = where;
		// The inner picture is copied as it is now, so changing it later does not alter the one
		// being recorded.
		data.pictures.push_back(std::make_shared<PictureData>(source));
		return;
	}
	// The saved state undoes what the replay changes (colours, font, pen, constraint) as well as
	// the shifted origin.
	PushState();
	// The position is added to the current origin: an origin of (5, 5) and a position of (10, 20)
	// give (15, 25).
	SetOrigin(fState->draw.origin + where);
	source.Replay(this);
	PopState();
}

void
BView::DrawPictureAsync(const BPicture* picture, BPoint where)
{
	ViewAccess::CheckLock(this, "BView", "DrawPictureAsync");
	DrawPicture(picture, where);
}

// Nothing to wait for: the primitives have already reached the framebuffer when they return. The
// same holds for Flush.
void
BView::Sync() const
{
}

void
BView::Flush() const
{
}
