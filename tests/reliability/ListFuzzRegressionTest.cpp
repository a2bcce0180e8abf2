// Inputs that once broke the list-operation fuzzer, replayed through its interpreter: the named cases below,
// each with the fault it found, and every file kept in the fuzzer's corpus folder (the same inputs, and any
// added there later).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ListOperations.h"

namespace {

// One replayed input. The fault text serves only as the trace label of a failure; the bytes go to
// the interpreter unchanged.
struct Regression {
	const char* fault;
	std::vector<uint8_t> bytes;
};

const Regression kRegressions[] = {
	{"ItemColumnFrame of a column index that names no column read through NULL", {0x00, 0x1b, 0x02, 0x02, 0x00}},
	{"a column made with a width that is no number kept it", {0x00, 0x10, 0x00, 0x0b, 0x08, 0x00, 0x00, 0x01, 0x00}},
	{"a flat RemoveItems past the end removed up to the end and answered true",
		{0x00, 0x00, 0x00, 0x00, 0x06, 0x02, 0x04}},
	{"AddList with a row twice before a NULL added the row twice",
		{0x01, 0x02, 0x00, 0x01, 0x03, 0x05, 0x00, 0x05, 0x00, 0x14, 0x00}},
	{"the same in a shown window, before a row of another class",
		{0xff, 0x02, 0x00, 0xff, 0xff, 0x00, 0x02, 0x00, 0x3f, 0x99, 0x00}},
	{"a collapsed row inserted in front of deeper shown rows left them shown",
		{0x01, 0x00, 0x03, 0x03, 0x01, 0x0d, 0x01, 0x02}},
	{"rows taken that way and rows added later came out of order on Expand",
		{0x01, 0x00, 0x02, 0x02, 0x01, 0x01, 0x00, 0x02, 0x00, 0x06, 0x02, 0x07, 0x01}},
	{"a scroll past the range left the header where the call asked, not over the columns", {0x00, 0x21, 0x2d, 0x00}},
};

TEST(ListFuzzRegressions, NamedInputsKeepEveryInvariant)
{
	for (const Regression& regression : kRegressions) {
		// The trace lasts for one pass of the loop, so a failure names its own case, and EXPECT
		// lets the remaining cases run after it.
		SCOPED_TRACE(regression.fault);
		EXPECT_EQ(listfuzz::RunListOperations(regression.bytes.data(), regression.bytes.size()), "");
	}
}

TEST(ListFuzzRegressions, CorpusInputsKeepEveryInvariant)
{
	const std::filesystem::path folder = std::filesystem::path(COLONNADE_FUZZ_CORPUS) / "fuzz_list_operations";
	// Must stop the test here: the directory_iterator below throws when the folder can't be
	// opened.
	ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
	int replayed = 0;
	// Not recursive, and the order of entries is unspecified, so no input may depend on one
	// replayed before it.
	for (const auto& entry : std::filesystem::directory_iterator(folder)) {
		if (!entry.is_regular_file())
			continue;
		SCOPED_TRACE(entry.path().filename().string());
		std::ifstream file(entry.path(), std::ios::binary);
		// The extra parentheses keep this from being parsed as a function declaration.
		// istreambuf_iterator keeps whitespace bytes, which istream_iterator would skip. An empty
		// file gives size 0, and data() may then be null.
		const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		EXPECT_EQ(listfuzz::RunListOperations(bytes.data(), bytes.size()), "");
		replayed++;
	}
	// Without this count, a folder with no regular files would pass with nothing replayed.
	EXPECT_GT(replayed, 0);
}

}  // namespace
