/*
 * Operates a file panel from code as its user would, by calling the same State actions as the
 * panel and its window. A driver holds its own shared reference to the State, found through the
 * registry, so its calls still have an answer after the panel is destroyed. Queries take the
 * State's lock, and actions first require a panel that is showing and then work inside a
 * StateChange, so the window follows along.
 */
#include <host/FilePanelDriver.h>

#include "storage/FilePanelState.h"
#include "storage/PathNames.h"

#include <algorithm>

namespace host {

using Guard = std::lock_guard<std::recursive_mutex>;

std::vector<BFilePanel*>
FilePanelDriver::ShownPanels()
{
	return storage::ShownPanels();
}

BFilePanel*
FilePanelDriver::ShownPanel()
{
	std::vector<BFilePanel*> shown = storage::ShownPanels();
	// The list is ordered by when each panel was shown, so the last one is the most recent.
	return shown.empty() ? NULL : shown.back();
}

FilePanelDriver::FilePanelDriver(BFilePanel* panel) :
	fState(storage::PanelState(panel))
{
}

bool
FilePanelDriver::IsValid() const
{
	if (!fState)
		return false;
	Guard guard(fState->lock);
	return fState->panel != NULL;
}

bool
FilePanelDriver::IsShowing() const
{
	if (!fState)
		return false;
	Guard guard(fState->lock);
	return fState->panel != NULL && fState->showing;
}

file_panel_mode
FilePanelDriver::Mode() const
{
	// The mode does not change after construction, so no lock is needed.
	return fState ? fState->mode : B_OPEN_PANEL;
}

std::string
FilePanelDriver::Directory() const
{
	if (!fState)
		return std::string();
	Guard guard(fState->lock);
	return fState->directory;
}

status_t
FilePanelDriver::DirectoryStatus() const
{
	if (!fState)
		return B_NO_INIT;
	Guard guard(fState->lock);
	return fState->directoryStatus;
}

std::vector<PanelEntry>
FilePanelDriver::Listing() const
{
	if (!fState)
		return std::vector<PanelEntry>();
	// A query, yet made as a change: the folder is read anew on each call, and the window must get
	// the new listing, since SelectListed() refuses clicks on the old one.
	StateChange change(fState.get());
	if (fState->panel == NULL || fState->directoryStatus != B_OK)
		return std::vector<PanelEntry>();
	fState->Reread();
	return fState->listing->Entries();
}

std::vector<std::string>
FilePanelDriver::Selection() const
{
	if (!fState)
		return std::vector<std::string>();
	Guard guard(fState->lock);
	return fState->selection;
}

std::string
FilePanelDriver::ButtonLabel(file_panel_button button) const
{
	if (!fState || (button != B_CANCEL_BUTTON && button != B_DEFAULT_BUTTON))
		return std::string();
	Guard guard(fState->lock);
	return fState->buttonLabels[button];
}

std::string
FilePanelDriver::SaveText() const
{
	if (!fState)
		return std::string();
	Guard guard(fState->lock);
	return fState->saveText;
}

bool
FilePanelDriver::Select(const char* name)
{
	if (!IsShowing() || name == NULL)
		return false;
	StateChange change(fState.get());
	return fState->Select(name, false);
}

bool
FilePanelDriver::AddToSelection(const char* name)
{
	if (!IsShowing() || name == NULL)
		return false;
	StateChange change(fState.get());
	return fState->Select(name, true);
}

void
FilePanelDriver::ClearSelection()
{
	if (!IsShowing())
		return;
	StateChange change(fState.get());
	fState->selection.clear();
	// Without a name to reveal, the snapshot carries -1 and the window has no entry to scroll to.
	fState->revealName.clear();
	fState->NotifySelectionChanged();
}

bool
FilePanelDriver::OpenDirectory(const char* name)
{
	if (!IsShowing() || name == NULL)
		return false;
	StateChange change(fState.get());
	int32 index = fState->FindListed(name);
	// isDirectory follows links, so a link to a folder can be opened too.
	if (index < 0 || !fState->listing->Entries()[index].isDirectory)
		return false;
	fState->SetDirectory(storage::Join(fState->directory, name));
	return true;
}

bool
FilePanelDriver::GoToParent()
{
	if (!IsShowing())
		return false;
	StateChange change(fState.get());
	if (fState->directory.empty() || fState->directory == "/")
		return false;
	std::string parent, leaf;
	storage::Split(fState->directory, &parent, &leaf);
	fState->SetDirectory(parent);
	return true;
}

bool
FilePanelDriver::GoTo(const char* path)
{
	if (!IsShowing() || path == NULL)
		return false;
	StateChange change(fState.get());
	// True only says that the panel was told to go there; for a path that cannot be listed,
	// DirectoryStatus() has the error.
	fState->SetDirectory(path);
	return true;
}

bool
FilePanelDriver::SetSaveText(const char* text)
{
	if (!IsShowing() || text == NULL)
		return false;
	StateChange change(fState.get());
	fState->saveText = text;
	return true;
}

bool
FilePanelDriver::Confirm()
{
	if (!IsShowing())
		return false;
	StateChange change(fState.get());
	// False can also mean that the selected folder was opened instead of anything being sent.
	return fState->Confirm();
}

bool
FilePanelDriver::ChooseAndConfirm(const char* name)
{
	// For a folder the panel does not offer, Select() succeeds and Confirm() enters it, so the
	// result is false although the panel has moved.
	return Select(name) && Confirm();
}

bool
FilePanelDriver::Cancel()
{
	if (!IsShowing())
		return false;
	StateChange change(fState.get());
	fState->Hide();
	return true;
}

}  // namespace host
