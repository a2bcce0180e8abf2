// The host's flattened message format and PrintToStream.
//
//     uint32 magic 'HMsg', uint32 total size, uint32 what, uint32 field count, then per field:
//     uint32 type, uint32 fixed-size flag, uint32 name length, name bytes, uint32 item count,
//     and per item uint32 size and the bytes.
// All numbers are in host byte order. Messengers and pointers are meaningful only inside this process.

#include <Message.h>

#include <Entry.h>
#include <Messenger.h>

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "app/FlatRef.h"
#include "app/MessagePrivate.h"

namespace {

const uint32 kMagic = 'HMsg';

// Appends values at a moving position. With a NULL buffer it stores nothing and just counts, so
// Write() can both measure a message and produce it.
class Writer {
public:
	Writer(char* buffer, size_t size) :
		fBuffer(buffer),
		fSize(size),
		fPosition(0)
	{
	}

	void
	Uint32(uint32 value)
	{
		Bytes(&value, sizeof(value));
	}
	void
	Bytes(const void* data, size_t size)
	{
		// A piece that doesn't fit is skipped whole, but the position still advances, so
		// Position() gives the size needed and not the size stored.
		if (fBuffer != NULL && fPosition + size <= fSize)
			memcpy(fBuffer + fPosition, data, size);
		fPosition += size;
	}
	size_t
	Position() const
	{
		return fPosition;
	}

private:
	char* fBuffer;
	size_t fSize;
	size_t fPosition;
};

// Takes values from a bounded buffer. A read that asks for more than is left fails without moving
// the position, so fPosition stays at or below fSize and the subtraction in the checks can't wrap.
class Reader {
public:
	Reader(const char* buffer, size_t size) :
		fBuffer(buffer),
		fSize(size),
		fPosition(0)
	{
	}

	bool
	Uint32(uint32* value)
	{
		return Bytes(value, sizeof(*value));
	}
	bool
	Bytes(void* data, size_t size)
	{
		// Comparing with the remainder avoids a sum that could overflow for a huge size. With
		// fSize 16 and fPosition 12, 4 bytes are left and a size of 5 is refused.
		if (size > fSize - fPosition)
			return false;
		memcpy(data, fBuffer + fPosition, size);
		fPosition += size;
		return true;
	}
	bool
	String(std::string* string, size_t size)
	{
		if (size > fSize - fPosition)
			return false;
		string->assign(fBuffer + fPosition, size);
		fPosition += size;
		return true;
	}

private:
	const char* fBuffer;
	size_t fSize;
	size_t fPosition;
};

// Returns the number of bytes the message takes. An empty message takes 16, for the four header
// numbers. A field named "a" with one 4-byte item adds 12 + 1 + 4 + 4 + 4 = 25, which makes 41.
size_t
Write(const BMessage::Fields& fields, uint32 what, Writer& writer)
{
	writer.Uint32(kMagic);
	size_t sizePosition = writer.Position();
	// Holds the place of the total size, which isn't known yet. Flatten() fills it in afterwards.
	writer.Uint32(0);
	writer.Uint32(what);
	writer.Uint32((uint32)fields.fields.size());
	for (const auto& field : fields.fields) {
		writer.Uint32(field.type);
		writer.Uint32(field.fixedSize ? 1 : 0);
		writer.Uint32((uint32)field.name.size());
		writer.Bytes(field.name.data(), field.name.size());
		writer.Uint32((uint32)field.items.size());
		for (const std::string& item : field.items) {
			writer.Uint32((uint32)item.size());
			writer.Bytes(item.data(), item.size());
		}
	}
	(void)sizePosition;
	return writer.Position();
}

// Takes the bytes from the highest down, so 0x41424344 prints as 'ABCD'. A single unprintable byte
// switches the whole code to hexadecimal, as for 0x00000001.
void
PrintCode(uint32 code)
{
	char chars[4] = {(char)(code >> 24), (char)(code >> 16), (char)(code >> 8), (char)code};
	bool printable = true;
	for (char c : chars)
		printable = printable && isprint((unsigned char)c);
	if (printable)
		printf("'%c%c%c%c'", chars[0], chars[1], chars[2], chars[3]);
	else
		printf("0x%08x", (unsigned)code);
}

// Declared ahead because PrintMessage and PrintItem call each other for nested messages.
void PrintItem(type_code type, const std::string& item, int indent);

// Walks the fields by index until GetInfo() fails, and prints one line for each item. The caller
// prints the text before the opening brace and the newline after the closing one.
void
PrintMessage(const BMessage& message, int indent)
{
	printf("BMessage(");
	PrintCode(message.what);
	printf(") {\n");
	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		for (int32 j = 0; j < count; j++) {
			const void* data;
			ssize_t size;
			message.FindData(name, type, j, &data, &size);
			// The empty string padded to indent + 4 makes the indentation. A message nested in a
			// top-level one is printed with indent 4, so its items start at column 8 and its
			// closing brace at column 4.
			printf("%*s%s[%d] = ", indent + 4, "", name, (int)j);
			PrintItem(type, std::string(static_cast<const char*>(data), size), indent + 4);
			printf("\n");
		}
	}
	printf("%*s}", indent, "");
}

