// BMessage: fields, and the typed Add/Find/Replace/Has families built on AddData/FindData/ReplaceData.

#include <Message.h>

#include <Entry.h>
#include <Flattenable.h>
#include <Messenger.h>

#include <string.h>

#include <vector>

#include "app/FlatRef.h"
#include "app/MessagePrivate.h"

namespace {

// A messenger item: its tokens, flattened.
struct FlatMessenger {
	int32 looper;
	int32 handler;
	// Holds 0 or 1 as an int32, so the struct is three equal integers (12 bytes) without padding,
	// and each stored byte has a defined value.
	int32 preferred;
};

// Copies the item with memcpy, as its bytes need not be aligned for T, and only when its length is
// exactly sizeof(T). Four bytes stored through AddData under B_INT64_TYPE give B_BAD_DATA, for
// example. On failure *value keeps what it had.
template <class T>
status_t
FindFixed(const BMessage* message, const char* name, type_code type, int32 index, T* value)
{
	if (value == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = message->FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	if (size != (ssize_t)sizeof(T))
		return B_BAD_DATA;
	memcpy(value, data, sizeof(T));
	return B_OK;
}

// Turns every failure into T(), so a missing int32 reads as 0, just like a stored 0. Callers that
// must tell the two apart need the forms that return a status.
template <class T>
T
FindValue(const BMessage* message, const char* name, type_code type, int32 index)
{
	T value = T();
	if (FindFixed(message, name, type, index, &value) != B_OK)
		return T();
	return value;
}

// Gives a snapshot of the message as bytes. A field built from it does not follow later changes to
// the original.
std::vector<char>
FlattenMessage(const BMessage* message)
{
	std::vector<char> buffer(message->FlattenedSize());
	message->Flatten(buffer.data(), buffer.size());
	return buffer;
}

}  // namespace

// Linear search for an exact name. The first match is enough because AddData and Rename keep names
// unique. Callers check name for NULL first, since it is compared as a C string. The result points
// into the message and must not be used after its field is removed.
BMessage::Fields::Field*
BMessage::Fields::Find(const char* name)
{
	for (Field& field : fields) {
		if (field.name == name)
			return &field;
	}
	return NULL;
}

const BMessage::Fields::Field*
BMessage::Fields::Find(const char* name) const
{
	// Dropping const is allowed here because the search changes nothing and the result becomes
	// const again on return.
	return const_cast<Fields*>(this)->Find(name);
}

// #pragma mark - Life cycle

BMessage::BMessage() :
	what(0),
	fFields(new Fields),
	fDelivery(NULL)
{
}

BMessage::BMessage(uint32 what) :
	what(what),
	fFields(new Fields),
	fDelivery(NULL)
{
}

// The copy has its own fields, so adding or replacing items in one message leaves the other alone.
// For pointer items only the stored address is duplicated. fDelivery is NULL before CopyHeaderFrom
// runs, so the new message does not start with the other's delivery pointer.
BMessage::BMessage(const BMessage& other) :
	what(other.what),
	fFields(new Fields(*other.fFields)),
	fDelivery(NULL)
{
	BMessagePrivate(this).CopyHeaderFrom(other);
}

BMessage::~BMessage()
{
	BMessagePrivate(this).ReleaseDelivery();
	delete fFields;
}

BMessage&
BMessage::operator=(const BMessage& other)
{
	// Without this test, assigning a message to itself would release its own delivery below.
	if (this == &other)
		return *this;
	what = other.what;
	*fFields = *other.fFields;
	BMessagePrivate(this).ReleaseDelivery();
	BMessagePrivate(this).CopyHeaderFrom(other);
	return *this;
}

// #pragma mark - Field information

status_t
BMessage::GetInfo(type_code typeRequested, int32 index, char** nameFound, type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	int32 matches = 0;
	for (const Fields::Field& field : fFields->fields) {
		if (typeRequested != B_ANY_TYPE && field.type != typeRequested)
			continue;
		// index counts only fields of the requested type. With fields of type int32, string and
		// int32, a request for B_INT32_TYPE with index 1 passes the first field, skips the string
		// and reports the third.
		if (matches++ != index)
			continue;
		// The name is the message's own storage, not a copy: the caller must neither change nor
		// free it, and it is good only until the field is renamed or removed.
		if (nameFound != NULL)
			*nameFound = const_cast<char*>(field.name.c_str());
		if (typeFound != NULL)
			*typeFound = field.type;
		if (countFound != NULL)
			*countFound = (int32)field.items.size();
		return B_OK;
	}
	// B_BAD_TYPE means that no field matched at all, which is also the answer of an empty message
	// to B_ANY_TYPE. B_BAD_INDEX means there were matches, but too few. A loop counting index
	// upwards can end on either.
	return matches == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}

// Both result pointers may be NULL when the caller only asks whether the name exists. Neither is
// written on failure.
status_t
BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	const Fields::Field* field = fFields->Find(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (typeFound != NULL)
		*typeFound = field->type;
	if (countFound != NULL)
		*countFound = (int32)field->items.size();
	return B_OK;
}

// Differs from the form above only in its last pointer type, so a bare NULL there is ambiguous to
// the compiler and needs a cast.
status_t
BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	const Fields::Field* field = fFields->Find(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (typeFound != NULL)
		*typeFound = field->type;
	if (fixedSize != NULL)
		*fixedSize = field->fixedSize;
	return B_OK;
}

// Counts fields, not items: a name holding three strings adds one.
int32
BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const Fields::Field& field : fFields->fields) {
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}

