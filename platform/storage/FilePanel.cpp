/*
 * Keeps what each BFilePanel shows and what has been chosen in it, and turns a confirmed choice
 * into a message. The public methods lock the shared State and call into it; those that change it
 * do so through StateChange, which publishes a fresh snapshot to the panel's window, if there is
 * one, before the lock goes. The State reads the folder lazily into a listing, and selections are
 * kept as leaf names looked up in that listing. A registry maps panels to their states, so that a
 * panel has to be registered before its window or a driver can reach its State.
 */
#include <FilePanel.h>

#include "storage/FilePanelState.h"
#include "storage/PathNames.h"
#include "storage/RefRegistry.h"

#include <AppDefs.h>
#include <Application.h>
#include <Directory.h>
#include <Entry.h>
#include <Node.h>
#include <Path.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <strings.h>
#include <unistd.h>

// ---- The registry of panels ----

namespace storage {

namespace {

struct PanelRegistry {
	std::mutex lock;
	std::map<BFilePanel*, std::shared_ptr<BFilePanel::State>> panels;
};

// The registry is allocated once and never deleted, so panels that are destroyed during static
// destruction at exit still find it.
PanelRegistry&
ThePanels()
{
	static PanelRegistry* registry = new PanelRegistry;
	return *registry;
}

// NextShowOrder() increments before it returns, so the first panel shown gets 1, and the 0 a new
// State starts with means it was never shown.
std::atomic<uint64> sShowCounter(0);

}  // namespace

void
RegisterPanel(BFilePanel* panel, const std::shared_ptr<BFilePanel::State>& state)
{
	std::lock_guard<std::mutex> guard(ThePanels().lock);
	ThePanels().panels[panel] = state;
}

void
UnregisterPanel(BFilePanel* panel)
{
	// Locals are destroyed in reverse order, so being declared before the guard is what makes this
	// reference go after the unlock. If it is the last one, ~State() runs without holding up other
	// users of the registry.
	std::shared_ptr<BFilePanel::State> last;  // released after the registry's lock
	std::lock_guard<std::mutex> guard(ThePanels().lock);
	auto found = ThePanels().panels.find(panel);
	if (found != ThePanels().panels.end()) {
		last = found->second;
		ThePanels().panels.erase(found);
	}
}

std::shared_ptr<BFilePanel::State>
PanelState(BFilePanel* panel)
{
	std::lock_guard<std::mutex> guard(ThePanels().lock);
	auto found = ThePanels().panels.find(panel);
	return found == ThePanels().panels.end() ? nullptr : found->second;
}

std::vector<BFilePanel*>
ShownPanels()
{
	// The states are copied out under the registry's lock and locked one by one only after it is
	// released. BFilePanel::Window() takes the two locks the other way round, the state's and then
	// the registry's, so holding both here could deadlock.
	std::vector<std::shared_ptr<BFilePanel::State>> states;
	{
		std::lock_guard<std::mutex> guard(ThePanels().lock);
		for (auto& item : ThePanels().panels)
			states.push_back(item.second);
	}
	std::vector<std::pair<uint64, BFilePanel*>> shown;
	for (auto& state : states) {
		std::lock_guard<std::recursive_mutex> guard(state->lock);
		if (state->panel != NULL && state->showing)
			shown.push_back(std::make_pair(state->showOrder, state->panel));
	}
	// Pairs compare by showOrder first, so the panel shown last ends up at the back, where
	// FilePanelDriver::ShownPanel() takes it.
	std::sort(shown.begin(), shown.end());
	std::vector<BFilePanel*> panels;
	for (auto& item : shown)
		panels.push_back(item.second);
	return panels;
}

uint64
NextShowOrder()
{
	return ++sShowCounter;
}

}  // namespace storage

// ---- What the panel shows ----

