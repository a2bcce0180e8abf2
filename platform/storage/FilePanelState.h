#pragma once

// What a file panel is showing and what its user has done, shared by the panel and the test driver. The panel
// owns it together with the registry of panels; a driver keeps its own reference, so a driver never touches a
// freed state. Every member is guarded by lock (recursive: the hooks a state calls may call the panel back).

#include "storage/FilePanelWindow.h"
#include "storage/PanelListing.h"

#include <FilePanel.h>
#include <Message.h>
#include <Messenger.h>
#include <host/FilePanelDriver.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct BFilePanel::State {
	State(BFilePanel* panel, file_panel_mode mode, uint32 nodeFlavors, bool multiple, BRefFilter* filter, bool modal,
		bool hideWhenDone);
	~State();

	// Actions; the caller holds lock.
	void Show();
	void Hide();
	// The directory of a path or the parent of a file (selecting the file); "" with an error for none.
	void SetDirectory(const std::string& path);
	void SetDirectoryToRef(const entry_ref* ref);
	// What the panel lists, read from the directory when it was last set, shown or refreshed (or when a name
	// was asked for that the listing lacks); Reread reads it now.
	const storage::PanelListing& Listing();
	void Reread();
	// The place of a listed entry, reading the directory again once if the listing lacks it; -1 if none.
	int32 FindListed(const std::string& name);
	bool Select(const std::string& name, bool extend);
	// Selects the entry at index of listing, the listing a window showed; false if the panel lists another by
	// now, or index is outside it.
	bool SelectListed(const storage::PanelListing* shown, int32 index);
	bool Confirm();
	void NotifySelectionChanged();

	// The message the panel sends when confirmed: a copy of its own, or the default for its mode.
	BMessage ConfirmMessage() const;
	void Send(BMessage* message);
	// Hands what the panel shows now to its window, if it has one.
	void Publish();

	std::recursive_mutex lock;
	BFilePanel* panel;  // NULL once the panel is gone
	file_panel_mode mode;
	uint32 nodeFlavors;  // never 0: 0 was taken as B_FILE_NODE
	bool multiple;
	BRefFilter* filter;
	bool modal;
	bool hideWhenDone;

	bool hasTarget;
	BMessenger target;
	BMessage* message;  // owned copy, NULL for the default

	bool showing;
	uint64 showOrder;  // when it was last shown, for the driver's "shown last"
	std::string directory;
	status_t directoryStatus;
	std::shared_ptr<const storage::PanelListing> listing;
	bool listingStale;
	std::vector<std::string> selection;
	// The entry that the panel's window scrolls into view, and a count of the requests: it scrolls when a
	// new request comes, not at every redraw.
	std::string revealName;
	uint64 revealSerial;
	size_t nextSelected;  // GetNextSelectedRef's place in selection
	std::string saveText;
	std::string buttonLabels[2];

	// The window that draws the panel, made when first asked for; NULL until then.
	storage::FilePanelWindow* window;
	BMessenger windowMessenger;
	std::shared_ptr<storage::PanelPicture> picture;
};

// Holds a state's lock for one change and shows the result in the panel's window when the change is done.
class StateChange {
public:
	explicit StateChange(BFilePanel::State* state) :
		fState(state),
		fGuard(state->lock)
	{
	}
	~StateChange() { fState->Publish(); }

	StateChange(const StateChange&) = delete;
	StateChange& operator=(const StateChange&) = delete;

private:
	BFilePanel::State* fState;
	std::lock_guard<std::recursive_mutex> fGuard;
};

namespace storage {

// The registry of panels, for the driver.
void RegisterPanel(BFilePanel* panel, const std::shared_ptr<BFilePanel::State>& state);
void UnregisterPanel(BFilePanel* panel);
std::shared_ptr<BFilePanel::State> PanelState(BFilePanel* panel);
std::vector<BFilePanel*> ShownPanels();
uint64 NextShowOrder();

}  // namespace storage
