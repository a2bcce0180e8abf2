/*
 * Turns the command line into a GalleryOptions or a one-line message, and holds the text that
 * --help prints. ParseOptions goes over the arguments once, filling the options as it goes and
 * returning at the first bad argument. Rules on which options go together wait until the pass is
 * over, so the order of the arguments does not matter to them.
 */
#include "GalleryOptions.h"

#include <errno.h>
#include <stdlib.h>

#include "Wording.h"

namespace gallery {

const char* const kUsage =
	"usage: colonnade_gallery [tree] [--out folder] [--synthetic N] [--timings] [--live [--play]]\n"
	"\n"
	"Shows a directory tree in a column list view, acts as a user on it (sorting, resizing and moving\n"
	"columns, opening folders), and writes a numbered screenshot of each step and an index.html.\n"
	"\n"
	"  tree            the folder to show (default: the project's source folder)\n"
	"  --out folder    where to write the pictures (default: ./gallery-out); made if missing. A folder\n"
	"                  that holds files the gallery did not write is refused; the gallery's own files\n"
	"                  from an earlier run (listed in its gallery-manifest.txt) are replaced\n"
	"  --synthetic N   show a made-up tree of N entries instead of a folder (up to 20,000,000, as far\n"
	"                  as the memory allows)\n"
	"  --timings       print the time each phase took\n"
	"  --live          open the window on the desktop for you to use, until you close it\n"
	"  --play          with --live: play the steps in the open window at human pace (the pictures are\n"
	"                  written as usual), then leave it open\n"
	"\n"
	"exit status:\n"
	"  0  the pictures and index.html were written (steps this tree does not allow are named there)\n"
	"  1  the tree or the output folder cannot be used, or there is not enough memory\n"
	"  2  the command line is wrong\n"
	"  3  the pictures were written, but a step did not do what its caption says (named in index.html)\n";


bool
ParseOptions(int argc, const char* const argv[], GalleryOptions* options, std::string* error)
{
	// Kept apart from options->tree so that a second tree is noticed, and a tree given together
	// with --synthetic.
	bool treeGiven = false;
	for (int i = 1; i < argc; i++) {
		const std::string argument = argv[i];
		if (argument == "--help" || argument == "-h") {
			options->help = true;
		} else if (argument == "--timings") {
			options->timings = true;
		} else if (argument == "--live") {
			options->live = true;
		} else if (argument == "--play") {
			options->play = true;
		} else if (argument.rfind("--out", 0) == 0 || argument.rfind("--synthetic", 0) == 0) {
			// "--out folder" or "--out=folder"
			const size_t equals = argument.find('=');
			// Without a '=' this is the whole argument. The test above matches prefixes only, so
			// "--output=x" also gets here; its option is "--output", which is refused as unknown.
			const std::string option = argument.substr(0, equals);
			if (option != "--out" && option != "--synthetic") {
				*error = "unknown option " + argument;
				return false;
			}
			if (equals == std::string::npos && i + 1 >= argc) {
				*error = argument + " needs a value";
				return false;
			}
			// Taking the next argument moves i past it, so the loop does not read the value as a
			// tree.
			const std::string value = equals != std::string::npos ? argument.substr(equals + 1) : argv[++i];
			if (option == "--out") {
				if (value.empty()) {
					*error = "--out needs a folder";
					return false;
				}
				options->out = value;
			} else {
				char* end = NULL;
				// strtoll reports overflow through errno but leaves it alone on success, so an old
				// error must be cleared first.
				errno = 0;
				const long long count = strtoll(value.c_str(), &end, 10);
				// An empty value needs its own test, because end then points at the terminator as
				// after a good number. "1,000" stops at the comma and is refused.
				if (value.empty() || *end != '\0' || errno != 0 || count < 1 || count > kMaxSynthetic) {
					*error = "--synthetic needs a number of entries from 1 to " + Grouped(kMaxSynthetic);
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
	if (treeGiven && options->Synthetic()) {
		*error = "give a tree or --synthetic, not both";
		return false;
	}
	if (options->play && !options->live) {
		*error = "--play goes with --live";
		return false;
	}
	return true;
}

}  // namespace gallery
