// Drawing through views: what a primitive costs on top of the painter, and what switching between views
// costs (each view draws through its own clip).

#include <View.h>
#include <Window.h>

#include "render/Painter.h"
#include "render/Surface.h"

#include <benchmark/benchmark.h>

namespace {

// A window that is never shown: its framebuffer exists and views draw into it while it is locked.
struct Canvas {
	Canvas()
	{
		window = new BWindow(BRect(0, 0, 639, 479), "bench", B_TITLED_WINDOW, 0);
		for (int i = 0; i < 2; i++) {
			views[i] = new BView(BRect(i * 320, 0, i * 320 + 319, 479), "view", B_FOLLOW_NONE, B_WILL_DRAW);
			window->AddChild(views[i]);
			views[i]->SetHighColor(200, 100, 50);
		}
	}
	~Canvas() { window->Quit(); }

	BWindow* window;
	BView* views[2];
};

void
FillRectThroughView(benchmark::State& state)
{
	Canvas canvas;
	BRect rect(10, 10, 10 + state.range(0) - 1, 10 + state.range(0) - 1);
	for (auto _ : state)
		canvas.views[0]->FillRect(rect);
	state.SetItemsProcessed(state.iterations());
}

void
FillRectThroughPainter(benchmark::State& state)
{
	render::Surface surface(640, 480);
	render::Painter painter(&surface);
	render::Paint paint;
	paint.high = make_color(200, 100, 50);
	BRect rect(10, 10, 10 + state.range(0) - 1, 10 + state.range(0) - 1);
	for (auto _ : state)
		painter.FillRect(rect, B_SOLID_HIGH, paint);
	state.SetItemsProcessed(state.iterations());
}

void
LinesAlternatingBetweenViews(benchmark::State& state)
{
	Canvas canvas;
	int which = 0;
	for (auto _ : state) {
		canvas.views[which]->StrokeLine(BPoint(0, 5), BPoint(100, 5));
		which ^= 1;
	}
	state.SetItemsProcessed(state.iterations());
}

void
LinesInOneView(benchmark::State& state)
{
	Canvas canvas;
	for (auto _ : state)
		canvas.views[0]->StrokeLine(BPoint(0, 5), BPoint(100, 5));
	state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(FillRectThroughView)->Arg(4)->Arg(64);
BENCHMARK(FillRectThroughPainter)->Arg(4)->Arg(64);
BENCHMARK(LinesInOneView);
BENCHMARK(LinesAlternatingBetweenViews);

BENCHMARK_MAIN();
