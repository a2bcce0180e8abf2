#pragma once

// One run of the gallery program, as a series of named steps:
//
//     FindTree -> CheckMemory -> PrepareOutput -> (window open) ReadTree -> ShowTree -> ActAsUser (window
//     closed) -> WriteIndex -> PrintTimings -> PrintSummary
//
// Each returns false when the run cannot go on, with the message already on err; Run() turns that into the
// exit status.

#include <stdint.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GalleryOptions.h"
#include "GalleryScript.h"
#include "OutputFolder.h"
#include "TreeScanner.h"

namespace gallery {

class GalleryWindow;

// What a run takes from the machine; tests put their own in.
struct RunEnvironment {
	// Bytes of memory free; -1: unknown.
	std::function<int64_t()> availableMemory;
	// Scans a folder chosen in the file panel; NULL: a plain TreeScanner.
	std::unique_ptr<TreeScanner> chosenFolderScanner;

	static RunEnvironment Default();
};

class GalleryRun {
public:
	GalleryRun(const GalleryOptions& options, RunEnvironment environment, std::ostream& out, std::ostream& err);
	~GalleryRun();

	// The exit status (ExitStatus).
	int Run();

private:
	struct Phase {
		const char* name;
		double seconds;
	};

	bool FindTree();
	bool CheckMemory();
	bool PrepareOutput();
	bool ReadTree(GalleryWindow* window);
	void ShowTree(GalleryWindow* window);
	bool ActAsUser(GalleryWindow* window);
	bool WriteIndex();
	void PrintTimings();
	int PrintSummary();

	void ChooseFolder(GalleryWindow* window, const std::string& path);
	// Starts timing a phase, and records the time of the one before.
	void StartPhase(const char* name);
	void EndPhase();
	bool
	ShowsOwnFolder() const
	{
		return !fOptions.Synthetic() && fOptions.tree.empty();
	}

	GalleryOptions fOptions;
	RunEnvironment fEnvironment;
	std::ostream& fOut;
	std::ostream& fErr;
	double fStart;

	std::string fTree;  // absolute; empty for a made-up tree
	OutputFolder fOutput;
	std::vector<TreeEntry> fEntries;
	std::vector<Screenshot> fShots;
	std::vector<LeftOutStep> fLeftOut;
	std::vector<Phase> fPhases;
	const char* fPhase;
	double fPhaseStart;
};

}  // namespace gallery
