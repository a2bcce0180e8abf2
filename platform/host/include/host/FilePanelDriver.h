#pragma once

// The test driver for file panels: acts as the user at a shown BFilePanel.
//
//     BFilePanel* panel = host::FilePanelDriver::ShownPanel();   // the one shown last
//     host::FilePanelDriver user(panel);
//     user.Directory();                  // "/tmp/x"
//     user.Listing();                    // what the panel lists, sorted by name
//     user.Select("notes.txt");
//     user.Confirm();                    // sends the panel's message, then hides it (B_CANCEL follows)
//     host::Settle();                    // let the target's window handle the messages
//
// Every call may come from any thread; a driver outlives its panel safely (its calls then do nothing and
// answer false or empty). Calls that a user makes (Select, Confirm, Cancel, ...) work on shown panels only.

#include <FilePanel.h>
#include <SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

namespace host {

struct PanelEntry {
	std::string name;
	uint32 flavor;     // B_FILE_NODE, B_DIRECTORY_NODE or B_SYMLINK_NODE: what the entry itself is
	bool isDirectory;  // a directory, or a link to one: the user can open it
	bool selectable;   // its kind is among the panel's node flavours: it can be confirmed
};

class FilePanelDriver {
public:
	// The panels shown now, in the order they were (last) shown.
	static std::vector<BFilePanel*> ShownPanels();
	// The panel shown last that is still shown; NULL if none.
	static BFilePanel* ShownPanel();

	explicit FilePanelDriver(BFilePanel* panel);

	// The panel still exists.
	bool IsValid() const;
	bool IsShowing() const;
	file_panel_mode Mode() const;

	// The directory shown, as a normalised path ("" for a ref that named no place).
	std::string Directory() const;
	// B_OK, or why the directory cannot be listed (B_ENTRY_NOT_FOUND, B_NOT_A_DIRECTORY,
	// B_PERMISSION_DENIED, ...). The listing is then empty.
	status_t DirectoryStatus() const;
	// The entries listed now (the directory is read afresh), sorted by name.
	std::vector<PanelEntry> Listing() const;
	std::vector<std::string> Selection() const;
	std::string ButtonLabel(file_panel_button button) const;
	std::string SaveText() const;

	// Clicks an entry of the listing: the selection becomes that entry. False if it is not listed.
	bool Select(const char* name);
	// Option-clicks an entry: adds it to the selection (replaces it in a single-selection panel).
	bool AddToSelection(const char* name);
	void ClearSelection();
	// Double-clicks a listed directory: the panel shows it. False if name is not a listed directory.
	bool OpenDirectory(const char* name);
	bool GoToParent();
	// Types a path into the panel's location: the panel shows that directory (or its error state).
	bool GoTo(const char* path);
	// Types the name of a save panel.
	bool SetSaveText(const char* text);

	// The default button. An open panel sends its message with the selected entries that can be chosen (with
	// nothing selected, a panel that offers directories chooses the directory shown); a single selected
	// directory that cannot be chosen is opened instead. A save panel sends its message with the shown
	// directory and the name (a selected directory is opened instead). Then the panel hides if it hides when
	// done. Returns whether the message was sent.
	bool Confirm();
	// Select(name), then Confirm().
	bool ChooseAndConfirm(const char* name);
	// The cancel button: hides the panel, which sends B_CANCEL. False if it was not shown.
	bool Cancel();

private:
	std::shared_ptr<BFilePanel::State> fState;
};

}  // namespace host