// Looks at fields only; a message with a what code but no fields is empty.
bool
BMessage::IsEmpty() const
{
	return fFields->fields.empty();
}

bool
BMessage::IsSystem() const
{
	// A system code is an underscore followed by three characters from A to Z or underscore,
	// tested from the high byte down. '_ABC' (0x5F414243) passes; '_AbC' fails at the shift of 8,
	// where the lower-case letter sits.
	if ((what >> 24) != '_')
		return false;
	for (int shift = 16; shift >= 0; shift -= 8) {
		char c = (char)((what >> shift) & 0xff);
		if (!(c >= 'A' && c <= 'Z') && c != '_')
			return false;
	}
	return true;
}

status_t
BMessage::Rename(const char* oldName, const char* newName)
{
	if (oldName == NULL || newName == NULL)
		return B_BAD_VALUE;
	Fields::Field* field = fFields->Find(oldName);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	// Renaming a field to its present name succeeds. Any other name already in use is refused,
	// because two fields of one name would leave the second out of reach of Find.
	if (strcmp(oldName, newName) != 0 && fFields->Find(newName) != NULL)
		return B_NAME_IN_USE;
	field->name = newName;
	return B_OK;
}

// #pragma mark - Generic data

status_t
BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes, bool isFixedSize,
	int32 /*count: a capacity hint*/)
{
	// B_ANY_TYPE is a wildcard for lookups, so no field may be stored under it. NULL data is
	// accepted only for an item of zero bytes.
	if (name == NULL || numBytes < 0 || (data == NULL && numBytes > 0) || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	Fields::Field* field = fFields->Find(name);
	if (field == NULL) {
		// The first item settles the field's type and whether its size is fixed; the isFixedSize
		// of later calls for this name is ignored.
		fFields->fields.push_back(Fields::Field{name, type, isFixedSize, {}});
		field = &fFields->fields.back();
	} else if (field->type != type) {
		// A name holds items of one type. Adding a string under the name of an int32 field fails
		// and leaves the field unchanged.
		return B_BAD_TYPE;
	} else if (field->fixedSize && !field->items.empty() && (ssize_t)field->items[0].size() != numBytes) {
		// In a fixed-size field each new item must be as long as the first: after a 4-byte item,
		// an 8-byte one is refused.
		return B_BAD_VALUE;
	}
	// The bytes are copied by length, embedded zeros included, so the caller may reuse its buffer
	// at once.
	field->items.emplace_back(static_cast<const char*>(data), numBytes);
	return B_OK;
}

// Hands out a pointer into the message instead of a copy, so take it as valid only until the
// message next changes or is deleted. Name, type and index are checked in that order, each with
// its own error. numBytes may be NULL, data may not.
status_t
BMessage::FindData(const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const
{
	if (name == NULL || data == NULL)
		return B_BAD_VALUE;
	const Fields::Field* field = fFields->Find(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->items.size())
		return B_BAD_INDEX;
	*data = field->items[index].data();
	if (numBytes != NULL)
		*numBytes = (ssize_t)field->items[index].size();
	return B_OK;
}

status_t
BMessage::FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

// Overwrites an item that exists; it neither creates a field nor appends. With B_ANY_TYPE it
// accepts whatever type the field has, and that type stays.
status_t
BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data, ssize_t numBytes)
{
	if (name == NULL || numBytes < 0 || (data == NULL && numBytes > 0))
		return B_BAD_VALUE;
	Fields::Field* field = fFields->Find(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->items.size())
		return B_BAD_INDEX;
	// The length is compared with the item being replaced, so a fixed-size field keeps its item
	// size even when it holds a single item. Other fields may take a longer or shorter item.
	if (field->fixedSize && (ssize_t)field->items[index].size() != numBytes)
		return B_BAD_VALUE;
	field->items[index].assign(static_cast<const char*>(data), numBytes);
	return B_OK;
}

status_t
BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}

