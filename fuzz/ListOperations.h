#pragma once

// An interpreter that turns bytes into a sequence of list-view operations (items, outline, sorting, columns,
// bad arguments among them) on a flat or a hierarchical ColumnListView outside any window, and checks after
// every step the outline's and the column registry's invariants against a plain reference model.
//
// Shared by the libFuzzer target and by the unit test that replays the inputs that once failed.

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace listfuzz {

// Runs the operations the bytes describe. Returns "" when every invariant held, else a description of the
// first one that did not (the step, the operation and what differed).
std::string RunListOperations(const uint8_t* data, size_t size);

}  // namespace listfuzz
