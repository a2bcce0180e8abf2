#pragma once

// A message: a command code (what) and named fields, each holding one or more items of one type.
//
// Find/Replace/Remove take an index into a field's items; Find with a name that is missing gives
// B_NAME_NOT_FOUND, with the wrong type B_BAD_TYPE, with an index past the end B_BAD_INDEX. Fixed-size types
// (everything but strings, messages, flattenables and data added as variable-size) keep one item size per field.

#include <AppDefs.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

class BFlattenable;
class BHandler;
// Declared but not defined here, although some methods take or return a BMessenger by value. A
// caller of ReturnAddress(), AddMessenger() or the SendReply() that takes a messenger has to
// include Messenger.h itself.
class BMessenger;
struct entry_ref;

class BMessage {
public:
	// Public and free to change at any time. On a reply filled in by BMessenger::SendMessage,
	// compare it with B_NO_REPLY first: that value means the target dropped the message without
	// answering.
	uint32 what;

	BMessage();
	// Not explicit, so a bare command code converts to a message. Assigning a code to an existing
	// message therefore compiles, but it assigns a whole temporary message; set what to change the
	// code alone.
	BMessage(uint32 what);
	// Needed because the class holds raw pointers: a memberwise copy would leave two messages
	// sharing one Fields and one Delivery.
	BMessage(const BMessage& other);
	// The one virtual method, so a subclass can be deleted through a BMessage pointer but cannot
	// override how fields are stored or replies are sent.
	virtual ~BMessage();

	BMessage& operator=(const BMessage& other);

