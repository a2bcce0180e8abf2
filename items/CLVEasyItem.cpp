#include "CLVEasyItem.h"

#include <Bitmap.h>
#include <Font.h>
#include <Region.h>
#include <View.h>

#include <math.h>
#include <stdint.h>
#include <string.h>
#include <algorithm>
#include <new>
#include <stdlib.h>

#include "CLVColumnLayoutPrivate.h"
#include "ColumnListView.h"
#include "CLVRowDrawing.h"
#include "ShortenedTextPrivate.h"

namespace {

// A cell's kind: the kind in the low three bits, two flags above.
const int32 kKindMask = 0x07;
const int32 kKindNone = 0;  // no entry: an index beyond the lists
const int32 kKindEmpty = 1;
const int32 kKindText = 2;
const int32 kKindTruncatedText = 3;
const int32 kKindBitmap = 4;
const int32 kFlagOwnBitmap = 8;  // the bitmap is the item's copy
const int32 kFlagStale = 16;     // the shortened text must be recomputed before the next draw

// Truncation toward zero: 2.7 is stored as 2 and -2.7 as -2. Converting a float outside int32's range is
// undefined, so such offsets are held at the range's ends first, and one that is no number is 0.
int32
OffsetAsInteger(float offset)
{
	if (isnan(offset))
		return 0;
	if (offset >= 2147483647.0f)
		return INT32_MAX;
	if (offset <= -2147483648.0f)
		return INT32_MIN;
	return int32(offset);
}


using clv::IsNoRect;
using clv::kNoRect;

inline unsigned char
FoldCase(unsigned char c)
{
	return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

// The order of strcmp on the two texts with 'a' to 'z' folded to upper case, without copying them.
int
CompareFolded(const char* a, const char* b)
{
	const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
	const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
	for (;; pa++, pb++) {
		unsigned char ca = FoldCase(*pa);
		unsigned char cb = FoldCase(*pb);
		if (ca != cb || ca == 0)
			return int(ca) - int(cb);
	}
}


}  // namespace


char*
ToUpperStr(const char* text)
{
	if (text == NULL)
		return NULL;
	size_t length = strlen(text);
	char* upper = new char[length + 1];
	for (size_t i = 0; i <= length; i++)
		upper[i] = char(FoldCase(static_cast<unsigned char>(text[i])));
	return upper;
}


namespace {

inline size_t
Aligned(size_t size)
{
	return (size + 7) & ~(size_t)7;
}

}  // namespace


CLVEasyItem::CLVEasyItem(uint32 level, bool superitem, bool expanded, float minheight) :
	CLVListItem(level, superitem, expanded, minheight),
	fCells(NULL),
	fTextOffset(0.0)
{
	fEasyRow = true;
}


CLVEasyItem::~CLVEasyItem()
{
	const int32 count = CountCells();
	for (int32 column = 0; column < count; column++)
		ReleaseEntry(column);
	free(fCells);
}


char*
CLVEasyItem::ShortenedOf(const Cell* cell) const
{
	return fCells + cell->shortened;
}


const BBitmap*
CLVEasyItem::BitmapOf(const Cell* cell) const
{
	const BBitmap* bitmap;
	memcpy(&bitmap, fCells + cell->text, sizeof(bitmap));
	return bitmap;
}


int32
CLVEasyItem::KindAt(int32 column) const
{
	const Cell* cell = CellAt(column);
	return cell != NULL ? cell->kind : kKindNone;
}


void
CLVEasyItem::SetKind(int32 column, int32 kind)
{
	CellAt(column)->kind = kind;
}


void
CLVEasyItem::ReleaseEntry(int32 column)
{
	const Cell* cell = CellAt(column);
	if (cell != NULL && (cell->kind & kKindMask) == kKindBitmap && (cell->kind & kFlagOwnBitmap) != 0)
		delete BitmapOf(cell);
}


// The bytes a cell's content takes in the text area.
namespace {

size_t
TextBytes(int32 kind, const char* text)
{
	switch (kind & kKindMask) {
		case kKindText:
			return Aligned(strlen(text) + 1);
		case kKindTruncatedText:
			return Aligned(strlen(text) + 1) + Aligned(strlen(text) + 3);
		case kKindBitmap:
			return Aligned(sizeof(BBitmap*));
	}
	return 0;
}

}  // namespace


void
CLVEasyItem::SetCell(int32 column, int32 kind, const char* text, const BBitmap* bitmap, int32 offset)
{
	const int32 oldCount = CountCells();
	const int32 count = std::max(oldCount, column + 1);
	size_t size = sizeof(BlockHeader) + Aligned((size_t)count * sizeof(Cell));
	for (int32 c = 0; c < oldCount; c++) {
		if (c != column) {
			const Cell* cell = CellAt(c);
			size += TextBytes(cell->kind, (cell->kind & kKindMask) == kKindBitmap ? NULL : TextOf(cell));
		}
	}
	size += TextBytes(kind, text);

	char* block = static_cast<char*>(malloc(size));
	if (block == NULL)
		throw std::bad_alloc();
	BlockHeader* header = reinterpret_cast<BlockHeader*>(block);
	header->count = (uint32)count;
	header->size = (uint32)size;
	Cell* cells = reinterpret_cast<Cell*>(block + sizeof(BlockHeader));
	size_t at = sizeof(BlockHeader) + Aligned((size_t)count * sizeof(Cell));

	// Writes one content at the end of the text area: the text (and the shortened copy the old block held, or
	// the full text again), or the bitmap pointer.
	auto place = [&](Cell* cell, int32 cellKind, const char* full, const char* shortened, const BBitmap* image) {
		cell->text = 0;
		cell->shortened = 0;
		switch (cellKind & kKindMask) {
			case kKindText:
			case kKindTruncatedText: {
				const size_t length = strlen(full);
				memcpy(block + at, full, length + 1);
				cell->text = (uint32)at;
				at += Aligned(length + 1);
				if ((cellKind & kKindMask) == kKindTruncatedText) {
					memset(block + at, 0, length + 3);
					strcpy(block + at, shortened != NULL ? shortened : full);
					cell->shortened = (uint32)at;
					at += Aligned(length + 3);
				}
				break;
			}
			case kKindBitmap:
				memcpy(block + at, &image, sizeof(image));
				cell->text = (uint32)at;
				at += Aligned(sizeof(BBitmap*));
				break;
		}
	};

	for (int32 c = 0; c < count; c++) {
		Cell* cell = &cells[c];
		if (c == column) {
			cell->rect = kNoRect;
			cell->kind = kind;
			cell->extra = offset;
			place(cell, kind, text, NULL, bitmap);
		} else if (c < oldCount) {
			const Cell* old = CellAt(c);
			cell->rect = old->rect;
			cell->kind = old->kind;
			cell->extra = old->extra;
			const bool image = (old->kind & kKindMask) == kKindBitmap;
			place(cell, old->kind, image ? NULL : TextOf(old),
				(old->kind & kKindMask) == kKindTruncatedText ? ShortenedOf(old) : NULL, image ? BitmapOf(old) : NULL);
		} else {
			cell->rect = kNoRect;
			cell->kind = kKindEmpty;
			cell->extra = 0;
			cell->text = 0;
			cell->shortened = 0;
		}
	}
	free(fCells);
	fCells = block;
}


void
CLVEasyItem::SetColumnContent(int column, const char* text, bool truncate)
{
	if (column < 0 || column > kMaxColumnIndex)
		return;
	ReleaseEntry(column);
	if (text == NULL || text[0] == '\0')
		SetCell(column, kKindEmpty, NULL, NULL, 0);
	else
		SetCell(column, truncate ? (kKindTruncatedText | kFlagStale) : kKindText, text, NULL, 0);
}


void
CLVEasyItem::SetColumnContent(int column, const BBitmap* bitmap, float horizontalOffset, bool copy)
{
	if (column < 0 || column > kMaxColumnIndex)
		return;
	ReleaseEntry(column);
	if (bitmap == NULL) {
		SetCell(column, kKindEmpty, NULL, NULL, 0);
		return;
	}
	const BBitmap* content = bitmap;
	int32 kind = kKindBitmap;
	if (copy) {
		BBitmap* own = new BBitmap(bitmap->Bounds(), bitmap->ColorSpace(), false, false);
		memcpy(own->Bits(), bitmap->Bits(), size_t(bitmap->BitsLength() / 4) * 4);
		content = own;
		kind |= kFlagOwnBitmap;
	}
	SetCell(column, kind, NULL, content, OffsetAsInteger(horizontalOffset));
}


const char*
CLVEasyItem::GetColumnContentText(int column)
{
	int32 kind = KindAt(column) & kKindMask;
	if (kind != kKindText && kind != kKindTruncatedText)
		return NULL;
	return TextOf(CellAt(column));
}


const BBitmap*
CLVEasyItem::GetColumnContentBitmap(int column)
{
	if ((KindAt(column) & kKindMask) != kKindBitmap)
		return NULL;
	return BitmapOf(CellAt(column));
}


void
CLVEasyItem::DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete)
{
	CLVFillCell(owner, cell, IsSelected(), complete);

	int32 kind = KindAt(column);
	if (column < 0 || kind == kKindNone)
		return;

	CLVCellClip clip(owner, cell);
	CellAt(column)->rect = cell;

	switch (kind & kKindMask) {
		case kKindText:
		case kKindTruncatedText: {
			owner->SetHighColor(CLVRowTextColor);
			const char* text;
			if ((kind & kKindMask) == kKindTruncatedText) {
				if (kind & kFlagStale) {
					TruncateText(column, cell.right - cell.left);
					SetKind(column, kKindTruncatedText);
				}
				text = ShortenedOf(CellAt(column));
			} else
				text = TextOf(CellAt(column));
			float left = cell.left + 2.0f;
			const alignment textAlignment = AlignmentIn(owner, column);
			if (textAlignment != B_ALIGN_LEFT)
				left = CLVAlignedTextLeft(cell, owner->StringWidth(text), textAlignment);
			owner->DrawString(text, BPoint(left, cell.top + fTextOffset));
			break;
		}
		case kKindBitmap: {
			const BBitmap* bitmap = BitmapOf(CellAt(column));
			BRect bounds = bitmap->Bounds();
			BRect dest;
			dest.left = cell.left + float(CellAt(column)->extra);
			dest.right = dest.left + (bounds.right - bounds.left);
			dest.top = cell.top + ceilf(((cell.bottom - cell.top) - (bounds.bottom - bounds.top)) * 0.5f);
			dest.bottom = dest.top + (bounds.bottom - bounds.top);
			owner->SetDrawingMode(B_OP_OVER);
			owner->DrawBitmap(bitmap, dest);
			owner->SetDrawingMode(B_OP_COPY);
			break;
		}
	}
}