namespace {

// A filter is given one of these three by the kind of the entry alone; a regular file is announced
// as kFileType whatever it contains.
const char* kDirectoryType = "application/x-vnd.Be-directory";
const char* kSymLinkType = "application/x-vnd.Be-symlink";
const char* kFileType = "application/octet-stream";

// Devices, sockets and pipes have no flavor of their own here and count as files.
uint32
FlavorOf(mode_t mode)
{
	if (S_ISDIR(mode))
		return B_DIRECTORY_NODE;
	if (S_ISLNK(mode))
		return B_SYMLINK_NODE;
	return B_FILE_NODE;
}

// Whether a directory can be listed.
status_t
ListableStatus(const std::string& path)
{
	// Really opens the directory instead of looking at its mode bits, so missing paths,
	// non-directories and refused access all come back through errno, which is read before another
	// call can change it.
	DIR* dir = opendir(path.c_str());
	if (dir == NULL)
		return storage::StatusFromErrno(errno);
	closedir(dir);
	return B_OK;
}

std::string
CurrentDirectory()
{
	char cwd[PATH_MAX];
	// getcwd() fails when the working directory has been removed or its path does not fit the
	// buffer; the panel then starts at the root.
	return getcwd(cwd, sizeof(cwd)) != NULL ? storage::Normalize(cwd) : std::string("/");
}

}  // namespace

BFilePanel::State::State(BFilePanel* panel, file_panel_mode mode, uint32 nodeFlavors, bool multiple, BRefFilter* filter,
	bool modal, bool hideWhenDone) :
	panel(panel),
	mode(mode),
	nodeFlavors(nodeFlavors == 0 ? (uint32)B_FILE_NODE : nodeFlavors),
	multiple(multiple),
	filter(filter),
	modal(modal),
	hideWhenDone(hideWhenDone),
	hasTarget(false),
	message(NULL),
	showing(false),
	showOrder(0),
	directoryStatus(B_OK),
	listing(storage::PanelListing::Empty()),
	listingStale(true),
	revealSerial(0),
	nextSelected(0),
	window(NULL)
{
	// The labels are indexed by the file_panel_button values, as SetButtonLabel() and the window
	// do. The listing starts empty but stale, so it is never null and the first Listing() call
	// reads the folder.
	buttonLabels[B_CANCEL_BUTTON] = "Cancel";
	buttonLabels[B_DEFAULT_BUTTON] = mode == B_SAVE_PANEL ? "Save" : "Open";
}

BFilePanel::State::~State()
{
	delete message;
}

