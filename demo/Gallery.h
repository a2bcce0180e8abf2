#pragma once

#include <ostream>

namespace gallery {

struct RunEnvironment;

// The gallery program: scans a directory tree (or makes one up) into a column list view in a window, acts as
// a user on it, and writes a numbered screenshot per step and an index.html into an output folder.
//
//     colonnade_gallery [tree] [--out folder] [--synthetic N] [--timings]
//
// Returns the exit status (ExitStatus in GalleryOptions.h): 0 when the gallery was written, 1 when the tree,
// the output folder or the memory does not allow a run, 2 for a bad command line, 3 when the gallery was
// written but a step did not do what its caption says (the step is named on out and marked in index.html).
// The summary goes to out, messages and errors to err.
int GalleryMain(int argc, const char* const argv[], std::ostream& out, std::ostream& err);
// The same on the machine environment describes (tests).
int GalleryMain(int argc, const char* const argv[], std::ostream& out, std::ostream& err, RunEnvironment environment);

}  // namespace gallery
