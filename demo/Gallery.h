#pragma once

#include <ostream>

namespace gallery {

// The gallery program: scans a directory tree (or makes one up) into a column list view in a window, acts as
// a user on it, and writes a numbered screenshot per step and an index.html into an output folder.
//
//     colonnade_gallery [tree] [--out folder] [--synthetic N] [--timings]
//
// Returns the exit status: 0 when the gallery was written, 1 when the tree or the output folder cannot be
// used, 2 for a bad command line, 3 when the gallery was written but a step did not do what its caption says
// (the step is named on err and marked in index.html). The folder written goes to out, messages and errors to
// err.
int GalleryMain(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

}  // namespace gallery