void
BFilePanel::State::SetDirectory(const std::string& path)
{
	// Selected names are leaves of the old directory and mean nothing in another one, so they go
	// before the path is even looked at, together with the iteration place of
	// GetNextSelectedRef().
	selection.clear();
	nextSelected = 0;
	listingStale = true;
	if (path.empty()) {
		directory.clear();
		directoryStatus = B_ENTRY_NOT_FOUND;
		return;
	}
	std::string full = storage::Normalize(path);
	struct stat info;
	// stat() follows links, so a link to a folder is entered as a folder. A path that cannot be
	// looked at also falls through: it becomes the directory, with the error from ListableStatus()
	// beside it. For a file such as /tmp/notes.txt, the panel shows /tmp with notes.txt selected,
	// and a save panel takes that name as its text.
	if (stat(full.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
		// A file: show where it lies, with it chosen.
		std::string parent, leaf;
		storage::Split(full, &parent, &leaf);
		directory = parent;
		directoryStatus = B_OK;
		selection.push_back(leaf);
		revealName = leaf;
		revealSerial++;
		if (mode == B_SAVE_PANEL)
			saveText = leaf;
		return;
	}
	directory = full;
	directoryStatus = ListableStatus(full);
}

void
BFilePanel::State::SetDirectoryToRef(const entry_ref* ref)
{
	if (ref == NULL || ref->name == NULL)
		return;  // an unset ref: stay where the panel is
	std::string path;
	// A ref that no longer resolves is not ignored like an unset one: the panel ends up with no
	// directory and an error status, which makes Confirm() refuse.
	if (storage::PathOf(*ref, &path) != B_OK) {
		selection.clear();
		directory.clear();
		directoryStatus = B_ENTRY_NOT_FOUND;
		return;
	}
	SetDirectory(path);
}

// The entries of a directory that a panel lists. The kind of most entries comes with the directory's own
// records, so a large folder is listed without a status call per entry; links, entries of unknown kind and
// every entry a filter judges are looked at themselves.
std::vector<host::PanelEntry>
ReadEntries(const std::string& directory, uint32 nodeFlavors, BRefFilter* filter)
{
	std::vector<host::PanelEntry> entries;
	DIR* dir = opendir(directory.c_str());
	if (dir == NULL)
		return entries;
	while (struct dirent* item = readdir(dir)) {
		const char* name = item->d_name;
		if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
			continue;
		host::PanelEntry entry;
		entry.name = name;
		struct stat info;
		bool haveInfo = false;
		std::string path;
		// The directory record describes the entry itself, so a link is not reported as DT_DIR or
		// DT_REG and takes the lstat() branch, as does DT_UNKNOWN from file systems that do not
		// fill in the kind.
		if (item->d_type == DT_DIR) {
			entry.flavor = B_DIRECTORY_NODE;
		} else if (item->d_type == DT_REG) {
			entry.flavor = B_FILE_NODE;
		} else {
			path = storage::Join(directory, name);
			if (lstat(path.c_str(), &info) != 0)
				continue;  // gone since the directory was read
			haveInfo = true;
			entry.flavor = FlavorOf(info.st_mode);
		}
		uint32 resolved = entry.flavor;
		struct stat target;
		// If the target is missing, stat() fails and the link keeps its own flavor, so a dangling
		// link is offered only when links themselves were asked for.
		if (entry.flavor == B_SYMLINK_NODE && stat(path.c_str(), &target) == 0)
			resolved = FlavorOf(target.st_mode);
		entry.isDirectory = resolved == B_DIRECTORY_NODE;
		// Either the entry or what it points to may match. With B_FILE_NODE alone, a link to a
		// file is selectable, while a folder or a link to one is not, yet stays listed so that the
		// user can go into it.
		entry.selectable = (entry.flavor & nodeFlavors) != 0 || (resolved & nodeFlavors) != 0;
		if (!entry.isDirectory && !entry.selectable)
			continue;

		// The filter judges folders too, so one that refuses them also takes away the way into
		// them. For a link, info and type describe the link and not its target.
		if (filter != NULL) {
			if (path.empty())
				path = storage::Join(directory, name);
			if (!haveInfo && lstat(path.c_str(), &info) != 0)
				continue;
			entry_ref ref;
			if (storage::MakeRef(directory, name, &ref) != B_OK)
				continue;
			BNode node(&ref);
			const char* type = entry.flavor == B_DIRECTORY_NODE ? kDirectoryType
				: entry.flavor == B_SYMLINK_NODE                ? kSymLinkType
																: kFileType;
			// This runs with the state's lock held, so a slow filter holds up every other thread
			// that wants the panel.
			if (!filter->Filter(&ref, &node, &info, type))
				continue;
		}
		entries.push_back(std::move(entry));
	}
	closedir(dir);
	return entries;
}

const storage::PanelListing&
BFilePanel::State::Listing()
{
	if (listingStale)
		Reread();
	return *listing;
}

void
BFilePanel::State::Reread()
{
	// Cleared before the read, because a filter may call the panel back: the Publish() at the end
	// of such a change asks for Listing(), which would otherwise start reading again from within
	// the read.
	listingStale = false;
	if (directory.empty() || directoryStatus != B_OK)
		listing = storage::PanelListing::Empty();
	else
		listing = storage::PanelListing::Make(ReadEntries(directory, nodeFlavors, filter));
}

int32
BFilePanel::State::FindListed(const std::string& name)
{
	// The index returned belongs to the current listing only; a later miss rereads the folder and
	// may shift the entries. Each name that is not found costs a directory read.
	int32 index = Listing().IndexOf(name);
	if (index < 0) {
		Reread();  // it may have been made since
		index = listing->IndexOf(name);
	}
	return index;
}

bool
BFilePanel::State::Select(const std::string& name, bool extend)
{
	if (FindListed(name) < 0)
		return false;
	// On a single-selection panel, extending acts as a plain selection, so there is never more
	// than one name.
	if (!extend || !multiple)
		selection.clear();
	if (std::find(selection.begin(), selection.end(), name) == selection.end())
		selection.push_back(name);
	nextSelected = 0;
	revealName = name;
	// Counted even when the same name is selected again, so the window scrolls back to it. The
	// hook runs last and sees the finished selection.
	revealSerial++;
	NotifySelectionChanged();
	return true;
}

bool
BFilePanel::State::SelectListed(const storage::PanelListing* shown, int32 index)
{
	// A click carries an index into the listing the window drew. If the folder has been read again
	// since, index 3 may be another file, so a click on an outdated listing is refused.
	if (panel == NULL || !showing || shown != listing.get() || index < 0 || index >= listing->Count())
		return false;
	return Select(listing->Entries()[index].name, false);
}

void
BFilePanel::State::NotifySelectionChanged()
{
	if (panel != NULL)
		panel->SelectionChanged();
}

BMessage
BFilePanel::State::ConfirmMessage() const
{
	if (message != NULL)
		return *message;
	return BMessage(mode == B_SAVE_PANEL ? (uint32)B_SAVE_REQUESTED : (uint32)B_REFS_RECEIVED);
}

void
BFilePanel::State::Send(BMessage* outgoing)
{
	// The target is settled at each send, so a SetTarget() made while the panel is up counts for
	// the next message. Sending goes through the panel's SendMessage() hook, which lets a subclass
	// change or replace the delivery.
	BMessenger to = hasTarget ? target : be_app_messenger;
	if (panel != NULL)
		panel->SendMessage(&to, outgoing);
}

void
BFilePanel::State::Publish()
{
	if (!picture)
		return;
	storage::PanelSnapshot shot;
	shot.mode = mode;
	shot.showing = showing && panel != NULL;
	shot.directory = directory;
	shot.directoryStatus = directoryStatus;
	// Called for its effect: it rereads a stale folder, so that the listing shared on the next
	// line and the indexes computed below belong together.
	Listing();
	shot.listing = listing;
	for (const std::string& name : selection) {
		// Names the listing lacks are left out of the snapshot but stay in selection; they show as
		// selected again if the entry comes back.
		int32 index = listing->IndexOf(name);
		if (index >= 0)
			shot.selected.push_back(index);
	}
	std::sort(shot.selected.begin(), shot.selected.end());
	shot.reveal = revealName.empty() ? -1 : listing->IndexOf(revealName);
	shot.revealSerial = revealSerial;
	shot.saveText = saveText;
	shot.buttonLabels[0] = buttonLabels[0];
	shot.buttonLabels[1] = buttonLabels[1];
	{
		std::lock_guard<std::mutex> guard(picture->lock);
		picture->snapshot = shot;
	}
	// Never waits: the window's thread may be waiting for this state (a key it handles selects an entry), and
	// one pending message is enough for any number of changes.
	if (!picture->messagePending.exchange(true)) {
		BMessage changed(storage::FilePanelWindow::kSnapshotChanged);
		// With a timeout of 0 a full message queue fails at once. The flag is then taken back, or
		// no later change would ever send a message again.
		if (windowMessenger.SendMessage(&changed, (BHandler*)NULL, 0) != B_OK)
			picture->messagePending = false;
	}
}

void
BFilePanel::State::Show()
{
	// Taken even if the panel is already up, so showing it again makes it the one shown last.
	showOrder = storage::NextShowOrder();
	if (showing)
		return;
	showing = true;
	if (directory.empty() && directoryStatus == B_OK) {
		SetDirectory(CurrentDirectory());
	} else if (!directory.empty()) {
		// The folder may have vanished or changed while the panel was hidden, so both its status
		// and its listing are renewed.
		directoryStatus = ListableStatus(directory);
		listingStale = true;
	}
}

void
BFilePanel::State::Hide()
{
	if (!showing)
		return;
	// Cleared before the message and the hook go out, so a Hide() called from either one returns
	// at once instead of sending a second B_CANCEL.
	showing = false;
	BMessage cancel(B_CANCEL);
	// Tells the target which request was ended: the what that a confirmation would have carried.
	cancel.AddInt32("old_what", (int32)ConfirmMessage().what);
	cancel.AddPointer("source", panel);
	Send(&cancel);
	if (panel != NULL)
		panel->WasHidden();
}

bool
BFilePanel::State::Confirm()
{
	if (!showing || directoryStatus != B_OK)
		return false;

	std::vector<host::PanelEntry> chosen;
	for (const std::string& name : selection) {
		int32 index = FindListed(name);
		// The entry is copied at once because the next FindListed() may replace the listing. Names
		// that have disappeared from the folder are dropped here.
		if (index >= 0)
			chosen.push_back(listing->Entries()[index]);
	}

	// A lone directory that the panel does not offer (or any directory, for a save panel) is opened.
	if (chosen.size() == 1 && chosen[0].isDirectory && (mode == B_SAVE_PANEL || !chosen[0].selectable)) {
		SetDirectory(storage::Join(directory, chosen[0].name));
		return false;
	}

	BMessage outgoing = ConfirmMessage();
	if (mode == B_SAVE_PANEL) {
		entry_ref here;
		if (saveText.empty() || saveText.find('/') != std::string::npos)
			return false;
		std::string parent, leaf;
		storage::Split(directory, &parent, &leaf);
		// Splitting the root leaves an empty leaf, so "." stands for the directory itself; the
		// same is done wherever a ref to the panel's own directory is made.
		if (storage::MakeRef(parent, leaf.empty() ? "." : leaf, &here) != B_OK)
			return false;
		outgoing.AddRef("directory", &here);
		outgoing.AddString("name", saveText.c_str());
	} else {
		int32 added = 0;
		for (const host::PanelEntry& entry : chosen) {
			entry_ref ref;
			if (entry.selectable && storage::MakeRef(directory, entry.name, &ref) == B_OK) {
				outgoing.AddRef("refs", &ref);
				added++;
			}
		}
		// With nothing selected, a panel that accepts folders answers with the folder it is
		// showing.
		if (chosen.empty() && (nodeFlavors & B_DIRECTORY_NODE) != 0) {
			entry_ref ref;
			std::string parent, leaf;
			storage::Split(directory, &parent, &leaf);
			if (storage::MakeRef(parent, leaf.empty() ? "." : leaf, &ref) == B_OK) {
				outgoing.AddRef("refs", &ref);
				added++;
			}
		}
		if (added == 0)
			return false;
	}

	// The confirmation goes out first. When the panel hides afterwards, Hide() also sends its
	// B_CANCEL, so the target gets both, in that order.
	Send(&outgoing);
	if (hideWhenDone)
		Hide();
	return true;
}

// ---- BRefFilter ----

BRefFilter::~BRefFilter()
{
}

// ---- BFilePanel ----

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory, uint32 nodeFlavors,
	bool allowMultipleSelection, BMessage* message, BRefFilter* filter, bool modal, bool hideWhenDone)
{
	auto state = std::make_shared<State>(this, mode, nodeFlavors, allowMultipleSelection, filter, modal, hideWhenDone);
	// fState is a plain pointer; the registry's shared reference is what keeps the State alive for
	// the panel's lifetime.
	fState = state.get();
	if (target != NULL) {
		fState->hasTarget = true;
		fState->target = *target;
	}
	if (message != NULL)
		fState->message = new BMessage(*message);
	if (directory != NULL)
		fState->SetDirectoryToRef(directory);
	// Only a panel without a directory and without an error falls back to the working directory; a
	// ref that failed to resolve keeps its error.
	if (fState->directory.empty() && fState->directoryStatus == B_OK)
		fState->SetDirectory(CurrentDirectory());
	// Done last, so that other threads find only a fully set up State.
	storage::RegisterPanel(this, state);
}

