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
#include "CLVKeyedSortPrivate.h"
#include "ColumnListView.h"
#include "CLVRowDrawing.h"
#include "RowTextBaselinePrivate.h"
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

// Texts up to this many bytes are shortened and drawn from the stack.
const size_t kStackTextSize = 256;

// The bytes a content takes in the text area: a text of length bytes and its NUL (with the shortening before
// it), or the bitmap pointer and the offset.
size_t
DataBytes(int32 kind, size_t length)
{
	switch (kind & kKindMask) {
		case kKindText:
			return length + 1;
		case kKindTruncatedText:
			return sizeof(uint32) + length + 1;
		case kKindBitmap:
			return sizeof(BBitmap*) + sizeof(int32);
	}
	return 0;
}

// Where a content starts, before its data offset (a shortened text keeps its shortening before the text).
size_t
DataLead(int32 kind)
{
	return (kind & kKindMask) == kKindTruncatedText ? sizeof(uint32) : 0;
}

bool
HasData(int32 kind)
{
	const int32 k = kind & kKindMask;
	return k == kKindText || k == kKindTruncatedText || k == kKindBitmap;
}

// A buffer of the stack for short texts, of the heap beyond.
class TextBuffer {
public:
	explicit TextBuffer(size_t size) :
		fText(size <= kStackTextSize ? fStack : new char[size])
	{
	}
	~TextBuffer()
	{
		if (fText != fStack)
			delete[] fText;
	}
	char*
	Text()
	{
		return fText;
	}

private:
	TextBuffer(const TextBuffer&) = delete;
	TextBuffer& operator=(const TextBuffer&) = delete;

	char fStack[kStackTextSize];
	char* fText;
};

}  // namespace


CLVEasyItem::CLVEasyItem(uint32 level, bool superitem, bool expanded, float minheight) :
	CLVListItem(level, superitem, expanded, minheight),
	fTextOffset(0.0)
{
	*reinterpret_cast<BlockHeader*>(fInline) = BlockHeader{0, 0, 0, 0, sizeof(BlockHeader)};
	fEasyRow = true;
	// CompareItems is strcmp on case-folded texts: the sorts may order its rows by keys made from the texts.
	// Told once, before any easy row can be sorted; the lambda reads the flag a row of this class sets.
	static const bool sToldSorts = [] {
		CLVRegisterTextOrder(
			&CompareItems,
			[](const CLVListItem* row, int32 column) -> const char* {
				if (!row->fEasyRow)
					return NULL;
				return const_cast<CLVEasyItem*>(static_cast<const CLVEasyItem*>(row))
					->GetColumnContentText((int)column);
			},
			&FoldCase);
		return true;
	}();
	(void)sToldSorts;
}


CLVEasyItem::~CLVEasyItem()
{
	for (int32 column = Header()->first; column < (int32)Header()->count; column++)
		ReleaseEntry(column);
	if (IsApart())
		free(Block());
}


inline size_t
CLVEasyItem::CellsEnd() const
{
	return sizeof(BlockHeader) + (size_t)(Header()->count - Header()->first) * sizeof(Cell);
}


BRect
CLVEasyItem::RectOf(int32 column) const
{
	BRect rect = kNoRect;
	if (HasRects() && column >= 0 && column < (int32)Header()->count)
		memcpy(&rect, Block() + CellsEnd() + (size_t)column * sizeof(BRect), sizeof(rect));
	return rect;
}


void
CLVEasyItem::SetRect(int32 column, BRect rect)
{
	if (column < 0 || column >= (int32)Header()->count)
		return;
	if (!HasRects()) {
		const size_t count = Header()->count;
		const size_t at = CellsEnd();
		Reserve(count * sizeof(BRect));
		Open(at, count * sizeof(BRect));
		Header()->flags |= kHasRects;
		for (size_t c = 0; c < count; c++)
			memcpy(Block() + at + c * sizeof(BRect), &kNoRect, sizeof(BRect));
	}
	memcpy(Block() + CellsEnd() + (size_t)column * sizeof(BRect), &rect, sizeof(rect));
}


