// The gallery program as a user meets it: whole runs on small trees (a picture per step that shows its
// effect, an index that names them and what the tree did not allow), its refusals (missing tree, output path
// that is a file, a folder of the user's, too little memory, bad command lines) and a folder chosen in the
// file panel that cannot be read.

#include <gtest/gtest.h>

#include <errno.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GalleryOptions.h"
#include "GalleryScript.h"
#include "GalleryTesting.h"
#include "TreeScanner.h"

namespace {

using namespace gallery_testing;

// Every picture in index.html, in order and with a caption, and none the same as the one before it: a step
// whose picture equals the last one showed nothing of what its caption says.
void
ExpectEachPictureShowsAChange(const std::string& folder, const std::vector<std::string>& pictures)
{
	const std::string index = ReadFile(folder + "/index.html");
	ASSERT_FALSE(index.empty());
	Picture previous;
	size_t lastPlace = 0;
	for (size_t i = 0; i < pictures.size(); i++) {
		SCOPED_TRACE(pictures[i]);
		const size_t place = index.find("src=\"" + pictures[i] + "\"");
		ASSERT_NE(place, std::string::npos);
		EXPECT_GT(place, lastPlace);
		lastPlace = place;
		const size_t caption = index.find("<figcaption>", place);
		ASSERT_NE(caption, std::string::npos);
		EXPECT_NE(index[caption + 12], '<');

		Picture picture;
		ASSERT_TRUE(ReadPicture(folder + "/" + pictures[i], &picture));
		// The gallery's window, or the file panel's for the step that shows it.
		if (pictures[i].find("file-panel") == std::string::npos) {
			EXPECT_EQ(picture.width, 800);
			EXPECT_EQ(picture.height, 600);
		}
		EXPECT_GT(picture.width * picture.height, 0);
		if (i > 0) {
			EXPECT_NE(picture.rgba, previous.rgba) << "same picture as " << pictures[i - 1];
		}
		previous = std::move(picture);
	}
}

TEST(Gallery, WritesAPictureOfEveryStepAndAnIndexThatNamesThem)
{
	TempFolder tree;
	TempFolder output;
	MakeSmallTree(tree);
	const std::string outFolder = output.Path() + "/pictures/run";  // made with its parent

	const RunResult run = RunGallery({tree.Path(), "--out", outFolder});
	ASSERT_EQ(run.status, gallery::kExitDone) << run.err;
	// The summary ends with the folder and what to open.
	EXPECT_NE(run.out.find("23 screenshots and index.html written to " + outFolder + "\n"), std::string::npos)
		<< run.out;
	EXPECT_NE(run.out.rfind("open " + outFolder + "/index.html\n"), std::string::npos) << run.out;
	EXPECT_EQ(run.out.find("left out"), std::string::npos) << run.out;
	EXPECT_EQ(run.err.find("did not do what it should"), std::string::npos) << run.err;

	// Every step took its picture: none was left out for want of something to act on.
	const std::vector<std::string> pictures = FilesIn(outFolder, ".png");
	const std::vector<std::string> expected = {"01-initial.png", "02-sorted-by-name.png", "03-sorted-by-kind.png",
		"04-then-by-size.png", "05-size-reversed.png", "06-folder-opened.png", "07-folder-closed.png",
		"08-levels-raised.png", "09-name-wider.png", "10-size-before-kind.png", "11-kind-hidden.png",
		"12-kind-shown.png", "13-keys-opened.png", "14-keys-closed.png", "15-type-ahead.png", "16-tooltip.png",
		"17-name-fits.png", "18-header-menu.png", "19-modified-hidden.png", "20-layout-restored.png",
		"21-folder-on-demand.png", "22-file-panel.png", "23-folder-chosen.png"};
	ASSERT_EQ(pictures, expected);
	ExpectEachPictureShowsAChange(outFolder, pictures);

	const std::string index = ReadFile(outFolder + "/index.html");
	// The words of the status bar: files, links and folders counted apart, in the singular for one.
	EXPECT_NE(index.find("9 entries: 4 folders, 4 files, 1 link."), std::string::npos) << index;
	// The folder opened is one with entries (src), and so is the one chosen in the panel; empty has no arrow.
	EXPECT_NE(index.find("Folder src selected and opened"), std::string::npos);
	EXPECT_NE(index.find("Showing src"), std::string::npos);

	// What the run wrote is listed, and only that is in the folder.
	std::vector<std::string> written = pictures;
	written.push_back("index.html");
	written.push_back(gallery::OutputFolder::kManifestName);
	std::sort(written.begin(), written.end());
	EXPECT_EQ(FilesIn(outFolder), written);
	const std::string manifest = ReadFile(outFolder + "/" + gallery::OutputFolder::kManifestName);
	for (const std::string& name : pictures)
		EXPECT_NE(manifest.find("\n" + name + "\n"), std::string::npos) << name;
}

// A made-up tree whose root holds many files: once sorted by Kind its folders are far below the first
// screen, where the steps that open folders must go to find one.
TEST(Gallery, StepsFindTheirFolderOffScreenAndNameWhatTheTreeDoesNotAllow)
{
	TempFolder output;
	const RunResult run = RunGallery({"--synthetic", "3000", "--out", output.Path()});
	ASSERT_EQ(run.status, gallery::kExitDone) << run.err;

	const std::vector<std::string> pictures = FilesIn(output.Path(), ".png");
	const std::vector<std::string> expected = {"01-initial.png", "02-sorted-by-name.png", "03-sorted-by-kind.png",
		"04-then-by-size.png", "05-size-reversed.png", "06-folder-opened.png", "07-folder-closed.png",
		"08-levels-raised.png", "09-name-wider.png", "10-size-before-kind.png", "11-kind-hidden.png",
		"12-kind-shown.png", "13-keys-opened.png", "14-keys-closed.png", "15-type-ahead.png", "16-tooltip.png",
		"17-name-fits.png", "18-header-menu.png", "19-modified-hidden.png", "20-layout-restored.png",
		"21-folder-on-demand.png"};
	ASSERT_EQ(pictures, expected);
	ExpectEachPictureShowsAChange(output.Path(), pictures);

	// The panel steps cannot be done: said in the summary and in index.html, with numbers written as the
	// status bar writes them.
	EXPECT_NE(run.out.find("left out on this tree: Choosing a folder in the file panel (a made-up tree is not on "
						   "disk)"),
		std::string::npos)
		<< run.out;
	const std::string index = ReadFile(output.Path() + "/index.html");
	EXPECT_NE(index.find("a made-up tree of 3,000 entries: "), std::string::npos) << index;
	EXPECT_NE(
		index.find("<li>Choosing a folder in the file panel: a made-up tree is not on disk.</li>"), std::string::npos)
		<< index;
}

// Bigger made-up trees scroll the list so that its first row is partly off the top, and show rows deep in the
// outline whose indentation leaves a narrowed Name little room: the tooltip step must still find a shortened
// name it can point at, and its picture must show the tooltip (its pale fill).
TEST(Gallery, TheTooltipStepShowsATooltipOnBiggerTrees)
{
	const unsigned char kTooltipFill[3] = {255, 255, 200};
	for (const char* entries : {"5000", "100000"}) {
		SCOPED_TRACE(entries);
		TempFolder output;
		const RunResult run = RunGallery({"--synthetic", entries, "--out", output.Path()});
		ASSERT_EQ(run.status, gallery::kExitDone) << run.err;
		EXPECT_EQ(run.out.find("A tooltip"), std::string::npos) << run.out;

		Picture picture;
		ASSERT_TRUE(ReadPicture(output.Path() + "/16-tooltip.png", &picture));
		size_t filled = 0;
		for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
			if (std::equal(kTooltipFill, kTooltipFill + 3, &picture.rgba[i]))
				filled++;
		}
		// More than a few stray pixels: a window's worth of the fill.
		EXPECT_GT(filled, 200u);
	}
}

