/*
 * Works out the bytes a tree needs from its entry count and compares them with nine tenths of what
 * /proc/meminfo gives as available.
 */
#include "MemoryBudget.h"

#include <stdio.h>
#include <string.h>

#include "Wording.h"

namespace gallery {

int64_t
EstimatedBytes(int64_t entries)
{
	return kBaseBytes + entries * kBytesPerEntry;
}


int64_t
AvailableBytes()
{
	FILE* file = fopen("/proc/meminfo", "r");
	if (file == NULL)
		return -1;
	char line[256];
	long long kilobytes = -1;
	while (fgets(line, sizeof(line), file) != NULL) {
		if (sscanf(line, "MemAvailable: %lld kB", &kilobytes) == 1)
			break;
	}
	fclose(file);
	return kilobytes < 0 ? -1 : int64_t(kilobytes) * 1024;
}


bool
FitsInMemory(int64_t entries, int64_t available, std::string* error)
{
	if (available < 0)
		return true;
	const int64_t usable = available / 10 * 9;
	const int64_t needed = EstimatedBytes(entries);
	if (needed <= usable)
		return true;
	// With 1,000,000,000 bytes available, usable is 900,000,000; less the base of 67,108,864 and
	// divided by 1,400, that makes 594,922 entries. If the base alone does not fit, the count is
	// 0, not negative.
	const int64_t fitting = usable > kBaseBytes ? (usable - kBaseBytes) / kBytesPerEntry : 0;
	*error = Counted(entries, "entry", "entries") + " need about " + Bytes(uint64_t(needed)) + " of memory, and "
		+ Bytes(uint64_t(available)) + " are free here; about " + Grouped(fitting) + " would fit";
	return false;
}

}  // namespace gallery
