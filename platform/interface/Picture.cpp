// BPicture and the playback of recorded drawing calls.

#include <Picture.h>

#include <Bitmap.h>
#include <View.h>

#include "interface/PictureData.h"

#include <cstring>

namespace interface {

// Keeps drawing calls as an ordered list of operations and plays them back by making the same
// calls on a view. Operands of varying size, such as strings, fonts and regions, sit in side
// lists, and an operation refers to them by index. Clear therefore empties the operations and the
// side lists together, or indexes would point at the wrong entries. A BPicture owns one such
// record for its whole life, and PictureAccess hands out references to it.
void
PictureData::Clear()
{
	ops.clear();
	strings.clear();
	fonts.clear();
	bitmaps.clear();
	polygons.clear();
	regions.clear();
	lineArrays.clear();
	pictures.clear();
}

// Every field gets a default, so a caller sets only what its code uses. Finish filling the
// returned operation before the next Add, which may move the list's elements.
PictureOp&
PictureData::Add(PictureOpCode code)
{
	ops.emplace_back();
	PictureOp& op = ops.back();
	op.code = code;
	op.fill = B_SOLID_HIGH;
	op.color = make_color(0, 0, 0);
	op.mode = B_OP_COPY;
	op.alphaSource = B_PIXEL_ALPHA;
	op.alphaFunction = B_ALPHA_OVERLAY;
	op.value = 0;
	op.value2 = 0;
	// Marks an operation without a side-list entry; Replay takes it on kConstrainClipping as
	// removing the constraint.
	op.index = -1;
	op.flag = false;
	op.delta.nonspace = 0;
	op.delta.space = 0;
	return op;
}

// Order matters, because each drawing call uses the state left by the operations before it. State
// changes stay in the view afterwards unless the recording itself pushes and pops.
void
PictureData::Replay(BView* view) const
{
	for (const PictureOp& op : ops) {
		switch (op.code) {
			case PictureOpCode::kHighColor:
				view->SetHighColor(op.color);
				break;
			case PictureOpCode::kLowColor:
				view->SetLowColor(op.color);
				break;
			case PictureOpCode::kDrawingMode:
				view->SetDrawingMode(op.mode);
				break;
			case PictureOpCode::kBlendingMode:
				view->SetBlendingMode(op.alphaSource, op.alphaFunction);
				break;
			case PictureOpCode::kPenSize:
				view->SetPenSize(op.value);
				break;
			case PictureOpCode::kPenLocation:
				view->MovePenTo(op.a);
				break;
			case PictureOpCode::kFont:
				view->SetFont(&fonts[op.index], B_FONT_ALL);
				break;
			case PictureOpCode::kPushState:
				view->PushState();
				break;
			case PictureOpCode::kPopState:
				view->PopState();
				break;
			case PictureOpCode::kConstrainClipping:
				if (op.index < 0) {
					view->ConstrainClippingRegion(NULL);
				} else {
					// The view takes a non-const region, so it gets a copy and the recording stays
					// unchanged for the next replay.
					BRegion region(regions[op.index]);
					view->ConstrainClippingRegion(&region);
				}
				break;
			case PictureOpCode::kStrokeLine:
				view->StrokeLine(op.a, op.b, op.fill);
				break;
			case PictureOpCode::kStrokeRect:
				view->StrokeRect(op.rect, op.fill);
				break;
			case PictureOpCode::kFillRect:
				view->FillRect(op.rect, op.fill);
				break;
			case PictureOpCode::kFillRegion: {
				BRegion region(regions[op.index]);
				view->FillRegion(&region, op.fill);
				break;
			}
			case PictureOpCode::kInvertRect:
				view->InvertRect(op.rect);
				break;
			case PictureOpCode::kStrokeRoundRect:
				view->StrokeRoundRect(op.rect, op.value, op.value2, op.fill);
				break;
			case PictureOpCode::kFillRoundRect:
				view->FillRoundRect(op.rect, op.value, op.value2, op.fill);
				break;
			case PictureOpCode::kStrokeTriangle:
				view->StrokeTriangle(op.a, op.b, op.c, op.fill);
				break;
			case PictureOpCode::kFillTriangle:
				view->FillTriangle(op.a, op.b, op.c, op.fill);
				break;
			case PictureOpCode::kStrokeEllipse:
				view->StrokeEllipse(op.rect, op.fill);
				break;
			case PictureOpCode::kFillEllipse:
				view->FillEllipse(op.rect, op.fill);
				break;
			case PictureOpCode::kStrokePolygon: {
				const std::vector<BPoint>& points = polygons[op.index];
				// Here the flag means that the outline is closed.
				view->StrokePolygon(points.data(), (int32)points.size(), op.flag, op.fill);
				break;
			}
			case PictureOpCode::kFillPolygon: {
				const std::vector<BPoint>& points = polygons[op.index];
				view->FillPolygon(points.data(), (int32)points.size(), op.fill);
				break;
			}
			case PictureOpCode::kDrawString: {
				const std::string& text = strings[op.index];
				escapement_delta delta = op.delta;
				// Here the flag tells whether spacing was recorded; without it the view gets NULL.
				view->DrawString(text.data(), (int32)text.size(), op.a, op.flag ? &delta : NULL);
				break;
			}
			case PictureOpCode::kDrawBitmap:
				view->DrawBitmap(bitmaps[op.index].get(), op.rect, op.rect2);
				break;
			case PictureOpCode::kLineArray: {
				const std::vector<LineArrayEntry>& lines = lineArrays[op.index];
				// Leaves only the switch, so replay goes on with the next operation.
				if (lines.empty())
					break;
				view->BeginLineArray((int32)lines.size());
				for (const LineArrayEntry& line : lines)
					view->AddLine(line.start, line.end, line.color);
				view->EndLineArray();
				break;
			}
			case PictureOpCode::kPicture: {
				view->PushState();
				// Offsets add up through nested pictures: with the origin at (10, 5) and an offset
				// of (3, 4), the inner picture draws from (13, 9). The surrounding push and pop
				// restore the origin and undo state the inner picture changed.
				view->SetOrigin(view->Origin() + op.a);
				pictures[op.index]->Replay(view);
				view->PopState();
				break;
			}
		}
	}
}

PictureData&
PictureAccess::Data(BPicture* picture)
{
	return *picture->fData;
}

const PictureData&
PictureAccess::Data(const BPicture* picture)
{
	return *picture->fData;
}

std::shared_ptr<const BBitmap>
CopyBitmap(const BBitmap* bitmap)
{
	BBitmap* copy = new BBitmap(bitmap->Bounds(), bitmap->ColorSpace());
	// The copy uses the source's length, so both buffers must be equally long. Otherwise the new
	// bitmap is returned without the source's pixels.
	if (copy->IsValid() && copy->BitsLength() == bitmap->BitsLength())
		memcpy(copy->Bits(), bitmap->Bits(), (size_t)bitmap->BitsLength());
	return std::shared_ptr<const BBitmap>(copy);
}

}  // namespace interface

BPicture::BPicture() :
	fData(new interface::PictureData)
{
}

BPicture::BPicture(const BPicture& other) :
	fData(new interface::PictureData(*other.fData))
{
}

BPicture&
BPicture::operator=(const BPicture& other)
{
	// Replaces the contents but keeps the record, so references from PictureAccess::Data still
	// refer to this picture.
	if (this != &other)
		*fData = *other.fData;
	return *this;
}

BPicture::~BPicture()
{
	delete fData;
}

int32
BPicture::CountOperations() const
{
	// State changes count too, and a nested picture counts as one.
	return (int32)fData->ops.size();
}
