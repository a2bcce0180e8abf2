#include "GalleryWindow.h"

#include "GalleryList.h"

#include <Autolock.h>
#include <Font.h>
#include <HGroup.h>
#include <List.h>
#include <Message.h>
#include <VGroup.h>
#include <View.h>

#include <algorithm>

#include "CLVContainerView.h"
#include "CLVOptions.h"
#include "ColumnListView.h"
#include "FolderPopup.h"
#include "LevelControl.h"
#include "MStatusBar.h"
#include "Wording.h"

namespace gallery {

namespace {

const float kMargin = 8;
const float kGap = 6;

const float kIconWidth = 18;
const float kNameWidth = 140;
const float kKindWidth = 130;
const float kSizeWidth = 80;
const float kModifiedWidth = 130;

// Empty room of a fixed height between the rows of the layout.
class Spacer : public MView, public BView {
public:
	explicit Spacer(float height) :
		MView(),
		BView(BRect(0, 0, 0, height), "spacer", B_FOLLOW_NONE, 0)
	{
		mpm = minimax(0, int(height), MINIMAX_NO_LIMIT, int(height), 0.0f);
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}
	minimax
	layoutprefs() override
	{
		ct_mpm = mpm;
		return ct_mpm;
	}
	BRect
	layout(BRect rect) override
	{
		MoveTo(rect.LeftTop());
		ResizeTo(rect.Width(), rect.Height());
		return rect;
	}
};

}  // namespace


GalleryWindow::GalleryWindow(BRect frame, const std::string& folderLabel) :
	BWindow(frame, "Colonnade gallery", B_TITLED_WINDOW, 0),
	fList(NULL),
	fContainer(NULL),
	fColumns(),
	fFolder(NULL),
	fLevels(NULL),
	fStatus(NULL),
	fLayout(NULL),
	fBackground(NULL),
	fExpandLevels(1),
	fLevelLimit(1),
	fListedFolder(folderLabel)
{
	BuildViews(folderLabel);
}


GalleryWindow::~GalleryWindow()
{
	// Emptied in one call: rows destroyed while still in the list would each leave it on their own.
	if (fList != NULL)
		fList->MakeEmpty();
	fItems.clear();
}


void
GalleryWindow::BuildViews(const std::string& folderLabel)
{
	fList = new GalleryList(BRect(0, 0, 400, 300), &fContainer, "tree", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, true, true, true, true, B_FANCY_BORDER,
		be_plain_font);

	const uint32 textFlags = CLV_SORTABLE | CLV_REPORT_WIDTH_TO_ITEMS | CLV_TRUNCATE_LABEL;
	fColumns[kExpanderColumn] = new GalleryColumn(NULL, 20, CLV_EXPANDER_COLUMN);
	// The icon moves with the outline's indentation and hands it on to Name; its header cell is Name's.
	fColumns[kIconColumn] =
		new GalleryColumn(NULL, kIconWidth, CLV_PASS_INDENT | CLV_FIXED_WIDTH | CLV_JOIN_HEADER_RIGHT);
	fColumns[kNameColumn] = new GalleryColumn("Name", kNameWidth, textFlags, 40);
	fColumns[kKindColumn] = new GalleryColumn("Kind", kKindWidth, textFlags, 30);
	fColumns[kSizeColumn] = new GalleryColumn("Size", kSizeWidth, textFlags, 30);
	fColumns[kModifiedColumn] = new GalleryColumn("Modified", kModifiedWidth, textFlags, 40);
	// Sizes line up on their units, and each sort key's header cell shows its direction.
	fColumns[kSizeColumn]->SetAlignment(B_ALIGN_RIGHT);
	for (GalleryColumn* column : fColumns)
		fList->AddColumn(column);
	fList->SetOptions(
		CLV_OPTION_SORT_MARKS | CLV_OPTION_AUTO_SIZE_ON_DOUBLE_CLICK | CLV_OPTION_HEADER_MENU | CLV_OPTION_TOOLTIPS);
	// Type-ahead finds names whatever the sort; the header menu offers the columns other than Name; the saved
	// layout knows the columns by name.
	fList->SetTypeAheadColumn(kNameColumn);
	for (int32 column : {kKindColumn, kSizeColumn, kModifiedColumn})
		fColumns[column]->SetUserHideable(true);
	fColumns[kNameColumn]->SetName("name");
	fColumns[kKindColumn]->SetName("kind");
	fColumns[kSizeColumn]->SetName("size");
	fColumns[kModifiedColumn]->SetName("modified");
	fList->SetSortFunction(GalleryItem::Compare);

	fFolder = new FolderPopup("Folder:", folderLabel.c_str());
	fLevels = new LevelControl("Expand levels:", fExpandLevels, 0, 1);
	fStatus = new MStatusBar(BRect(0, 0, 100, 30), "status");

	// The groups take their children as MView pointers through "...", so each is converted before it goes in:
	// MView is not the first base of every kit view.
	HGroup* controls = new HGroup(static_cast<MView*>(fFolder), static_cast<MView*>(fLevels), (MView*)NULL);
	fLayout = new VGroup(static_cast<MView*>(controls), static_cast<MView*>(new Spacer(kGap)),
		static_cast<MView*>(fContainer), static_cast<MView*>(new Spacer(kGap)), static_cast<MView*>(fStatus),
		(MView*)NULL);

	fBackground = new BView(Bounds(), "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	fBackground->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(fBackground);
	fBackground->AddChild(fLayout);

	// Heights are known once the views are attached (the status bar takes its own from its font).
	const float fieldHeight = fFolder->ChildAt(0)->Bounds().Height();
	fFolder->mpm = minimax(200, int(fieldHeight), MINIMAX_NO_LIMIT, int(fieldHeight), 1.0f);
	fLevels->mpm = minimax(170, 22, 170, 22, 0.0f);
	controls->mpm = minimax(0, 22, MINIMAX_NO_LIMIT, 22, 0.0f);
	const float statusHeight = fStatus->Bounds().Height();
	fStatus->mpm = minimax(0, int(statusHeight), MINIMAX_NO_LIMIT, int(statusHeight), 0.0f);
	fContainer->mpm = minimax(200, 100, MINIMAX_NO_LIMIT, MINIMAX_NO_LIMIT, 1.0f);

	fLayout->layoutprefs();
	fLayout->layout(fBackground->Bounds().InsetByCopy(kMargin, kMargin));
	// The field scrolled its text while it was narrow; setting it again shows it from its start.
	fFolder->SetText(folderLabel.c_str());
	// Views that were drawn at their first size are drawn again at the size the layout gave them.
	fBackground->Invalidate();
}


void
GalleryWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kLevelsChanged: {
			int32 levels = 0;
			if (message->FindInt32("levels", &levels) == B_OK)
				ExpandToLevel(levels);
			break;
		}
		case kFolderChosen: {
			const char* path = NULL;
			if (message->FindString("path", &path) == B_OK && fFolderChosenHandler)
				fFolderChosenHandler(path);
			break;
		}
		default:
			BWindow::MessageReceived(message);
			break;
	}
}


