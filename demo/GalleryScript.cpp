/*
 * Acts as a user on the gallery's window: each step makes a gesture through the host driver or a
 * call on the window, reads the state back and returns a Step saying whether its caption holds.
 * Run calls the steps in a fixed order, notes those the tree does not allow and has Capture write
 * a picture of the others. Later steps lean on earlier ones: sort keys build up click by click,
 * fFolder remembers the opened folder, and fPanelUser keeps the file panel until the choice is
 * confirmed. State is read through Locked; gestures are made outside it.
 */
#include "GalleryScript.h"

#include <Autolock.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <View.h>

#include <FilePanel.h>
#include <MPictureButton.h>

#include <host/Clock.h>
#include <host/Driver.h>
#include <host/FilePanelDriver.h>

#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "CLVColumnLabelView.h"
#include "ColumnListView.h"
#include "FolderPopup.h"
#include "GalleryWindow.h"
#include "LevelControl.h"
#include "OutputFolder.h"
#include "TreeScanner.h"
#include "Wording.h"

namespace gallery {

namespace {

// The mouse watcher and the arrow button sample the mouse this often; a gesture waits this long between its
// moves so that each one is seen.
const bigtime_t kSamplePeriod = 50000;

// WidenName's caption spells this distance out as 120 pixels, so the two have to change together.
const float kWidening = 120;


// Measures real time on a steady clock. The host's clock will not do for this: without a desktop
// it is a virtual one that the steps themselves move forward.
double
RealSeconds()
{
	using namespace std::chrono;
	return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// SortingDescription builds its text from these words and the sorting steps compare that text with
// fixed strings such as "Kind ascending", so changing a word here makes those steps count as
// failed.
const char*
ColumnName(int32 column)
{
	switch (column) {
		case kNameColumn:
			return "Name";
		case kKindColumn:
			return "Kind";
		case kSizeColumn:
			return "Size";
		case kModifiedColumn:
			return "Modified";
		case kIconColumn:
			return "icon";
		default:
			return "expander";
	}
}

}  // namespace


GalleryScript::GalleryScript(
	GalleryWindow* window, OutputFolder& output, const std::string& folderName, std::ostream& messages) :
	fWindow(window),
	fDriver(new host::Driver(window)),
	fOutput(output),
	fFolderName(folderName),
	fMessages(messages),
	fPngSeconds(0),
	fStepStart(0),
	fFolder(-1)
{
}


GalleryScript::~GalleryScript()
{
	// The driver belongs to the script; the window does not and outlives it.
	delete fDriver;
}


template <typename Function>
auto
GalleryScript::Locked(Function function) -> decltype(function())
{
	// The lock is held for the whole call and released on return. Settling and advancing the clock
	// belong outside: the window's thread needs the same lock to handle the messages a gesture
	// sends.
	BAutolock lock(fWindow);
	return function();
}


// #pragma mark - the steps


bool
GalleryScript::Run(std::vector<Screenshot>* shots, std::string* error)
{
	typedef Step (GalleryScript::*StepFunction)();
	// The order matters. ThenBySize expects Kind as the only key, CloseFolder needs the folder
	// that OpenFolder found, ShowKind undoes HideKind, and ShowChosenFolder confirms the panel
	// that ChooseFolderInPanel left open.
	static const StepFunction kSteps[] = {&GalleryScript::Initial, &GalleryScript::SortByName,
		&GalleryScript::SortByKind, &GalleryScript::ThenBySize, &GalleryScript::ReverseSize, &GalleryScript::OpenFolder,
		&GalleryScript::CloseFolder, &GalleryScript::RaiseExpandLevels, &GalleryScript::WidenName,
		&GalleryScript::MoveSizeBeforeKind, &GalleryScript::HideKind, &GalleryScript::ShowKind,
		&GalleryScript::OpenFolderWithKeys, &GalleryScript::CloseFolderWithKeys, &GalleryScript::TypeAhead,
		&GalleryScript::TooltipOfShortenedName, &GalleryScript::NameSizedToFit, &GalleryScript::HeaderMenuOpen,
		&GalleryScript::HideModifiedFromMenu, &GalleryScript::LayoutRestored, &GalleryScript::FolderOnDemand,
		&GalleryScript::ChooseFolderInPanel, &GalleryScript::ShowChosenFolder};

	host::Settle();
	for (StepFunction function : kSteps) {
		// Capture subtracts this from the time at its own start, so a step's seconds cover its
		// gestures and checks but not the writing of its picture.
		fStepStart = RealSeconds();
		const Step step = (this->*function)();
		// A step that cannot be done gives a reason and no slug: it is listed as left out and gets
		// no picture. A bare Step() has neither and passes silently.
		if (!step.leftOut.empty())
			fLeftOut.push_back({step.title, step.leftOut});
		if (step.slug == NULL)
			continue;
		if (!Capture(step, shots, error))
			return false;
		// The pause comes after the picture, so that a played step stays in view before the next
		// one changes the window.
		if (fPause > 0)
			host::Advance(fPause);
	}
	return true;
}


GalleryScript::Step
GalleryScript::LeftOutBecause(const std::string& title, const std::string& reason)
{
	// The slug stays unset, which is what makes Run go on without a picture.
	Step step;
	step.title = title;
	step.leftOut = reason;
	return step;
}


std::string
GalleryScript::JoinPath(const std::string& base, const std::string& leaf)
{
	// A base that ends in a slash gets no second one: "/" and "src" give "/src", "/src" and "demo"
	// give "/src/demo". ShowChosenFolder compares the result with the Folder field as text, so a
	// doubled slash would fail the step.
	return !base.empty() && base.back() == '/' ? base + leaf : base + "/" + leaf;
}


GalleryScript::Step
GalleryScript::Initial()
{
	// No gesture is made, so there is nothing to check and the step counts as effective.
	return {"initial", "The tree as scanned",
		"The folder " + fFolderName
			+ " at the top, open; the folders inside it closed, the rows in the order "
			  "the file system listed them. Each row starts with an icon (a bitmap cell) for a folder, a file or a "
			  "link, and the sizes are right-aligned so that they line up.",
		true, ""};
}


GalleryScript::Step
GalleryScript::SortByName()
{
	ClickHeader(kNameColumn, 0);
	// The step is judged by the list's sort keys, not by the order of the rows. The problem text
	// is filled in either way; Capture uses it only when the step was not effective.
	const std::string sorting = SortingDescription();
	return {"sorted-by-name", "Sorted by Name",
		"A click on the Name header: the rows of each folder are in alphabetical order, and Name is underlined "
		"as the sort key, with a mark pointing up for ascending.",
		sorting == "Name ascending", "the sort keys are: " + sorting};
}


// With Name as the first key a second key could never change the order (names are unique in a folder), so
// Kind takes the first place before Size is added.
GalleryScript::Step
GalleryScript::SortByKind()
{
	ClickHeader(kKindColumn, 0);
	const std::string sorting = SortingDescription();
	return {"sorted-by-kind", "Sorted by Kind",
		"A click on the Kind header: Kind is the only sort key now (underlined, its mark pointing up); rows of "
		"the same kind keep their alphabetical order, because sorting is stable.",
		sorting == "Kind ascending", "the sort keys are: " + sorting};
}


GalleryScript::Step
GalleryScript::ThenBySize()
{
	// Shift keeps Kind as the first key and adds Size behind it; a plain click would leave Size as
	// the only key.
	ClickHeader(kSizeColumn, B_SHIFT_KEY);
	const std::string sorting = SortingDescription();
	return {"then-by-size", "Then by Size",
		"A Shift-click on the Size header adds Size as the second sort key: within each kind the smallest "
		"entries come first. Both keys are underlined, and Size's header shows its rank, 2, beside its mark.",
		sorting == "Kind ascending, Size ascending", "the sort keys are: " + sorting};
}


// Where no two entries of a kind on screen differ in size the order cannot change, and the caption says so.
GalleryScript::Step
GalleryScript::ReverseSize()
{
	// Taken before the click, to be compared with the names afterwards. An unchanged order only
	// adds a sentence to the caption; whether the step worked depends on the sort keys.
	const std::vector<std::string> before = NamesOnScreen();
	ClickHeader(kSizeColumn, B_SHIFT_KEY);
	const std::string sorting = SortingDescription();
	std::string caption = "A second Shift-click on Size reverses that key: its mark points down, and within each "
						  "kind the largest entries come first.";
	if (NamesOnScreen() == before)
		caption += " The rows on screen keep their order: no two of the same kind differ in size.";
	return {"size-reversed", "Size reversed", caption, sorting == "Kind ascending, Size descending",
		"the sort keys are: " + sorting};
}


// The folder is one that has entries, wherever it is in the list: the list is scrolled to bring it near the
// top, so that what opens under it is in the picture, and a click selects it, so that the later steps can
// follow it.
GalleryScript::Step
GalleryScript::OpenFolder()
{
	fFolder = FindClosedFolder();
	if (fFolder < 0)
		return LeftOutBecause("Opening and closing a folder", "no folder inside the tree has entries");
	fOpenedName = RowName(fFolder);
	fWindow->ScrollRowToTop(fFolder, 2);
	// The arrow's frame is known only once the row has been drawn, so the scrolled list must
	// settle before ClickExpanderArrow asks for it.
	host::Settle();
	ClickRow(fFolder);
	const bool clicked = ClickExpanderArrow(fFolder);
	// The index still names the same folder, because opening it adds rows below it and none above.
	const bool opened = clicked && RowExpanded(fFolder);
	const bool selected = RowSelectedAndOnScreen(fFolder);
	const int32 entries = CountShownEntriesOf(fFolder);
	return {"folder-opened", "Folder " + fOpenedName + " selected and opened",
		"The list is scrolled to the folder " + fOpenedName
			+ ", a click on its row selects it (highlighted), and "
			  "a click on its arrow opens it: the arrow points down and its "
			+ Counted(entries, "entry", "entries") + (entries == 1 ? " appears" : " appear")
			+ " under it, indented by one more level and sorted like the rest.",
		opened && selected,
		!clicked ? "its arrow was not drawn" : (!opened ? "the folder stayed closed" : "the folder is not selected")};
}


GalleryScript::Step
GalleryScript::CloseFolder()
{
	// OpenFolder has already listed opening and closing together as left out, so this returns an
	// empty step and adds no second entry.
	if (fFolder < 0)
		return Step();
	const bool clicked = ClickExpanderArrow(fFolder);
	return {"folder-closed", "Folder " + fOpenedName + " closed",
		"A second click on the arrow closes " + fOpenedName
			+ " again; its entries leave the list, and it stays "
			  "selected.",
		clicked && !RowExpanded(fFolder) && RowSelectedAndOnScreen(fFolder),
		clicked ? (RowExpanded(fFolder) ? "the folder stayed open" : "the folder is no longer selected")
				: "its arrow was not drawn"};
}


// The selected folder is one of the first level's, so raising the number to 2 opens it where it stands.
GalleryScript::Step
GalleryScript::RaiseExpandLevels()
{
	const int32 before = Locked([&] { return fWindow->Levels()->Number(); });
	const int32 limit = Locked([&] { return fWindow->LevelLimit(); });
	// At the limit a further click could not open anything, so the step is left out instead of
	// being counted as failed.
	if (before >= limit)
		return LeftOutBecause("Raising Expand levels", "every folder of the tree is open already");
	ClickUpArrow();
	const int32 after = Locked([&] { return fWindow->Levels()->Number(); });
	const std::string shown = std::to_string(after);
	Step step;
	step.slug = "levels-raised";
	step.title = "Expand levels raised to " + shown;
	step.caption = "A click on the up arrow of Expand levels: the field shows " + shown
		+ " and every folder of "
		  "the first "
		+ shown + " levels is open, in the sorted order.";
	// One click has to raise the number by exactly one; a press that went on to repeat would fail
	// here too.
	step.effective = after == before + 1;
	step.problem = "Expand levels shows " + shown + ", it showed " + std::to_string(before) + " before";
	if (fFolder >= 0) {
		// Folders above the selected one may have opened as well and pushed it down, so fFolder
		// can be out of date. If a folder above opens with 3 entries, row 5 becomes row 8; the
		// selection moves along with it.
		const int32 index = Locked([&] { return fWindow->List()->CurrentSelection(); });
		step.caption += " The selected folder " + fOpenedName + " stays where it was in the view, now open.";
		// Looked at only while the step still counts as effective, so that an earlier problem with
		// the number is not overwritten.
		if (step.effective && (index < 0 || !RowExpanded(index) || !RowSelectedAndOnScreen(index))) {
			step.effective = false;
			step.problem = "the selected folder " + fOpenedName + " is not open on screen";
		}
	}
	return step;
}


// The caption says how many of the names on screen were shortened and how many of those the wider column
// shows in full, so that it holds also where no name was shortened.
GalleryScript::Step
GalleryScript::WidenName()
{
	// Width, border and the count of shortened names are all read before the drag, because the
	// drag changes each of them.
	const float width = ColumnWidth(kNameColumn);
	const float border = ColumnRight(kNameColumn);
	const int32 shortened = CountShortenedNamesOnScreen();
	DragInHeader(border, border + kWidening, 6);
	const float widened = ColumnWidth(kNameColumn);
	// Widening a column leaves the rows where they are, so both counts are about the same names: 5
	// shortened before and 2 after means that 3 now show in full.
	const int32 stillShortened = CountShortenedNamesOnScreen();
	char problem[96];
	snprintf(problem, sizeof(problem), "Name is %.0f pixels wide, it was %.0f", widened, width);
	std::string caption = "A drag of the border right of the Name header, 120 pixels to the right: the Name column "
						  "is wider";
	if (shortened == 0)
		caption += "; no name on screen was shortened, so only the column's width changes.";
	else if (stillShortened == 0)
		caption += ", and the " + Counted(shortened, "name") + " on screen that " + (shortened == 1 ? "was" : "were")
			+ " shortened to fit (with an ellipsis) now show in full.";
	else
		caption += ": of the " + Counted(shortened, "name") + " on screen shortened to fit (with an ellipsis), "
			+ Grouped(shortened - stillShortened) + " now show in full.";
	return {"name-wider", "Name column widened", caption, widened == width + kWidening, problem};
}


GalleryScript::Step
GalleryScript::MoveSizeBeforeKind()
{
	const float kindLeft = ColumnLeft(kKindColumn);
	// The press lands in the middle of the Size header, well away from its borders, where a drag
	// would resize a column instead of moving it.
	const float sizeMiddle = (ColumnLeft(kSizeColumn) + ColumnRight(kSizeColumn)) / 2;
	// The drop point is 4 pixels inside Kind's left edge, so the mouse ends over Kind's own header
	// and not on the border before it.
	DragInHeader(sizeMiddle, kindLeft + 4, 8);
	return {"size-before-kind", "Size moved in front of Kind",
		"A drag of the Size header onto the Kind header: the Size column now stands in front of Kind.",
		ShownBefore(kSizeColumn, kKindColumn), "the display order still has Kind in front of Size"};
}


GalleryScript::Step
GalleryScript::HideKind()
{
	SetColumnShown(kKindColumn, false);
	// Read back from the column, so the step reports what the column says about itself and not
	// what was asked of it.
	const bool shown = Locked([&] { return fWindow->Column(kKindColumn)->IsShown(); });
	return {"kind-hidden", "Kind hidden",
		"The application hides the Kind column (CLVColumn::SetShown(false), as from a View menu): Modified "
		"moves up next to Size.",
		!shown, "Kind is still shown"};
}


GalleryScript::Step
GalleryScript::ShowKind()
{
	SetColumnShown(kKindColumn, true);
	const bool shown = Locked([&] { return fWindow->Column(kKindColumn)->IsShown(); });
	return {"kind-shown", "Kind shown again",
		"SetShown(true) brings the Kind column back at its place in the display order, behind Size.", shown,
		"Kind is still hidden"};
}


// Only for a tree on disk. The user picks the first folder the panel lists that has entries (or else the
// first folder), one in view without scrolling.
GalleryScript::Step
GalleryScript::ChooseFolderInPanel()
{
	const char* const title = "Choosing a folder in the file panel";
	// The path is taken from the Folder field and kept for ShowChosenFolder. Text that names no
	// folder on disk means that the tree is a made-up one.
	fTreePath = Locked([&] { return std::string(fWindow->Folder()->GetText()); });
	struct stat info;
	if (stat(fTreePath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
		return LeftOutBecause(title, "a made-up tree is not on disk");

	Step step;
	step.slug = "file-panel";
	step.title = "The folder field's file panel";
	// The panel is asked for only if the button was found and clicked; both failures end in the
	// same report below.
	BFilePanel* panel = ClickFolderButton() ? host::FilePanelDriver::ShownPanel() : NULL;
	if (panel == NULL) {
		step.caption = "A click on the button at the right of the Folder field should open the file panel.";
		step.effective = false;
		step.problem = "the file panel did not open";
		return step;
	}
	// Makes Capture write a picture of the panel's window instead of the gallery's.
	step.window = panel->Window();
	host::Settle();
	// Kept in a member because the panel stays open after this step; ShowChosenFolder confirms it
	// through the same driver.
	fPanelUser.reset(new host::FilePanelDriver(panel));
	std::string firstFolder;
	for (const host::PanelEntry& entry : fPanelUser->Listing()) {
		// Files are passed over, and so are names that start with a dot.
		if (entry.flavor != B_DIRECTORY_NODE || entry.name[0] == '.')
			continue;
		if (firstFolder.empty())
			firstFolder = entry.name;
		// The first folder with entries ends the search, and an empty one is only remembered. With
		// "empty" listed before "src", src is chosen; with "empty" alone, that one is.
		if (TreeScanner::HasEntries(JoinPath(fTreePath, entry.name))) {
			fChosenName = entry.name;
			break;
		}
	}
	if (fChosenName.empty())
		fChosenName = firstFolder;
	if (fChosenName.empty()) {
		// With nothing to choose, the panel is closed and its driver dropped, so ShowChosenFolder
		// finds none and does nothing. The gallery's window is then brought back to the front for
		// whatever comes next.
		fPanelUser->Cancel();
		fPanelUser.reset();
		host::Settle();
		Locked([&] { fWindow->Activate(true); });
		host::Settle();
		return LeftOutBecause(title, "the folder " + fTreePath + " holds no folder");
	}
	const bool selected = fPanelUser->Select(fChosenName.c_str());
	host::Settle();
	step.caption = "A click on the button at the right of the Folder field opens the file panel at " + fTreePath
		+ "; the user selects " + fChosenName + " in it.";
	// Selecting is not enough: the panel must also have opened at the tree's own path.
	step.effective = selected && fPanelUser->Directory() == fTreePath;
	step.problem = "the panel shows " + fPanelUser->Directory() + (selected ? "" : " with nothing selected");
	return step;
}


// A folder that cannot be read is a normal outcome: the status bar says why and the window goes on showing
// the folder it showed.
GalleryScript::Step
GalleryScript::ShowChosenFolder()
{
	// Without an open panel and a chosen name there is nothing to confirm; the step before has
	// already reported why.
	if (!fPanelUser || fChosenName.empty())
		return Step();
	// Must be read before confirming, since that can replace the rows. The error branch uses it to
	// show that the list did not change.
	const std::string topBefore = RowName(0);
	const bool confirmed = fPanelUser->Confirm();
	// The chosen folder is scanned in the window's thread, so the field, the rows and the error
	// can be read only after this.
	host::Settle();
	// The panel's window was in front; the user comes back to the gallery's.
	Locked([&] { fWindow->Activate(true); });
	host::Settle();

	const std::string expected = JoinPath(fTreePath, fChosenName);
	const std::string shown = Locked([&] { return std::string(fWindow->Folder()->GetText()); });
	const std::string top = RowName(0);
	const std::string error = fWindow->FolderError();
	Step step;
	step.slug = "folder-chosen";
	if (!error.empty()) {
		step.title = fChosenName + " cannot be shown";
		step.caption = "Confirming the choice of " + fChosenName
			+ ": the folder cannot be read, so the status bar "
			  "says why ("
			+ error + ") and the Folder field and the list go on showing " + fTreePath + ".";
		// An unreadable folder passes when nothing moved: the field still has the old path and the
		// top row its old name.
		step.effective = confirmed && shown == fTreePath && top == topBefore;
		step.problem = "the field shows " + shown + " and the top row is " + top;
		return step;
	}
	step.title = "Showing " + fChosenName;
	step.caption = "Confirming the choice puts the path of " + fChosenName
		+ " into the Folder field, and the "
		  "window shows that folder instead, sorted as before (by Kind, then by Size reversed).";
	// Success needs all three: the panel sent its choice, the field has the joined path, and the
	// top row is the chosen folder itself.
	step.effective = confirmed && shown == expected && top == fChosenName;
	step.problem = confirmed ? "the field shows " + shown + " and the top row is " + top : "the panel sent nothing";
	return step;
}


bool
GalleryScript::Capture(const Step& step, std::vector<Screenshot>* shots, std::string* error)
{
	Screenshot shot;
	shot.seconds = RealSeconds() - fStepStart;
	char file[64];
	// Numbers count the pictures taken, not the steps, so left-out steps leave no gap:
	// "01-initial.png", "02-sorted-by-name.png" and so on.
	snprintf(file, sizeof(file), "%02d-%s.png", int(shots->size() + 1), step.slug);
	shot.file = file;
	shot.title = step.title;
	shot.caption = step.caption;
	shot.effective = step.effective;
	// A step that failed is reported and still pictured, and the run goes on. Capture returns
	// false only when the picture cannot be recorded or written.
	if (!step.effective) {
		shot.problem = step.problem;
		fMessages << "gallery: step " << file << " did not do what it should: " << step.problem << "\n";
	}

	host::Settle();
	const double start = RealSeconds();
	const std::string path = fOutput.PathOf(shot.file);
	// Recorded before it is written, so that no picture lands in the folder without being noted as
	// the gallery's own; a later run refuses a folder with files it does not know.
	if (!fOutput.Record(shot.file, error))
		return false;
	// An overlay comes first, then another window the step named, such as the file panel, and
	// otherwise the gallery's window.
	const bool written = step.overlay != NULL ? WriteWithOverlay(step.overlay, path)
		: step.window != NULL                 ? host::Driver(step.window).WriteWindowPNG(path.c_str())
											  : fDriver->WriteWindowPNG(path.c_str());
	if (!written) {
		*error = "cannot write " + path;
		return false;
	}
	// Summed over the pictures so that GalleryRun can take it off the time of the user steps and
	// show it separately.
	fPngSeconds += RealSeconds() - start;
	shots->push_back(shot);
	return true;
}


// #pragma mark - gestures


// A press and a release on the middle of the header cell, with the modifier keys held until the mouse watcher
// has seen the release.
void
GalleryScript::ClickHeader(int32 column, uint32 modifiers)
{
	BView* header = NULL;
	BPoint where;
	Locked([&] {
		header = fWindow->List()->ColumnLabelView();
		GalleryColumn* target = fWindow->Column(column);
		where.Set((target->Left() + target->Right()) / 2, header->Bounds().Height() / 2);
	});
	// The modifiers belong to the driver class, not to this one click. They are set back to 0 at
	// the end; otherwise every later click would count as a Shift-click.
	host::Driver::SetModifiers(modifiers);
	fDriver->MouseDown(header, where);
	host::Settle();
	// The press must last for one sample, or the watcher could miss it.
	host::Advance(kSamplePeriod);
	fDriver->MouseUp(header, where);
	host::Advance(kSamplePeriod);
	host::Settle();
	host::Driver::SetModifiers(0);
}


// Press at fromX, move to toX in even steps, each seen by one sample of the mouse watcher, then release.
void
GalleryScript::DragInHeader(float fromX, float toX, int32 moves)
{
	BView* header = NULL;
	float y = 0;
	Locked([&] {
		header = fWindow->List()->ColumnLabelView();
		y = header->Bounds().Height() / 2;
	});
	fDriver->MouseDown(header, BPoint(fromX, y));
	host::Settle();
	host::Advance(kSamplePeriod);
	for (int32 i = 1; i <= moves; i++) {
		// The last move lands exactly on toX. From 200 to 320 in 6 moves the mouse stops at 220,
		// 240 and so on up to 320.
		fDriver->MouseMoveTo(header, BPoint(fromX + (toX - fromX) * float(i) / float(moves), y));
		host::Advance(kSamplePeriod);
	}
	fDriver->MouseUp(header, BPoint(toX, y));
	host::Advance(kSamplePeriod);
	host::Settle();
}


// A click on the row's Name cell, away from the arrow.
void
GalleryScript::ClickRow(int32 visibleIndex)
{
	BPoint where;
	ColumnListView* list = NULL;
	Locked([&] {
		list = fWindow->List();
		const BRect frame = list->ItemFrame(visibleIndex);
		// The click goes 80 pixels into the cell, or 4 short of its right edge if the column is
		// narrower. For a cell from 60 to 240 that is 140; for one from 60 to 100 it is 96.
		GalleryColumn* name = fWindow->Column(kNameColumn);
		where.Set(std::min(name->Right() - 4, name->Left() + 80), (frame.top + frame.bottom) / 2);
	});
	fDriver->Click(list, where);
	host::Settle();
}


bool
GalleryScript::ClickExpanderArrow(int32 visibleIndex)
{
	BRect arrow;
	ColumnListView* list = NULL;
	Locked([&] {
		list = fWindow->List();
		arrow = static_cast<GalleryItem*>(list->ItemAt(visibleIndex))->ExpanderArrowFrame();
	});
	// An arrow that was not drawn has the frame (-1, -1, -1, -1), which BRect counts as valid
	// because its edges are not reversed, so the left edge is tested too.
	if (!arrow.IsValid() || arrow.left < 0)
		return false;
	fDriver->Click(list, BPoint((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2));
	host::Settle();
	// True means only that the click was made; callers check with RowExpanded whether the folder
	// followed.
	return true;
}


// The arrow button follows its press on a thread that samples the mouse: the first sample sends the step,
// and a release seen before the repeat starts ends the press.
void
GalleryScript::ClickUpArrow()
{
	BView* arrow = NULL;
	BPoint middle;
	Locked([&] {
		arrow = fWindow->Levels()->FindView("u_arrow");
		if (arrow != NULL)
			middle.Set(arrow->Bounds().Width() / 2, arrow->Bounds().Height() / 2);
	});
	// Without the arrow no click is made; the number then stays as it was and RaiseExpandLevels
	// reports that.
	if (arrow == NULL)
		return;
	fDriver->MouseDown(arrow, middle);
	host::Settle();
	host::Advance(kSamplePeriod);
	fDriver->MouseUp(arrow, middle);
	host::Advance(kSamplePeriod);
	host::Settle();
}


// The browse button is the folder field's picture button.
bool
GalleryScript::ClickFolderButton()
{
	// The cast gives NULL for children of other types, so the loop runs on to the first picture
	// button or to the last child.
	BView* button = Locked([&] {
		BView* found = NULL;
		for (int32 i = 0; found == NULL && i < fWindow->Folder()->CountChildren(); i++)
			found = dynamic_cast<MPictureButton*>(fWindow->Folder()->ChildAt(i));
		return found;
	});
	if (button == NULL)
		return false;
	BPoint middle = Locked([&] { return BPoint(button->Bounds().Width() / 2, button->Bounds().Height() / 2); });
	fDriver->Click(button, middle);
	host::Settle();
	return true;
}


void
GalleryScript::SetColumnShown(int32 column, bool shown)
{
	// The lock is given up before settling, so that the window's thread can redraw the columns.
	Locked([&] { fWindow->Column(column)->SetShown(shown); });
	host::Settle();
}


// #pragma mark - what the steps look at


std::string
GalleryScript::SortingDescription()
{
	return Locked([&] {
		ColumnListView* list = fWindow->List();
		// One place for each column, the most keys a sort could have; Sorting returns how many of
		// them it filled.
		std::vector<int32> keys(size_t(list->CountColumns()));
		std::vector<CLVSortMode> modes(keys.size());
		const int32 count = list->Sorting(keys.data(), modes.data());
		std::string description;
		for (int32 i = 0; i < count; i++) {
			if (!description.empty())
				description += ", ";
			// Keys are joined in order of rank, as in "Kind ascending, Size descending"; the steps
			// compare this text exactly.
			description += ColumnName(keys[size_t(i)]);
			description += modes[size_t(i)] == CLV_SORT_DESCENDING
				? " descending"
				: (modes[size_t(i)] == CLV_SORT_ASCENDING ? " ascending" : " unsorted");
		}
		return description.empty() ? std::string("none") : description;
	});
}


float
GalleryScript::ColumnLeft(int32 column)
{
	return Locked([&] { return fWindow->Column(column)->Left(); });
}


float
GalleryScript::ColumnRight(int32 column)
{
	return Locked([&] { return fWindow->Column(column)->Right(); });
}


float
GalleryScript::ColumnWidth(int32 column)
{
	return Locked([&] { return fWindow->Column(column)->Width(); });
}


bool
GalleryScript::ShownBefore(int32 first, int32 second)
{
	return Locked([&] {
		ColumnListView* list = fWindow->List();
		// The entry at each position is a column index. In 0, 1, 2, 4, 3, 5 Size (4) is at
		// position 3 and Kind (3) at 4, so Size is in front. The array is the caller's to delete.
		int32* order = list->DisplayOrder();
		int32 firstPosition = -1;
		int32 secondPosition = -1;
		for (int32 i = 0; order != NULL && i < list->CountColumns(); i++) {
			if (order[i] == first)
				firstPosition = i;
			if (order[i] == second)
				secondPosition = i;
		}
		delete[] order;
		// A column that was not found keeps -1, and the answer is then false whichever of the two
		// it is.
		return firstPosition >= 0 && firstPosition < secondPosition;
	});
}


// The first closed folder with a few entries (a picture of it open shows them all, under it), or else the
// first closed folder with any; -1 if there is none. One walk over the visible rows, which stops at the first fit.
int32
GalleryScript::FindClosedFolder()
{
	return Locked([&] {
		ColumnListView* list = fWindow->List();
		int32 fallback = -1;
		for (int32 i = 0; i < list->CountItems(); i++) {
			GalleryItem* row = static_cast<GalleryItem*>(list->ItemAt(i));
			if (!row->IsSuperItem() || row->IsExpanded())
				continue;
			const uint32 entries = row->Children();
			// With closed folders of 40 and then 5 entries, the 40 becomes the fallback and the
			// walk goes on to return the 5.
			if (entries >= 2 && entries <= 12)
				return i;
			if (entries > 0 && fallback < 0)
				fallback = i;
		}
		return fallback;
	});
}


// The rows shown under an open folder: those after it down to the next of its level or above.
int32
GalleryScript::CountShownEntriesOf(int32 visibleIndex)
{
	return Locked([&] {
		ColumnListView* list = fWindow->List();
		const uint32 level = static_cast<CLVListItem*>(list->ItemAt(visibleIndex))->OutlineLevel();
		int32 count = 0;
		for (int32 i = visibleIndex + 1; i < list->CountItems(); i++, count++) {
			// Deeper rows count too: after a folder at level 1, rows at levels 2, 3, 2 and 1 give
			// 3.
			if (static_cast<CLVListItem*>(list->ItemAt(i))->OutlineLevel() <= level)
				break;
		}
		return count;
	});
}


bool
GalleryScript::RowSelectedAndOnScreen(int32 visibleIndex)
{
	return Locked([&] {
		ColumnListView* list = fWindow->List();
		const BRect frame = list->ItemFrame(visibleIndex);
		// The whole row has to be in view; one cut off at the top or bottom edge does not count.
		return list->IsItemSelected(visibleIndex) && frame.IsValid() && frame.top >= list->Bounds().top
			&& frame.bottom <= list->Bounds().bottom;
	});
}


// Names wider than their cell, which the list draws shortened.
int32
GalleryScript::CountShortenedNamesOnScreen()
{
	return Locked([&] {
		ColumnListView* list = fWindow->List();
		const BRect visible = list->Bounds();
		int32 count = 0;
		// IndexOf is negative when no row lies at the top corner, so the walk then starts at row
		// 0. It ends at the first row below the view, which keeps it short however long the list
		// is.
		for (int32 i = std::max<int32>(0, list->IndexOf(visible.LeftTop())); i < list->CountItems(); i++) {
			if (list->ItemFrame(i).top > visible.bottom)
				break;
			GalleryItem* row = static_cast<GalleryItem*>(list->ItemAt(i));
			const BRect cell = row->ItemColumnFrame(kNameColumn, list);
			const char* name = row->Name();
			// As the row shortens it: to the cell less a margin of 2 on each side.
			if (name != NULL && cell.IsValid() && be_plain_font->StringWidth(name) > cell.Width() - 4)
				count++;
		}
		return count;
	});
}


std::vector<std::string>
GalleryScript::NamesOnScreen()
{
	return Locked([&] {
		ColumnListView* list = fWindow->List();
		std::vector<std::string> names;
		const BRect visible = list->Bounds();
		for (int32 i = std::max<int32>(0, list->IndexOf(visible.LeftTop())); i < list->CountItems(); i++) {
			if (list->ItemFrame(i).top > visible.bottom)
				break;
			const char* name = static_cast<GalleryItem*>(list->ItemAt(i))->Name();
			// A row without a name still adds an empty string, so that the lists ReverseSize
			// compares have one entry for each row.
			names.push_back(name != NULL ? name : "");
		}
		return names;
	});
}


std::string
GalleryScript::RowName(int32 visibleIndex)
{
	return Locked([&] {
		GalleryItem* row = static_cast<GalleryItem*>(fWindow->List()->ItemAt(visibleIndex));
		// A missing row or name gives an empty string, so callers can ask for the top row of an
		// empty list.
		const char* name = row != NULL ? row->Name() : NULL;
		return std::string(name != NULL ? name : "");
	});
}


bool
GalleryScript::RowExpanded(int32 visibleIndex)
{
	// The index must name an existing row, unlike in RowName; RaiseExpandLevels rules out a
	// negative selection before it calls this.
	return Locked([&] { return fWindow->List()->ItemAt(visibleIndex)->IsExpanded(); });
}


}  // namespace gallery
