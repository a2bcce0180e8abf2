#pragma once

// The gallery's command line.

#include <stdint.h>

#include <string>

namespace gallery {

// The exit statuses, as --help and the README list them.
enum ExitStatus {
	kExitDone = 0,        // the pictures and index.html were written
	kExitCannotRun = 1,   // the tree, the output folder or the memory does not allow a run
	kExitBadCommand = 2,  // the command line is wrong
	kExitStepFailed = 3   // written, but a step did not do what its caption says
};

struct GalleryOptions {
	std::string tree;  // empty: the project's own folder
	std::string out = "gallery-out";
	int64_t synthetic = -1;  // entries of a made-up tree; -1: show a folder
	bool timings = false;
	bool help = false;
	bool live = false;  // the window on the desktop, on the real clock
	bool play = false;  // with live: the steps played in it at human pace

	bool
	Synthetic() const
	{
		return synthetic >= 0;
	}
};

// The largest made-up tree the command line takes (whether it fits in memory is checked later).
const int64_t kMaxSynthetic = 20000000;

// What --help prints.
extern const char* const kUsage;

// False with a message for a bad command line.
bool ParseOptions(int argc, const char* const argv[], GalleryOptions* options, std::string* error);

}  // namespace gallery