void
GalleryWindow::SetFolderChosenHandler(std::function<void(const std::string&)> handler)
{
	BAutolock lock(this);
	fFolderChosenHandler = std::move(handler);
}


void
GalleryWindow::ShowScanProgress(const ScanProgress& progress)
{
	BAutolock lock(this);
	const std::string count = Counted(progress.entries, "entry", "entries");
	if (progress.topLevelTotal > 0 && fStatus->MaxValue() != float(progress.topLevelTotal))
		fStatus->SetMaxValue(float(progress.topLevelTotal));
	const float delta = float(progress.topLevelDone) - fStatus->CurrentValue();
	fStatus->Update(delta, progress.finished ? "Scan finished" : "Scanning...", count.c_str());
}


void
GalleryWindow::ShowFolderError(const std::string& message)
{
	BAutolock lock(this);
	fFolderError = message;
	fFolder->SetText(fListedFolder.c_str());
	fStatus->Reset();
	fStatus->Update(0, message.c_str(), "");
}


std::string
GalleryWindow::FolderError() const
{
	BAutolock lock(const_cast<GalleryWindow*>(this));
	return fFolderError;
}


std::string
GalleryWindow::ListedFolder() const
{
	BAutolock lock(const_cast<GalleryWindow*>(this));
	return fListedFolder;
}