// A cell's rectangle is read only by the shortening of its own text and, for a column that reports widths to
// the rows, to move the cells right of it when it is resized: other rows need none.
bool
CLVEasyItem::NeedsRect(BView* owner, int32 column, int32 kind) const
{
	if (HasRects() || (kind & kKindMask) == kKindTruncatedText)
		return true;
	CLVColumn* shown = static_cast<ColumnListView*>(owner)->ColumnAt(column);
	return shown != NULL && (shown->Flags() & CLV_REPORT_WIDTH_TO_ITEMS) != 0;
}


size_t
CLVEasyItem::ShortenedInto(const Cell* cell, char* out) const
{
	uint32 shortening;
	memcpy(&shortening, Block() + cell->Data() - sizeof(uint32), sizeof(shortening));
	const size_t kept = shortening >> 2;
	const size_t stops = shortening & 3;
	memcpy(out, TextOf(cell), kept);
	memset(out + kept, '.', stops);
	out[kept + stops] = '\0';
	return kept + stops;
}


// The shortening only ever keeps the start of the text and puts up to three full stops behind it.
void
CLVEasyItem::SetShortened(Cell* cell, const char* shortened)
{
	const char* full = TextOf(cell);
	size_t kept = 0;
	while (shortened[kept] != '\0' && shortened[kept] == full[kept])
		kept++;
	WriteShortening(cell, kept, strlen(shortened + kept));
}


void
CLVEasyItem::WriteShortening(Cell* cell, size_t kept, size_t stops)
{
	WriteShorteningAt(Block() + cell->Data(), kept, stops);
}


inline void
CLVEasyItem::WriteShorteningAt(char* text, size_t kept, size_t stops)
{
	const uint32 shortening = (uint32)(kept << 2) | (uint32)(stops & 3);
	memcpy(text - sizeof(uint32), &shortening, sizeof(shortening));
}


const BBitmap*
CLVEasyItem::BitmapOf(const Cell* cell) const
{
	const BBitmap* bitmap;
	memcpy(&bitmap, Block() + cell->Data(), sizeof(bitmap));
	return bitmap;
}


int32
CLVEasyItem::KindAt(int32 column) const
{
	if (column < 0)
		return kKindNone;
	const Cell* cell = CellAt(column);
	if (cell != NULL)
		return cell->kind;
	return column < (int32)Header()->entries ? kKindEmpty : kKindNone;
}


void
CLVEasyItem::SetKind(int32 column, int32 kind)
{
	CellAt(column)->kind = (uint8)kind;
}


inline void
CLVEasyItem::ReleaseEntry(int32 column)
{
	const Cell* cell = CellAt(column);
	if (cell != NULL && (cell->kind & kKindMask) == kKindBitmap && (cell->kind & kFlagOwnBitmap) != 0)
		delete BitmapOf(cell);
}


void
CLVEasyItem::SetApart(char* block)
{
	memcpy(fInline, &kApart, sizeof(kApart));
	memcpy(fInline + kApartAddress, &block, sizeof(block));
}


inline void
CLVEasyItem::Reserve(size_t bytes)
{
	const size_t used = Header()->used;
	const size_t size = used + bytes;
	char* block;
	if (!IsApart()) {
		if (size <= sizeof(fInline))
			return;
		block = static_cast<char*>(malloc(size));
		if (block != NULL)
			memcpy(block, fInline, used);
	} else
		block = static_cast<char*>(realloc(Block(), size));
	if (block == NULL)
		throw std::bad_alloc();
	SetApart(block);
}


// Rows are mostly filled column by column: the first cell stored brings the next two along (as no entries), so
// that the columns set after it find their cells in place.
inline int32
CLVEasyItem::FirstCellsEnd(int32 column)
{
	return std::min(column + kFirstCells, kMaxColumnIndex + 1);
}


inline size_t
CLVEasyItem::CellGrowth(int32 column) const
{
	if (Header()->first == Header()->count)
		return (size_t)(FirstCellsEnd(column) - column) * sizeof(Cell);
	const int32 first = Header()->first;
	const int32 count = Header()->count;
	if (column < first)
		return (size_t)(first - column) * sizeof(Cell);
	if (column >= count)
		return (size_t)(column + 1 - count) * (sizeof(Cell) + (HasRects() ? sizeof(BRect) : 0));
	return 0;
}


