#pragma once

// The picture of a file panel: a window that shows what the panel shows. It never reads the panel's state
// itself; the panel hands it a snapshot after each change (under a lock of its own that is never held while
// another is taken) and a message to redraw that it posts without waiting. The window's list scrolls (its
// scroll bar, the wheel, Page Up/Down, Home and End) and takes arrow keys, which select through the panel's
// state: the window's thread takes the state's lock while it holds the window's, and the panel never waits
// for the window while it holds the state's. The driver acts on the panel as the user's other hand.

#include "storage/PanelListing.h"

#include <FilePanel.h>
#include <Window.h>
#include <host/FilePanelDriver.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace storage {

struct PanelSnapshot {
	file_panel_mode mode = B_OPEN_PANEL;
	bool showing = false;
	std::string directory;
	status_t directoryStatus = B_OK;
	std::shared_ptr<const PanelListing> listing = PanelListing::Empty();
	std::vector<int32> selected;  // places in listing, ascending
	int32 reveal = -1;            // the place to scroll into view when revealSerial is new, or -1
	uint64 revealSerial = 0;
	std::string saveText;
	std::string buttonLabels[2];
};

// Shared by the panel (which writes) and its window (which reads).
struct PanelPicture {
	std::mutex lock;
	PanelSnapshot snapshot;
	// Set while a kSnapshotChanged message is on its way; the window clears it as it takes the snapshot.
	std::atomic<bool> messagePending{false};
	// The panel's state, for what the user does in the window; set once when the window is made.
	std::weak_ptr<BFilePanel::State> state;
};

class PanelListView;

class FilePanelWindow : public BWindow {
public:
	FilePanelWindow(file_panel_mode mode, std::shared_ptr<PanelPicture> picture);

	// 'FPup': the snapshot changed; the window follows its showing flag and redraws. B_MOUSE_WHEEL_CHANGED
	// ("be:wheel_delta_y", in steps of three lines) scrolls the list.
	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;

	static const uint32 kSnapshotChanged = 'FPup';

	// What the window shows: the snapshot it took last. Called with the window locked.
	const PanelSnapshot&
	Snapshot() const
	{
		return fShot;
	}
	PanelListView*
	List() const
	{
		return fList;
	}

private:
	std::shared_ptr<PanelPicture> fPicture;
	PanelSnapshot fShot;
	BView* fContent;
	PanelListView* fList;
};

// Words for a directory that cannot be listed.
const char* DescribeDirectoryStatus(status_t status);

}  // namespace storage
