/*
 * Draws a file panel in a window that runs in its own thread. The window works from a private copy
 * of the panel's latest snapshot, which it fetches when a kSnapshotChanged message arrives; it
 * then shows or hides itself, passes the copy to the list and redraws. The content view paints the
 * path, the save name and the buttons around the list. Its layout is computed in both ListFrame()
 * and Draw(), which have to agree.
 */
#include "storage/FilePanelWindow.h"

#include "render/TextFit.h"
#include "storage/PanelListView.h"

#include <AppDefs.h>
#include <Errors.h>
#include <ScrollView.h>
#include <View.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace storage {

namespace {

const rgb_color kPanel = {216, 216, 216, 255};
const rgb_color kShadow = {152, 152, 152, 255};
const rgb_color kLight = {255, 255, 255, 255};
const rgb_color kText = {0, 0, 0, 255};

const float kMargin = 8;
const float kButtonWidth = 70;
const float kButtonHeight = 22;
const float kWheelRows = 3;  // rows scrolled per step of the wheel

float
LineHeight(const font_height& metrics)
{
	// Ascent and descent are rounded up separately so that baselines fall on whole pixels: 9.3 and
	// 2.6 give 10 + 3 + 2 = 15.
	return ceilf(metrics.ascent) + ceilf(metrics.descent) + 2;
}

// Draws the rest of the snapshot around the list: the folder's path on top (shortened from the middle, so
// both the start and the folder's own name stay), the name field of a save panel and the two buttons below.
class PanelContentView : public BView {
public:
	explicit PanelContentView(BRect frame) :
		BView(frame, "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE)
	{
		SetViewColor(kPanel);
	}

	// The list's box (its scroll view's frame) in a window of this size.
	static BRect
	ListFrame(BRect bounds, file_panel_mode mode, const font_height& metrics)
	{
		// With bounds of 399 by 299 and a line of 15, the button row starts at 299 - 8 - 22 = 269
		// and the list spans 27 to 261. A save panel ends it at 238, which leaves 4 pixels above
		// the name field that Draw() puts at 242 to 261.
		float line = LineHeight(metrics);
		float bottomRow = bounds.bottom - kMargin - kButtonHeight;
		return BRect(kMargin, kMargin + line + 4, bounds.right - kMargin,
			bottomRow - kMargin - (mode == B_SAVE_PANEL ? line + 8 : 0));
	}

	void
	Draw(BRect) override
	{
		// Drawing and message handling both happen in the window's thread, so the window's copy is
		// read without the picture's lock.
		const PanelSnapshot& shot = static_cast<FilePanelWindow*>(Window())->Snapshot();
		BRect bounds = Bounds();
		font_height metrics;
		GetFontHeight(&metrics);
		BFont font;
		GetFont(&font);
		float line = LineHeight(metrics);
		SetLowColor(kPanel);
		SetDrawingMode(B_OP_OVER);

		SetHighColor(kText);
		std::string title = shot.directory.empty() ? "(no folder)" : shot.directory;
		title = render::ShortenToWidth(font, title, bounds.Width() - 2 * kMargin, render::ShortenAt::kMiddle);
		DrawString(title.c_str(), BPoint(kMargin, kMargin + ceilf(metrics.ascent)));

		float bottomRow = bounds.bottom - kMargin - kButtonHeight;
		if (shot.mode == B_SAVE_PANEL) {
			BRect field(kMargin, bottomRow - kMargin - line - 4, bounds.right - kMargin, bottomRow - kMargin);
			Bevel(field);
			SetDrawingMode(B_OP_COPY);
			SetHighColor(kLight);
			FillRect(field.InsetByCopy(1, 1));
			SetDrawingMode(B_OP_OVER);
			SetHighColor(kText);
			SetLowColor(kLight);
			std::string text = render::ShortenToWidth(font, shot.saveText, field.Width() - 8, render::ShortenAt::kEnd);
			DrawString(text.c_str(), BPoint(field.left + 4, field.top + 2 + ceilf(metrics.ascent)));
			SetLowColor(kPanel);
		}

		BRect confirm(
			bounds.right - kMargin - kButtonWidth, bottomRow, bounds.right - kMargin, bottomRow + kButtonHeight);
		// In a window 399 wide the right button covers 321 to 391 and the left one 243 to 313, one
		// margin apart.
		BRect cancel = confirm.OffsetByCopy(-(kButtonWidth + kMargin), 0);
		Button(cancel, shot.buttonLabels[B_CANCEL_BUTTON], font, metrics);
		Button(confirm, shot.buttonLabels[B_DEFAULT_BUTTON], font, metrics);
		SetDrawingMode(B_OP_COPY);
	}

private:
	void
	Bevel(BRect r)
	{
		// Dark above and left with light below and right makes the field look sunken; Button()
		// swaps the colors to look raised. The count given here must cover the lines added.
		BeginLineArray(4);
		AddLine(r.LeftBottom(), r.LeftTop(), kShadow);
		AddLine(r.LeftTop(), r.RightTop(), kShadow);
		AddLine(BPoint(r.left + 1, r.bottom), r.RightBottom(), kLight);
		AddLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom - 1), kLight);
		EndLineArray();
	}