BFilePanel::~BFilePanel()
{
	// Unregistering drops the registry's reference, so this one keeps the State alive until the
	// destructor is through with fState.
	std::shared_ptr<State> state = storage::PanelState(this);
	storage::UnregisterPanel(this);
	storage::FilePanelWindow* window;
	{
		std::lock_guard<std::recursive_mutex> guard(fState->lock);
		// A driver or window thread that still holds the State sees the NULL and leaves the panel
		// and its hooks alone.
		fState->panel = NULL;
		window = fState->window;
		fState->window = NULL;
		fState->windowMessenger = BMessenger();
	}
	// Stopped without the state's lock: the window's thread may be waiting for it (a key it handles).
	if (window != NULL && window->Lock())
		window->Quit();
}

void
BFilePanel::Show()
{
	// The change publishes in its destructor while the lock is still held, so the snapshot cannot
	// mix in another thread's change. Methods that only read take the plain lock and publish
	// nothing.
	StateChange change(fState);
	fState->Show();
}

void
BFilePanel::Hide()
{
	StateChange change(fState);
	fState->Hide();
}

bool
BFilePanel::IsShowing() const
{
	std::lock_guard<std::recursive_mutex> guard(fState->lock);
	return fState->showing;
}

void
BFilePanel::WasHidden()
{
}

