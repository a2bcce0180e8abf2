#include "MFilePopup.h"

#include <Entry.h>
#include <FilePanel.h>
#include <MPictureButton.h>
#include <MTextControl.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <Picture.h>
#include <Window.h>

const uint32 MFilePopupOK = 'FPok';

namespace {

const uint32 kBrowseMessage = 'FPbt';
const uint32 kButtonBehavior = 1;

const rgb_color kShapeColor = {120, 120, 120, 255};
const rgb_color kFaceColor = {220, 220, 220, 255};
const rgb_color kPressedFaceColor = {165, 165, 165, 255};
const rgb_color kWhite = {255, 255, 255, 255};

}  // namespace

MFilePopup::MFilePopup(const char* label, const char* path, uint32 nodeFlavors, bool spareFlag) :
	HGroup(minimax(0, 0, 100000, 100000, 1.0), (MView*)NULL),
	fTextControl(NULL),
	fButton(NULL),
	fPanel(NULL),
	fOnPicture(NULL),
	fOffPicture(NULL),
	fButtonFrame(0, 0, -1, -1),
	fNodeFlavors(nodeFlavors),
	fSpareFlag(spareFlag)
{
	fTextControl = new MTextControl(const_cast<char*>(label), const_cast<char*>(path != NULL ? path : ""));
	fButtonFrame = fTextControl->Frame();
	fButtonFrame.right = fButtonFrame.left + (fButtonFrame.bottom - fButtonFrame.top);

	const int w = int(fButtonFrame.Width());
	const int h = int(fButtonFrame.Height());
	BPicture released;
	BPicture pressed;
	fButton = new MPictureButton(
		minimax(w, h, w, h, 1.0), &released, &pressed, new BMessage(kBrowseMessage), this, kButtonBehavior);

	AddChild(fTextControl);
	AddChild(fButton);
	SetFlags(Flags() | B_FULL_UPDATE_ON_RESIZE);

	fPanel = new BFilePanel(B_OPEN_PANEL, NULL, NULL, nodeFlavors, false, NULL, NULL, false, true);
	fPanel->SetButtonLabel(B_DEFAULT_BUTTON, "Select");
}

MFilePopup::~MFilePopup()
{
	delete fPanel;
}

void
MFilePopup::SetText(const char* text)
{
	fTextControl->SetText(text);
}

const char*
MFilePopup::GetText()
{
	return fTextControl->Text();
}

void
MFilePopup::AttachedToWindow()
{
	fPanel->SetTarget(BMessenger(this));
	BMessage message(MFilePopupOK);
	fPanel->SetMessage(&message);
}

void
MFilePopup::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kBrowseMessage: {
			// A text that names no entry leaves the ref unset; the panel then opens where it likes.
			BEntry entry;
			entry.SetTo(GetText(), false);
			entry_ref ref;
			entry.GetRef(&ref);
			fPanel->SetPanelDirectory(&ref);
			fPanel->Show();
			// The button is made with behaviour value 1, a two-state button, which would stay pressed
			// after each click; it opens the panel and then pops back up like a push button.
			fButton->SetValue(B_CONTROL_OFF);
			break;
		}
		case MFilePopupOK: {
			BPath path;
			if (message->FindFlat("refs", &path) == B_OK)
				SetText(path.Path());
			break;
		}
		default:
			BView::MessageReceived(message);
			break;
	}
}

void
MFilePopup::Draw(BRect updateRect)
{
	// Recording needs a view that can draw, so a control outside a window waits for its first Draw there.
	if (fOnPicture == NULL && Window() != NULL)
		RecordButtonPictures();
	BView::Draw(updateRect);
}

// The pictures are recorded into the button's own, through a temporary view placed where the button was at
// construction; the coordinates are those of the button's square inset by 1.
void
MFilePopup::RecordButtonPictures()
{
	BView* temp = new BView(fButtonFrame, "temp", 0, B_WILL_DRAW);
	AddChild(temp);
	const BRect inner = fButtonFrame.InsetByCopy(1, 1);
	temp->SetHighColor(kShapeColor);
	temp->SetLowColor(kFaceColor);
	temp->SetPenSize(0);

	temp->BeginPicture(fButton->EnabledOff());
	temp->FillRect(inner, B_SOLID_LOW);
	temp->StrokeRect(inner, B_SOLID_HIGH);
	temp->SetHighColor(kWhite);
	temp->StrokeLine(BPoint(inner.left + 1, inner.top + 1), BPoint(inner.left + 1, inner.bottom - 1), B_SOLID_HIGH);
	temp->StrokeLine(BPoint(inner.right + 1, inner.top + 1), BPoint(inner.right + 1, inner.bottom + 1), B_SOLID_HIGH);
	temp->SetHighColor(kShapeColor);
	DrawNodeShape(temp, inner);
	fOffPicture = temp->EndPicture();

	temp->BeginPicture(fButton->EnabledOn());
	temp->SetHighColor(kPressedFaceColor);
	temp->FillRect(inner, B_SOLID_HIGH);
	temp->SetHighColor(kShapeColor);
	temp->StrokeRect(inner, B_SOLID_HIGH);
	DrawNodeShape(temp, inner);
	fOnPicture = temp->EndPicture();

	RemoveChild(temp);
	delete temp;
	// The button may already have drawn its empty pictures.
	fButton->Invalidate();
}

// A document with three lines of text for plain files, a folder with a tab for anything else.
void
MFilePopup::DrawNodeShape(BView* view, BRect s)
{
	if (fNodeFlavors == B_FILE_NODE) {
		view->StrokeRect(BRect(s.left + 3, s.top + 3, s.right - 3, s.bottom - 3), B_SOLID_HIGH);
		for (float y = s.top + 6; y <= s.top + 12; y += 3)
			view->StrokeLine(BPoint(s.left + 5, y), BPoint(s.right - 5, y), B_SOLID_HIGH);
	} else {
		view->StrokeRect(BRect(s.left + 4, s.top + 7, s.right - 4, s.bottom - 3), B_SOLID_HIGH);
		view->StrokeRect(BRect(s.left + 5, s.top + 4, s.right - 7, s.top + 7), B_SOLID_HIGH);
	}
}

minimax
MFilePopup::layoutprefs()
{
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
MFilePopup::layout(BRect frame)
{
	ResizeTo(frame.Width(), frame.Height());
	MoveTo(frame.LeftTop());

	const float side = fButtonFrame.Width();
	const float height = fButtonFrame.Height();
	const BRect text = fTextControl->layout(BRect(0, 0, frame.Width() - (side + 4), height));
	fButton->layout(BRect(text.right + 1, 0, text.right + 1 + height, height));
	Draw(BRect(0, 0, frame.Width(), frame.Height()));
	return frame;
}
