/*
 * Keeps two process-wide flags, text drawn as boxes and screenshot written, and registers an exit
 * handler once both are set, in either order.
 */
#include "render/MissingFonts.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace render {

namespace {

std::atomic<bool> sTextWithoutFont{false};
std::atomic<bool> sScreenshot{false};
std::once_flag sReportOnce;
std::once_flag sArmOnce;

void
ExitWithoutFonts()
{
	// _exit does not flush stdio, so buffered output is written out first.
	fflush(nullptr);
	_exit(kExitWithoutFonts);
}

// Registered once both have happened: the exit status is changed however the program ends through exit.
void
ArmIfBoth()
{
	// Both callers set their flag first, so whichever comes second sees both.
	if (sTextWithoutFont.load() && sScreenshot.load())
		std::call_once(sArmOnce, [] { std::atexit(ExitWithoutFonts); });
}

}  // namespace

void
ReportTextWithoutFont(const char* reason)
{
	if (sTextWithoutFont.load(std::memory_order_relaxed))
		return;
	std::call_once(sReportOnce, [reason] {
		fprintf(stderr, "colonnade: no usable font: text is drawn as boxes (%s)\n",
			reason != nullptr && reason[0] != '\0' ? reason : "no font was found");
		sTextWithoutFont.store(true);
	});
	ArmIfBoth();
}

void
NoteScreenshot()
{
	if (!sScreenshot.exchange(true))
		ArmIfBoth();
}

}  // namespace render
