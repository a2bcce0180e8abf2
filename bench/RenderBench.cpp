// Costs of the pixel engine's primitives on a window-sized surface.

#include <Font.h>
#include <Region.h>

#include "render/Painter.h"
#include "render/Surface.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

const rgb_color kBlack = {0, 0, 0, 255};

render::Paint
Ink(drawing_mode mode = B_OP_COPY)
{
	render::Paint paint;
	paint.high = kBlack;
	paint.mode = mode;
	return paint;
}

void
FillWindow(benchmark::State& state)
{
	render::Surface surface(800, 600);
	render::Painter painter(&surface);
	for (auto _ : state)
		painter.FillRect(BRect(0, 0, 799, 599), B_SOLID_HIGH, Ink());
	state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(FillWindow);

void
FillRowBackgrounds(benchmark::State& state)
{
	// A list's screenful: 40 rows of 15 pixels, each filled with a pattern in B_OP_OVER.
	render::Surface surface(800, 600);
	render::Painter painter(&surface);
	for (auto _ : state) {
		for (int32 row = 0; row < 40; row++)
			painter.FillRect(BRect(0, row * 15, 799, row * 15 + 14), B_MIXED_COLORS, Ink(B_OP_OVER));
	}
}
BENCHMARK(FillRowBackgrounds);

void
DrawRowTexts(benchmark::State& state)
{
	// 40 rows of five cells of text.
	render::Surface surface(800, 600);
	render::Painter painter(&surface);
	const char* text = "Column text 123";
	int32 length = (int32)strlen(text);
	for (auto _ : state) {
		for (int32 row = 0; row < 40; row++) {
			for (int32 cell = 0; cell < 5; cell++)
				painter.DrawString(*be_plain_font, text, length, BPoint(cell * 160 + 2, row * 15 + 12), Ink());
		}
	}
	state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(DrawRowTexts);

void
MeasureText(benchmark::State& state)
{
	const char* text = "A cell text that may need truncating";
	for (auto _ : state)
		benchmark::DoNotOptimize(be_plain_font->StringWidth(text));
}
BENCHMARK(MeasureText);

// Names in several scripts: Latin, accented, symbols DejaVu has, and CJK that comes from a fallback font. After
// the first round every character's font is known, so this is the steady cost of text that needs fallbacks.
const char* kMixedText = "Caf\xc3\xa9 \xe2\x86\x92 \xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97.txt \xe2\x9c\x93";

void
MeasureMixedScriptText(benchmark::State& state)
{
	for (auto _ : state)
		benchmark::DoNotOptimize(be_plain_font->StringWidth(kMixedText));
}
BENCHMARK(MeasureMixedScriptText);

void
DrawMixedScriptRows(benchmark::State& state)
{
	render::Surface surface(800, 600);
	render::Painter painter(&surface);
	int32 length = (int32)strlen(kMixedText);
	for (auto _ : state) {
		for (int32 row = 0; row < 40; row++)
			painter.DrawString(*be_plain_font, kMixedText, length, BPoint(2, row * 15 + 12), Ink());
	}
	state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(DrawMixedScriptRows);

void
CopyColumns(benchmark::State& state)
{
	// A column resize moves everything right of the column.
	render::Surface surface(800, 600);
	render::Painter painter(&surface);
	for (auto _ : state)
		painter.CopyRect(BRect(200, 0, 790, 599), BRect(210, 0, 800, 599));
}
BENCHMARK(CopyColumns);

void
ClipTo100Rects(benchmark::State& state)
{
	BRegion clip;
	for (int32 i = 0; i < 100; i++)
		clip.Include(BRect((i % 10) * 80, (i / 10) * 60, (i % 10) * 80 + 70, (i / 10) * 60 + 50));
	render::Surface surface(800, 600);
	render::Painter painter(&surface);
	painter.SetClip(&clip);
	for (auto _ : state)
		painter.FillRect(BRect(0, 0, 799, 599), B_SOLID_HIGH, Ink());
}
BENCHMARK(ClipTo100Rects);

void
IncludeInvalidations(benchmark::State& state)
{
	// Accumulating an update region from many one-row invalidations.
	for (auto _ : state) {
		BRegion region;
		for (int32 i = 0; i < state.range(0); i++)
			region.Include(BRect(0, i * 15, 799, i * 15 + 14 - (i % 2)));
		benchmark::DoNotOptimize(region.CountRects());
	}
	state.SetComplexityN(state.range(0));
}
BENCHMARK(IncludeInvalidations)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
