#include "CLVColumn.h"

#include "CLVColumnLabelView.h"
#include "CLVColumnLayoutPrivate.h"
#include "ColumnListView.h"
#include "GetTruncatedString.h"
#include "ShortenedTextPrivate.h"

#include <Font.h>
#include <Window.h>

#include <string.h>

namespace {


// The label is shortened to the column's width less this margin: it starts 8 pixels into the cell and keeps
// clear of the right border.
const float kLabelMargin = 15.0;

const uint32 kExpanderKeptFlags = CLV_FIXED_POSITION | CLV_PIN_TO_START | CLV_INVISIBLE | CLV_MOVE_WITH_RIGHT;
const uint32 kExpanderAddedFlags = CLV_JOIN_HEADER_RIGHT | CLV_FIXED_WIDTH | CLV_EXPANDER_COLUMN;
const float kExpanderWidth = 20.0;
const float kSmallestMinWidth = 4.0;

}  // namespace

using clv::IsNoRect;


CLVColumn::CLVColumn(const char* label, float width, uint32 flags, float min_width) :
	fLabel(NULL),
	fTruncatedLabel(NULL),
	fLastLabelRect(clv::kNoRect),
	fBeginX(0.0),
	fEndX(0.0),
	fIndentShifted(false),
	fSortMode(CLV_SORT_NONE),
	fParent(NULL)
{
	if (flags & CLV_EXPANDER_COLUMN) {
		// The expander column only holds the arrows: no label, a fixed 20 pixels, merged into its neighbour.
		label = NULL;
		flags = (flags & kExpanderKeptFlags) | kExpanderAddedFlags;
		width = kExpanderWidth;
		min_width = kExpanderWidth;
	}
	// Written so that a width that is no number is raised too.
	if (!(min_width >= kSmallestMinWidth))
		min_width = kSmallestMinWidth;
	if (!(width >= min_width))
		width = min_width;

	if (label != NULL) {
		const size_t length = strlen(label);
		fLabel = new char[length + 1];
		memcpy(fLabel, label, length + 1);
		fTruncatedLabel = new char[length + 3];
		GetTruncatedString(label, fTruncatedLabel, width - kLabelMargin);
	}
	fWidth = width;
	fMinWidth = min_width;
	fFlags = flags;
}


CLVColumn::~CLVColumn()
{
	if (fParent != NULL) {
		fParent->AssertWindowLocked();
		fParent->RemoveColumn(this);
	}
	delete[] fLabel;
	delete[] fTruncatedLabel;
}


CLVColumnLabelView*
CLVColumn::GetHeaderView() const
{
	return fParent != NULL ? fParent->ColumnLabelView() : NULL;
}


// A width change moves what lies right of the column with CopyBits in both views and invalidates only what the
// move leaves stale: the exposed strip, the column's right border and, for a truncated label, its changed tail.
// fEndX still holds the old right edge until the list's layout pass runs.
void
CLVColumn::SetWidth(float width)
{
	if (fParent != NULL)
		fParent->AssertWindowLocked();

	if (!(width >= fMinWidth))
		width = fMinWidth;
	if (width == fWidth)
		return;
	const float delta = width - fWidth;
	fWidth = width;

	if (!IsShown()) {
		if (fParent != NULL)
			fParent->ColumnWidthChanged(fParent->IndexOfColumn(this), fWidth);
		return;
	}
	if (fParent == NULL)
		return;

	CLVColumnLabelView* header = fParent->ColumnLabelView();
	if (fFlags & CLV_TRUNCATE_LABEL) {
		const BRect changedTail = TruncateText(width);
		if (!IsNoRect(fLastLabelRect))
			fLastLabelRect.right += delta;
		if (!IsNoRect(changedTail))
			header->Invalidate(changedTail);
	}

	const BRect headerBounds = header->Bounds();
	const BRect listBounds = fParent->Bounds();
	const float oldEnd = fEndX;

	BRect source(oldEnd + 1.0, headerBounds.top, headerBounds.right, headerBounds.bottom);
	BRect destination(oldEnd + 1.0 + delta, headerBounds.top, headerBounds.right + delta, headerBounds.bottom);
	if (destination.right > headerBounds.right) {
		const float excess = destination.right - headerBounds.right;
		destination.right -= excess;
		source.right -= excess;
	}
	if (destination.left < headerBounds.left) {
		const float shortfall = headerBounds.left - destination.left;
		destination.left += shortfall;
		source.left += shortfall;
	}

	// Pending redraws must land before their pixels are moved.
	if (fParent->Window() != NULL)
		fParent->Window()->UpdateIfNeeded();

	if (source.IsValid() && destination.IsValid()) {
		header->CopyBits(source, destination);
		fParent->CopyBits(BRect(source.left, listBounds.top, source.right, listBounds.bottom),
			BRect(destination.left, listBounds.top, destination.right, listBounds.bottom));
	}

	float staleLeft;
	float staleRight;
	float borderX;
	if (delta > 0) {
		staleLeft = oldEnd + 1.0;
		staleRight = oldEnd + delta;
		borderX = oldEnd;
	} else {
		staleLeft = headerBounds.right + delta + 1.0;
		staleRight = headerBounds.right;
		borderX = oldEnd + delta;
	}
	header->Invalidate(BRect(staleLeft, headerBounds.top, staleRight, headerBounds.bottom));
	fParent->Invalidate(BRect(staleLeft, listBounds.top, staleRight, listBounds.bottom));
	header->Invalidate(BRect(borderX, headerBounds.top, borderX, headerBounds.bottom));
	InvalidateMovedContent(oldEnd + delta);

	fParent->UpdateColumnSizesDataRectSizeScrollBars(false);
	header->UpdateDragGroups();
	fParent->ColumnWidthChanged(fParent->IndexOfColumn(this), fWidth);
}


