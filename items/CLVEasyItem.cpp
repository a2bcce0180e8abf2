#include "CLVEasyItem.h"

#include <Bitmap.h>
#include <Font.h>
#include <Region.h>
#include <View.h>

#include <math.h>
#include <stdint.h>
#include <string.h>
#include <typeinfo>

#include "CLVColumnLayoutPrivate.h"
#include "ColumnListView.h"
#include "CLVRowDrawing.h"
#include "GetTruncatedString.h"

namespace {

// fColumnKinds values: the kind in the low three bits, two flags above.
const int32 kKindMask = 0x07;
const int32 kKindNone = 0;		// no entry: an index beyond the lists
const int32 kKindEmpty = 1;
const int32 kKindText = 2;
const int32 kKindTruncatedText = 3;
const int32 kKindBitmap = 4;
const int32 kFlagOwnBitmap = 8;		// the bitmap is the item's copy
const int32 kFlagStale = 16;		// the shortened text must be recomputed before the next draw

// Texts up to this size are shortened on the stack; longer ones in a heap buffer.
const size_t kStackBufferSize = 256;

// Truncation toward zero: 2.7 is stored as 2 and -2.7 as -2. Converting a float outside int32's range is
// undefined, so such offsets are held at the range's ends first, and one that is no number is 0.
int32 OffsetAsInteger(float offset)
{
	if (isnan(offset))
		return 0;
	if (offset >= 2147483647.0f)
		return INT32_MAX;
	if (offset <= -2147483648.0f)
		return INT32_MIN;
	return int32(offset);
}

inline void* AsPointer(intptr_t value) { return reinterpret_cast<void*>(value); }
inline intptr_t AsInteger(void* pointer) { return reinterpret_cast<intptr_t>(pointer); }

using clv::IsNoRect;
using clv::kNoRect;

inline unsigned char FoldCase(unsigned char c)
{
	return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

// The order of strcmp on the two texts with 'a' to 'z' folded to upper case, without copying them.
int CompareFolded(const char* a, const char* b)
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

// The dynamic type test of the compare function, with the exact class checked first: a sort makes n log n
// of these, and rows are usually plain easy items.
const CLVEasyItem* AsEasyItem(const CLVListItem* item)
{
	if (item == NULL)
		return NULL;
	if (typeid(*item) == typeid(CLVEasyItem))
		return static_cast<const CLVEasyItem*>(item);
	return dynamic_cast<const CLVEasyItem*>(item);
}

} // namespace


char* ToUpperStr(const char* text)
{
	if (text == NULL)
		return NULL;
	size_t length = strlen(text);
	char* upper = new char[length + 1];
	for (size_t i = 0; i <= length; i++)
		upper[i] = char(FoldCase(static_cast<unsigned char>(text[i])));
	return upper;
}


CLVEasyItem::CLVEasyItem(uint32 level, bool superitem, bool expanded, float minheight)
	:
	CLVListItem(level, superitem, expanded, minheight),
	fColumnKinds(20),
	fColumnContents(20),
	fColumnExtras(20),
	fColumnRects(20),
	fTextOffset(0.0)
{
}


CLVEasyItem::~CLVEasyItem()
{
	int32 count = fColumnKinds.CountItems();
	for (int32 column = 0; column < count; column++) {
		ReleaseEntry(column);
		delete static_cast<BRect*>(fColumnRects.ItemAt(column));
	}
}


int32 CLVEasyItem::KindAt(int32 column) const
{
	if (column < 0 || column >= fColumnKinds.CountItems())
		return kKindNone;
	return int32(AsInteger(fColumnKinds.ItemAt(column)));
}


void CLVEasyItem::ReleaseEntry(int32 column)
{
	int32 kind = KindAt(column);
	switch (kind & kKindMask) {
		case kKindText:
			delete[] static_cast<char*>(fColumnContents.ItemAt(column));
			break;
		case kKindTruncatedText:
			delete[] static_cast<char*>(fColumnContents.ItemAt(column));
			delete[] static_cast<char*>(fColumnExtras.ItemAt(column));
			break;
		case kKindBitmap:
			if (kind & kFlagOwnBitmap)
				delete static_cast<BBitmap*>(fColumnContents.ItemAt(column));
			break;
	}
}


void CLVEasyItem::PrepListsForSet(int column)
{
	int32 count = fColumnKinds.CountItems();
	if (column < count) {
		ReleaseEntry(column);
		*static_cast<BRect*>(fColumnRects.ItemAt(column)) = kNoRect;
		return;
	}
	while (fColumnKinds.CountItems() <= column) {
		fColumnKinds.AddItem(AsPointer(kKindEmpty));
		fColumnContents.AddItem(NULL);
		fColumnExtras.AddItem(NULL);
		fColumnRects.AddItem(new BRect(kNoRect));
	}
}


void CLVEasyItem::SetColumnContent(int column, const char* text, bool truncate)
{
	if (column < 0 || column > kMaxColumnIndex)
		return;
	PrepListsForSet(column);
	if (text == NULL || text[0] == '\0') {
		fColumnKinds.ReplaceItem(column, AsPointer(kKindEmpty));
		fColumnContents.ReplaceItem(column, NULL);
		fColumnExtras.ReplaceItem(column, NULL);
		return;
	}
	size_t length = strlen(text);
	char* copy = new char[length + 1];
	memcpy(copy, text, length + 1);
	fColumnContents.ReplaceItem(column, copy);
	if (truncate) {
		char* shortened = new char[length + 3];
		memcpy(shortened, text, length + 1);
		fColumnKinds.ReplaceItem(column, AsPointer(kKindTruncatedText | kFlagStale));
		fColumnExtras.ReplaceItem(column, shortened);
	} else {
		fColumnKinds.ReplaceItem(column, AsPointer(kKindText));
		fColumnExtras.ReplaceItem(column, NULL);
	}
}


void CLVEasyItem::SetColumnContent(int column, const BBitmap* bitmap, float horizontalOffset, bool copy)
{
	if (column < 0 || column > kMaxColumnIndex)
		return;
	PrepListsForSet(column);
	if (bitmap == NULL) {
		fColumnKinds.ReplaceItem(column, AsPointer(kKindEmpty));
		fColumnContents.ReplaceItem(column, NULL);
		fColumnExtras.ReplaceItem(column, AsPointer(0));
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
	fColumnKinds.ReplaceItem(column, AsPointer(kind));
	fColumnContents.ReplaceItem(column, const_cast<BBitmap*>(content));
	fColumnExtras.ReplaceItem(column, AsPointer(intptr_t(OffsetAsInteger(horizontalOffset))));
}


const char* CLVEasyItem::GetColumnContentText(int column)
{
	int32 kind = KindAt(column) & kKindMask;
	if (kind != kKindText && kind != kKindTruncatedText)
		return NULL;
	return static_cast<const char*>(fColumnContents.ItemAt(column));
}


const BBitmap* CLVEasyItem::GetColumnContentBitmap(int column)
{
	if ((KindAt(column) & kKindMask) != kKindBitmap)
		return NULL;
	return static_cast<const BBitmap*>(fColumnContents.ItemAt(column));
}


void CLVEasyItem::DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete)
{
	CLVFillCell(owner, cell, IsSelected(), complete);

	int32 kind = KindAt(column);
	if (column < 0 || kind == kKindNone)
		return;

	CLVCellClip clip(owner, cell);
	*static_cast<BRect*>(fColumnRects.ItemAt(column)) = cell;

	switch (kind & kKindMask) {
		case kKindText:
		case kKindTruncatedText:
		{
			owner->SetHighColor(CLVRowTextColor);
			const char* text;
			if ((kind & kKindMask) == kKindTruncatedText) {
				if (kind & kFlagStale) {
					TruncateText(column, cell.right - cell.left);
					fColumnKinds.ReplaceItem(column, AsPointer(kKindTruncatedText));
				}
				text = static_cast<const char*>(fColumnExtras.ItemAt(column));
			} else
				text = static_cast<const char*>(fColumnContents.ItemAt(column));
			float left = cell.left + 2.0f;
			const alignment textAlignment = AlignmentIn(owner, column);
			if (textAlignment != B_ALIGN_LEFT)
				left = CLVAlignedTextLeft(cell, owner->StringWidth(text), textAlignment);
			owner->DrawString(text, BPoint(left, cell.top + fTextOffset));
			break;
		}
		case kKindBitmap:
		{
			const BBitmap* bitmap = static_cast<const BBitmap*>(fColumnContents.ItemAt(column));
			BRect bounds = bitmap->Bounds();
			BRect dest;
			dest.left = cell.left + float(AsInteger(fColumnExtras.ItemAt(column)));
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


BRect CLVEasyItem::TruncateText(int32 column, float width)
{
	BRect result = kNoRect;
	if ((KindAt(column) & kKindMask) != kKindTruncatedText)
		return result;

	const char* full = static_cast<const char*>(fColumnContents.ItemAt(column));
	char* kept = static_cast<char*>(fColumnExtras.ItemAt(column));
	size_t needed = strlen(full) + 3;
	char stackBuffer[kStackBufferSize];
	char* buffer = needed <= kStackBufferSize ? stackBuffer : new char[needed];
	GetTruncatedString(full, buffer, width - 4.0);

	if (strcmp(buffer, kept) != 0) {
		const BRect& cached = *static_cast<BRect*>(fColumnRects.ItemAt(column));
		if (!IsNoRect(cached)) {
			int32 firstChange = 0;
			while (buffer[firstChange] != '\0' && buffer[firstChange] == kept[firstChange])
				firstChange++;
			result = cached;
			result.left = cached.left + 2.0 + be_plain_font->StringWidth(buffer, firstChange);
		}
		strcpy(kept, buffer);
	}

	if (buffer != stackBuffer)
		delete[] buffer;
	return result;
}


void CLVEasyItem::ColumnWidthChanged(int32 column, float width, ColumnListView* view)
{
	if (column < 0 || column >= fColumnKinds.CountItems())
		return;

	BRect& rect = *static_cast<BRect*>(fColumnRects.ItemAt(column));
	int32 kind = KindAt(column);
	if (IsNoRect(rect)) {
		// Never drawn or placed: there is no old width to move the other cells by. A shortened text
		// is recomputed when the cell is first drawn.
		if ((kind & kKindMask) == kKindTruncatedText)
			fColumnKinds.ReplaceItem(column, AsPointer(kKindTruncatedText | kFlagStale));
		return;
	}

	float delta = width - (rect.right - rect.left);
	rect.right += delta;
	int32 count = fColumnRects.CountItems();
	for (int32 other = 0; other < count; other++) {
		BRect* otherRect = static_cast<BRect*>(fColumnRects.ItemAt(other));
		if (other != column && otherRect->left > rect.left)
			otherRect->OffsetBy(delta, 0);
	}

	if ((kind & kKindMask) != kKindTruncatedText)
		return;

	BRect bounds = view->Bounds();
	if (bounds.bottom >= rect.top && bounds.top <= rect.bottom) {
		BRect invalid = TruncateText(column, width);
		fColumnKinds.ReplaceItem(column, AsPointer(kKindTruncatedText));
		if (!IsNoRect(invalid))
			view->Invalidate(invalid);
	} else
		fColumnKinds.ReplaceItem(column, AsPointer(kKindTruncatedText | kFlagStale));
}


void CLVEasyItem::FrameChanged(int32 column, BRect frame, ColumnListView* view)
{
	if ((KindAt(column) & kKindMask) != kKindTruncatedText)
		return;
	BRect& rect = *static_cast<BRect*>(fColumnRects.ItemAt(column));
	if (rect == frame)
		return;
	rect = frame;
	if (frame.Intersects(view->Bounds())) {
		BRect invalid = TruncateText(column, frame.right - frame.left);
		fColumnKinds.ReplaceItem(column, AsPointer(kKindTruncatedText));
		if (!IsNoRect(invalid))
			view->Invalidate(invalid);
	} else
		fColumnKinds.ReplaceItem(column, AsPointer(kKindTruncatedText | kFlagStale));
}


void CLVEasyItem::Update(BView* owner, const BFont* font)
{
	CLVListItem::Update(owner, font);
	fTextOffset = CLVTextBaseline(Height());
}


int CLVEasyItem::CompareItems(const CLVListItem* a, const CLVListItem* b, int32 column)
{
	const CLVEasyItem* itemA = AsEasyItem(a);
	const CLVEasyItem* itemB = AsEasyItem(b);
	if (itemA == NULL || itemB == NULL || column < 0)
		return 0;
	int32 kindA = itemA->KindAt(column) & kKindMask;
	int32 kindB = itemB->KindAt(column) & kKindMask;
	if ((kindA != kKindText && kindA != kKindTruncatedText)
		|| (kindB != kKindText && kindB != kKindTruncatedText))
		return 0;
	return CompareFolded(static_cast<const char*>(itemA->fColumnContents.ItemAt(column)),
		static_cast<const char*>(itemB->fColumnContents.ItemAt(column)));
}


const char* CLVEasyItem::ColumnText(int32 column)
{
	return GetColumnContentText((int)column);
}


void CLVEasyItem::SetColumnAlignment(int column, int32 textAlignment)
{
	if (column < 0 || (textAlignment != -1 && textAlignment != B_ALIGN_LEFT && textAlignment != B_ALIGN_RIGHT
			&& textAlignment != B_ALIGN_CENTER))
		return;
	if ((size_t)column >= fAlignments.size()) {
		if (textAlignment == -1)
			return;
		fAlignments.resize((size_t)column + 1, -1);
	}
	fAlignments[(size_t)column] = (int8)textAlignment;
}


int32 CLVEasyItem::ColumnAlignment(int column) const
{
	if (column < 0 || (size_t)column >= fAlignments.size())
		return -1;
	return fAlignments[(size_t)column];
}


alignment CLVEasyItem::AlignmentIn(BView* owner, int32 column) const
{
	const int32 own = ColumnAlignment((int)column);
	if (own >= 0)
		return (alignment)own;
	ColumnListView* list = static_cast<ColumnListView*>(owner);
	CLVColumn* shown = list->ColumnAt(column);
	return shown != NULL ? shown->Alignment() : B_ALIGN_LEFT;
}
