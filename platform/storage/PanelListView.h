#pragma once

// The list of a file panel's window: one row per entry of the window's snapshot, in a scroll view. Only the
// rows in view are drawn, so a folder of any size draws in the time of a screenful; names too long for a row
// are shortened at their end.

#include "storage/FilePanelWindow.h"

#include <View.h>

#include <memory>

namespace storage {

class PanelListView : public BView {
public:
	PanelListView(BRect frame, std::shared_ptr<PanelPicture> picture);

	// Takes a new snapshot: a new listing is shown from its top, and an entry the panel asks to reveal is
	// scrolled into view.
	void Follow(const PanelSnapshot& shot);
	// Scrolls by a number of rows (negative: up), within the listing.
	void ScrollByRows(float rows);

	float
	RowHeight() const
	{
		return fRowHeight;
	}
	// The row of an entry in the view's coordinates.
	BRect RowFrame(int32 index) const;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void FrameResized(float width, float height) override;
	// Up and Down select the entry above or below the last one selected, Page Up/Down, Home and End scroll,
	// Enter confirms.
	void KeyDown(const char* bytes, int32 numBytes) override;
	// A click selects the entry under the pointer, a double click confirms.
	void MouseDown(BPoint where) override;

private:
	const PanelSnapshot& Shot() const;
	float DataHeight() const;
	float
	VisibleHeight() const
	{
		return Bounds().Height() + 1;
	}
	void UpdateScrollBar();
	void ScrollToTop(float top);
	void ScrollToShow(int32 index);
	// The entry keys move from: the one revealed last if it is selected, else the first selected; -1 if none.
	int32 Cursor() const;
	void SelectListed(int32 index);
	void Confirm();

	std::shared_ptr<PanelPicture> fPicture;
	std::shared_ptr<const PanelListing> fShownListing;  // the listing shown, to tell a new one
	uint64 fRevealSerial;
	float fRowHeight;
	float fAscent;
};

}  // namespace storage
