#pragma once

// An interpreter that turns bytes into a sequence of list-view operations (items, outline, sorting, columns,
// bad arguments among them; rows whose level changes or that are deleted while listed, the platform list's
// swap, move and replace, a sort with a compare function that lies, a ready-made row's cells at bad column
// indexes) on a flat or a hierarchical ColumnListView outside any window or in a shown one, chosen from a
// table of named operations. After every step it runs the list view's own self-check and checks the outline's
// and the column registry's invariants against a plain reference model.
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