void
BFilePanel::SelectionChanged()
{
}

void
BFilePanel::SendMessage(const BMessenger* messenger, BMessage* message)
{
	if (messenger != NULL && message != NULL)
		messenger->SendMessage(message);
}

BWindow*
BFilePanel::Window() const
{
	StateChange change(fState);
	if (fState->window == NULL) {
		fState->picture = std::make_shared<storage::PanelPicture>();
		// The registry supplies the shared pointer that fState, being a plain one, cannot. Until
		// the picture exists Publish() does nothing, so the first snapshot goes out when this
		// change ends.
		fState->picture->state = storage::PanelState(const_cast<BFilePanel*>(this));
		fState->window = new storage::FilePanelWindow(fState->mode, fState->picture);
		fState->windowMessenger = BMessenger(fState->window);
		// Started at once so that it follows the panel from its own thread; the snapshot published at the
		// end of this change hides it again if the panel is not showing.
		fState->window->Show();
	}
	return fState->window;
}

BMessenger
BFilePanel::Messenger() const
{
	std::lock_guard<std::recursive_mutex> guard(fState->lock);
	return fState->hasTarget ? fState->target : be_app_messenger;
}

BRefFilter*
BFilePanel::RefFilter() const
{
	std::lock_guard<std::recursive_mutex> guard(fState->lock);
	return fState->filter;
}

