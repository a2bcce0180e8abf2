/*
 * Draws a snapshot's entries as rows of equal height and turns keys and clicks into changes of the
 * panel's state. Follow, Draw and the input handlers read the window's current snapshot through
 * Shot, so the view must be attached and the window locked. Input never alters the snapshot here:
 * SelectListed and Confirm act on the state behind fPicture. Scrolling by keys, wheel or reveal
 * ends in ScrollToTop, which keeps the position within the data.
 */
#include "storage/PanelListView.h"

#include "render/TextFit.h"
#include "storage/FilePanelState.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

namespace storage {

namespace {

const rgb_color kBackground = {255, 255, 255, 255};
const rgb_color kText = {0, 0, 0, 255};
const rgb_color kDimText = {152, 152, 152, 255};
const rgb_color kSelected = {178, 178, 178, 255};
const rgb_color kError = {200, 0, 0, 255};

const float kIndent = 4;

void
DrawIcon(BView* view, BRect r, bool folder)
{
	if (folder) {
		view->StrokeRect(BRect(r.left, r.top + 2, r.right, r.bottom));
		view->StrokeLine(BPoint(r.left, r.top + 1), BPoint(r.left + (r.Width() / 2), r.top + 1));
	} else {
		view->StrokeRect(BRect(r.left + 1, r.top, r.right - 1, r.bottom));
	}
}

}  // namespace

PanelListView::PanelListView(BRect frame, std::shared_ptr<PanelPicture> picture) :
	BView(frame, "listing", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE),
	fPicture(std::move(picture)),
	fShownListing(PanelListing::Empty()),
	fRevealSerial(0)
{
	SetViewColor(kBackground);
	font_height metrics;
	GetFontHeight(&metrics);
	fAscent = ceilf(metrics.ascent);
	// Whole pixels, so rows meet without gaps: ascent 9.3 and descent 2.8 give 10 + 3 + 2 = 15,
	// with one spare pixel above the text and one below.
	fRowHeight = fAscent + ceilf(metrics.descent) + 2;
}

const PanelSnapshot&
PanelListView::Shot() const
{
	return static_cast<FilePanelWindow*>(Window())->Snapshot();
}

void
PanelListView::AttachedToWindow()
{
	// Focus and the scroll bar both need the window, so they wait until the view is attached.
	MakeFocus(true);
	UpdateScrollBar();
}

BRect
PanelListView::RowFrame(int32 index) const
{
	float top = index * fRowHeight;
	// BRect edges are inclusive, hence the - 1: with rows of 14, row 2 covers 28 to 41 and row 3
	// starts at 42.
	return BRect(0, top, Bounds().right, top + fRowHeight - 1);
}

float
PanelListView::DataHeight() const
{
	return Shot().directoryStatus == B_OK ? Shot().listing->Count() * fRowHeight : 0;
}

// The window must store the snapshot before calling this, because DataHeight reads it through Shot
// and not from the argument.
void
PanelListView::Follow(const PanelSnapshot& shot)
{
	// Comparing pointers is enough: fShownListing keeps the old listing alive, so a new one cannot
	// have its address.
	bool newListing = shot.listing != fShownListing;
	fShownListing = shot.listing;
	UpdateScrollBar();
	if (newListing)
		ScrollToTop(0);
	// Each serial is revealed once; otherwise any later snapshot would pull the list back after
	// the user scrolled away.
	if (shot.revealSerial != fRevealSerial) {
		fRevealSerial = shot.revealSerial;
		if (shot.reveal >= 0)
			ScrollToShow(shot.reveal);
	}
	Invalidate();
}

void
PanelListView::UpdateScrollBar()
{
	BScrollBar* bar = ScrollBar(B_VERTICAL);
	if (bar == NULL || Window() == NULL)
		return;
	float data = DataHeight();
	float visible = VisibleHeight();
	// For 100 rows of 14 in a view of 280 the range is 0 to 1120, the proportion 0.2 and the page
	// step 266, which keeps one row in sight. With no data the proportion is 1, avoiding a
	// division by zero.
	bar->SetRange(0, std::max(0.0f, data - visible));
	bar->SetProportion(data > 0 ? std::min(1.0f, visible / data) : 1.0f);
	bar->SetSteps(fRowHeight, std::max(fRowHeight, visible - fRowHeight));
}

void
PanelListView::ScrollToTop(float top)
{
	float limit = std::max(0.0f, DataHeight() - VisibleHeight());
	top = std::min(std::max(0.0f, std::round(top)), limit);
	if (top != Bounds().top)
		ScrollTo(0, top);
}

void
PanelListView::ScrollToShow(int32 index)
{
	BRect row = RowFrame(index);
	BRect bounds = Bounds();
	// Scrolls the least that shows the row. With rows of 14 and a view of 280 at the top, row 30
	// ends at 433, so the new top is 433 + 1 - 280 = 154.
	if (row.top < bounds.top)
		ScrollToTop(row.top);
	else if (row.bottom > bounds.bottom)
		ScrollToTop(row.bottom + 1 - VisibleHeight());
}

void
PanelListView::ScrollByRows(float rows)
{
	ScrollToTop(Bounds().top + rows * fRowHeight);
}

void
PanelListView::FrameResized(float, float)
{
	UpdateScrollBar();
	// A taller view can leave the old top beyond the new limit; scrolling to the same place clamps
	// it.
	ScrollToTop(Bounds().top);
}

void
PanelListView::Draw(BRect updateRect)
{
	const PanelSnapshot& shot = Shot();
	BRect bounds = Bounds();
	if (shot.directoryStatus != B_OK) {
		SetHighColor(kError);
		std::string words =
			std::string("This folder cannot be shown: ") + DescribeDirectoryStatus(shot.directoryStatus) + ".";
		BFont font;
		GetFont(&font);
		words = render::ShortenToWidth(font, words, bounds.Width() - 2 * kIndent, render::ShortenAt::kEnd);
		DrawString(words.c_str(), BPoint(bounds.left + kIndent, bounds.top + 2 + fAscent));
		return;
	}

	const std::vector<host::PanelEntry>& entries = shot.listing->Entries();
	// An update from 30 to 60 with rows of 14 draws rows 2 to 4. An empty listing gives last = -1,
	// and the loop does not run.
	int32 first = std::max<int32>(0, (int32)floorf(updateRect.top / fRowHeight));
	int32 last = std::min<int32>((int32)entries.size() - 1, (int32)floorf(updateRect.bottom / fRowHeight));
	BFont font;
	GetFont(&font);
	float iconSize = fRowHeight - 5;
	float textLeft = kIndent + iconSize + 5;
	float textWidth = bounds.right - kIndent - textLeft;
	for (int32 i = first; i <= last; i++) {
		const host::PanelEntry& entry = entries[i];
		BRect row = RowFrame(i);
		// The binary search relies on selected being in ascending order.
		bool selected = std::binary_search(shot.selected.begin(), shot.selected.end(), i);
		SetLowColor(selected ? kSelected : kBackground);
		if (selected) {
			SetHighColor(kSelected);
			FillRect(row);
		}
		rgb_color ink = entry.selectable || entry.isDirectory ? kText : kDimText;
		SetHighColor(ink);
		DrawIcon(this, BRect(kIndent, row.top + 2, kIndent + iconSize, row.top + 2 + iconSize), entry.isDirectory);
		std::string name = render::ShortenToWidth(font, entry.name, textWidth, render::ShortenAt::kEnd);
		DrawString(name.c_str(), BPoint(textLeft, row.top + 1 + fAscent));
	}
	// The last row drawn may have left the selection colour as the low colour.
	SetLowColor(kBackground);
}

int32
PanelListView::Cursor() const
{
	const PanelSnapshot& shot = Shot();
	if (shot.reveal >= 0 && std::binary_search(shot.selected.begin(), shot.selected.end(), shot.reveal))
		return shot.reveal;
	return shot.selected.empty() ? -1 : shot.selected.front();
}

void
PanelListView::KeyDown(const char* bytes, int32 numBytes)
{
	int32 count = Shot().directoryStatus == B_OK ? Shot().listing->Count() : 0;
	float page = std::max(fRowHeight, VisibleHeight() - fRowHeight);
	// Keys of more than one byte become 0 and go to BView with the other unhandled ones.
	switch (numBytes == 1 ? bytes[0] : 0) {
		case B_DOWN_ARROW:
			// With nothing selected Cursor is -1, so Down takes row 0, while Up takes the last
			// row.
			if (count > 0)
				SelectListed(std::min(count - 1, Cursor() + 1));
			return;
		case B_UP_ARROW:
			if (count > 0)
				SelectListed(Cursor() < 0 ? count - 1 : std::max(0, Cursor() - 1));
			return;
		case B_PAGE_DOWN:
			ScrollToTop(Bounds().top + page);
			return;
		case B_PAGE_UP:
			ScrollToTop(Bounds().top - page);
			return;
		case B_HOME:
			ScrollToTop(0);
			return;
		case B_END:
			// Deliberately too far: ScrollToTop clamps it to the last screenful.
			ScrollToTop(DataHeight());
			return;
		case B_ENTER:
			Confirm();
			return;
		default:
			BView::KeyDown(bytes, numBytes);
	}
}

void
PanelListView::MouseDown(BPoint where)
{
	MakeFocus(true);
	// Floor, not a plain cast, so that a point just above the first row gives -1 and not row 0.
	int32 index = (int32)floorf(where.y / fRowHeight);
	if (Shot().directoryStatus != B_OK || index < 0 || index >= Shot().listing->Count())
		return;
	int32 clicks = 1;
	if (BMessage* message = Window()->CurrentMessage())
		message->FindInt32("clicks", &clicks);
	SelectListed(index);
	if (clicks >= 2)
		Confirm();
}

void
PanelListView::SelectListed(int32 index)
{
	std::shared_ptr<BFilePanel::State> state = fPicture->state.lock();
	if (!state)
		return;
	// The change holds a raw pointer; state is declared before it and so is released after it.
	StateChange change(state.get());
	// The index counts in the window's listing, which goes along because the panel may have moved
	// on to a newer one.
	state->SelectListed(Shot().listing.get(), index);
}

void
PanelListView::Confirm()
{
	std::shared_ptr<BFilePanel::State> state = fPicture->state.lock();
	if (!state)
		return;
	StateChange change(state.get());
	if (state->panel != NULL)
		state->Confirm();
}

}  // namespace storage
