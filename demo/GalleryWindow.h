#pragma once

// The gallery's window: a folder field and an "Expand levels" field above a column list view of a directory
// tree (expander, icon, Name, Kind, Size, Modified), with a status bar below that follows the scan.
//
//     +--------------------------------------------------------------------------+
//     | Folder: [/path/of/the/tree                   ] [#]  Expand levels: [1] ^ v |
//     | +----------------------------------------------------------------------+ |
//     | |   | Name                   | Kind   ^  | Size     2v | Modified       | |
//     | | v [] main                  | folder    |      1.2 MB | 2024-...       | |
//     | | >   [] demo                | folder    |      ...                     | |
//     | +----------------------------------------------------------------------+ |
//     | 20,200 entries: 2,131 folders, ...                      scanned in 0.2 s |
//     | [=======================================================================]|
//     +--------------------------------------------------------------------------+
//
// Public operations lock the window themselves, so the program's main thread may call them.

#include <Window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GalleryColumn.h"
#include "GalleryItem.h"
#include "GalleryList.h"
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
	~GalleryWindow() override;

	void MessageReceived(BMessage* message) override;

	// The status bar during a scan.
	void ShowScanProgress(const ScanProgress& progress);
	// Replaces the rows with the entries (in outline order) of folder (empty: the folder named before) and
	// shows a summary in the status bar, with howLong ("scanned in 0.2 s") at its right.
	void Populate(
		const std::vector<TreeEntry>& entries, const std::string& howLong, const std::string& folder = std::string());
	// Why a folder chosen in the file panel cannot be shown, in the status bar; the Folder field goes back to
	// the folder whose rows are listed, so that the two never disagree.
	void ShowFolderError(const std::string& message);
	// The last ShowFolderError message; empty once a folder was shown since.
	std::string FolderError() const;
	// The folder whose rows are listed, as the Folder field showed it.
	std::string ListedFolder() const;
	// Opens every folder of a level below levels and closes the others, keeping the rows' order, the
	// selection and the selected row's place in the view.
	void ExpandToLevel(int32 levels);
	// Scrolls the list so that the row at visibleIndex is the rowsAbove + 1st row from the top (or as near
	// as the list's length allows).
	void ScrollRowToTop(int32 visibleIndex, int32 rowsAbove);

	// Called in the window's thread when a folder is chosen with the folder field's file panel.
	void SetFolderChosenHandler(std::function<void(const std::string&)> handler);

	// For the one who drives the window. The window must be locked to use what these return.
	GalleryList*
	List() const
	{
		return fList;
	}
	GalleryColumn*
	Column(int32 index) const
	{
		return fColumns[index];
	}
	LevelControl*
	Levels() const
	{
		return fLevels;
	}
	FolderPopup*
	Folder() const
	{
		return fFolder;
	}
	MStatusBar*
	Status() const
	{
		return fStatus;
	}
	int32
	CountRows() const
	{
		return int32(fItems.size());
	}
	// The largest number "Expand levels" takes: enough to open every folder.
	int32
	LevelLimit() const
	{
		return fLevelLimit;
	}
	GalleryItem*
	RowAt(int32 outlineIndex) const
	{
		return fItems[size_t(outlineIndex)].get();
	}

private:
	void BuildViews(const std::string& folderLabel);
	void SetLevelLimit(uint32 deepestLevel);
	void ScrollListTo(float top);

	GalleryList* fList;
	CLVContainerView* fContainer;
	GalleryColumn* fColumns[kColumnCount];
	FolderPopup* fFolder;
	LevelControl* fLevels;
	MStatusBar* fStatus;
	VGroup* fLayout;
	BView* fBackground;
	int32 fExpandLevels;
	int32 fLevelLimit;
	std::string fListedFolder;
	std::string fFolderError;
	// The rows in outline order as scanned; the list view never deletes its items.
	std::vector<std::unique_ptr<GalleryItem>> fItems;
	std::function<void(const std::string&)> fFolderChosenHandler;
};

}  // namespace gallery
