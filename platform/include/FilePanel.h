#pragma once

// The file panel: lets the user choose entries to open, or a place and a name to save under, and tells a
// target about the choice.
//
// An open panel lists one directory. Confirming sends the panel's message (B_REFS_RECEIVED unless another was
// given) with one "refs" item (B_REF_TYPE) per chosen entry; a save panel sends B_SAVE_REQUESTED (or its own
// message) with "directory" (a ref) and "name" (a string). Every time the panel is hidden, whether the user
// confirmed, cancelled or the application called Hide(), it sends B_CANCEL with "old_what" (int32, the what of
// the panel's message) and "source" (pointer, the panel). Messages go to the target, be_app_messenger when none
// was given.
//
// Directories are always listed, so the user can walk into them; other entries are listed when the panel's
// node flavours name their kind (0 means files only). A ref filter, when given, has the last word on each
// entry. A directory that does not exist or cannot be read leaves the panel empty in an error state.
//
// The host has no user at a screen: the test driver (host/FilePanelDriver.h) finds shown panels and acts on
// them as the user would, and the panel's window (below) takes the driver's mouse, wheel and keys.

#include <Entry.h>
#include <Messenger.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <sys/stat.h>

class BDirectory;
class BMessage;
class BNode;
class BWindow;

enum file_panel_mode {
	B_OPEN_PANEL = 0,
	B_SAVE_PANEL = 1,
};

enum file_panel_button {
	B_CANCEL_BUTTON = 0,
	B_DEFAULT_BUTTON = 1,
};

// Decides which entries a panel shows.
class BRefFilter {
public:
	virtual ~BRefFilter();
	// ref is the entry, node opened on it, info its status (links not followed), mimeType a type guessed
	// from the kind of node. Return false to hide the entry.
	virtual bool Filter(const entry_ref* ref, BNode* node, struct stat* info, const char* mimeType) = 0;
};

class BFilePanel {
public:
	BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = NULL, const entry_ref* directory = NULL,
		uint32 nodeFlavors = 0, bool allowMultipleSelection = true, BMessage* message = NULL, BRefFilter* filter = NULL,
		bool modal = false, bool hideWhenDone = true);
	virtual ~BFilePanel();

	void Show();
	void Hide();
	bool IsShowing() const;

	// Hooks: after the panel was hidden, and after the user changed the selection.
	virtual void WasHidden();
	virtual void SelectionChanged();
	// Sends the panel's messages; the default posts message to messenger.
	virtual void SendMessage(const BMessenger* messenger, BMessage* message);

	// A window that draws what the panel shows (its directory, listing or error, name field and buttons) and
	// is shown while the panel is. It is made on the first call: panels that are never asked for it have no
	// window, so showing them activates nothing. Its list scrolls by its scroll bar, the wheel, Page Up/Down,
	// Home and End, and brings a new selection into view; a click selects, a double click or Enter confirms,
	// Up and Down select the neighbouring entry. Names too long for a row end in an ellipsis, and the folder's
	// path is shortened in its middle.
	BWindow* Window() const;
	BMessenger Messenger() const;
	BRefFilter* RefFilter() const;
	file_panel_mode PanelMode() const;
	uint32 NodeFlavors() const;
	bool IsMultipleSelection() const;
	bool IsModal() const;

	void SetTarget(BMessenger target);
	// Keeps its own copy; NULL brings back the default message.
	void SetMessage(BMessage* message);
	// The filter is not owned.
	void SetRefFilter(BRefFilter* filter);
	void SetSaveText(const char* text);
	void SetButtonLabel(file_panel_button button, const char* label);

	// An unset ref (no name) leaves the directory as it is; a ref or path of a file shows its directory with
	// the file selected.
	void SetPanelDirectory(const BEntry* entry);
	void SetPanelDirectory(const BDirectory* directory);
	void SetPanelDirectory(const entry_ref* ref);
	void SetPanelDirectory(const char* path);
	void GetPanelDirectory(entry_ref* ref) const;

	void SetHideWhenDone(bool hideWhenDone);
	bool HidesWhenDone() const;

	// Reads the directory again.
	void Refresh();

	// The entries selected now, one at a time: B_ENTRY_NOT_FOUND after the last.
	void Rewind();
	status_t GetNextSelectedRef(entry_ref* ref);

	struct State;

private:
	BFilePanel(const BFilePanel&) = delete;
	BFilePanel& operator=(const BFilePanel&) = delete;

	State* fState;  // shared with the driver; see platform/storage/FilePanelState.h
};
