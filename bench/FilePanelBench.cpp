// The file panel on a folder of many entries: opening it (the folder read, sorted and its window drawn), and a
// selection at its far end brought into view. The folder is made once per run under $TMPDIR (or /tmp).

#include <FilePanel.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/FilePanelDriver.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "TempDirectory.h"

namespace {

// A fresh folder of count empty files, removed with them afterwards.
class ManyEntries {
public:
	explicit ManyEntries(int count) :
		fCount(count)
	{
		if (fDirectory.Path().empty())
			return;
		for (int i = 0; i < count; i++) {
			// Names that do not arrive sorted, as a real folder's do not.
			char name[64];
			snprintf(name, sizeof(name), "entry %07d.txt", (int)((i * 7919L) % count));
			int file = open((fDirectory / name).c_str(), O_CREAT | O_WRONLY, 0644);
			if (file >= 0)
				close(file);
		}
	}

	const std::string&
	Path() const
	{
		return fDirectory.Path();
	}
	std::string
	LastName() const
	{
		char name[64];
		snprintf(name, sizeof(name), "entry %07d.txt", fCount - 1);
		return name;
	}

private:
	TempDirectory fDirectory;
	int fCount;
};

const ManyEntries&
Folder()
{
	// An object, not a pointer, so that the folder goes at exit.
	static const ManyEntries folder(100000);
	return folder;
}

void
OpenFolderOf100kEntries(benchmark::State& state)
{
	const ManyEntries& folder = Folder();
	for (auto _ : state) {
		BFilePanel panel;
		panel.SetPanelDirectory(folder.Path().c_str());
		panel.Show();
		panel.Window();
		host::Settle();
		state.PauseTiming();
		// Closing the panel is not part of opening it.
		panel.Hide();
		host::Settle();
		state.ResumeTiming();
	}
}
BENCHMARK(OpenFolderOf100kEntries)->Unit(benchmark::kMillisecond);

void
SelectTheLastOf100kEntries(benchmark::State& state)
{
	const ManyEntries& folder = Folder();
	BFilePanel panel;
	panel.SetPanelDirectory(folder.Path().c_str());
	panel.Show();
	panel.Window();
	host::Settle();
	host::FilePanelDriver user(&panel);
	std::string names[2] = {"entry 0000000.txt", folder.LastName()};
	int next = 0;
	for (auto _ : state) {
		user.Select(names[next].c_str());
		host::Settle();
		next = 1 - next;
	}
}
BENCHMARK(SelectTheLastOf100kEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