// Rests on FindData, so a wrong type, a negative index or a NULL name reads as false, just like a
// missing field.
bool
BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const void* data;
	return FindData(name, type, index, &data, NULL) == B_OK;
}

status_t
BMessage::RemoveData(const char* name, int32 index)
{
	if (name == NULL)
		return B_BAD_VALUE;
	Fields::Field* field = fFields->Find(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (index < 0 || index >= (int32)field->items.size())
		return B_BAD_INDEX;
	// Later items move down by one. To remove both items of a two-item field, remove index 0
	// twice; index 1 would be out of range the second time.
	field->items.erase(field->items.begin() + index);
	// A field goes away with its last item, which frees the name for data of another type.
	if (field->items.empty())
		return RemoveName(name);
	return B_OK;
}

status_t
BMessage::RemoveName(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	auto& fields = fFields->fields;
	for (auto it = fields.begin(); it != fields.end(); ++it) {
		if (it->name == name) {
			// Erasing invalidates the iterator, so the loop must end here. It can, since names are
			// unique.
			fields.erase(it);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

// Drops the fields only; what and the delivery stay as they are.
status_t
BMessage::MakeEmpty()
{
	fFields->fields.clear();
	return B_OK;
}

// #pragma mark - Fixed-size types

#define FIXED_TYPE(Name, Type, code)                                                                                   \
	status_t BMessage::Add##Name(const char* name, Type value)                                                         \
	{                                                                                                                  \
		return AddData(name, code, &value, sizeof(Type), true);                                                        \
	}                                                                                                                  \
	status_t BMessage::Find##Name(const char* name, Type* value) const                                                 \
	{                                                                                                                  \
		return FindFixed(this, name, code, 0, value);                                                                  \
	}                                                                                                                  \
	status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const                                    \
	{                                                                                                                  \
		return FindFixed(this, name, code, index, value);                                                              \
	}                                                                                                                  \
	status_t BMessage::Replace##Name(const char* name, Type value)                                                     \
	{                                                                                                                  \
		return ReplaceData(name, code, 0, &value, sizeof(Type));                                                       \
	}                                                                                                                  \
	status_t BMessage::Replace##Name(const char* name, int32 index, Type value)                                        \
	{                                                                                                                  \
		return ReplaceData(name, code, index, &value, sizeof(Type));                                                   \
	}                                                                                                                  \
	bool BMessage::Has##Name(const char* name, int32 index) const                                                      \
	{                                                                                                                  \
		return HasData(name, code, index);                                                                             \
	}

// Each line below defines the Add, Find, Replace and Has methods of one type, which store the
// value as its raw bytes in memory. Type codes must match exactly and nothing is converted:
// FindInt64 on an int32 field gives B_BAD_TYPE, although the value would fit.
FIXED_TYPE(Rect, BRect, B_RECT_TYPE)
FIXED_TYPE(Point, BPoint, B_POINT_TYPE)
FIXED_TYPE(Int8, int8, B_INT8_TYPE)
FIXED_TYPE(UInt8, uint8, B_UINT8_TYPE)
FIXED_TYPE(Int16, int16, B_INT16_TYPE)
FIXED_TYPE(UInt16, uint16, B_UINT16_TYPE)
FIXED_TYPE(Int32, int32, B_INT32_TYPE)
FIXED_TYPE(UInt32, uint32, B_UINT32_TYPE)
FIXED_TYPE(Int64, int64, B_INT64_TYPE)
FIXED_TYPE(UInt64, uint64, B_UINT64_TYPE)
FIXED_TYPE(Bool, bool, B_BOOL_TYPE)
FIXED_TYPE(Float, float, B_FLOAT_TYPE)
FIXED_TYPE(Double, double, B_DOUBLE_TYPE)

#undef FIXED_TYPE

#define VALUE_FORM(Name, Type, code)                                                                                   \
	Type BMessage::Find##Name(const char* name, int32 index) const                                                     \
	{                                                                                                                  \
		return FindValue<Type>(this, name, code, index);                                                               \
	}

VALUE_FORM(Rect, BRect, B_RECT_TYPE)
VALUE_FORM(Point, BPoint, B_POINT_TYPE)
VALUE_FORM(Int8, int8, B_INT8_TYPE)
VALUE_FORM(Int16, int16, B_INT16_TYPE)
VALUE_FORM(Int32, int32, B_INT32_TYPE)
VALUE_FORM(Int64, int64, B_INT64_TYPE)
VALUE_FORM(Bool, bool, B_BOOL_TYPE)
VALUE_FORM(Float, float, B_FLOAT_TYPE)
VALUE_FORM(Double, double, B_DOUBLE_TYPE)

#undef VALUE_FORM

// #pragma mark - Pointers

status_t
BMessage::AddPointer(const char* name, const void* pointer)
{
	// The address of the parameter is passed, so the item is the pointer value itself, 8 bytes on
	// a 64-bit system. The message does not own the object or keep it alive; whoever reads the
	// pointer back must know that it still exists.
	return AddData(name, B_POINTER_TYPE, &pointer, sizeof(pointer), true);
}

status_t
BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindFixed(this, name, B_POINTER_TYPE, 0, pointer);
}

status_t
BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	// T is void* here, so the stored address is copied to *pointer. On failure *pointer is left
	// alone.
	return FindFixed(this, name, B_POINTER_TYPE, index, pointer);
}

status_t
BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplaceData(name, B_POINTER_TYPE, 0, &pointer, sizeof(pointer));
}

status_t
BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	return ReplaceData(name, B_POINTER_TYPE, index, &pointer, sizeof(pointer));
}