inline char*
CLVEasyItem::Open(size_t at, size_t bytes)
{
	char* block = Block();
	const size_t used = Header()->used;
	// The offsets first, while the cells are where the header says.
	for (int32 column = Header()->first; column < (int32)Header()->count; column++) {
		Cell* cell = CellAt(column);
		if (HasData(cell->kind) && cell->Data() >= at)
			cell->SetData(cell->Data() + (uint32)bytes);
	}
	memmove(block + at + bytes, block + at, used - at);
	Header()->used = (uint32)(used + bytes);
	return block;
}


void
CLVEasyItem::Close(size_t at, size_t bytes)
{
	const size_t used = Header()->used;
	for (int32 column = Header()->first; column < (int32)Header()->count; column++) {
		Cell* cell = CellAt(column);
		if (HasData(cell->kind) && cell->Data() > at)
			cell->SetData(cell->Data() - (uint32)bytes);
	}
	char* block = Block();
	memmove(block + at, block + at + bytes, used - at - bytes);
	Header()->used = (uint32)(used - bytes);
	if (!IsApart())
		return;
	block = static_cast<char*>(realloc(block, used - bytes));
	if (block != NULL)
		SetApart(block);
}


inline CLVEasyItem::Cell*
CLVEasyItem::EnsureCell(int32 column)
{
	// No stored cell yet: the first one is the column's, and the next ones come with it.
	int32 last = column;
	if (Header()->first == Header()->count) {
		Header()->first = (uint16)column;
		Header()->count = (uint16)column;
		last = FirstCellsEnd(column) - 1;
	}
	const int32 first = Header()->first;
	const int32 count = Header()->count;
	if (column < first) {
		// The new cells go in front of the others; the rectangles are by column and stay.
		const int32 added = first - column;
		Open(sizeof(BlockHeader), (size_t)added * sizeof(Cell));
		Header()->first = (uint16)column;
		Cell* cells = CellAt(column);
		for (int32 c = 0; c < added; c++)
			cells[c] = Cell{0, 0, (uint8)(column + c < (int32)Header()->entries ? kKindEmpty : kKindNone), -1};
	} else if (last >= count) {
		const int32 added = last + 1 - count;
		const bool rects = HasRects();
		const size_t cellsEnd = CellsEnd();
		Open(cellsEnd, (size_t)added * sizeof(Cell));
		if (rects)
			Open(
				cellsEnd + (size_t)added * sizeof(Cell) + (size_t)count * sizeof(BRect), (size_t)added * sizeof(BRect));
		Header()->count = (uint16)(last + 1);
		for (int32 c = count; c <= last; c++) {
			*CellAt(c) = Cell{0, 0, kKindNone, -1};
			if (rects)
				memcpy(Block() + CellsEnd() + (size_t)c * sizeof(BRect), &kNoRect, sizeof(BRect));
		}
	}
	return CellAt(column);
}


// A row is mostly filled column after column with short texts: a text for a column whose cell is stored and
// holds nothing yet (or a row's first text), in a block inside the row that has room for it, is appended
// without the general path's moves and checks; it leaves the block as that path would. False when it does not
// apply, with nothing changed.
// Inlined into SetColumnContent, which it is most of.
inline __attribute__((always_inline)) bool
CLVEasyItem::AppendInline(int32 column, int32 kind, const char* text, size_t length)
{
	const size_t bytes = DataBytes(kind, length);
	const size_t lead = DataLead(kind);
	BlockHeader* header = reinterpret_cast<BlockHeader*>(fInline);
	Cell* cells = reinterpret_cast<Cell*>(fInline + sizeof(BlockHeader));
	Cell* cell;
	// The content's offset is kept here, not read back from the cell just written: a load of a value stored in
	// two halves waits until the stores reach the cache, and a new row's lines are not there yet.
	size_t data;
	if (header->first == kApart)
		return false;
	if (header->count == 0) {
		// The row's first cell and the ones that come with it.
		const size_t cellsEnd = sizeof(BlockHeader) + kFirstCells * sizeof(Cell);
		if (column + kFirstCells > kMaxColumnIndex + 1 || cellsEnd + bytes > sizeof(fInline))
			return false;
		*header = BlockHeader{
			(uint16)column, (uint16)(column + kFirstCells), (uint16)(column + 1), 0, (uint32)(cellsEnd + bytes)};
		for (int32 c = 1; c < kFirstCells; c++)
			cells[c] = Cell{0, 0, kKindNone, -1};
		cell = cells;
		cell->alignment = -1;
		data = cellsEnd + lead;
	} else {
		const int32 first = header->first;
		if (header->flags != 0 || column < first || column >= (int32)header->count
			|| header->used + bytes > sizeof(fInline))
			return false;
		cell = cells + (column - first);
		if (HasData(cell->kind))
			return false;
		// Setting a column makes entries of every column before it.
		for (int32 c = std::max(first, (int32)header->entries); c < column; c++)
			cells[c - first].kind = kKindEmpty;
		if ((int32)header->entries <= column)
			header->entries = (uint16)(column + 1);
		data = header->used + lead;
		header->used = (uint32)(header->used + bytes);
	}
	cell->SetData((uint32)data);
	memcpy(fInline + data, text, length + 1);
	cell->kind = (uint8)kind;
	// Laundered for GCC's bounds check only (the code is the same): with some options (ThreadSanitizer's) it takes
	// the text for a member of the header written above and the shortening for a write past that member.
	if (lead != 0)
		WriteShorteningAt(std::launder(fInline + data), length, 0);
	return true;
}