TEST(Gallery, AFlatFolderLeavesOutTheFolderStepsAndStillExitsZero)
{
	TempFolder tree;
	TempFolder output;
	tree.MakeFile("one.txt", 100);
	tree.MakeFile("two.txt", 2000);
	tree.MakeFile("three.h", 30);
	tree.Directory("nothing-inside");

	const RunResult run = RunGallery({tree.Path(), "--out", output.Path()});
	ASSERT_EQ(run.status, gallery::kExitDone) << run.err;
	for (const char* leftOut : {"Opening and closing a folder", "Raising Expand levels",
			 "Opening a folder with the keyboard", "A folder read on demand"}) {
		EXPECT_NE(run.out.find(std::string("left out on this tree: ") + leftOut), std::string::npos) << leftOut;
	}
	const std::vector<std::string> pictures = FilesIn(output.Path(), ".png");
	// With the empty folder as the panel's only folder the panel steps still run; so do the steps of the
	// additions that need no folder with entries.
	EXPECT_EQ(pictures.size(), 17u) << run.out;
	ExpectEachPictureShowsAChange(output.Path(), pictures);
	// Short names: the caption of the widening does not claim names that show in full now.
	const std::string index = ReadFile(output.Path() + "/index.html");
	EXPECT_NE(index.find("no name on screen was shortened"), std::string::npos) << index;
}