	void
	Button(BRect r, const std::string& label, const BFont& font, const font_height& metrics)
	{
		BeginLineArray(4);
		AddLine(r.LeftBottom(), r.LeftTop(), kLight);
		AddLine(r.LeftTop(), r.RightTop(), kLight);
		AddLine(BPoint(r.left + 1, r.bottom), r.RightBottom(), kShadow);
		AddLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom - 1), kShadow);
		EndLineArray();
		SetHighColor(kText);
		std::string shown = render::ShortenToWidth(font, label, r.Width() - 6, render::ShortenAt::kEnd);
		float width = StringWidth(shown.c_str());
		// Centers the text's height in the button and rounds down to a whole pixel. For a button
		// from 269 to 291 with ascent 9.3 and descent 2.6, (560 + 6.7) / 2 gives 283.
		float baseline = floorf((r.top + r.bottom + metrics.ascent - metrics.descent) / 2);
		DrawString(shown.c_str(), BPoint(floorf((r.left + r.right - width) / 2), baseline));
	}
};

}  // namespace

const char*
DescribeDirectoryStatus(status_t status)
{
	switch (status) {
		case B_OK:
			return "it is fine";
		case B_ENTRY_NOT_FOUND:
			return "it does not exist";
		case B_NOT_A_DIRECTORY:
			return "it is not a folder";
		case B_PERMISSION_DENIED:
			return "permission denied";
		default:
			return "it cannot be read";
	}
}

FilePanelWindow::FilePanelWindow(file_panel_mode mode, std::shared_ptr<PanelPicture> picture) :
	BWindow(BRect(160, 120, 559, 419), mode == B_SAVE_PANEL ? "Save" : "Open", B_TITLED_WINDOW, 0),
	fPicture(picture),
	fContent(NULL),
	fList(NULL)
{
	// Set before any snapshot has arrived, so that a first drawing already has the layout of the
	// right mode.
	fShot.mode = mode;
	fContent = new PanelContentView(Bounds());
	AddChild(fContent);

	// The list fills its box less the scroll view's border and bar.
	font_height metrics;
	be_plain_font->GetHeight(&metrics);
	BRect box = PanelContentView::ListFrame(Bounds(), mode, metrics);
	float border = 2;  // B_FANCY_BORDER
	// The scroll view wraps itself around its target, so the target is made smaller by the border
	// on each side and by the bar on the right; the outside then matches the box.
	BRect inner(
		box.left + border, box.top + border, box.right - border - B_V_SCROLL_BAR_WIDTH - 1, box.bottom - border);
	fList = new PanelListView(inner, picture);
	fContent->AddChild(new BScrollView("listing scroll", fList, B_FOLLOW_ALL_SIDES, 0, false, true, B_FANCY_BORDER));
}

void
FilePanelWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kSnapshotChanged: {
			{
				std::lock_guard<std::mutex> guard(fPicture->lock);
				// Cleared under the same lock as the copy. A snapshot stored before this point is
				// in the copy, and one stored later finds the flag down and sends a new message,
				// so no change is lost.
				fPicture->messagePending = false;
				fShot = fPicture->snapshot;
			}
			// BWindow counts nested Hide() calls, so each is made only when the visible state
			// really differs; otherwise one Show() might not bring the window back.
			if (fShot.showing && IsHidden())
				Show();
			else if (!fShot.showing && !IsHidden())
				Hide();
			fList->Follow(fShot);
			fContent->Invalidate();
			return;
		}
		case B_MOUSE_WHEEL_CHANGED: {
			float delta = 0;
			// One step of the wheel moves three rows, with the sign giving the direction; a
			// message without the field scrolls nothing.
			if (message->FindFloat("be:wheel_delta_y", &delta) == B_OK)
				fList->ScrollByRows(delta * kWheelRows);
			return;
		}
		default:
			BWindow::MessageReceived(message);
	}
}

bool
FilePanelWindow::QuitRequested()
{
	// Closing the window is the panel's business (its Hide and its destructor), not the user's here.
	return false;
}

}  // namespace storage