BRect
CLVEasyItem::TruncateText(int32 column, float width)
{
	BRect result = kNoRect;
	if ((KindAt(column) & kKindMask) != kKindTruncatedText)
		return result;

	char* kept = ShortenedOf(CellAt(column));
	const int32 firstChange = clv::ReshortenText(TextOf(CellAt(column)), kept, width - 4.0);
	const BRect& cached = CellAt(column)->rect;
	if (firstChange >= 0 && !IsNoRect(cached)) {
		result = cached;
		result.left = cached.left + 2.0 + be_plain_font->StringWidth(kept, firstChange);
	}
	return result;
}


void
CLVEasyItem::ColumnWidthChanged(int32 column, float width, ColumnListView* view)
{
	if (column < 0 || column >= CountCells())
		return;

	BRect& rect = CellAt(column)->rect;
	int32 kind = KindAt(column);
	if (IsNoRect(rect)) {
		// Never drawn or placed: there is no old width to move the other cells by. A shortened text
		// is recomputed when the cell is first drawn.
		if ((kind & kKindMask) == kKindTruncatedText)
			SetKind(column, kKindTruncatedText | kFlagStale);
		return;
	}

	float delta = width - (rect.right - rect.left);
	rect.right += delta;
	int32 count = CountCells();
	for (int32 other = 0; other < count; other++) {
		BRect* otherRect = &CellAt(other)->rect;
		if (other != column && otherRect->left > rect.left)
			otherRect->OffsetBy(delta, 0);
	}

	if ((kind & kKindMask) != kKindTruncatedText)
		return;

	BRect bounds = view->Bounds();
	if (bounds.bottom >= rect.top && bounds.top <= rect.bottom) {
		BRect invalid = TruncateText(column, width);
		SetKind(column, kKindTruncatedText);
		if (!IsNoRect(invalid))
			view->Invalidate(invalid);
	} else
		SetKind(column, kKindTruncatedText | kFlagStale);
}


