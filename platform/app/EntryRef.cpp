/*
 * Identifies an entry by device, directory and a heap copy of its name, which each ref owns alone
 * because construction and assignment copy it through set_name().
 */
#include <Entry.h>

#include <stdlib.h>
#include <string.h>

entry_ref::entry_ref() :
	device((dev_t)-1),
	directory((ino_t)-1),
	name(NULL)
{
}

entry_ref::entry_ref(dev_t device, ino_t directory, const char* name) :
	device(device),
	directory(directory),
	name(NULL)
{
	set_name(name);
}

entry_ref::entry_ref(const entry_ref& other) :
	device(other.device),
	directory(other.directory),
	name(NULL)
{
	set_name(other.name);
}

entry_ref::~entry_ref()
{
	free(name);
}

status_t
entry_ref::set_name(const char* newName)
{
	char* copy = NULL;
	if (newName != NULL) {
		// Copied before the old name is freed, so newName may point into the current name and a
		// failed allocation leaves that name intact.
		copy = strdup(newName);
		if (copy == NULL)
			return B_NO_MEMORY;
	}
	free(name);
	name = copy;
	return B_OK;
}

bool
entry_ref::operator==(const entry_ref& other) const
{
	if (device != other.device || directory != other.directory)
		return false;
	// Two NULL names are equal; NULL and "" are not.
	if (name == NULL || other.name == NULL)
		return name == other.name;
	return strcmp(name, other.name) == 0;
}

bool
entry_ref::operator!=(const entry_ref& other) const
{
	return !(*this == other);
}

entry_ref&
entry_ref::operator=(const entry_ref& other)
{
	if (this != &other) {
		device = other.device;
		directory = other.directory;
		set_name(other.name);
	}
	return *this;
}
