#include "GalleryRun.h"

#include <Application.h>
#include <Messenger.h>
#include <OS.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>
#include <host/Screen.h>

#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <new>
#include <utility>

#include "FolderPopup.h"
#include "GalleryWindow.h"
#include "IndexPage.h"
#include "MemoryBudget.h"
#include "Wording.h"

namespace gallery {

namespace {

double
RealSeconds()
{
	using namespace std::chrono;
	return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// "scanned in 12 ms", "scanned in 1.25 s"
std::string
HowLong(const char* verb, double seconds)
{
	char text[64];
	if (seconds < 0.01)
		snprintf(text, sizeof(text), "%s in %.1f ms", verb, seconds * 1000);
	else if (seconds < 1.0)
		snprintf(text, sizeof(text), "%s in %.0f ms", verb, seconds * 1000);
	else
		snprintf(text, sizeof(text), "%s in %.2f s", verb, seconds);
	return text;
}

bool
IsFolder(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string
AbsolutePath(const std::string& path)
{
	char resolved[PATH_MAX];
	return realpath(path.c_str(), resolved) != NULL ? std::string(resolved) : path;
}

// The project's source folder: known at build time, or found from the executable (build/demo/..).
std::string
DefaultTree()
{
#ifdef COLONNADE_SOURCE_DIR
	if (IsFolder(COLONNADE_SOURCE_DIR))
		return COLONNADE_SOURCE_DIR;
#endif
	char executable[PATH_MAX];
	const ssize_t length = readlink("/proc/self/exe", executable, sizeof(executable) - 1);
	if (length > 0) {
		std::string folder(executable, size_t(length));
		for (int up = 0; up < 3; up++) {
			const size_t slash = folder.find_last_of('/');
			if (slash == std::string::npos || slash == 0)
				break;
			folder.resize(slash);
			struct stat info;
			if (stat((folder + "/CMakeLists.txt").c_str(), &info) == 0 && IsFolder(folder + "/listview"))
				return folder;
		}
	}
	return ".";
}

// For the project's own folder: what is not source is left out, that is the version control's folder, build
// folders (they hold a CMakeCache.txt) and the output folder.
TreeScanner::SkipFunction
SkipOutsideTheSources(const std::string& outFolder)
{
	return [outFolder](const std::string& path, const TreeEntry& entry) {
		if (entry.type != EntryType::kFolder)
			return false;
		if (path == outFolder || (entry.level == 1 && entry.name == ".git"))
			return true;
		struct stat info;
		return stat((path + "/CMakeCache.txt").c_str(), &info) == 0;
	};
}

// The scan's progress line on the terminal, once a scan has taken more than a moment. On a terminal the line
// is rewritten in place; elsewhere a line is added now and then.
class ProgressLine {
public:
	explicit ProgressLine(std::ostream& stream) :
		fStream(stream),
		fInteractive(&stream == &std::cerr && isatty(STDERR_FILENO)),
		fStart(RealSeconds()),
		fLast(0),
		fShown(false)
	{
	}

	void
	Show(const ScanProgress& progress)
	{
		const double now = RealSeconds();
		const double interval = fInteractive ? 0.1 : 2.0;
		if (now - fStart < 0.5 || (now - fLast < interval && !progress.finished))
			return;
		if (progress.finished && !fShown)
			return;
		fLast = now;
		fShown = true;
		fStream << (fInteractive ? "\r" : "") << "scanning: " << Counted(progress.entries, "entry", "entries") << ", "
				<< Grouped(progress.topLevelDone) << " of " << Grouped(progress.topLevelTotal)
				<< " top-level entries done";
		if (progress.finished || !fInteractive)
			fStream << "\n";
		fStream.flush();
	}

private:
	std::ostream& fStream;
	bool fInteractive;
	double fStart;
	double fLast;
	bool fShown;
};

// The application object for the run, unless the caller has one already.
class ApplicationScope {
public:
	ApplicationScope()
	{
		if (be_app == NULL) {
			fApplication.reset(new BApplication("application/x-vnd.colonnade-gallery"));
			host::StartApplicationLoop(fApplication.get());
		}
	}
	~ApplicationScope()
	{
		if (fApplication) {
			host::StopApplicationLoop(fApplication.get());
			fApplication.reset();
		}
	}

private:
	std::unique_ptr<BApplication> fApplication;
};

// The gallery's window while the run needs it; closed also when the run ends early (out of memory), unless the
// user closed it on the desktop.
class WindowScope {
public:
	explicit WindowScope(GalleryWindow* window) :
		fWindow(window),
		fMessenger(window)
	{
		host::ShowAndWait(window);
	}
	~WindowScope()
	{
		if (fMessenger.LockTarget()) {
			fWindow->SetFolderChosenHandler(nullptr);
			fWindow->Quit();
		}
		host::Settle();
	}

	// On the desktop: until the user closes the window.
	void
	WaitUntilClosed() const
	{
		while (fMessenger.IsValid())
			snooze(kClosedPollPeriod);
	}

private:
	static const bigtime_t kClosedPollPeriod = 100000;

	GalleryWindow* fWindow;
	BMessenger fMessenger;
};

// How long a played step stays in view before the next.
const bigtime_t kPlayedStepPause = 1200000;

}  // namespace


RunEnvironment
RunEnvironment::Default()
{
	RunEnvironment environment;
	environment.availableMemory = AvailableBytes;
	return environment;
}


GalleryRun::GalleryRun(
	const GalleryOptions& options, RunEnvironment environment, std::ostream& out, std::ostream& err) :
	fOptions(options),
	fEnvironment(std::move(environment)),
	fOut(out),
	fErr(err),
	fStart(RealSeconds()),
	fPhase(NULL),
	fPhaseStart(0)
{
	if (!fEnvironment.chosenFolderScanner)
		fEnvironment.chosenFolderScanner.reset(new TreeScanner);
}


GalleryRun::~GalleryRun()
{
}


int
GalleryRun::Run()
{
	if (!FindTree() || !CheckMemory() || !PrepareOutput())
		return kExitCannotRun;
	if (fOptions.live && !(host::AllowScreen() && host::OnScreen())) {
		fErr << "gallery: --live needs a desktop: DISPLAY or WAYLAND_DISPLAY names none that opens\n";
		return kExitCannotRun;
	}
	{
		// Headless, the steps run on a clock they advance; on the desktop, on the real one.
		std::unique_ptr<host::VirtualClockScope> clock(fOptions.live ? nullptr : new host::VirtualClockScope);
		ApplicationScope application;
		const std::string folderLabel = fOptions.Synthetic()
			? "(a made-up tree of " + Counted(fOptions.synthetic, "entry", "entries") + ")"
			: fTree;
		GalleryWindow* window = new GalleryWindow(BRect(100, 100, 899, 699), folderLabel);
		WindowScope shown(window);
		if (!ReadTree(window))
			return kExitCannotRun;
		ShowTree(window);
		if (fOptions.live && !fOptions.play) {
			fOut << "gallery: the window is open on the desktop; close it to end" << std::endl;
			shown.WaitUntilClosed();
			return kExitDone;
		}
		if (!ActAsUser(window))
			return kExitCannotRun;
		if (fOptions.live) {
			fOut << "gallery: the steps are played; close the window to end" << std::endl;
			shown.WaitUntilClosed();
		}
		StartPhase("closing the window");
	}
	if (!WriteIndex())
		return kExitCannotRun;
	PrintTimings();
	return PrintSummary();
}


void
GalleryRun::StartPhase(const char* name)
{
	EndPhase();
	fPhase = name;
	fPhaseStart = RealSeconds();
}


void
GalleryRun::EndPhase()
{
	if (fPhase != NULL)
		fPhases.push_back({fPhase, RealSeconds() - fPhaseStart});
	fPhase = NULL;
}


bool
GalleryRun::FindTree()
{
	if (fOptions.Synthetic())
		return true;
	const std::string tree = fOptions.tree.empty() ? DefaultTree() : fOptions.tree;
	struct stat info;
	if (stat(tree.c_str(), &info) != 0) {
		fErr << "gallery: cannot read " << tree << ": " << strerror(errno) << "\n";
		return false;
	}
	if (!S_ISDIR(info.st_mode)) {
		fErr << "gallery: " << tree << " is not a folder\n";
		return false;
	}
	DIR* listing = opendir(tree.c_str());
	if (listing == NULL) {
		fErr << "gallery: cannot list " << tree << ": " << strerror(errno) << "\n";
		return false;
	}
	closedir(listing);
	fTree = AbsolutePath(tree);
	return true;
}


// Only a made-up tree's size is known before it is read; a folder that turns out too big ends the run with
// the one-line message of GalleryMain.
bool
GalleryRun::CheckMemory()
{
	if (!fOptions.Synthetic())
		return true;
	std::string error;
	const int64_t available = fEnvironment.availableMemory ? fEnvironment.availableMemory() : -1;
	if (FitsInMemory(fOptions.synthetic, available, &error))
		return true;
	fErr << "gallery: not enough memory for --synthetic " << fOptions.synthetic << ": " << error << "\n";
	return false;
}


bool
GalleryRun::PrepareOutput()
{
	std::string error;
	if (fOutput.Prepare(fOptions.out, &error))
		return true;
	fErr << "gallery: " << error << "\n";
	return false;
}


bool
GalleryRun::ReadTree(GalleryWindow* window)
{
	StartPhase(fOptions.Synthetic() ? "making up the tree" : "scanning");
	if (fOptions.Synthetic()) {
		TreeScanner::Synthesize(fOptions.synthetic, &fEntries);
		ScanProgress progress;
		progress.entries = int64_t(fEntries.size());
		progress.finished = true;
		window->ShowScanProgress(progress);
		return true;
	}
	TreeScanner scanner;
	ProgressLine line(fErr);
	scanner.SetProgressFunction([&](const ScanProgress& progress) {
		window->ShowScanProgress(progress);
		line.Show(progress);
	});
	if (ShowsOwnFolder())
		scanner.SetSkipFunction(SkipOutsideTheSources(fOutput.Path()));
	std::string error;
	if (!scanner.Scan(fTree, &fEntries, &error)) {
		fErr << "gallery: " << error << "\n";
		return false;
	}
	return true;
}


void
GalleryRun::ShowTree(GalleryWindow* window)
{
	const double readSeconds = RealSeconds() - fPhaseStart;
	StartPhase("building the list");
	window->Populate(fEntries, HowLong(fOptions.Synthetic() ? "made up" : "scanned", readSeconds), fTree);
	StartPhase("first drawing");
	host::Settle();
	EndPhase();

	// A folder chosen with the folder field's file panel replaces the tree, scanned in the window's thread.
	fEnvironment.chosenFolderScanner->SetProgressFunction(
		[window](const ScanProgress& progress) { window->ShowScanProgress(progress); });
	window->SetFolderChosenHandler([this, window](const std::string& path) { ChooseFolder(window, path); });
}


// In the window's thread, where an allocation failure cannot reach GalleryMain: it is shown like any other
// reason the folder cannot be shown.
void
GalleryRun::ChooseFolder(GalleryWindow* window, const std::string& path)
{
	std::vector<TreeEntry> chosen;
	std::string error;
	const double start = RealSeconds();
	try {
		if (fEnvironment.chosenFolderScanner->Scan(path, &chosen, &error)) {
			window->Populate(chosen, HowLong("scanned", RealSeconds() - start), path);
			return;
		}
	} catch (const std::bad_alloc&) {
		std::vector<TreeEntry>().swap(chosen);
		error = "not enough memory to show " + path;
	}
	window->ShowFolderError(error);
}


bool
GalleryRun::ActAsUser(GalleryWindow* window)
{
	const std::string topName = fEntries.empty() ? fTree : fEntries[0].name;
	GalleryScript script(window, fOutput, topName, fErr);
	if (fOptions.play)
		script.SetPause(kPlayedStepPause);
	const double start = RealSeconds();
	std::string error;
	const bool done = script.Run(&fShots, &error);
	fLeftOut = script.LeftOut();
	fPhases.push_back({"user steps", RealSeconds() - start - script.PngSeconds()});
	fPhases.push_back({"writing the PNG files", script.PngSeconds()});
	if (!done)
		fErr << "gallery: " << error << "\n";
	return done;
}


bool
GalleryRun::WriteIndex()
{
	StartPhase("writing index.html");
	const TreeStats stats = TreeScanner::Summarize(fEntries);
	const std::string summary = TreeSummary(int64_t(fEntries.size()), stats);
	IndexPage page("Colonnade gallery");
	page.AddParagraph("A ColumnListView showing "
		+ (fOptions.Synthetic() ? std::string("a made-up tree of ") : "the folder " + fTree + ", ") + summary
		+ ". Each picture was taken after one step: a click or a drag of the user, made through the host "
		  "layer's driver, or a call the application makes.");
	if (ShowsOwnFolder())
		page.AddParagraph("The project's own folder is shown without its build folders, its .git folder and this "
						  "output folder.");
	for (const LeftOutStep& step : fLeftOut)
		page.AddLeftOut(step);
	for (const Screenshot& shot : fShots)
		page.AddScreenshot(shot);
	std::string error;
	const bool written = fOutput.Record("index.html", &error) && page.Write(fOutput.PathOf("index.html"), &error);
	EndPhase();
	if (!written)
		fErr << "gallery: " << error << "\n";
	return written;
}


void
GalleryRun::PrintTimings()
{
	if (!fOptions.timings)
		return;
	char line[160];
	for (const Phase& phase : fPhases) {
		snprintf(line, sizeof(line), "  %-24s %8.3f s\n", phase.name, phase.seconds);
		fOut << line;
		if (strcmp(phase.name, "user steps") != 0)
			continue;
		for (const Screenshot& shot : fShots) {
			snprintf(line, sizeof(line), "    %-25s %4.3f s\n", shot.file.c_str(), shot.seconds);
			fOut << line;
		}
	}
	snprintf(line, sizeof(line), "  %-24s %8.3f s  (%s)\n", "total", RealSeconds() - fStart,
		Counted(int64_t(fEntries.size()), "entry", "entries").c_str());
	fOut << line;
}


// The last lines say where the pictures are and what to open, with what this tree did not allow.
int
GalleryRun::PrintSummary()
{
	int failedSteps = 0;
	for (const Screenshot& shot : fShots)
		failedSteps += shot.effective ? 0 : 1;
	fOut << Counted(int64_t(fShots.size()), "screenshot") << " and index.html written to " << fOutput.Path() << "\n";
	for (const LeftOutStep& step : fLeftOut)
		fOut << "  left out on this tree: " << step.title << " (" << step.reason << ")\n";
	if (failedSteps > 0) {
		fOut << "  " << Counted(failedSteps, "step") << " did not do what " << (failedSteps == 1 ? "its" : "their")
			 << " caption says (marked in index.html)\n";
	}
	fOut << "open " << fOutput.PathOf("index.html") << "\n";
	return failedSteps > 0 ? kExitStepFailed : kExitDone;
}

}  // namespace gallery
