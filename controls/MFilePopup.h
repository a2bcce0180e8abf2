#pragma once

#include <HGroup.h>

class BFilePanel;
class BPicture;
class MPictureButton;
class MTextControl;

// The message the file panel sends back to the control.
extern const uint32 MFilePopupOK;

// A labelled text field holding a path, with a small square browse button at its right that opens the file
// panel at the field's location; confirming a choice puts the chosen entry's path into the field. The button
// shows a document (node flavours exactly B_FILE_NODE) or a folder, recorded at the first Draw in a window.
class MFilePopup : public HGroup {
public:
	// A NULL path is taken as "". spareFlag is kept and has no effect.
	MFilePopup(const char* label, const char* path, uint32 nodeFlavors, bool spareFlag);
	~MFilePopup() override;

	void SetText(const char* text);
	const char* GetText();

	void MessageReceived(BMessage* message) override;
	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;

	minimax layoutprefs() override;
	BRect layout(BRect frame) override;

private:
	void RecordButtonPictures();
	void DrawNodeShape(BView* view, BRect inner);

	MTextControl* fTextControl;
	MPictureButton* fButton;
	BFilePanel* fPanel;     // owned
	BPicture* fOnPicture;   // the button's pressed picture once recorded; NULL until then
	BPicture* fOffPicture;  // the button's released picture once recorded
	BRect fButtonFrame;     // a square as high as the text field at construction
	uint32 fNodeFlavors;
	[[maybe_unused]] bool fSpareFlag;  // kept as given; it has no effect
};
