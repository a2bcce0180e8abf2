#pragma once

// The gallery's window: a folder field and an "Expand levels" field above a column list view of a directory
// tree (expander, Name, Kind, Size, Modified), with a status bar below that follows the scan.
//
//     +------------------------------------------------------------------+
//     | Folder: [/path/of/the/tree                   ] [#]  Expand levels: [1] ^ v |
//     | +--------------------------------------------------------------+ |
//     | |   | Name               | Kind        | Size    | Modified    | |
//     | | v   main               | folder      | 1.2 MB  | 2024-...    | |
//     | | >     demo             | folder      | ...                     | |
//     | +--------------------------------------------------------------+ |
//     | 20,200 entries: 2,131 folders, ...               scanned in 0.2 s |
//     | [=================================================================]|
//     +------------------------------------------------------------------+
//
// Public operations lock the window themselves, so the program's main thread may call them.

#include <Window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GalleryColumn.h"
#include "GalleryItem.h"
#include "TreeScanner.h"

class BView;
class CLVContainerView;
class ColumnListView;
class MStatusBar;
class VGroup;

namespace gallery {

class FolderPopup;
class LevelControl;

class GalleryWindow : public BWindow {
public:
	// folderLabel goes into the folder field. Folders of a level below the "Expand levels" number are open.
	GalleryWindow(BRect frame, const std::string& folderLabel);
	virtual ~GalleryWindow();

	virtual void MessageReceived(BMessage* message);

	// The status bar during a scan.
	void ShowScanProgress(const ScanProgress& progress);
	// Replaces the rows with the entries (in outline order) and shows a summary in the status bar, with
	// howLong ("scanned in 0.2 s") at its right.
	void Populate(const std::vector<TreeEntry>& entries, const std::string& howLong);
	// A failure to show in the status bar.
	void ShowError(const std::string& message);
	// Opens every folder of a level below levels and closes the others, keeping the rows' order.
	void ExpandToLevel(int32 levels);

	// Called in the window's thread when a folder is chosen with the folder field's file panel.
	void SetFolderChosenHandler(std::function<void(const std::string&)> handler);

	// For the one who drives the window. The window must be locked to use what these return.
	ColumnListView* List() const { return fList; }
	GalleryColumn* Column(int32 index) const { return fColumns[index]; }
	LevelControl* Levels() const { return fLevels; }
	FolderPopup* Folder() const { return fFolder; }
	MStatusBar* Status() const { return fStatus; }
	int32 CountRows() const { return int32(fItems.size()); }
	// The largest number "Expand levels" takes: enough to open every folder.
	int32 LevelLimit() const { return fLevelLimit; }
	GalleryItem* RowAt(int32 outlineIndex) const { return fItems[size_t(outlineIndex)].get(); }

private:
	void BuildViews(const std::string& folderLabel);
	void SetLevelLimit(uint32 deepestLevel);

	ColumnListView* fList;
	CLVContainerView* fContainer;
	GalleryColumn* fColumns[kColumnCount];
	FolderPopup* fFolder;
	LevelControl* fLevels;
	MStatusBar* fStatus;
	VGroup* fLayout;
	BView* fBackground;
	int32 fExpandLevels;
	int32 fLevelLimit;
	// The rows in outline order as scanned; the list view never deletes its items.
	std::vector<std::unique_ptr<GalleryItem>> fItems;
	std::function<void(const std::string&)> fFolderChosenHandler;
};

}  // namespace gallery