// The scanner for folders chosen in the panel can list nothing, as for a folder the user may not read.
class RefusingScanner : public gallery::TreeScanner {
protected:
	bool
	ListFolder(const std::string&, std::vector<std::string>*, int* error) override
	{
		*error = EACCES;
		return false;
	}
};

TEST(Gallery, AnUnreadableFolderChosenInThePanelIsReportedAndTheWindowStaysInStep)
{
	TempFolder tree;
	TempFolder output;
	MakeSmallTree(tree);
	gallery::RunEnvironment environment = gallery::RunEnvironment::Default();
	environment.chosenFolderScanner.reset(new RefusingScanner);

	const RunResult run = RunGallery({tree.Path(), "--out", output.Path()}, std::move(environment));
	// The step did what a user expects: the field and the list still show the tree, the status bar says why.
	EXPECT_EQ(run.status, gallery::kExitDone) << run.err << run.out;
	const std::string index = ReadFile(output.Path() + "/index.html");
	EXPECT_NE(index.find("src cannot be shown"), std::string::npos) << index;
	EXPECT_NE(index.find("cannot list " + tree.Path() + "/src: Permission denied"), std::string::npos) << index;
	EXPECT_EQ(index.find("did not do what it should"), std::string::npos) << index;
}

TEST(Gallery, NeverRemovesAFileItDidNotWrite)
{
	TempFolder tree;
	TempFolder output;
	tree.MakeFile("only.txt", 3);

	// A folder of the user's, with a file named like a picture: refused, untouched.
	output.MakeFile("03-my-photo.png", 7);
	RunResult run = RunGallery({tree.Path(), "--out", output.Path()});
	EXPECT_EQ(run.status, gallery::kExitCannotRun);
	EXPECT_NE(run.err.find("holds files the gallery did not write"), std::string::npos) << run.err;
	EXPECT_EQ(FilesIn(output.Path()), std::vector<std::string>{"03-my-photo.png"});

	// The gallery's own folder: a second run replaces what the first wrote and keeps what the user put in.
	const std::string ours = output.Path() + "/gallery";
	ASSERT_EQ(RunGallery({tree.Path(), "--out", ours}).status, gallery::kExitDone);
	std::ofstream(ours + "/03-my-photo.png") << "mine";
	std::ofstream(ours + "/99-old-step.png") << "old";
	std::ofstream(ours + "/" + gallery::OutputFolder::kManifestName, std::ios::app)
		<< "99-old-step.png\n../victim.txt\n/etc/passwd\n";
	output.MakeFile("victim.txt", 2);
	run = RunGallery({tree.Path(), "--out", ours});
	ASSERT_EQ(run.status, gallery::kExitDone) << run.err;
	EXPECT_EQ(ReadFile(ours + "/03-my-photo.png"), "mine");
	EXPECT_FALSE(Exists(ours + "/99-old-step.png"));
	EXPECT_TRUE(Exists(output.Path() + "/victim.txt"));
	EXPECT_TRUE(Exists(ours + "/01-initial.png"));
}

