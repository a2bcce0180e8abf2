#pragma once

// Entries of the file system.

#include <SupportDefs.h>

// A reference to an entry: device, directory inode and leaf name. The name is owned (freed by the destructor).
struct entry_ref {
	entry_ref();
	entry_ref(dev_t device, ino_t directory, const char* name);
	entry_ref(const entry_ref& other);
	~entry_ref();

	status_t set_name(const char* name);

	bool operator==(const entry_ref& other) const;
	bool operator!=(const entry_ref& other) const;
	entry_ref& operator=(const entry_ref& other);

	dev_t device;
	ino_t directory;
	char* name;
};

// BEntry and the rest of the storage kit's entry classes are declared below by the storage area.