void
GalleryWindow::Populate(const std::vector<TreeEntry>& entries, const std::string& howLong, const std::string& folder)
{
	BAutolock lock(this);
	if (!folder.empty())
		fListedFolder = folder;
	fFolderError.clear();
	fList->MakeEmpty();
	fItems.clear();
	fItems.reserve(entries.size());

	// The rows go in as one run in outline order with their levels set: the cheapest way to fill the list.
	BList run(int32(entries.size()));
	uint32 deepestFolder = 0;
	for (const TreeEntry& entry : entries) {
		const bool open = int32(entry.level) < fExpandLevels;
		fItems.emplace_back(new GalleryItem(entry, open));
		run.AddItem(fItems.back().get());
		if (entry.type == EntryType::kFolder && entry.children > 0 && entry.level > deepestFolder)
			deepestFolder = entry.level;
	}
	fList->AddList(&run);
	// A tree that replaces another is shown in the order the user chose for the one before.
	std::vector<int32> keys(kColumnCount);
	std::vector<CLVSortMode> modes(kColumnCount);
	if (fList->Sorting(keys.data(), modes.data()) > 0)
		fList->SortItems();
	fList->UpdateColumnSizesDataRectSizeScrollBars(true);
	SetLevelLimit(deepestFolder);

	const std::string summary = TreeSummary(int64_t(entries.size()), TreeScanner::Summarize(entries));
	fStatus->SetMaxValue(1);
	fStatus->Update(1, summary.c_str(), howLong.c_str());
}


void
GalleryWindow::SetLevelLimit(uint32 deepestFolder)
{
	// One more than the deepest folder's level opens every folder.
	fLevelLimit = int32(deepestFolder) + 1;
	fLevels->SetLimits(0, fLevelLimit);
	fExpandLevels = fLevels->Number();
}


// Many folders change at once, so the rows are put back in one run rather than opened one by one: each single
// expansion inserts into the middle of the visible list.
void
GalleryWindow::ExpandToLevel(int32 levels)
{
	BAutolock lock(this);
	fExpandLevels = levels;
	const int32 selectedIndex = fList->CurrentSelection();
	CLVListItem* selected = selectedIndex >= 0 ? static_cast<CLVListItem*>(fList->ItemAt(selectedIndex)) : NULL;
	const float selectedOffset = selected != NULL ? fList->ItemFrame(selectedIndex).top - fList->Bounds().top : 0;
	const int32 count = fList->FullListCountItems();
	BList run(count > 0 ? count : 1);
	for (int32 i = 0; i < count; i++)
		run.AddItem(fList->FullListItemAt(i));
	fList->MakeEmpty();
	for (int32 i = 0; i < count; i++) {
		CLVListItem* row = static_cast<CLVListItem*>(run.ItemAtFast(i));
		row->SetExpanded(row->IsSuperItem() && int32(row->OutlineLevel()) < levels);
	}
	fList->AddList(&run);
	fList->UpdateColumnSizesDataRectSizeScrollBars(true);
	if (selected == NULL)
		return;
	// The selected row is visible again: every folder above it that was open still is, or it is one of them.
	const int32 index = fList->IndexOf(selected);
	if (index < 0)
		return;
	fList->Select(index);
	ScrollListTo(fList->ItemFrame(index).top - selectedOffset);
}


void
GalleryWindow::ScrollRowToTop(int32 visibleIndex, int32 rowsAbove)
{
	BAutolock lock(this);
	const BRect frame = fList->ItemFrame(visibleIndex);
	if (!frame.IsValid())
		return;
	ScrollListTo(frame.top - float(rowsAbove) * (frame.Height() + 1));
}


// Within the rows: no scrolling above the first or so far that the last leaves the view's bottom.
void
GalleryWindow::ScrollListTo(float top)
{
	const int32 count = fList->CountItems();
	const float rowsBottom = count > 0 ? fList->ItemFrame(count - 1).bottom : 0;
	const float lowest = std::max(0.0f, rowsBottom - fList->Bounds().Height());
	fList->ScrollTo(BPoint(fList->Bounds().left, std::min(std::max(0.0f, top), lowest)));
}

}  // namespace gallery
