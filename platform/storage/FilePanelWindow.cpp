#include "storage/FilePanelWindow.h"

#include <Errors.h>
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
const rgb_color kDimText = {152, 152, 152, 255};
const rgb_color kSelected = {178, 178, 178, 255};
const rgb_color kError = {200, 0, 0, 255};

const float kMargin = 8;
const float kButtonWidth = 70;
const float kButtonHeight = 22;

// Draws the snapshot: the directory on top, the listing in a sunken box, the name field of a save panel and
// the two buttons below.
class PanelContentView : public BView {
public:
	PanelContentView(BRect frame, std::shared_ptr<PanelPicture> picture)
		: BView(frame, "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE),
		  fPicture(picture)
	{
		SetViewColor(kPanel);
	}

	void Draw(BRect) override
	{
		PanelSnapshot shot;
		{
			std::lock_guard<std::mutex> guard(fPicture->lock);
			shot = fPicture->snapshot;
		}
		BRect bounds = Bounds();
		font_height metrics;
		GetFontHeight(&metrics);
		float line = ceilf(metrics.ascent) + ceilf(metrics.descent) + 2;
		SetLowColor(kPanel);
		SetDrawingMode(B_OP_OVER);

		SetHighColor(kText);
		DrawString(shot.directory.empty() ? "(no folder)" : shot.directory.c_str(),
			BPoint(kMargin, kMargin + ceilf(metrics.ascent)));

		float bottomRow = bounds.bottom - kMargin - kButtonHeight;
		BRect list(kMargin, kMargin + line + 4, bounds.right - kMargin,
			bottomRow - kMargin - (shot.mode == B_SAVE_PANEL ? line + 8 : 0));
		Bevel(list);
		SetHighColor(kLight);
		SetDrawingMode(B_OP_COPY);
		FillRect(list.InsetByCopy(1, 1));
		SetDrawingMode(B_OP_OVER);

		if (shot.directoryStatus != B_OK) {
			SetHighColor(kError);
			std::string words = std::string("This folder cannot be shown: ")
				+ DescribeDirectoryStatus(shot.directoryStatus) + ".";
			DrawString(words.c_str(), BPoint(list.left + 6, list.top + 4 + ceilf(metrics.ascent)));
		} else {
			float y = list.top + 2;
			for (const host::PanelEntry& entry : shot.entries) {
				if (y + line > list.bottom - 1)
					break;
				bool selected = std::find(shot.selection.begin(), shot.selection.end(), entry.name)
					!= shot.selection.end();
				if (selected) {
					SetDrawingMode(B_OP_COPY);
					SetHighColor(kSelected);
					FillRect(BRect(list.left + 2, y, list.right - 2, y + line - 1));
					SetDrawingMode(B_OP_OVER);
				}
				rgb_color ink = entry.selectable || entry.isDirectory ? kText : kDimText;
				SetHighColor(ink);
				Icon(BRect(list.left + 6, y + 2, list.left + 6 + line - 5, y + line - 3), entry.isDirectory);
				SetHighColor(ink);
				SetLowColor(selected ? kSelected : kLight);
				DrawString(entry.name.c_str(), BPoint(list.left + 10 + line, y + 1 + ceilf(metrics.ascent)));
				SetLowColor(kPanel);
				y += line;
			}
		}

		if (shot.mode == B_SAVE_PANEL) {
			BRect field(kMargin, bottomRow - kMargin - line - 4, bounds.right - kMargin, bottomRow - kMargin);
			Bevel(field);
			SetDrawingMode(B_OP_COPY);
			SetHighColor(kLight);
			FillRect(field.InsetByCopy(1, 1));
			SetDrawingMode(B_OP_OVER);
			SetHighColor(kText);
			SetLowColor(kLight);
			DrawString(shot.saveText.c_str(), BPoint(field.left + 4, field.top + 2 + ceilf(metrics.ascent)));
			SetLowColor(kPanel);
		}

		BRect confirm(bounds.right - kMargin - kButtonWidth, bottomRow, bounds.right - kMargin,
			bottomRow + kButtonHeight);
		BRect cancel = confirm.OffsetByCopy(-(kButtonWidth + kMargin), 0);
		Button(cancel, shot.buttonLabels[B_CANCEL_BUTTON].c_str(), metrics);
		Button(confirm, shot.buttonLabels[B_DEFAULT_BUTTON].c_str(), metrics);
		SetDrawingMode(B_OP_COPY);
	}

private:
	void Bevel(BRect r)
	{
		BeginLineArray(4);
		AddLine(r.LeftBottom(), r.LeftTop(), kShadow);
		AddLine(r.LeftTop(), r.RightTop(), kShadow);
		AddLine(BPoint(r.left + 1, r.bottom), r.RightBottom(), kLight);
		AddLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom - 1), kLight);
		EndLineArray();
	}

	void Icon(BRect r, bool folder)
	{
		if (folder) {
			StrokeRect(BRect(r.left, r.top + 2, r.right, r.bottom));
			StrokeLine(BPoint(r.left, r.top + 1), BPoint(r.left + (r.Width() / 2), r.top + 1));
		} else {
			StrokeRect(BRect(r.left + 1, r.top, r.right - 1, r.bottom));
		}
	}

	void Button(BRect r, const char* label, const font_height& metrics)
	{
		BeginLineArray(4);
		AddLine(r.LeftBottom(), r.LeftTop(), kLight);
		AddLine(r.LeftTop(), r.RightTop(), kLight);
		AddLine(BPoint(r.left + 1, r.bottom), r.RightBottom(), kShadow);
		AddLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom - 1), kShadow);
		EndLineArray();
		SetHighColor(kText);
		float width = StringWidth(label);
		float baseline = floorf((r.top + r.bottom + metrics.ascent - metrics.descent) / 2);
		DrawString(label, BPoint(floorf((r.left + r.right - width) / 2), baseline));
	}

	std::shared_ptr<PanelPicture> fPicture;
};

}  // namespace

const char* DescribeDirectoryStatus(status_t status)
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

FilePanelWindow::FilePanelWindow(file_panel_mode mode, std::shared_ptr<PanelPicture> picture)
	: BWindow(BRect(160, 120, 559, 419), mode == B_SAVE_PANEL ? "Save" : "Open", B_TITLED_WINDOW, 0),
	  fPicture(picture),
	  fContent(NULL)
{
	fContent = new PanelContentView(Bounds(), picture);
	AddChild(fContent);
}

void FilePanelWindow::MessageReceived(BMessage* message)
{
	if (message->what != kSnapshotChanged) {
		BWindow::MessageReceived(message);
		return;
	}
	bool showing;
	{
		std::lock_guard<std::mutex> guard(fPicture->lock);
		showing = fPicture->snapshot.showing;
	}
	if (showing && IsHidden())
		Show();
	else if (!showing && !IsHidden())
		Hide();
	fContent->Invalidate();
}

bool FilePanelWindow::QuitRequested()
{
	// Closing the window is the panel's business (its Hide and its destructor), not the user's here.
	return false;
}

}  // namespace storage
