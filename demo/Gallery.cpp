#include "Gallery.h"

#include <Application.h>
#include <Autolock.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <ctype.h>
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
#include <string>
#include <utility>
#include <vector>

#include "GalleryScript.h"
#include "GalleryWindow.h"
#include "IndexPage.h"
#include "TreeScanner.h"

namespace gallery {

namespace {

const char* const kUsage =
	"usage: colonnade_gallery [tree] [--out folder] [--synthetic N] [--timings]\n"
	"\n"
	"Shows a directory tree in a column list view, acts as a user on it (sorting, resizing and moving\n"
	"columns, opening folders), and writes a numbered screenshot of each step and an index.html.\n"
	"\n"
	"  tree            the folder to show (default: the project's source folder)\n"
	"  --out folder    where to write the pictures (default: ./gallery-out); created if missing\n"
	"  --synthetic N   show a made-up tree of N entries instead of a folder\n"
	"  --timings       print the time each phase took\n";

const int64_t kMaxSynthetic = 20000000;

struct Options {
	std::string tree;
	std::string out = "gallery-out";
	int64_t synthetic = -1;
	bool timings = false;
	bool help = false;
};

double RealSeconds()
{
	using namespace std::chrono;
	return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// "scanned in 12 ms", "scanned in 1.25 s"
std::string HowLong(const char* verb, double seconds)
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

// False with a message for a bad command line.
bool ParseOptions(int argc, const char* const argv[], Options* options, std::string* error)
{
	bool treeGiven = false;
	for (int i = 1; i < argc; i++) {
		const std::string argument = argv[i];
		if (argument == "--help" || argument == "-h") {
			options->help = true;
		} else if (argument == "--timings") {
			options->timings = true;
		} else if (argument.rfind("--out", 0) == 0 || argument.rfind("--synthetic", 0) == 0) {
			// "--out folder" or "--out=folder"
			const size_t equals = argument.find('=');
			const std::string option = argument.substr(0, equals);
			if (option != "--out" && option != "--synthetic") {
				*error = "unknown option " + argument;
				return false;
			}
			if (equals == std::string::npos && i + 1 >= argc) {
				*error = argument + " needs a value";
				return false;
			}
			const std::string value = equals != std::string::npos ? argument.substr(equals + 1) : argv[++i];
			if (option == "--out") {
				if (value.empty()) {
					*error = "--out needs a folder";
					return false;
				}
				options->out = value;
			} else {
				char* end = NULL;
				errno = 0;
				const long long count = strtoll(value.c_str(), &end, 10);
				if (value.empty() || *end != '\0' || errno != 0 || count < 1 || count > kMaxSynthetic) {
					*error = "--synthetic needs a number of entries from 1 to " + std::to_string(kMaxSynthetic);
					return false;
				}
				options->synthetic = count;
			}
		} else if (argument.size() > 1 && argument[0] == '-') {
			*error = "unknown option " + argument;
			return false;
		} else if (treeGiven) {
			*error = "only one tree can be shown (" + options->tree + " and " + argument + " were given)";
			return false;
		} else {
			options->tree = argument;
			treeGiven = true;
		}
	}
	if (treeGiven && options->synthetic >= 0) {
		*error = "give a tree or --synthetic, not both";
		return false;
	}
	return true;
}

bool IsFolder(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The project's source folder: known at build time, or found from the executable (build/demo/..).
std::string DefaultTree()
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
TreeScanner::SkipFunction SkipOutsideTheSources(const std::string& tree, const std::string& outFolder)
{
	return [tree, outFolder](const std::string& path, const TreeEntry& entry) {
		if (entry.type != EntryType::kFolder)
			return false;
		if (path == outFolder || (entry.level == 1 && entry.name == ".git"))
			return true;
		struct stat info;
		return stat((path + "/CMakeCache.txt").c_str(), &info) == 0;
	};
}

// The output folder and the folders above it, as mkdir -p makes them. False with a message when the path or
// one of its parents is something other than a folder, or cannot be made or written.
bool MakeOutputFolder(const std::string& path, std::string* error)
{
	std::string partial;
	size_t start = 0;
	while (start <= path.size()) {
		size_t slash = path.find('/', start);
		if (slash == std::string::npos)
			slash = path.size();
		partial = path.substr(0, slash);
		start = slash + 1;
		if (partial.empty() || partial == "." || partial == "..")
			continue;
		if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
			*error = "cannot make the output folder " + partial + ": " + strerror(errno);
			return false;
		}
		if (!IsFolder(partial)) {
			*error = "the output path " + partial + " is not a folder";
			return false;
		}
	}
	if (access(path.c_str(), W_OK) != 0) {
		*error = "cannot write into the output folder " + path + ": " + strerror(errno);
		return false;
	}
	return true;
}

// Screenshots of an earlier run ("07-kind-hidden.png") would stand beside this run's and confuse the reader;
// only files of exactly that shape are removed.
void RemoveOldScreenshots(const std::string& folder)
{
	DIR* directory = opendir(folder.c_str());
	if (directory == NULL)
		return;
	while (struct dirent* entry = readdir(directory)) {
		const std::string name = entry->d_name;
		bool numbered = name.size() > 7 && isdigit((unsigned char)name[0]) && isdigit((unsigned char)name[1])
			&& name[2] == '-' && name.compare(name.size() - 4, 4, ".png") == 0;
		for (size_t i = 3; numbered && i < name.size() - 4; i++)
			numbered = islower((unsigned char)name[i]) || isdigit((unsigned char)name[i]) || name[i] == '-';
		struct stat info;
		const std::string path = folder + "/" + name;
		if (numbered && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
			unlink(path.c_str());
	}
	closedir(directory);
}

std::string AbsolutePath(const std::string& path)
{
	char resolved[PATH_MAX];
	return realpath(path.c_str(), resolved) != NULL ? std::string(resolved) : path;
}

// The scan's progress line on the terminal, once a scan has taken more than a moment. On a terminal the line
// is rewritten in place; elsewhere a line is added now and then.
class ProgressLine {
public:
	explicit ProgressLine(std::ostream& stream)
		: fStream(stream), fInteractive(&stream == &std::cerr && isatty(STDERR_FILENO)), fStart(RealSeconds()),
		  fLast(0), fShown(false)
	{
	}

	void Show(const ScanProgress& progress)
	{
		const double now = RealSeconds();
		const double interval = fInteractive ? 0.1 : 2.0;
		if (now - fStart < 0.5 || (now - fLast < interval && !progress.finished))
			return;
		if (progress.finished && !fShown)
			return;
		fLast = now;
		fShown = true;
		fStream << (fInteractive ? "\r" : "") << "scanning: " << progress.entries << " entries, "
				<< progress.topLevelDone << " of " << progress.topLevelTotal << " top-level entries done";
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

struct Phase {
	const char* name;
	double seconds;
};

}  // namespace


int GalleryMain(int argc, const char* const argv[], std::ostream& out, std::ostream& err)
{
	const double start = RealSeconds();
	Options options;
	std::string error;
	if (!ParseOptions(argc, argv, &options, &error)) {
		err << "gallery: " << error << "\n" << kUsage;
		return 2;
	}
	if (options.help) {
		out << kUsage;
		return 0;
	}

	const bool synthetic = options.synthetic >= 0;
	std::string tree;
	if (!synthetic) {
		tree = options.tree.empty() ? DefaultTree() : options.tree;
		struct stat info;
		if (stat(tree.c_str(), &info) != 0) {
			err << "gallery: cannot read " << tree << ": " << strerror(errno) << "\n";
			return 1;
		}
		if (!S_ISDIR(info.st_mode)) {
			err << "gallery: " << tree << " is not a folder\n";
			return 1;
		}
		if (DIR* listing = opendir(tree.c_str()))
			closedir(listing);
		else {
			err << "gallery: cannot list " << tree << ": " << strerror(errno) << "\n";
			return 1;
		}
		tree = AbsolutePath(tree);
	}
	if (!MakeOutputFolder(options.out, &error)) {
		err << "gallery: " << error << "\n";
		return 1;
	}
	const std::string outFolder = AbsolutePath(options.out);
	RemoveOldScreenshots(outFolder);

	std::vector<Phase> phases;
	int status = 0;
	std::vector<Screenshot> shots;
	std::vector<TreeEntry> entries;
	double pngSeconds = 0;
	{
		host::VirtualClockScope clock;
		ApplicationScope application;

		const std::string folderLabel =
			synthetic ? "(a made-up tree of " + std::to_string(options.synthetic) + " entries)" : tree;
		GalleryWindow* window = new GalleryWindow(BRect(100, 100, 899, 699), folderLabel);
		host::ShowAndWait(window);

		double phaseStart = RealSeconds();
		TreeScanner scanner;
		if (synthetic) {
			TreeScanner::Synthesize(options.synthetic, &entries);
			ScanProgress progress;
			progress.entries = int64_t(entries.size());
			progress.finished = true;
			window->ShowScanProgress(progress);
		} else {
			ProgressLine line(err);
			scanner.SetProgressFunction([&](const ScanProgress& progress) {
				window->ShowScanProgress(progress);
				line.Show(progress);
			});
			if (options.tree.empty())
				scanner.SetSkipFunction(SkipOutsideTheSources(tree, outFolder));
			if (!scanner.Scan(tree, &entries, &error)) {
				err << "gallery: " << error << "\n";
				status = 1;
			}
		}
		const double scanSeconds = RealSeconds() - phaseStart;
		phases.push_back({synthetic ? "making up the tree" : "scanning", scanSeconds});

		// A folder chosen with the folder field's file panel replaces the tree, scanned in the window's thread.
		TreeScanner chosenScanner;
		chosenScanner.SetProgressFunction([window](const ScanProgress& progress) {
			window->ShowScanProgress(progress);
		});
		window->SetFolderChosenHandler([window, &chosenScanner](const std::string& path) {
			std::vector<TreeEntry> chosen;
			std::string scanError;
			const double chosenStart = RealSeconds();
			if (!chosenScanner.Scan(path, &chosen, &scanError)) {
				window->ShowError(scanError);
				return;
			}
			window->Populate(chosen, HowLong("scanned", RealSeconds() - chosenStart));
		});

		if (status == 0) {
			phaseStart = RealSeconds();
			window->Populate(entries, HowLong(synthetic ? "made up" : "scanned", scanSeconds));
			phases.push_back({"building the list", RealSeconds() - phaseStart});

			phaseStart = RealSeconds();
			host::Settle();
			phases.push_back({"first drawing", RealSeconds() - phaseStart});

			const std::string topName = entries.empty() ? tree : entries[0].name;
			GalleryScript script(window, outFolder, topName, err);
			phaseStart = RealSeconds();
			if (!script.Run(&shots, &error)) {
				err << "gallery: " << error << "\n";
				status = 1;
			}
			pngSeconds = script.PngSeconds();
			phases.push_back({"user steps", RealSeconds() - phaseStart - pngSeconds});
			phases.push_back({"writing the PNG files", pngSeconds});
		}

		const double closeStart = RealSeconds();
		window->SetFolderChosenHandler(nullptr);
		window->Lock();
		window->Quit();
		host::Settle();
		phases.push_back({"closing the window", RealSeconds() - closeStart});
	}
	if (status != 0)
		return status;

	const double indexStart = RealSeconds();
	const TreeStats stats = TreeScanner::Summarize(entries);
	IndexPage page("Colonnade gallery");
	page.AddParagraph(std::string("A ColumnListView showing ")
		+ (synthetic ? "a made-up tree of " + std::to_string(entries.size()) + " entries"
					 : "the folder " + tree + " (" + std::to_string(entries.size()) + " entries)")
		+ ": " + std::to_string(stats.folders) + " folders, " + std::to_string(stats.files) + " other entries"
		+ (stats.unreadable > 0 ? ", " + std::to_string(stats.unreadable) + " unreadable" : std::string())
		+ ". Each picture was taken after one step: a click or a drag of the user, made through the host "
		  "layer's driver, or a call the application makes.");
	if (!synthetic && options.tree.empty())
		page.AddParagraph("The project's own folder is shown without its build folders, its .git folder and this "
			"output folder.");
	for (const Screenshot& shot : shots)
		page.AddScreenshot(shot);
	const std::string indexPath = outFolder + "/index.html";
	if (!page.Write(indexPath, &error)) {
		err << "gallery: " << error << "\n";
		return 1;
	}
	phases.push_back({"writing index.html", RealSeconds() - indexStart});

	int failedSteps = 0;
	for (const Screenshot& shot : shots)
		failedSteps += shot.effective ? 0 : 1;
	if (options.timings) {
		char line[128];
		for (const Phase& phase : phases) {
			snprintf(line, sizeof(line), "  %-24s %8.3f s\n", phase.name, phase.seconds);
			out << line;
			if (strcmp(phase.name, "user steps") != 0)
				continue;
			for (const Screenshot& shot : shots) {
				snprintf(line, sizeof(line), "    %-25s %4.3f s\n", shot.file.c_str(), shot.seconds);
				out << line;
			}
		}
		snprintf(line, sizeof(line), "  %-24s %8.3f s  (%zu entries)\n", "total", RealSeconds() - start,
			entries.size());
		out << line;
	}
	out << shots.size() << " screenshots";
	if (failedSteps > 0)
		out << " (" << failedSteps << " of the steps did not do what they should)";
	out << " and index.html written to " << outFolder << "\n";
	return failedSteps > 0 ? 3 : 0;
}

}  // namespace gallery