// Copies the bytes out instead of casting the pointer, since the string's data need not be aligned
// for T. An item of another size yields a default value, not a partial one.
template <class T>
T
Load(const std::string& item)
{
	T value = T();
	if (item.size() == sizeof(T))
		memcpy(&value, item.data(), sizeof(T));
	return value;
}

void
PrintItem(type_code type, const std::string& item, int indent)
{
	switch (type) {
		case B_BOOL_TYPE:
			printf("bool(%s)", Load<bool>(item) ? "true" : "false");
			break;
		case B_INT8_TYPE:
			printf("int8(%d)", Load<int8>(item));
			break;
		case B_UINT8_TYPE:
			printf("uint8(%u)", Load<uint8>(item));
			break;
		case B_INT16_TYPE:
			printf("int16(%d)", Load<int16>(item));
			break;
		case B_UINT16_TYPE:
			printf("uint16(%u)", Load<uint16>(item));
			break;
		case B_INT32_TYPE:
			printf("int32(%d)", (int)Load<int32>(item));
			break;
		case B_UINT32_TYPE:
			printf("uint32(%u)", (unsigned)Load<uint32>(item));
			break;
		case B_INT64_TYPE:
			printf("int64(%lld)", (long long)Load<int64>(item));
			break;
		case B_UINT64_TYPE:
			printf("uint64(%llu)", (unsigned long long)Load<uint64>(item));
			break;
		case B_FLOAT_TYPE:
			printf("float(%g)", Load<float>(item));
			break;
		case B_DOUBLE_TYPE:
			printf("double(%g)", Load<double>(item));
			break;
		case B_POINTER_TYPE:
			printf("pointer(%p)", Load<void*>(item));
			break;
		case B_STRING_TYPE:
			// The last byte is taken to be the terminating null and left out, so "abc" stored as 4
			// bytes prints 3 characters. The check for an empty item keeps the size from wrapping
			// below zero.
			printf("string(\"%.*s\")", (int)(item.empty() ? 0 : item.size() - 1), item.data());
			break;
		case B_POINT_TYPE: {
			BPoint point = Load<BPoint>(item);
			printf("BPoint(%.2f, %.2f)", point.x, point.y);
			break;
		}
		case B_RECT_TYPE: {
			BRect rect = Load<BRect>(item);
			printf("BRect(%.2f, %.2f, %.2f, %.2f)", rect.left, rect.top, rect.right, rect.bottom);
			break;
		}
		case B_REF_TYPE: {
			entry_ref ref;
			if (UnflattenRef(item.data(), item.size(), &ref) == B_OK) {
				printf("entry_ref(device:%lld, directory:%lld, name:\"%s\")", (long long)(int32)ref.device,
					(long long)(int64)ref.directory, ref.name != NULL ? ref.name : "");
			} else {
				printf("entry_ref(?)");
			}
			break;
		}
		case B_MESSAGE_TYPE: {
			BMessage message;
			// The item's length is known, so the bounded Unflatten() is used. A nested message
			// that claims a larger size than its item fails and prints as message(?).
			if (BMessagePrivate(&message).Unflatten(item.data(), item.size()) == B_OK)
				PrintMessage(message, indent);
			else
				printf("message(?)");
			break;
		}
		default:
			PrintCode(type);
			printf(" data(%d bytes)", (int)item.size());
			break;
	}
}

}  // namespace

