#pragma once

#include <SupportDefs.h>

class BMessage;

// An object that can store itself in a message. The host keeps only the class name ("class" field).
class BArchivable {
public:
	BArchivable();
	BArchivable(BMessage* from);
	virtual ~BArchivable();

	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);
};