bool
CLVEasyItem::SetCell(int32 column, int32 kind, const char* text, size_t length, const BBitmap* bitmap, int32 offset)
{
	if (length >= kMaxTextLength)
		return false;
	// The block's offsets are 32 bits.
	const size_t bytes = DataBytes(kind, length);
	if ((uint64)Header()->used + CellGrowth(column) + bytes > UINT32_MAX)
		return false;
	ReleaseEntry(column);
	Cell* cell = CellAt(column);
	if (cell != NULL && HasData(cell->kind)) {
		const size_t lead = DataLead(cell->kind);
		const size_t start = cell->Data() - lead;
		const bool image = (cell->kind & kKindMask) == kKindBitmap;
		const size_t oldBytes = DataBytes(cell->kind, image ? 0 : strlen(TextOf(cell)));
		cell->kind = kKindEmpty;
		Close(start, oldBytes);
	}
	// One allocation for the new cells and the content.
	Reserve(CellGrowth(column) + bytes);
	EnsureCell(column);
	// Setting a column makes entries of every column before it.
	BlockHeader* header = Header();
	for (int32 c = std::max((int32)header->first, (int32)header->entries); c < column; c++)
		CellAt(c)->kind = kKindEmpty;
	header->entries = (uint16)std::max((int32)header->entries, column + 1);

	if (bytes > 0) {
		// At the end of the block: nothing moves.
		const size_t at = Header()->used;
		char* block = Block();
		Header()->used = (uint32)(at + bytes);
		const size_t data = at + DataLead(kind);
		switch (kind & kKindMask) {
			case kKindText:
			case kKindTruncatedText:
				memcpy(block + data, text, bytes - DataLead(kind));
				break;
			case kKindBitmap:
				memcpy(block + data, &bitmap, sizeof(bitmap));
				memcpy(block + data + sizeof(bitmap), &offset, sizeof(offset));
				break;
		}
		cell = CellAt(column);
		cell->SetData((uint32)data);
	}
	cell = CellAt(column);
	cell->kind = (uint8)kind;
	if ((kind & kKindMask) == kKindTruncatedText)
		WriteShortening(cell, length, 0);  // the full text until it is first drawn or placed
	if (HasRects())
		SetRect(column, kNoRect);
	return true;
}


void
CLVEasyItem::SetColumnContent(int column, const char* text, bool truncate)
{
	if (column < 0 || column > kMaxColumnIndex)
		return;
	if (text == NULL || text[0] == '\0') {
		SetCell(column, kKindEmpty, NULL, 0, NULL, 0);
		return;
	}
	const int32 kind = truncate ? (kKindTruncatedText | kFlagStale) : kKindText;
	const size_t length = strlen(text);
	if (!AppendInline(column, kind, text, length))
		SetCell(column, kind, text, length, NULL, 0);
}


