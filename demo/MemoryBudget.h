#pragma once

// Whether a tree of a given number of entries fits in the memory this machine has free, so that a run too big
// is refused at the start with a clear message instead of failing halfway.

#include <stdint.h>

#include <string>

namespace gallery {

// What a run needs per entry (the entry, its row in the list and the list's share), and for everything else;
// measured as the peak resident size of runs of 10^5 and 10^6 made-up entries (1,310 bytes an entry),
// with some room.
const int64_t kBytesPerEntry = 1400;
const int64_t kBaseBytes = 64 << 20;

int64_t EstimatedBytes(int64_t entries);

// The memory the system can give without swapping (MemAvailable); -1 when it does not say.
int64_t AvailableBytes();

// False with a message when entries need more than nine tenths of available (an unknown available, -1,
// lets any count through).
bool FitsInMemory(int64_t entries, int64_t available, std::string* error);

}  // namespace gallery