void
CLVEasyItem::FrameChanged(int32 column, BRect frame, ColumnListView* view)
{
	if ((KindAt(column) & kKindMask) != kKindTruncatedText)
		return;
	BRect& rect = CellAt(column)->rect;
	if (rect == frame)
		return;
	rect = frame;
	if (frame.Intersects(view->Bounds())) {
		BRect invalid = TruncateText(column, frame.right - frame.left);
		SetKind(column, kKindTruncatedText);
		if (!IsNoRect(invalid))
			view->Invalidate(invalid);
	} else
		SetKind(column, kKindTruncatedText | kFlagStale);
}


void
CLVEasyItem::Update(BView* owner, const BFont* font)
{
	CLVListItem::Update(owner, font);
	fTextOffset = CLVTextBaseline(Height());
}


int
CLVEasyItem::CompareItems(const CLVListItem* a, const CLVListItem* b, int32 column)
{
	// A sort makes n log n of these: an easy row says so in a flag of its base, not by a dynamic type test.
	if (a == NULL || b == NULL || !a->fEasyRow || !b->fEasyRow || column < 0)
		return 0;
	const CLVEasyItem* itemA = static_cast<const CLVEasyItem*>(a);
	const CLVEasyItem* itemB = static_cast<const CLVEasyItem*>(b);
	const Cell* cellA = itemA->CellAt(column);
	const Cell* cellB = itemB->CellAt(column);
	const int32 kindA = cellA != NULL ? cellA->kind & kKindMask : kKindNone;
	const int32 kindB = cellB != NULL ? cellB->kind & kKindMask : kKindNone;
	if ((kindA != kKindText && kindA != kKindTruncatedText) || (kindB != kKindText && kindB != kKindTruncatedText))
		return 0;
	return CompareFolded(itemA->TextOf(cellA), itemB->TextOf(cellB));
}


const char*
CLVEasyItem::ColumnText(int32 column)
{
	return GetColumnContentText((int)column);
}


void
CLVEasyItem::SetColumnAlignment(int column, int32 textAlignment)
{
	if (column < 0
		|| (textAlignment != -1 && textAlignment != B_ALIGN_LEFT && textAlignment != B_ALIGN_RIGHT
			&& textAlignment != B_ALIGN_CENTER))
		return;
	if ((size_t)column >= fAlignments.size()) {
		if (textAlignment == -1)
			return;
		fAlignments.resize((size_t)column + 1, -1);
	}
	fAlignments[(size_t)column] = (int8)textAlignment;
}


int32
CLVEasyItem::ColumnAlignment(int column) const
{
	if (column < 0 || (size_t)column >= fAlignments.size())
		return -1;
	return fAlignments[(size_t)column];
}


alignment
CLVEasyItem::AlignmentIn(BView* owner, int32 column) const
{
	const int32 own = ColumnAlignment((int)column);
	if (own >= 0)
		return (alignment)own;
	ColumnListView* list = static_cast<ColumnListView*>(owner);
	CLVColumn* shown = list->ColumnAt(column);
	return shown != NULL ? shown->Alignment() : B_ALIGN_LEFT;
}
