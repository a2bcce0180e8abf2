// Entries, paths and refs.
//
// Ideas covered: BPath normalisation and its failures (table); uninitialised paths answer NULL; Append and
// GetParent; BEntry kinds with and without traversal (table); a ref resolves back to the same path through
// BPath and BEntry; a ref in a message reads back as a BPath (FindFlat); refs to unknown or moved directories
// fail instead of naming something else.

#include "TempDirectory.h"

#include <Directory.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string
CurrentDirectory()
{
	// The result is copied into a std::string before this local buffer goes away. If getcwd fails,
	// the caller gets an empty string.
	char cwd[PATH_MAX];
	return getcwd(cwd, sizeof(cwd)) != NULL ? cwd : "";
}

TEST(PathTest, NormalisesOrRefusesPaths)
{
	struct Case {
		const char* dir;
		const char* leaf;
		status_t status;
		std::string path;
		const char* leafName;
	};
	// The relative row is expected to resolve against the process's working directory, so its
	// expected path is built at run time.
	const std::string cwd = CurrentDirectory();
	const Case cases[] = {
		{"/a/b/../c", NULL, B_OK, "/a/c", "c"},
		{"/a//b/./", NULL, B_OK, "/a/b", "b"},
		{"/..", NULL, B_OK, "/", ""},
		{"/", NULL, B_OK, "/", ""},
		{"/a", "b/c", B_OK, "/a/b/c", "c"},
		{"/a/", "../d", B_OK, "/d", "d"},
		{"relative", NULL, B_OK, cwd + "/relative", "relative"},
		{"/a", "/b", B_BAD_VALUE, "", NULL},
		{NULL, NULL, B_BAD_VALUE, "", NULL},
		{"", NULL, B_BAD_VALUE, "", NULL},
	};
	for (const Case& c : cases) {
		// A std::string must not be built from a null pointer, and some rows pass NULL for either
		// part, so both are replaced for the trace text.
		SCOPED_TRACE(std::string(c.dir ? c.dir : "(null)") + " + " + (c.leaf ? c.leaf : "(null)"));
		BPath path(c.dir, c.leaf);
		EXPECT_EQ(c.status, path.InitCheck());
		if (c.status == B_OK) {
			// Fatal on purpose: the next line compares a std::string with this pointer, which must
			// not be null.
			ASSERT_NE(nullptr, path.Path());
			EXPECT_EQ(c.path, path.Path());
			EXPECT_STREQ(c.leafName, path.Leaf());
		} else {
			EXPECT_EQ(nullptr, path.Path());
			EXPECT_EQ(nullptr, path.Leaf());
		}
	}
}

TEST(PathTest, AppendAndParent)
{
	BPath empty;
	EXPECT_EQ(B_NO_INIT, empty.InitCheck());
	EXPECT_EQ(nullptr, empty.Path());
	EXPECT_EQ(nullptr, empty.Leaf());
	// Append needs a path to extend. On an uninitialised one it fails and leaves the object
	// without a path.
	EXPECT_NE(B_OK, empty.Append("x"));
	EXPECT_EQ(nullptr, empty.Path());

	BPath path("/usr");
	EXPECT_EQ(B_OK, path.Append("lib/../share"));
	EXPECT_STREQ("/usr/share", path.Path());
	// An absolute leaf is refused, and the check after it shows that the failed call kept the
	// earlier value.
	EXPECT_EQ(B_BAD_VALUE, path.Append("/etc"));
	EXPECT_STREQ("/usr/share", path.Path());

	BPath parent;
	ASSERT_EQ(B_OK, path.GetParent(&parent));
	EXPECT_STREQ("/usr", parent.Path());
	// The same object is source and result here, so GetParent must cope with overwriting itself:
	// "/usr" becomes "/". The root then has no parent, which is an error rather than "/" again.
	ASSERT_EQ(B_OK, parent.GetParent(&parent));
	EXPECT_STREQ("/", parent.Path());
	EXPECT_EQ(B_ENTRY_NOT_FOUND, parent.GetParent(&parent));

	BPath copy = path;
	EXPECT_TRUE(copy == path);
	EXPECT_TRUE(copy == "/usr/share");
	copy.Unset();
	EXPECT_EQ(nullptr, copy.Path());
	EXPECT_TRUE(copy != path);
}