	// Fields.
	status_t GetInfo(
		type_code typeRequested, int32 index, char** nameFound, type_code* typeFound, int32* countFound = NULL) const;
	status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = NULL) const;
	// Chosen only when a bool pointer is passed as the third argument. Leaving that argument out
	// selects the count form above, and a plain NULL there is ambiguous between the two.
	status_t GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const;
	// Names of fields of this type (B_ANY_TYPE: every field).
	int32 CountNames(type_code type) const;
	bool IsEmpty() const;
	bool IsSystem() const;
	bool IsReply() const;
	void PrintToStream() const;
	status_t Rename(const char* oldName, const char* newName);

	// Delivery.
	bool WasDelivered() const;
	bool IsSourceWaiting() const;
	bool IsSourceRemote() const;
	BMessenger ReturnAddress() const;
	const BMessage* Previous() const;
	bool WasDropped() const;
	// Meaningful after WasDropped() has returned true. The offset is an optional second result.
	BPoint DropPoint(BPoint* offset = NULL) const;

	// Replies go to a waiting synchronous sender or, failing that, to the reply target given when the
	// message was sent.
	status_t SendReply(uint32 command, BHandler* replyTo = NULL);
	// The reply stays a caller's pointer here, and timeout is in microseconds. Writing NULL for
	// the second argument does not compile, since it fits both BHandler* and BMessage*; leave the
	// argument out instead.
	status_t SendReply(BMessage* reply, BHandler* replyTo = NULL, bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t SendReply(uint32 command, BMessage* replyToReply);
	// Sends a reply and takes a further message for the answer to it. The two limits are separate:
	// sendTimeout bounds the delivery, replyTimeout the wait for the answer, so the whole call may
	// last as long as both together.
	status_t SendReply(BMessage* reply, BMessage* replyToReply, bigtime_t sendTimeout = B_INFINITE_TIMEOUT,
		bigtime_t replyTimeout = B_INFINITE_TIMEOUT);

	// Flattening (the host's own format; messengers and pointers stay valid only in this process).
	ssize_t FlattenedSize() const;
	// Ask FlattenedSize() for the size first and allocate that much; a field added in between
	// makes the earlier size stale.
	status_t Flatten(char* buffer, ssize_t size) const;
	// No length is passed, so the buffer must hold one complete message as written by Flatten().
	status_t Unflatten(const char* buffer);

	// Adding.
	status_t AddRect(const char* name, BRect rect);
	status_t AddPoint(const char* name, BPoint point);
	status_t AddString(const char* name, const char* string);
	status_t AddInt8(const char* name, int8 value);
	status_t AddUInt8(const char* name, uint8 value);
	status_t AddInt16(const char* name, int16 value);
	status_t AddUInt16(const char* name, uint16 value);
	// Adding again under the same name appends an item rather than replacing the first. After
	// adding 5 and then 6 as "x", index 0 finds 5 and index 1 finds 6.
	status_t AddInt32(const char* name, int32 value);
	// Signed and unsigned are different field types: a value added here is found with FindUInt32,
	// while FindInt32 on it gives B_BAD_TYPE.
	status_t AddUInt32(const char* name, uint32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddUInt64(const char* name, uint64 value);
	status_t AddBool(const char* name, bool value);
	status_t AddFloat(const char* name, float value);
	status_t AddDouble(const char* name, double value);
	// Stores the address alone; the object pointed to must outlive its use by the receiver.
	// FindPointer hands it back without the const.
	status_t AddPointer(const char* name, const void* pointer);
	// A messenger holds only tokens, so one read back later may refer to a deleted looper; its
	// IsValid() tells.
	status_t AddMessenger(const char* name, BMessenger messenger);
	status_t AddRef(const char* name, const entry_ref* ref);
	status_t AddMessage(const char* name, const BMessage* message);
	// The object supplies both type and bytes. A BPath, for example, goes in as an entry_ref under
	// B_REF_TYPE.
	status_t AddFlat(const char* name, BFlattenable* object, int32 count = 1);
	// Pass false for isFixedSize when items of one field differ in length: a 4-byte item followed
	// by an 8-byte one does not fit a fixed-size field.
	status_t AddData(
		const char* name, type_code type, const void* data, ssize_t numBytes, bool isFixedSize = true, int32 count = 1);

	// Removing.
	status_t RemoveData(const char* name, int32 index = 0);
	// Drops the field with all its items, where RemoveData takes out a single one, the first by
	// default.
	status_t RemoveName(const char* name);
	status_t MakeEmpty();

	// Finding.
	status_t FindRect(const char* name, BRect* rect) const;
	status_t FindRect(const char* name, int32 index, BRect* rect) const;
	status_t FindPoint(const char* name, BPoint* point) const;
	status_t FindPoint(const char* name, int32 index, BPoint* point) const;
	status_t FindString(const char* name, const char** string) const;
	// Gives a pointer, not a copy; duplicate the text if it is needed after the message is changed
	// or deleted.
	status_t FindString(const char* name, int32 index, const char** string) const;
	status_t FindInt8(const char* name, int8* value) const;
	status_t FindInt8(const char* name, int32 index, int8* value) const;
	status_t FindUInt8(const char* name, uint8* value) const;
	status_t FindUInt8(const char* name, int32 index, uint8* value) const;
	status_t FindInt16(const char* name, int16* value) const;
	status_t FindInt16(const char* name, int32 index, int16* value) const;
	status_t FindUInt16(const char* name, uint16* value) const;
	status_t FindUInt16(const char* name, int32 index, uint16* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindUInt32(const char* name, uint32* value) const;
	status_t FindUInt32(const char* name, int32 index, uint32* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindInt64(const char* name, int32 index, int64* value) const;
	status_t FindUInt64(const char* name, uint64* value) const;
	status_t FindUInt64(const char* name, int32 index, uint64* value) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindBool(const char* name, int32 index, bool* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindFloat(const char* name, int32 index, float* value) const;
	status_t FindDouble(const char* name, double* value) const;
	status_t FindDouble(const char* name, int32 index, double* value) const;
	status_t FindPointer(const char* name, void** pointer) const;
	status_t FindPointer(const char* name, int32 index, void** pointer) const;
	status_t FindMessenger(const char* name, BMessenger* messenger) const;
	status_t FindMessenger(const char* name, int32 index, BMessenger* messenger) const;
	status_t FindRef(const char* name, entry_ref* ref) const;
	status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
	status_t FindMessage(const char* name, BMessage* message) const;
	status_t FindMessage(const char* name, int32 index, BMessage* message) const;
	// Any field type the object's AllowsTypeCode accepts.
	status_t FindFlat(const char* name, BFlattenable* object) const;
	// Lets the reading type differ from the one that was added: a "refs" field of entry_refs can
	// be read into a BPath, because BPath accepts that type code.
	status_t FindFlat(const char* name, int32 index, BFlattenable* object) const;
	status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
	status_t FindData(const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;

	// Replacing an existing item.
	status_t ReplaceRect(const char* name, BRect rect);
	status_t ReplaceRect(const char* name, int32 index, BRect rect);
	status_t ReplacePoint(const char* name, BPoint point);
	status_t ReplacePoint(const char* name, int32 index, BPoint point);
	status_t ReplaceString(const char* name, const char* string);
	status_t ReplaceString(const char* name, int32 index, const char* string);
	status_t ReplaceInt8(const char* name, int8 value);
	status_t ReplaceInt8(const char* name, int32 index, int8 value);
	status_t ReplaceUInt8(const char* name, uint8 value);
	status_t ReplaceUInt8(const char* name, int32 index, uint8 value);
	status_t ReplaceInt16(const char* name, int16 value);
	status_t ReplaceInt16(const char* name, int32 index, int16 value);
	status_t ReplaceUInt16(const char* name, uint16 value);
	status_t ReplaceUInt16(const char* name, int32 index, uint16 value);
	status_t ReplaceInt32(const char* name, int32 value);
	// The index comes before the value: arguments 2 and 7 put 7 into the third item. Swapped
	// integers still compile, so check the order at each call.
	status_t ReplaceInt32(const char* name, int32 index, int32 value);
	status_t ReplaceUInt32(const char* name, uint32 value);
	status_t ReplaceUInt32(const char* name, int32 index, uint32 value);
	status_t ReplaceInt64(const char* name, int64 value);
	status_t ReplaceInt64(const char* name, int32 index, int64 value);
	status_t ReplaceUInt64(const char* name, uint64 value);
	status_t ReplaceUInt64(const char* name, int32 index, uint64 value);
	status_t ReplaceBool(const char* name, bool value);
	status_t ReplaceBool(const char* name, int32 index, bool value);
	status_t ReplaceFloat(const char* name, float value);
	status_t ReplaceFloat(const char* name, int32 index, float value);
	status_t ReplaceDouble(const char* name, double value);
	status_t ReplaceDouble(const char* name, int32 index, double value);
	status_t ReplacePointer(const char* name, const void* pointer);
	status_t ReplacePointer(const char* name, int32 index, const void* pointer);
	status_t ReplaceMessenger(const char* name, BMessenger messenger);
	status_t ReplaceMessenger(const char* name, int32 index, BMessenger messenger);
	status_t ReplaceRef(const char* name, const entry_ref* ref);
	status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);
	status_t ReplaceMessage(const char* name, const BMessage* message);
	status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
	status_t ReplaceFlat(const char* name, BFlattenable* object);
	status_t ReplaceFlat(const char* name, int32 index, BFlattenable* object);
	status_t ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes);
	status_t ReplaceData(const char* name, type_code type, int32 index, const void* data, ssize_t numBytes);

	// Presence of an item.
	bool HasRect(const char* name, int32 index = 0) const;
	bool HasPoint(const char* name, int32 index = 0) const;
	bool HasString(const char* name, int32 index = 0) const;
	bool HasInt8(const char* name, int32 index = 0) const;
	bool HasUInt8(const char* name, int32 index = 0) const;
	bool HasInt16(const char* name, int32 index = 0) const;
	bool HasUInt16(const char* name, int32 index = 0) const;
	// True only if type and index both match. Index 1 needs at least two items, and an int64 field
	// of that name does not count.
	bool HasInt32(const char* name, int32 index = 0) const;
	bool HasUInt32(const char* name, int32 index = 0) const;
	bool HasInt64(const char* name, int32 index = 0) const;
	bool HasUInt64(const char* name, int32 index = 0) const;
	bool HasBool(const char* name, int32 index = 0) const;
	bool HasFloat(const char* name, int32 index = 0) const;
	bool HasDouble(const char* name, int32 index = 0) const;
	bool HasPointer(const char* name, int32 index = 0) const;
	bool HasMessenger(const char* name, int32 index = 0) const;
	bool HasRef(const char* name, int32 index = 0) const;
	bool HasMessage(const char* name, int32 index = 0) const;
	// The object is const, so the test cannot read the item into it.
	bool HasFlat(const char* name, const BFlattenable* object) const;
	bool HasFlat(const char* name, int32 index, const BFlattenable* object) const;
	bool HasData(const char* name, type_code type, int32 index = 0) const;

	// Value forms: the item, or a zero value when there is none.
	BRect FindRect(const char* name, int32 index = 0) const;
	BPoint FindPoint(const char* name, int32 index = 0) const;
	// Gives NULL when there is no such string, so test the result before using it.
	const char* FindString(const char* name, int32 index = 0) const;
	int8 FindInt8(const char* name, int32 index = 0) const;
	int16 FindInt16(const char* name, int32 index = 0) const;
	// A stored 0 and a missing field look the same here. Use HasInt32() or the status form where
	// the difference matters. The value forms cover signed integers but not unsigned ones.
	int32 FindInt32(const char* name, int32 index = 0) const;
	int64 FindInt64(const char* name, int32 index = 0) const;
	bool FindBool(const char* name, int32 index = 0) const;
	float FindFloat(const char* name, int32 index = 0) const;
	double FindDouble(const char* name, int32 index = 0) const;

	// Opaque to applications.
	struct Fields;
	// Named in the public part so that code outside the class can define and mention these types,
	// while the pointers to them stay private.
	struct Delivery;

private:
	// Also a friend of BMessenger, which gives it access to the private parts of both classes.
	friend class BMessagePrivate;

	Fields* fFields;
	Delivery* fDelivery;
};