void
CLVEasyItem::SetColumnContent(int column, const BBitmap* bitmap, float horizontalOffset, bool copy)
{
	if (column < 0 || column > kMaxColumnIndex)
		return;
	if (bitmap == NULL) {
		SetCell(column, kKindEmpty, NULL, 0, NULL, 0);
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
	if (!SetCell(column, kind, NULL, 0, content, OffsetAsInteger(horizontalOffset)) && content != bitmap)
		delete content;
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
	if (NeedsRect(owner, column, kind))
		SetRect(column, cell);
	// An empty cell (the expander column's, redrawn on every expansion) draws nothing past its fill: no clip.
	if ((kind & kKindMask) == kKindEmpty)
		return;

	CLVCellClip clip(owner, cell);

	switch (kind & kKindMask) {
		case kKindText:
		case kKindTruncatedText: {
			owner->SetHighColor(CLVRowTextColor);
			const char* full = TextOf(CellAt(column));
			const size_t length = strlen(full);
			TextBuffer shortened((kind & kKindMask) == kKindTruncatedText ? length + 3 : 0);
			const char* text = full;
			if ((kind & kKindMask) == kKindTruncatedText) {
				if (kind & kFlagStale) {
					TruncateText(column, cell.right - cell.left);
					SetKind(column, kKindTruncatedText);
				}
				ShortenedInto(CellAt(column), shortened.Text());
				text = shortened.Text();
			}
			float left = cell.left + 2.0f;
			const alignment textAlignment = AlignmentIn(owner, column);
			if (textAlignment != B_ALIGN_LEFT)
				left = CLVAlignedTextLeft(cell, owner->StringWidth(text), textAlignment);
			owner->DrawString(text, BPoint(left, cell.top + fTextOffset));
			break;
		}
		case kKindBitmap: {
			const Cell* content = CellAt(column);
			const BBitmap* bitmap = BitmapOf(content);
			int32 offset;
			memcpy(&offset, Block() + content->Data() + sizeof(bitmap), sizeof(offset));
			BRect bounds = bitmap->Bounds();
			BRect dest;
			dest.left = cell.left + float(offset);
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

	Cell* cell = CellAt(column);
	TextBuffer kept(strlen(TextOf(cell)) + 3);
	ShortenedInto(cell, kept.Text());
	const int32 firstChange = clv::ReshortenText(TextOf(cell), kept.Text(), width - 4.0);
	if (firstChange < 0)
		return result;
	SetShortened(cell, kept.Text());
	const BRect cached = RectOf(column);
	if (!IsNoRect(cached)) {
		result = cached;
		result.left = cached.left + 2.0 + be_plain_font->StringWidth(kept.Text(), firstChange);
	}
	return result;
}


void
CLVEasyItem::ColumnWidthChanged(int32 column, float width, ColumnListView* view)
{
	const int32 kind = KindAt(column);
	if (kind == kKindNone)
		return;

	BRect rect = RectOf(column);
	if (IsNoRect(rect)) {
		// Never drawn or placed: there is no old width to move the other cells by. A shortened text
		// is recomputed when the cell is first drawn.
		if ((kind & kKindMask) == kKindTruncatedText)
			SetKind(column, kKindTruncatedText | kFlagStale);
		return;
	}

	float delta = width - (rect.right - rect.left);
	rect.right += delta;
	SetRect(column, rect);
	const int32 count = Header()->count;
	for (int32 other = 0; other < count; other++) {
		BRect otherRect = RectOf(other);
		if (other != column && otherRect.left > rect.left) {
			otherRect.OffsetBy(delta, 0);
			SetRect(other, otherRect);
		}
	}

	if ((kind & kKindMask) != kKindTruncatedText)
		return;

	const BRect cached = rect;
	BRect bounds = view->Bounds();
	if (bounds.bottom >= cached.top && bounds.top <= cached.bottom) {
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
	if (RectOf(column) == frame)
		return;
	SetRect(column, frame);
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
	fTextOffset = clv::RowTextBaseline(Height());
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
	if (column < 0 || column > kMaxColumnIndex
		|| (textAlignment != -1 && textAlignment != B_ALIGN_LEFT && textAlignment != B_ALIGN_RIGHT
			&& textAlignment != B_ALIGN_CENTER))
		return;
	if (CellAt(column) == NULL && textAlignment == -1)
		return;
	Reserve(CellGrowth(column));
	EnsureCell(column)->alignment = (int8)textAlignment;
}


int32
CLVEasyItem::ColumnAlignment(int column) const
{
	const Cell* cell = CellAt(column);
	return cell != NULL ? cell->alignment : -1;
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