file_panel_mode
BFilePanel::PanelMode() const
{
	// Read without the lock, like the flavors and the two flags below, because these are set in
	// the State's constructor and not changed afterwards.
	return fState->mode;
}

uint32
BFilePanel::NodeFlavors() const
{
	return fState->nodeFlavors;
}

bool
BFilePanel::IsMultipleSelection() const
{
	return fState->multiple;
}

bool
BFilePanel::IsModal() const
{
	return fState->modal;
}

void
BFilePanel::SetTarget(BMessenger target)
{
	StateChange change(fState);
	fState->hasTarget = true;
	fState->target = target;
}

void
BFilePanel::SetMessage(BMessage* message)
{
	// The panel keeps its own copy, so the caller still owns the argument. NULL brings back the
	// default message for the mode.
	BMessage* copy = message != NULL ? new BMessage(*message) : NULL;
	StateChange change(fState);
	delete fState->message;
	fState->message = copy;
}

void
BFilePanel::SetRefFilter(BRefFilter* filter)
{
	StateChange change(fState);
	// The filter is not copied, and ~State() does not delete it, so it must outlive its use by the
	// panel. The listing was made under the old filter and has to be read again.
	fState->filter = filter;
	fState->listingStale = true;
}

void
BFilePanel::SetSaveText(const char* text)
{
	StateChange change(fState);
	fState->saveText = text != NULL ? text : "";
}