// Each test gets a fresh folder. "hop" points to "link", which points to "a.txt", so traversal has
// two steps to follow; "dangling" points to a name that is never created.
class EntryTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		ASSERT_FALSE(fDir.Path().empty());
		fDir.File("a.txt");
		fDir.Directory("sub");
		fDir.Link("link", "a.txt");
		fDir.Link("hop", "link");
		fDir.Link("dangling", "nowhere");
	}

	TempDirectory fDir;
};

TEST_F(EntryTest, KindsWithAndWithoutTraversal)
{
	enum Kind {
		None,
		File,
		Dir,
		Link
	};
	struct Case {
		const char* leaf;
		bool traverse;
		status_t status;
		bool exists;
		// At most one of the three kind predicates may be true for a row; None means that all
		// three must be false.
		Kind kind;
		const char* name;
	};
	// An entry only needs its containing directory to exist: "missing" initialises but does not
	// exist, while "nodir/x" fails. Likewise "dangling" with traversal becomes the absent entry
	// "nowhere".
	const Case cases[] = {
		{"a.txt", false, B_OK, true, File, "a.txt"},
		{"sub", false, B_OK, true, Dir, "sub"},
		{"sub/", false, B_OK, true, Dir, "sub"},
		{"missing", false, B_OK, false, None, "missing"},
		{"link", false, B_OK, true, Link, "link"},
		{"link", true, B_OK, true, File, "a.txt"},
		{"hop", true, B_OK, true, File, "a.txt"},
		{"dangling", false, B_OK, true, Link, "dangling"},
		{"dangling", true, B_OK, false, None, "nowhere"},
		{"nodir/x", false, B_ENTRY_NOT_FOUND, false, None, NULL},
		{"a.txt/x", false, B_NOT_A_DIRECTORY, false, None, NULL},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.leaf) + (c.traverse ? " (traverse)" : ""));
		BEntry entry((fDir / c.leaf).c_str(), c.traverse);
		ASSERT_EQ(c.status, entry.InitCheck());
		EXPECT_EQ(c.exists, entry.Exists());
		EXPECT_EQ(c.kind == File, entry.IsFile());
		EXPECT_EQ(c.kind == Dir, entry.IsDirectory());
		EXPECT_EQ(c.kind == Link, entry.IsSymLink());
		char name[B_FILE_NAME_LENGTH];
		if (c.status == B_OK) {
			ASSERT_EQ(B_OK, entry.GetName(name));
			EXPECT_STREQ(c.name, name);
			BPath path;
			ASSERT_EQ(B_OK, entry.GetPath(&path));
			// The expected path uses the resolved name, not the leaf given: "sub/" loses its
			// slash, and "hop" with traversal ends at "a.txt".
			EXPECT_EQ(fDir / c.name, path.Path());
		} else {
			// The getters answer B_NO_INIT whatever error InitCheck reported.
			EXPECT_EQ(B_NO_INIT, entry.GetName(name));
			entry_ref ref;
			EXPECT_EQ(B_NO_INIT, entry.GetRef(&ref));
		}
	}
	// The casts choose between the path and the ref constructor, as a bare NULL would not tell
	// them apart.
	BEntry nothing(static_cast<const char*>(NULL));
	EXPECT_EQ(B_BAD_VALUE, nothing.InitCheck());
	BEntry noRef(static_cast<const entry_ref*>(NULL));
	EXPECT_EQ(B_BAD_VALUE, noRef.InitCheck());
}

