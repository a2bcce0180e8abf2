#pragma once

// Limits and node kinds of the storage kit.

#include <SupportDefs.h>

#define B_DEV_NAME_LENGTH 128
#define B_FILE_NAME_LENGTH 256   // a leaf name, with its terminating NUL
#define B_PATH_NAME_LENGTH 1024  // a whole path, with its terminating NUL
#define B_ATTR_NAME_LENGTH (B_FILE_NAME_LENGTH - 1)
#define B_MIME_TYPE_LENGTH (B_ATTR_NAME_LENGTH - 15)
#define B_MAX_SYMLINKS 16

// The kinds of node, as bits: a file panel offers the kinds its flavour mask names.
enum node_flavor {
	B_FILE_NODE = 0x01,
	B_SYMLINK_NODE = 0x02,
	B_DIRECTORY_NODE = 0x04,
	B_ANY_NODE = 0x07,
};
