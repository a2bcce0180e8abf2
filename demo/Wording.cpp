/*
 * Turns numbers, byte sizes and tree statistics into display text. Grouped is the base: Counted
 * adds a noun to its result, Bytes hands sizes below 1,024 to Counted, and TreeSummary joins such
 * pieces.
 */
#include "Wording.h"

#include <stdio.h>

#include "TreeScanner.h"

namespace gallery {

std::string
Grouped(int64_t value)
{
	// The magnitude as unsigned, so that the most negative value has one too.
	const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
	const std::string digits = std::to_string(magnitude);
	std::string result;
	for (size_t i = 0; i < digits.size(); i++) {
		// A comma goes in where the digits still to come are a multiple of three: 12345 gets one
		// at i = 2, with three left. i > 0 keeps 123456 from starting with one.
		if (i > 0 && (digits.size() - i) % 3 == 0)
			result += ',';
		result += digits[i];
	}
	return value < 0 ? "-" + result : result;
}


std::string
Counted(int64_t count, const std::string& singular, const std::string& plural)
{
	const std::string& noun = count == 1 ? singular : (plural.empty() ? singular + "s" : plural);
	return Grouped(count) + " " + noun;
}


std::string
Bytes(uint64_t bytes)
{
	static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB"};
	if (bytes < 1024)
		return Counted(int64_t(bytes), "byte");
	double value = double(bytes) / 1024.0;
	int unit = 0;
	// Stopping at unit 4, the last entry of kUnits, leaves larger sizes in PB.
	while (value >= 1024.0 && unit < 4) {
		value /= 1024.0;
		unit++;
	}
	char text[32];
	snprintf(text, sizeof(text), value < 10.0 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
	return text;
}


std::string
TreeSummary(int64_t entries, const TreeStats& stats)
{
	std::string summary = Counted(entries, "entry", "entries") + ": " + Counted(stats.folders, "folder") + ", "
		+ Counted(stats.files, "file");
	if (stats.links > 0)
		summary += ", " + Counted(stats.links, "link");
	if (stats.others > 0)
		summary += ", " + Counted(stats.others, "other entry", "other entries");
	if (stats.unreadable > 0)
		summary += ", " + Grouped(stats.unreadable) + " unreadable";
	return summary;
}

}  // namespace gallery