TEST_F(EntryTest, RefsResolveBackToTheirPath)
{
	for (const char* leaf : {"a.txt", "sub", "missing"}) {
		SCOPED_TRACE(leaf);
		entry_ref ref;
		ASSERT_EQ(B_OK, BEntry((fDir / leaf).c_str()).GetRef(&ref));
		EXPECT_STREQ(leaf, ref.name);
		// A ref holds the device and inode of the containing directory plus the leaf name. For
		// "sub" that is the inode of the test folder, not of "sub" itself, and "missing" can have
		// a ref although nothing is there. The struct keyword is needed because a function is also
		// called stat.
		struct stat directory;
		ASSERT_EQ(0, stat(fDir.Path().c_str(), &directory));
		EXPECT_EQ(directory.st_dev, ref.device);
		EXPECT_EQ(directory.st_ino, ref.directory);

		BPath path(&ref);
		ASSERT_EQ(B_OK, path.InitCheck());
		EXPECT_EQ(fDir / leaf, path.Path());
		BEntry again(&ref);
		EXPECT_TRUE(again == BEntry((fDir / leaf).c_str()));

		entry_ref viaPath;
		ASSERT_EQ(B_OK, get_ref_for_path((fDir / leaf).c_str(), &viaPath));
		EXPECT_TRUE(viaPath == ref);
	}

	BEntry entry((fDir / "sub").c_str());
	BEntry parent;
	ASSERT_EQ(B_OK, entry.GetParent(&parent));
	BPath parentPath(&parent);
	EXPECT_EQ(fDir.Path(), parentPath.Path());
	BDirectory directory(fDir.Path().c_str());
	ASSERT_EQ(B_OK, directory.InitCheck());
	EXPECT_TRUE(directory.Contains("a.txt", B_FILE_NODE));
	EXPECT_FALSE(directory.Contains("a.txt", B_DIRECTORY_NODE));
	EXPECT_EQ(B_NOT_A_DIRECTORY, BDirectory((fDir / "a.txt").c_str()).InitCheck());
}

TEST_F(EntryTest, RefInAMessageReadsBackAsAPath)
{
	entry_ref ref;
	ASSERT_EQ(B_OK, BEntry((fDir / "a.txt").c_str()).GetRef(&ref));
	BMessage message('open');
	ASSERT_EQ(B_OK, message.AddRef("refs", &ref));

	BPath path;
	ASSERT_EQ(B_OK, message.FindFlat("refs", &path));
	EXPECT_EQ(fDir / "a.txt", path.Path());

	// A path added as a flattenable travels as a ref too.
	BPath sub((fDir / "sub").c_str());
	ASSERT_EQ(B_OK, message.AddFlat("dir", &sub));
	entry_ref back;
	ASSERT_EQ(B_OK, message.FindRef("dir", &back));
	EXPECT_EQ(fDir / "sub", BPath(&back).Path());

	// A field of another type is refused without touching the path.
	message.AddString("name", "x");
	// The path still holds "a.txt" from the first FindFlat, so an overwrite by the failed read
	// would show.
	EXPECT_NE(B_OK, message.FindFlat("name", &path));
	EXPECT_EQ(fDir / "a.txt", path.Path());
}

TEST_F(EntryTest, RefsToUnknownOrMovedDirectoriesFail)
{
	entry_ref unknown(12345, 987654321, "x");
	BPath path(&unknown);
	EXPECT_NE(B_OK, path.InitCheck());
	EXPECT_EQ(nullptr, path.Path());
	EXPECT_NE(B_OK, BEntry(&unknown).InitCheck());

	fDir.File("sub/inner");
	entry_ref ref;
	// The ref must be taken before the rename, as it records the inode of the original "sub".
	ASSERT_EQ(B_OK, BEntry((fDir / "sub/inner").c_str()).GetRef(&ref));
	ASSERT_EQ(0, rename((fDir / "sub").c_str(), (fDir / "moved").c_str()));
	// The remembered path no longer leads to that directory: the ref must not name whatever is there now.
	fDir.Directory("sub");
	// With "sub/inner" present again, a lookup by the old path alone would succeed. The renamed
	// directory keeps its inode and still exists, so the new "sub" has a different one, and the
	// ref has to fail on that difference.
	fDir.File("sub/inner");
	EXPECT_NE(B_OK, BPath(&ref).InitCheck());

	entry_ref unset;
	EXPECT_NE(B_OK, BPath(&unset).InitCheck());
}

}  // namespace
