#pragma once

// How the gallery writes numbers and counts, the same in the window, in index.html and on the terminal:
// thousands grouped with commas, and the noun in the singular for exactly one.

#include <stdint.h>

#include <string>

namespace gallery {

struct TreeStats;

// "7", "12,345", "-1,000"
std::string Grouped(int64_t value);

// "1 folder", "0 folders", "12,345 folders"; plural is the singular plus "s" unless given.
std::string Counted(int64_t count, const std::string& singular, const std::string& plural = std::string());

// "980 bytes", "1.2 MB", "25 GB": sizes with the units the Size column uses.
std::string Bytes(uint64_t bytes);

// "11,647 entries: 900 folders, 10,700 files, 47 links": what a tree holds, kinds with none left out.
std::string TreeSummary(int64_t entries, const TreeStats& stats);

}  // namespace gallery
