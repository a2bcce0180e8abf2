/*
 * Turns a command line into one gallery run and its outcome into an exit status.
 */
#include "Gallery.h"

#include <new>

#include "GalleryOptions.h"
#include "GalleryRun.h"

namespace gallery {

int
GalleryMain(int argc, const char* const argv[], std::ostream& out, std::ostream& err)
{
	return GalleryMain(argc, argv, out, err, RunEnvironment::Default());
}


int
GalleryMain(int argc, const char* const argv[], std::ostream& out, std::ostream& err, RunEnvironment environment)
{
	GalleryOptions options;
	std::string error;
	if (!ParseOptions(argc, argv, &options, &error)) {
		err << "gallery: " << error << "\n" << kUsage;
		return kExitBadCommand;
	}
	if (options.help) {
		out << kUsage;
		return kExitDone;
	}
	// Covers building the run as well as Run itself; exceptions other than std::bad_alloc pass on
	// to the caller.
	try {
		// The environment is moved because this by-value copy is not used again.
		return GalleryRun(options, std::move(environment), out, err).Run();
	} catch (const std::bad_alloc&) {
		err << "gallery: out of memory; a smaller tree (or --synthetic N) fits\n";
		return kExitCannotRun;
	}
}

}  // namespace gallery