bool
BMessage::HasPointer(const char* name, int32 index) const
{
	return HasData(name, B_POINTER_TYPE, index);
}

// #pragma mark - Strings

status_t
BMessage::AddString(const char* name, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The terminating zero is stored too, so "abc" takes 4 bytes and FindString can return the
	// stored bytes as a C string. The field is not of fixed size, so its strings may differ in
	// length.
	return AddData(name, B_STRING_TYPE, string, strlen(string) + 1, false);
}

status_t
BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}

// The string returned lies inside the message, as with FindData, and must not be freed by the
// caller.
status_t
BMessage::FindString(const char* name, int32 index, const char** string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_STRING_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// AddData can store arbitrary bytes under B_STRING_TYPE, and without a final zero the caller
	// would read past the item. An empty string still passes, as it has one byte, the zero.
	if (size < 1 || static_cast<const char*>(data)[size - 1] != '\0')
		return B_BAD_DATA;
	*string = static_cast<const char*>(data);
	return B_OK;
}

// NULL stands for every failure, so it differs from a stored empty string, which comes back as a
// valid pointer.
const char*
BMessage::FindString(const char* name, int32 index) const
{
	const char* string = NULL;
	return FindString(name, index, &string) == B_OK ? string : NULL;
}

status_t
BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}