void
BFilePanel::SetButtonLabel(file_panel_button button, const char* label)
{
	// The value is used as an index into an array of two, so anything else must stop here.
	if (button != B_CANCEL_BUTTON && button != B_DEFAULT_BUTTON)
		return;
	StateChange change(fState);
	fState->buttonLabels[button] = label != NULL ? label : "";
}

void
BFilePanel::SetPanelDirectory(const BEntry* entry)
{
	if (entry == NULL)
		return;
	BPath path;
	StateChange change(fState);
	// An entry without a path leaves the panel where it is, unlike an entry_ref that fails to
	// resolve.
	if (entry->GetPath(&path) == B_OK)
		fState->SetDirectory(path.Path());
}

void
BFilePanel::SetPanelDirectory(const BDirectory* directory)
{
	BEntry entry;
	if (directory != NULL && directory->GetEntry(&entry) == B_OK)
		SetPanelDirectory(&entry);
}

void
BFilePanel::SetPanelDirectory(const entry_ref* ref)
{
	StateChange change(fState);
	fState->SetDirectoryToRef(ref);
}

void
BFilePanel::SetPanelDirectory(const char* path)
{
	if (path == NULL)
		return;
	StateChange change(fState);
	fState->SetDirectory(path);
}

void
BFilePanel::GetPanelDirectory(entry_ref* ref) const
{
	if (ref == NULL)
		return;
	std::lock_guard<std::recursive_mutex> guard(fState->lock);
	// Without a directory the caller's ref is left untouched.
	if (fState->directory.empty())
		return;
	std::string parent, leaf;
	storage::Split(fState->directory, &parent, &leaf);
	storage::MakeRef(parent, leaf.empty() ? "." : leaf, ref);
}

void
BFilePanel::SetHideWhenDone(bool hideWhenDone)
{
	StateChange change(fState);
	fState->hideWhenDone = hideWhenDone;
}

bool
BFilePanel::HidesWhenDone() const
{
	std::lock_guard<std::recursive_mutex> guard(fState->lock);
	return fState->hideWhenDone;
}

void
BFilePanel::Refresh()
{
	StateChange change(fState);
	if (fState->directory.empty())
		return;
	// SetDirectory() clears the selection and may replace the save text, so both are put back
	// afterwards. Names that are gone from the folder stay selected but are skipped by Publish()
	// and Confirm(). GetNextSelectedRef() starts over.
	std::vector<std::string> kept = fState->selection;
	std::string saveText = fState->saveText;
	fState->SetDirectory(fState->directory);
	fState->selection = kept;
	fState->saveText = saveText;
}

void
BFilePanel::Rewind()
{
	std::lock_guard<std::recursive_mutex> guard(fState->lock);
	fState->nextSelected = 0;
}

status_t
BFilePanel::GetNextSelectedRef(entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::recursive_mutex> guard(fState->lock);
	while (fState->nextSelected < fState->selection.size()) {
		// The place moves on before the ref is made, so a name that fails is skipped and not tried
		// forever. With two good names, the third call returns B_ENTRY_NOT_FOUND, until Rewind()
		// or a new selection.
		const std::string& name = fState->selection[fState->nextSelected++];
		if (storage::MakeRef(fState->directory, name, ref) == B_OK)
			return B_OK;
	}
	return B_ENTRY_NOT_FOUND;
}
