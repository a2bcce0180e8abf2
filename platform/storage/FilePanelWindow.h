#pragma once

// The picture of a file panel: a window that shows what the panel shows. It never reads the panel's state
// itself; the panel hands it a snapshot after each change (under a lock of its own that is never held while
// another is taken) and a message to redraw, so the window's thread and the panel's users cannot wait on each
// other. The user acts on the panel through the driver, not through this window.

#include <FilePanel.h>
#include <Window.h>
#include <host/FilePanelDriver.h>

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
	std::vector<host::PanelEntry> entries;
	std::vector<std::string> selection;
	std::string saveText;
	std::string buttonLabels[2];
};

// Shared by the panel (which writes) and its window (which reads).
struct PanelPicture {
	std::mutex lock;
	PanelSnapshot snapshot;
};

class FilePanelWindow : public BWindow {
public:
	FilePanelWindow(file_panel_mode mode, std::shared_ptr<PanelPicture> picture);

	// 'FPup': the snapshot changed; the window follows its showing flag and redraws.
	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;

	static const uint32 kSnapshotChanged = 'FPup';

private:
	std::shared_ptr<PanelPicture> fPicture;
	BView* fContent;
};

// Words for a directory that cannot be listed.
const char* DescribeDirectoryStatus(status_t status);

}  // namespace storage