status_t
BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	return ReplaceData(name, B_STRING_TYPE, index, string, strlen(string) + 1);
}

// Checks only that an item of the type exists, not its bytes: this can be true where FindString
// gives B_BAD_DATA.
bool
BMessage::HasString(const char* name, int32 index) const
{
	return HasData(name, B_STRING_TYPE, index);
}

// #pragma mark - Messengers

status_t
BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	FlatMessenger flat;
	bool preferred;
	// Only the tokens are stored, not the messenger object. FindMessenger builds a new messenger
	// from them.
	BMessagePrivate::MessengerTokens(messenger, &flat.looper, &flat.handler, &preferred);
	flat.preferred = preferred ? 1 : 0;
	return AddData(name, B_MESSENGER_TYPE, &flat, sizeof(flat), true);
}

status_t
BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}

status_t
BMessage::FindMessenger(const char* name, int32 index, BMessenger* messenger) const
{
	if (messenger == NULL)
		return B_BAD_VALUE;
	FlatMessenger flat;
	status_t status = FindFixed(this, name, B_MESSENGER_TYPE, index, &flat);
	// flat is filled in only on B_OK, so it must not be read otherwise. After a failure *messenger
	// keeps its old value.
	if (status == B_OK)
		*messenger = BMessagePrivate::MakeMessenger(flat.looper, flat.handler, flat.preferred != 0);
	return status;
}

status_t
BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}

// Flattens to the same 12-byte layout as AddMessenger, as the field has a fixed size and
// ReplaceData refuses any other length.
status_t
BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger)
{
	FlatMessenger flat;
	bool preferred;
	BMessagePrivate::MessengerTokens(messenger, &flat.looper, &flat.handler, &preferred);
	flat.preferred = preferred ? 1 : 0;
	return ReplaceData(name, B_MESSENGER_TYPE, index, &flat, sizeof(flat));
}

bool
BMessage::HasMessenger(const char* name, int32 index) const
{
	return HasData(name, B_MESSENGER_TYPE, index);
}

// #pragma mark - Entry refs

status_t
BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::vector<char> buffer(FlatRefSize(*ref));
	FlattenRef(*ref, buffer.data(), buffer.size());
	// Not marked as fixed size, so refs with different flattened lengths can share a field and
	// replace one another.
	return AddData(name, B_REF_TYPE, buffer.data(), buffer.size(), false);
}

status_t
BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}

status_t
BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// Finding the item is not enough for success: the status is that of UnflattenRef, which reads
	// the stored bytes.
	return UnflattenRef(data, size, ref);
}

status_t
BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}

status_t
BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	// The new ref is flattened in a separate buffer first, and the old item stays until
	// ReplaceData has passed its checks.
	std::vector<char> buffer(FlatRefSize(*ref));
	FlattenRef(*ref, buffer.data(), buffer.size());
	return ReplaceData(name, B_REF_TYPE, index, buffer.data(), buffer.size());
}

bool
BMessage::HasRef(const char* name, int32 index) const
{
	return HasData(name, B_REF_TYPE, index);
}

// #pragma mark - Messages

