#include <Archivable.h>

#include <Message.h>

#include <typeinfo>

BArchivable::BArchivable()
{
}

BArchivable::BArchivable(BMessage* /*from*/)
{
}

BArchivable::~BArchivable()
{
}

status_t
BArchivable::Archive(BMessage* into, bool /*deep*/) const
{
	if (into == NULL)
		return B_BAD_VALUE;
	return into->AddString("class", typeid(*this).name());
}

BArchivable*
BArchivable::Instantiate(BMessage* /*from*/)
{
	// The host has no class registry to instantiate from.
	return NULL;
}
