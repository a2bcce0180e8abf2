// The file panel on a folder of many entries: opening it (the folder read, sorted and its window drawn), and a
// selection at its far end brought into view. The folder is made once per run under $TMPDIR (or /tmp).

#include <FilePanel.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/FilePanelDriver.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <unistd.h>

namespace {

class ManyEntries {
public:
	explicit ManyEntries(int count) :
		fCount(count)
	{
		const char* base = getenv("TMPDIR");
		std::string pattern = std::string(base != NULL && base[0] != '\0' ? base : "/tmp") + "/colonnade-bench-XXXXXX";
		if (mkdtemp(&pattern[0]) == NULL)
			return;
		fPath = pattern;
		for (int i = 0; i < count; i++) {
			// Names that do not arrive sorted, as a real folder's do not.
			char name[64];
			snprintf(name, sizeof(name), "/entry %07d.txt", (int)((i * 7919L) % count));
			int file = open((fPath + name).c_str(), O_CREAT | O_WRONLY, 0644);
			if (file >= 0)
				close(file);
		}
	}

	~ManyEntries()
	{
		if (!fPath.empty())
			nftw(fPath.c_str(), Remove, 16, FTW_DEPTH | FTW_PHYS);
	}

	const std::string&
	Path() const
	{
		return fPath;
	}
	std::string
	LastName() const
	{
		char name[64];
		snprintf(name, sizeof(name), "entry %07d.txt", fCount - 1);
		return name;
	}

private:
	static int
	Remove(const char* path, const struct stat*, int, struct FTW*)
	{
		return ::remove(path);
	}

	int fCount;
	std::string fPath;
};

const ManyEntries&
Folder()
{
	static ManyEntries* folder = new ManyEntries(100000);
	return *folder;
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