status_t
BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	// The bytes are complete before AddData touches the fields, so a message can even be added to
	// itself; the item then holds its state from before the call.
	std::vector<char> buffer = FlattenMessage(message);
	return AddData(name, B_MESSAGE_TYPE, buffer.data(), buffer.size(), false);
}

status_t
BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

status_t
BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// Unflattens straight into the caller's message, so a failure at this point, unlike a failed
	// lookup, comes after work on that message has begun.
	return BMessagePrivate(message).Unflatten(static_cast<const char*>(data), size);
}

status_t
BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}

status_t
BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	std::vector<char> buffer = FlattenMessage(message);
	// Message fields are not of fixed size, so the new message may flatten to more or fewer bytes
	// than the old.
	return ReplaceData(name, B_MESSAGE_TYPE, index, buffer.data(), buffer.size());
}

bool
BMessage::HasMessage(const char* name, int32 index) const
{
	return HasData(name, B_MESSAGE_TYPE, index);
}

// #pragma mark - Flattenables

status_t
BMessage::AddFlat(const char* name, BFlattenable* object, int32 count)
{
	if (object == NULL)
		return B_BAD_VALUE;
	ssize_t size = object->FlattenedSize();
	// A negative size must stop here: as the length of the vector it would turn into a huge
	// unsigned number.
	if (size < 0)
		return B_BAD_VALUE;
	std::vector<char> buffer(size);
	// Flattening comes before any change to the fields, so an object that fails leaves the message
	// as it was.
	status_t status = object->Flatten(buffer.data(), size);
	if (status != B_OK)
		return status;
	// The object supplies the type code and the fixed-size flag, and AddData then holds further
	// items of a fixed-size field to the same length.
	return AddData(name, object->TypeCode(), buffer.data(), size, object->IsFixedSize(), count);
}

status_t
BMessage::FindFlat(const char* name, BFlattenable* object) const
{
	return FindFlat(name, 0, object);
}

status_t
BMessage::FindFlat(const char* name, int32 index, BFlattenable* object) const
{
	if (name == NULL || object == NULL)
		return B_BAD_VALUE;
	const Fields::Field* field = fFields->Find(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	// The object decides which stored types it can read, so the field is looked up directly
	// instead of through FindData, which accepts one type code. Unflatten gets the field's type,
	// which may differ from the object's own TypeCode().
	if (!object->AllowsTypeCode(field->type))
		return B_BAD_TYPE;
	if (index < 0 || index >= (int32)field->items.size())
		return B_BAD_INDEX;
	const std::string& item = field->items[index];
	return object->Unflatten(field->type, item.data(), (ssize_t)item.size());
}

status_t
BMessage::ReplaceFlat(const char* name, BFlattenable* object)
{
	return ReplaceFlat(name, 0, object);
}

status_t
BMessage::ReplaceFlat(const char* name, int32 index, BFlattenable* object)
{
	if (object == NULL)
		return B_BAD_VALUE;
	ssize_t size = object->FlattenedSize();
	if (size < 0)
		return B_BAD_VALUE;
	std::vector<char> buffer(size);
	status_t status = object->Flatten(buffer.data(), size);
	if (status != B_OK)
		return status;
	// Stricter than FindFlat: the field's type must equal TypeCode(). An object may be able to
	// read a field of another type and still get B_BAD_TYPE when replacing an item in it.
	return ReplaceData(name, object->TypeCode(), index, buffer.data(), size);
}

bool
BMessage::HasFlat(const char* name, const BFlattenable* object) const
{
	return HasFlat(name, 0, object);
}

bool
BMessage::HasFlat(const char* name, int32 index, const BFlattenable* object) const
{
	if (name == NULL || object == NULL)
		return false;
	const Fields::Field* field = fFields->Find(name);
	// Tests type and index without unflattening, so FindFlat can still fail on the item's content
	// after this returned true.
	return field != NULL && object->AllowsTypeCode(field->type) && index >= 0 && index < (int32)field->items.size();
}