void
CLVColumn::SetShown(bool shown)
{
	if (fParent != NULL)
		fParent->AssertWindowLocked();
	if (IsShown() == shown)
		return;

	if (shown)
		fFlags &= ~(uint32)CLV_INVISIBLE;
	else
		fFlags |= CLV_INVISIBLE;

	if (fParent == NULL)
		return;

	// Everything from the column's place to the right end moves: its old place when hiding, its new one when
	// showing.
	CLVColumnLabelView* header = fParent->ColumnLabelView();
	float fromX = fBeginX;
	fParent->UpdateColumnSizesDataRectSizeScrollBars(true);
	header->UpdateDragGroups();
	if (shown)
		fromX = fBeginX;
	BRect headerArea = header->Bounds();
	headerArea.left = fromX;
	header->Invalidate(headerArea);
	BRect listArea = fParent->Bounds();
	listArea.left = fromX;
	fParent->Invalidate(listArea);
}


void
CLVColumn::SetSortMode(CLVSortMode mode)
{
	if (fParent == NULL) {
		fSortMode = mode;
		return;
	}
	fParent->AssertWindowLocked();
	fParent->SetSortMode(fParent->IndexOfColumn(this), mode);
}


BRect
CLVColumn::TruncateText(float width)
{
	BRect changedTail = clv::kNoRect;
	if (fLabel == NULL)
		return changedTail;

	const int32 firstChange = clv::ReshortenText(fLabel, fTruncatedLabel, width - kLabelMargin);
	if (firstChange >= 0 && !IsNoRect(fLastLabelRect)) {
		// The characters before the change are the same in the old and the new label.
		changedTail = fLastLabelRect;
		changedTail.left += 8.0 + be_plain_font->StringWidth(fTruncatedLabel, firstChange);
	}
	return changedTail;
}


void
CLVColumn::DrawColumnHeader(BView* view, BRect rect, bool sort_key, bool highlight, float font_ascent)
{
	const char* text = (fFlags & CLV_TRUNCATE_LABEL) ? fTruncatedLabel : fLabel;
	if (text == NULL)
		return;

	const rgb_color black = {0, 0, 0, 255};
	view->SetHighColor(highlight ? clv::kAccentBlue : black);

	const BPoint baselineStart(rect.left + 8.0, rect.top + 1.0 + font_ascent);
	view->SetDrawingMode(B_OP_OVER);
	view->DrawString(text, baselineStart);
	view->SetDrawingMode(B_OP_COPY);

	if (sort_key) {
		const float underlineY = baselineStart.y + 2.0;
		view->StrokeLine(BPoint(rect.left + 7.0, underlineY),
			BPoint(rect.left + 7.0 + view->StringWidth(text), underlineY), B_SOLID_HIGH);
	}
	fLastLabelRect = rect;
}