TEST(Gallery, RefusesAMissingTreeAndAnOutputPathThatIsAFile)
{
	TempFolder scratch;
	const std::string missingOut = scratch.Path() + "/never-made";
	RunResult run = RunGallery({scratch.Path() + "/no-such-tree", "--out", missingOut});
	EXPECT_EQ(run.status, gallery::kExitCannotRun);
	EXPECT_NE(run.err.find("cannot read " + scratch.Path() + "/no-such-tree"), std::string::npos) << run.err;
	EXPECT_FALSE(Exists(missingOut));

	scratch.MakeFile("a-file", 5);
	const std::string file = scratch.Path() + "/a-file";
	run = RunGallery({scratch.Path(), "--out", file});
	EXPECT_EQ(run.status, gallery::kExitCannotRun);
	EXPECT_NE(run.err.find("is not a folder"), std::string::npos) << run.err;
	EXPECT_EQ(ReadFile(file), "xxxxx");

	EXPECT_EQ(RunGallery({scratch.Path(), "--out", file + "/below"}).status, gallery::kExitCannotRun);
	EXPECT_FALSE(Exists(file + "/below"));
}

TEST(Gallery, RefusesAMadeUpTreeThatDoesNotFitInMemoryBeforeMakingAnything)
{
	TempFolder scratch;
	const std::string out = scratch.Path() + "/never-made";
	gallery::RunEnvironment environment = gallery::RunEnvironment::Default();
	environment.availableMemory = [] { return int64_t(512) << 20; };
	const RunResult run = RunGallery({"--synthetic", "20000000", "--out", out}, std::move(environment));
	EXPECT_EQ(run.status, gallery::kExitCannotRun);
	EXPECT_NE(run.err.find("gallery: not enough memory for --synthetic 20000000: 20,000,000 entries need about "),
		std::string::npos)
		<< run.err;
	// One line.
	EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
	EXPECT_FALSE(Exists(out));
}

TEST(Gallery, BadCommandLinesGetStatusTwoAndAMessage)
{
	const std::vector<std::vector<std::string>> cases = {{"--out"}, {"--synthetic", "0"}, {"--synthetic", "12x"},
		{"--synthetic", "20000001"}, {"--frobnicate"}, {"/tmp", "/usr"}, {"/tmp", "--synthetic", "5"}, {"--play"}};
	for (const auto& arguments : cases) {
		SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
		const RunResult run = RunGallery(arguments);
		EXPECT_EQ(run.status, gallery::kExitBadCommand);
		EXPECT_EQ(run.err.rfind("gallery: ", 0), 0u) << run.err;
		EXPECT_NE(run.err.find("usage:"), std::string::npos);
	}
}

TEST(Gallery, LiveWithoutADesktopSaysSoAndStops)
{
	setenv("COLONNADE_DISPLAY", "headless", 1);
	TempDirectory output;
	const RunResult run = RunGallery({"--synthetic", "10", "--live", "--out", output.Path() + "/out"});
	EXPECT_EQ(run.status, gallery::kExitCannotRun);
	EXPECT_NE(run.err.find("gallery: --live needs a desktop"), std::string::npos) << run.err;
}

TEST(Gallery, HelpNamesEveryExitStatus)
{
	const RunResult run = RunGallery({"--help"});
	EXPECT_EQ(run.status, gallery::kExitDone);
	for (int status :
		{gallery::kExitDone, gallery::kExitCannotRun, gallery::kExitBadCommand, gallery::kExitStepFailed}) {
		EXPECT_NE(run.out.find("\n  " + std::to_string(status) + "  "), std::string::npos) << status;
	}
}

TEST(GalleryScript, JoinsAPathWithOneSlash)
{
	const struct {
		const char* base;
		const char* leaf;
		const char* joined;
	} cases[] = {{"/", "boot", "/boot"}, {"/usr", "include", "/usr/include"}, {"/usr/", "share", "/usr/share"}};
	for (const auto& c : cases)
		EXPECT_EQ(gallery::GalleryScript::JoinPath(c.base, c.leaf), c.joined);
}

}  // namespace
