// Shortening long texts to a cell's width with GetTruncatedString, as a column label or an easy item's text
// cell does on the window thread: a 32 KB and a 200 KB text of words, cut to a 100-pixel cell, and the same
// texts with room for all but their last few words (the cut lands near the end).

#include "GetTruncatedString.h"

#include <Font.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string
Words(size_t bytes)
{
	static const char* words[] = {"Colonnade", "row", "of", "columns", "sorted", "by", "name,", "size", "and", "date",
		"Überblick", "naïve", "résumé"};
	std::string text;
	for (size_t i = 0; text.size() < bytes; i++) {
		text += words[i % 13];
		text += ' ';
	}
	text.resize(bytes);
	return text;
}

void
Shorten(benchmark::State& state, float width)
{
	const std::string text = Words((size_t)state.range(0));
	std::vector<char> out(text.size() + 3);
	for (auto _ : state) {
		GetTruncatedString(text.c_str(), out.data(), width);
		benchmark::DoNotOptimize(out.data());
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void
BM_ShortenToACell(benchmark::State& state)
{
	Shorten(state, 100.0f);
}

void
BM_ShortenByAFewWords(benchmark::State& state)
{
	const std::string text = Words((size_t)state.range(0));
	Shorten(state, be_plain_font->StringWidth(text.c_str()) - 60.0f);
}

}  // namespace

BENCHMARK(BM_ShortenToACell)->Arg(32 * 1024)->Arg(200 * 1024)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ShortenByAFewWords)
	->Arg(32 * 1024)
	->Arg(200 * 1024)
	->Unit(benchmark::kMillisecond)
	->MeasureProcessCPUTime();

BENCHMARK_MAIN();