ssize_t
BMessage::FlattenedSize() const
{
	Writer counter(NULL, 0);
	return (ssize_t)Write(*fFields, what, counter);
}

// The buffer may be larger than needed, but one that is too small is refused before anything is
// written to it.
status_t
BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	ssize_t needed = FlattenedSize();
	if (size < needed)
		return B_BAD_VALUE;
	Writer writer(buffer, size);
	Write(*fFields, what, writer);
	uint32 total = (uint32)needed;
	// Replaces the zero that Write() left in the second number. Unflatten() takes the message's
	// length from there.
	memcpy(buffer + sizeof(uint32), &total, sizeof(total));
	return B_OK;
}

// No size is passed, so the caller must supply at least the two header numbers and as many bytes
// as the second one states. The header is copied out because buffer may be unaligned.
status_t
BMessage::Unflatten(const char* buffer)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	uint32 header[2];
	memcpy(header, buffer, sizeof(header));
	if (header[0] != kMagic)
		return B_NOT_A_MESSAGE;
	return BMessagePrivate(this).Unflatten(buffer, header[1]);
}

// Everything is parsed into local fields first, so a failure leaves the message as it was.
status_t
BMessagePrivate::Unflatten(const char* buffer, ssize_t size)
{
	if (buffer == NULL || size < 0)
		return B_BAD_VALUE;
	Reader reader(buffer, size);
	uint32 magic, total, what, fieldCount;
	if (!reader.Uint32(&magic) || magic != kMagic)
		return B_NOT_A_MESSAGE;
	if (!reader.Uint32(&total) || total > (uint32)size || !reader.Uint32(&what) || !reader.Uint32(&fieldCount))
		return B_BAD_DATA;
	// Starts again with the message's own length as the limit, so bytes behind it aren't taken for
	// fields. With size 60 and a total of 41, the last 19 bytes are ignored. The header is read
	// again just to move past it.
	reader = Reader(buffer, total);
	reader.Uint32(&magic);
	reader.Uint32(&total);
	reader.Uint32(&what);
	reader.Uint32(&fieldCount);

	BMessage::Fields fields;
	for (uint32 i = 0; i < fieldCount; i++) {
		BMessage::Fields::Field field;
		uint32 type, fixed, nameLength, itemCount;
		if (!reader.Uint32(&type) || !reader.Uint32(&fixed) || !reader.Uint32(&nameLength)
			|| !reader.String(&field.name, nameLength) || !reader.Uint32(&itemCount)) {
			return B_BAD_DATA;
		}
		field.type = type;
		field.fixedSize = fixed != 0;
		for (uint32 j = 0; j < itemCount; j++) {
			uint32 itemSize;
			std::string item;
			if (!reader.Uint32(&itemSize) || !reader.String(&item, itemSize))
				return B_BAD_DATA;
			field.items.push_back(std::move(item));
		}
		// Field names must be unique within a message. A repeated name rejects the whole buffer.
		if (fields.Find(field.name.c_str()) != NULL)
			return B_BAD_DATA;
		fields.fields.push_back(std::move(field));
	}
	// The input has been accepted by now, so the old contents can be replaced. The delivery
	// information isn't touched.
	fMessage->what = what;
	*fMessage->fFields = std::move(fields);
	return B_OK;
}

void
BMessage::PrintToStream() const
{
	PrintMessage(*this, 0);
	printf("\n");
}
