#pragma once

// The gallery's user: a fixed series of steps done through the driver on the gallery window (clicks and drags
// on the header, clicks on expander arrows, on the integer field's arrow and on the folder field's button, a
// choice in the file panel), with a numbered screenshot after each. Each step checks that it did what its
// caption says; one that did not is reported and its picture marked. The rows a step acts on are chosen so
// that the picture shows its effect on any tree (a folder that has entries, scrolled near the top and
// selected); a step this tree does not allow at all is left out and named. Time passes only on the virtual clock:
// each gesture advances it by the mouse watcher's period where a person's hand would take that long.

#include <SupportDefs.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class BWindow;

namespace host {
class Driver;
class FilePanelDriver;
}  // namespace host

namespace gallery {

class GalleryWindow;
class OutputFolder;

struct Screenshot {
	std::string file;       // leaf name in the output folder, "01-initial.png"
	std::string title;      // short, "Sorted by Name"
	std::string caption;    // what the picture shows
	bool effective = true;  // the step changed what it should have
	std::string problem;    // when not effective: what was found instead
	double seconds = 0;     // real time the step took, screenshot excluded
};

// A step the tree shown does not allow (a made-up tree has no folder on disk to choose in the file panel).
struct LeftOutStep {
	std::string title;   // "Opening and closing a folder"
	std::string reason;  // "no folder of the tree has entries"
};

class GalleryScript {
public:
	// folderName names the tree's top row in captions; warnings go to messages.
	GalleryScript(GalleryWindow* window, OutputFolder& output, const std::string& folderName, std::ostream& messages);
	~GalleryScript();

	// A pause after each step (on the platform clock), so that one can watch the steps; none by default.
	void
	SetPause(bigtime_t pause)
	{
		fPause = pause;
	}

	// Runs every step. False with a message when a screenshot cannot be written.
	bool Run(std::vector<Screenshot>* shots, std::string* error);

	// Real time spent writing the PNG files.
	double
	PngSeconds() const
	{
		return fPngSeconds;
	}
	// The steps left out, in order.
	const std::vector<LeftOutStep>&
	LeftOut() const
	{
		return fLeftOut;
	}

	// base/leaf, with one slash between them also when base is "/".
	static std::string JoinPath(const std::string& base, const std::string& leaf);

private:
	// What one step did, for its screenshot; a step with no slug took no picture, and one with a leftOut
	// reason as well could not be done on this tree.
	struct Step {
		const char* slug = NULL;  // "sorted-by-name": the file name after the number
		std::string title;
		std::string caption;
		bool effective = true;
		std::string problem;
		BWindow* window = NULL;               // the window pictured; NULL for the gallery's own
		std::string leftOut = std::string();  // why the step cannot be done here; title names it
		BWindow* overlay = NULL;              // a window drawn over the picture of the gallery's (a menu, a tooltip)
	};

	// The steps, in order.
	Step Initial();
	Step SortByName();
	Step SortByKind();
	Step ThenBySize();
	Step ReverseSize();
	Step OpenFolder();
	Step CloseFolder();
	Step RaiseExpandLevels();
	Step WidenName();
	Step MoveSizeBeforeKind();
	Step HideKind();
	Step ShowKind();
	Step ChooseFolderInPanel();
	Step ShowChosenFolder();
	// Steps of the additions to the classic interface (GalleryFeatureSteps.cpp).
	Step OpenFolderWithKeys();
	Step CloseFolderWithKeys();
	Step TypeAhead();
	Step TooltipOfShortenedName();
	Step NameSizedToFit();
	Step HeaderMenuOpen();
	Step HideModifiedFromMenu();
	Step LayoutRestored();
	Step FolderOnDemand();
	void PressKey(char key);
	// A picture of the gallery window with another window (a menu, a tooltip) drawn over it where it lies.
	bool WriteWithOverlay(BWindow* overlay, const std::string& path);

	// Gestures.
	static Step LeftOutBecause(const std::string& title, const std::string& reason);

	// Gestures.
	void ClickHeader(int32 column, uint32 modifiers);
	void ClickRow(int32 visibleIndex);
	void DragInHeader(float fromX, float toX, int32 moves);
	bool ClickExpanderArrow(int32 visibleIndex);
	void ClickUpArrow();
	void SetColumnShown(int32 column, bool shown);
	bool ClickFolderButton();

	// What the steps look at.
	std::string SortingDescription();
	float ColumnLeft(int32 column);
	float ColumnRight(int32 column);
	float ColumnWidth(int32 column);
	bool ShownBefore(int32 first, int32 second);
	int32 FindClosedFolder();
	bool RowSelectedAndOnScreen(int32 visibleIndex);
	int32 CountShownEntriesOf(int32 visibleIndex);
	std::string RowName(int32 visibleIndex);
	std::vector<std::string> NamesOnScreen();
	int32 CountShortenedNamesOnScreen();
	bool RowExpanded(int32 visibleIndex);

	// Takes the step's screenshot and records it.
	bool Capture(const Step& step, std::vector<Screenshot>* shots, std::string* error);

	template <typename Function>
	auto Locked(Function function) -> decltype(function());

	GalleryWindow* fWindow;
	host::Driver* fDriver;
	OutputFolder& fOutput;
	std::string fFolderName;
	std::ostream& fMessages;
	double fPngSeconds;
	double fStepStart;
	bigtime_t fPause = 0;
	int32 fFolder;            // the visible index of the folder the steps open and close; -1: none
	std::string fOpenedName;  // its name
	std::string fTreePath;    // the folder shown before one is chosen in the file panel
	std::string fChosenName;  // the folder chosen there
	std::unique_ptr<host::FilePanelDriver> fPanelUser;
	std::vector<LeftOutStep> fLeftOut;
	int32 fKeyFolder = -1;  // the folder the keyboard steps open and close; -1: none
	std::string fKeyFolderName;
	float fNarrowedWidth = 0;  // Name's width in the tooltip step
	std::string fSavedLayout;  // the layout saved before the header menu was used, flattened
	float fSavedNameWidth = 0;
};

}  // namespace gallery
