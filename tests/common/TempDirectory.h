#pragma once

// A fresh directory for one test, under $TMPDIR (or /tmp), removed with everything in it afterwards.

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <ftw.h>

class TempDirectory {
public:
	TempDirectory()
	{
		const char* base = getenv("TMPDIR");
		std::string pattern = std::string(base != NULL && base[0] != '\0' ? base : "/tmp") + "/colonnade-test-XXXXXX";
		char* made = mkdtemp(&pattern[0]);
		// The path as the storage kit reports it: symbolic links resolved.
		char resolved[4096];
		fPath = made != NULL && realpath(made, resolved) != NULL ? resolved : "";
	}

	~TempDirectory()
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
	operator/(const std::string& leaf) const
	{
		return fPath + "/" + leaf;
	}

	void
	File(const std::string& leaf) const
	{
		std::ofstream(fPath + "/" + leaf) << "x";
	}
	void
	Directory(const std::string& leaf) const
	{
		mkdir((fPath + "/" + leaf).c_str(), 0755);
	}
	void
	Link(const std::string& leaf, const std::string& target) const
	{
		(void)symlink(target.c_str(), (fPath + "/" + leaf).c_str());
	}

private:
	static int
	Remove(const char* path, const struct stat*, int, struct FTW*)
	{
		return ::remove(path);
	}

	std::string fPath;
};
