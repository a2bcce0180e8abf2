// Message fields: every type through copies, flattening and posting; error codes; flattenables.

#include <Entry.h>
#include <Flattenable.h>
#include <Message.h>
#include <Messenger.h>
#include <host/Clock.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "TestLoopers.h"
#include "app/FlatRef.h"

namespace {

// The zero bytes inside would cut the data short after one byte if it were ever handled as a C
// string; ExpectEveryType compares all five.
const char kRawBytes[] = {1, 0, 2, 0, 3};

// Adds 17 distinct names, a count that ExpectEveryType checks, so a field added here needs a
// matching check and a new total there.
void
FillEveryType(BMessage* message, const BMessenger& messenger)
{
	message->AddBool("bool", true);
	message->AddInt8("int8", -8);
	message->AddInt16("int16", -1600);
	// Two items under one name, so the checks also cover the order of items: -320000 is index 0
	// and 7 is index 1.
	message->AddInt32("int32", -320000);
	message->AddInt32("int32", 7);
	// Too large for 32 bits, so a value narrowed on the way would come back changed. Likewise 200
	// does not fit an int8, nor 4000000000 an int32.
	message->AddInt64("int64", INT64_C(-6400000000));
	message->AddUInt8("uint8", 200);
	message->AddUInt32("uint32", 4000000000u);
	// 1.5 and 2.25 have exact binary forms, so the checks can compare with plain equality.
	message->AddFloat("float", 1.5f);
	message->AddDouble("double", 2.25);
	message->AddString("string", "hello");
	// An empty string must still count as an item of its own and be found at index 1.
	message->AddString("string", "");
	message->AddPoint("point", BPoint(3, 4));
	message->AddRect("rect", BRect(1, 2, 3, 4));
	// Stores the address of the message being filled. Copies keep that number rather than their
	// own address.
	message->AddPointer("pointer", message);
	message->AddMessenger("messenger", messenger);
	entry_ref ref(3, 77, "file.txt");
	message->AddRef("refs", &ref);
	// This message and the ref above are gone when the function returns, yet both are read back
	// later, so the fields must hold their own contents.
	BMessage inner('innr');
	inner.AddString("nested", "deep");
	message->AddMessage("message", &inner);
	message->AddData("data", B_RAW_TYPE, kRawBytes, sizeof(kRawBytes));
}

// Checks everything FillEveryType added. The pointer argument is the address of the message that
// was first filled, which differs from the address of the message under test once it has been
// copied, flattened or posted.
void
ExpectEveryType(const BMessage& message, const BMessenger& messenger, const void* pointer)
{
	bool flag = false;
	EXPECT_EQ(message.FindBool("bool", &flag), B_OK);
	EXPECT_TRUE(flag);
	int8 int8Value = 0;
	EXPECT_EQ(message.FindInt8("int8", &int8Value), B_OK);
	EXPECT_EQ(int8Value, -8);
	int16 int16Value = 0;
	EXPECT_EQ(message.FindInt16("int16", &int16Value), B_OK);
	EXPECT_EQ(int16Value, -1600);
	int32 int32Value = 0;
	EXPECT_EQ(message.FindInt32("int32", 1, &int32Value), B_OK);
	EXPECT_EQ(int32Value, 7);
	EXPECT_EQ(message.FindInt32("int32"), -320000);
	int64 int64Value = 0;
	EXPECT_EQ(message.FindInt64("int64", &int64Value), B_OK);
	EXPECT_EQ(int64Value, INT64_C(-6400000000));
	uint8 uint8Value = 0;
	EXPECT_EQ(message.FindUInt8("uint8", &uint8Value), B_OK);
	EXPECT_EQ(uint8Value, 200);
	uint32 uint32Value = 0;
	EXPECT_EQ(message.FindUInt32("uint32", &uint32Value), B_OK);
	EXPECT_EQ(uint32Value, 4000000000u);
	EXPECT_EQ(message.FindFloat("float"), 1.5f);
	EXPECT_EQ(message.FindDouble("double"), 2.25);
	const char* string = NULL;
	EXPECT_EQ(message.FindString("string", &string), B_OK);
	EXPECT_STREQ(string, "hello");
	EXPECT_STREQ(message.FindString("string", 1), "");
	EXPECT_EQ(message.FindPoint("point"), BPoint(3, 4));
	EXPECT_EQ(message.FindRect("rect"), BRect(1, 2, 3, 4));
	void* foundPointer = NULL;
	EXPECT_EQ(message.FindPointer("pointer", &foundPointer), B_OK);
	EXPECT_EQ(foundPointer, pointer);
	BMessenger foundMessenger;
	EXPECT_EQ(message.FindMessenger("messenger", &foundMessenger), B_OK);
	EXPECT_TRUE(foundMessenger == messenger);
	entry_ref ref;
	EXPECT_EQ(message.FindRef("refs", &ref), B_OK);
	EXPECT_EQ(ref, entry_ref(3, 77, "file.txt"));
	BMessage inner;
	EXPECT_EQ(message.FindMessage("message", &inner), B_OK);
	EXPECT_EQ(inner.what, (uint32)'innr');
	EXPECT_STREQ(inner.FindString("nested"), "deep");
	const void* data = NULL;
	ssize_t size = 0;
	EXPECT_EQ(message.FindData("data", B_RAW_TYPE, &data, &size), B_OK);
	// The size must match before memcmp uses it. A failed ASSERT returns from this helper only, so
	// the calling test carries on.
	ASSERT_EQ(size, (ssize_t)sizeof(kRawBytes));
	EXPECT_EQ(memcmp(data, kRawBytes, size), 0);
	// Names are counted, not items: "int32" and "string" hold two items each but count once.
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 17);
}

// Stands in for BPath: accepts flattened refs.
class RefReader : public BFlattenable {
public:
	bool
	IsFixedSize() const override
	{
		return false;
	}
	// AddFlat files the object under this type, so reading it back takes the string branch of
	// Unflatten.
	type_code
	TypeCode() const override
	{
		return B_STRING_TYPE;
	}
	// The name plus its terminator: "flat" takes 5 bytes.
	ssize_t
	FlattenedSize() const override
	{
		return (ssize_t)fName.size() + 1;
	}
	status_t
	Flatten(void* buffer, ssize_t size) const override
	{
		if (size < FlattenedSize())
			return B_BAD_VALUE;
		memcpy(buffer, fName.c_str(), fName.size() + 1);
		return B_OK;
	}
	// Two types are accepted although TypeCode() names only one. An int32 field is refused, which
	// FindFlat reports as B_BAD_TYPE.
	bool
	AllowsTypeCode(type_code code) const override
	{
		return code == B_REF_TYPE || code == B_STRING_TYPE;
	}
	status_t
	Unflatten(type_code code, const void* buffer, ssize_t size) override
	{
		if (code == B_STRING_TYPE) {
			// Drops the terminator Flatten wrote, so 5 bytes give the 4 characters of "flat". A
			// size of zero gives an empty name instead of a negative length.
			fName.assign(static_cast<const char*>(buffer), size > 0 ? size - 1 : 0);
			return B_OK;
		}
		entry_ref ref;
		// On failure fName keeps its earlier value. A ref without a name becomes an empty string,
		// since std::string cannot be assigned from NULL.
		status_t status = UnflattenRef(buffer, size, &ref);
		if (status == B_OK)
			fName = ref.name != NULL ? ref.name : "";
		return status;
	}

	std::string fName;
};

}  // namespace

TEST(MessageTest, EveryFieldTypeSurvivesCopyAssignmentAndFlattening)
{
	// This looper is never run; the messenger only needs a live looper to refer to. It has to stay
	// until the last ExpectEveryType has compared messengers.
	RecordingLooper* looper = new RecordingLooper;
	BMessenger messenger(looper);
	BMessage original('test');
	FillEveryType(&original, messenger);
	ExpectEveryType(original, messenger, &original);

	BMessage copy(original);
	EXPECT_EQ(copy.what, (uint32)'test');
	ExpectEveryType(copy, messenger, &original);

	BMessage assigned('none');
	// Assignment must replace the old fields, not merge into them, so this one has to disappear.
	assigned.AddInt32("gone", 1);
	assigned = original;
	EXPECT_FALSE(assigned.HasInt32("gone"));
	ExpectEveryType(assigned, messenger, &original);

	ssize_t size = original.FlattenedSize();
	std::vector<char> buffer(size);
	ASSERT_EQ(original.Flatten(buffer.data(), size), B_OK);
	// One byte too few is refused. The same buffer is unflattened next, so the failed call must
	// also leave the earlier result intact.
	EXPECT_EQ(original.Flatten(buffer.data(), size - 1), B_BAD_VALUE);
	BMessage unflattened;
	// No size is passed, so the length has to come from the flattened data itself.
	ASSERT_EQ(unflattened.Unflatten(buffer.data()), B_OK);
	EXPECT_EQ(unflattened.what, (uint32)'test');
	ExpectEveryType(unflattened, messenger, &original);
	looper->Quit();
}

TEST(MessageTest, EveryFieldTypeSurvivesPosting)
{
	RecordingLooper* looper = new RecordingLooper;
	BMessenger messenger(looper);
	looper->Run();
	BMessage message('post');
	FillEveryType(&message, messenger);
	// The message goes out by both routes, directly through the looper and through a messenger,
	// and each must deliver an equal copy.
	ASSERT_EQ(looper->PostMessage(&message), B_OK);
	ASSERT_EQ(messenger.SendMessage(&message), B_OK);
	// Waits for the loop thread to finish dispatching; reading the recorded messages earlier could
	// miss some.
	host::Settle();
	std::vector<BMessage> received = looper->Messages();
	ASSERT_EQ(received.size(), 2u);
	for (const BMessage& delivered : received) {
		EXPECT_EQ(delivered.what, (uint32)'post');
		ExpectEveryType(delivered, messenger, &message);
	}
	// The loop is running in its own thread by now, so the looper is locked before Quit().
	looper->Lock();
	looper->Quit();
}

TEST(MessageTest, FindReportsMissingNamesWrongTypesAndBadIndexes)
{
	BMessage message;
	message.AddInt32("number", 1);
	// Stays 0 through all the failing calls below: a find that fails must not write to its result.
	int32 value = 0;
	const char* string = NULL;
	EXPECT_EQ(message.FindInt32("missing", &value), B_NAME_NOT_FOUND);
	EXPECT_EQ(message.FindString("number", &string), B_BAD_TYPE);
	// One item means index 0 is the only valid one. Index -1 gives the same error and does not
	// count from the end.
	EXPECT_EQ(message.FindInt32("number", 1, &value), B_BAD_INDEX);
	EXPECT_EQ(message.FindInt32("number", -1, &value), B_BAD_INDEX);
	// The first item fixes the type of a name, so a string cannot join an int32 field.
	EXPECT_EQ(message.AddString("number", "text"), B_BAD_TYPE);
	EXPECT_EQ(message.AddString("text", NULL), B_BAD_VALUE);
	// The type matches here, but 8 bytes differ from the 4 of the item already stored.
	EXPECT_EQ(message.AddData("number", B_INT32_TYPE, "abcdefgh", 8), B_BAD_VALUE);
	EXPECT_EQ(message.ReplaceInt32("number", 2, 5), B_BAD_INDEX);
	EXPECT_EQ(message.ReplaceInt64("number", 5), B_BAD_TYPE);
	EXPECT_EQ(message.ReplaceInt32("missing", 5), B_NAME_NOT_FOUND);
	EXPECT_FALSE(message.HasInt32("number", 1));
	EXPECT_FALSE(message.HasString("number"));
	// The forms that return the value directly have no status to give, so a missing name yields 0
	// or NULL.
	EXPECT_EQ(message.FindInt32("missing"), 0);
	EXPECT_EQ(message.FindString("missing"), nullptr);
	EXPECT_EQ(value, 0);
	EXPECT_EQ(message.Unflatten("not a message"), B_NOT_A_MESSAGE);
}

TEST(MessageTest, ReplaceRemoveAndFieldInformation)
{
	BMessage message('info');
	message.AddInt32("a", 1);
	message.AddInt32("a", 2);
	message.AddString("b", "x");
	EXPECT_EQ(message.ReplaceInt32("a", 1, 20), B_OK);
	EXPECT_EQ(message.FindInt32("a", 1), 20);
	// The new text is longer than the old, so the item has to grow in place of the one-letter
	// string.
	EXPECT_EQ(message.ReplaceString("b", "longer text"), B_OK);
	EXPECT_STREQ(message.FindString("b"), "longer text");

	type_code type = 0;
	int32 count = 0;
	EXPECT_EQ(message.GetInfo("a", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_INT32_TYPE);
	EXPECT_EQ(count, 2);
	bool fixed = false;
	EXPECT_EQ(message.GetInfo("b", &type, &fixed), B_OK);
	EXPECT_FALSE(fixed);
	char* name = NULL;
	// The index counts only names of the requested type: "b" is string name 0 although "a" was
	// added first.
	EXPECT_EQ(message.GetInfo(B_STRING_TYPE, 0, &name, &type, &count), B_OK);
	EXPECT_STREQ(name, "b");
	// Index 1 is past the single string name, which is a bad index; with no rect field at all the
	// error is a bad type.
	EXPECT_EQ(message.GetInfo(B_STRING_TYPE, 1, &name, &type), B_BAD_INDEX);
	EXPECT_EQ(message.GetInfo(B_RECT_TYPE, 0, &name, &type), B_BAD_TYPE);
	EXPECT_EQ(message.CountNames(B_INT32_TYPE), 1);

	// Later items move down, so 20 goes from index 1 to index 0. Removing it too takes the name
	// away with its last item.
	EXPECT_EQ(message.RemoveData("a", 0), B_OK);
	EXPECT_EQ(message.FindInt32("a"), 20);
	EXPECT_EQ(message.RemoveData("a", 0), B_OK);
	EXPECT_FALSE(message.HasInt32("a"));
	EXPECT_EQ(message.RemoveName("b"), B_OK);
	EXPECT_EQ(message.RemoveName("b"), B_NAME_NOT_FOUND);
	EXPECT_TRUE(message.IsEmpty());
	message.AddBool("c", true);
	message.MakeEmpty();
	EXPECT_TRUE(message.IsEmpty());
	// Emptying removes the fields but leaves the code alone.
	EXPECT_EQ(message.what, (uint32)'info');
}

TEST(MessageTest, FindFlatReadsARefFieldIntoAnObjectThatAcceptsRefs)
{
	BMessage message(B_REFS_RECEIVED);
	entry_ref first(1, 2, "first");
	entry_ref second(1, 2, "second");
	message.AddRef("refs", &first);
	message.AddRef("refs", &second);
	RefReader reader;
	ASSERT_EQ(message.FindFlat("refs", &reader), B_OK);
	EXPECT_EQ(reader.fName, "first");
	ASSERT_EQ(message.FindFlat("refs", 1, &reader), B_OK);
	EXPECT_EQ(reader.fName, "second");
	EXPECT_EQ(message.FindFlat("refs", 2, &reader), B_BAD_INDEX);
	EXPECT_TRUE(message.HasFlat("refs", &reader));

	message.AddInt32("count", 2);
	EXPECT_EQ(message.FindFlat("count", &reader), B_BAD_TYPE);
	EXPECT_EQ(message.FindFlat("nothing", &reader), B_NAME_NOT_FOUND);

	RefReader written;
	written.fName = "flat";
	// Stored as a string field, while "refs" holds real refs, so one reader class exercises both
	// of its branches.
	ASSERT_EQ(message.AddFlat("flat", &written), B_OK);
	RefReader read;
	ASSERT_EQ(message.FindFlat("flat", &read), B_OK);
	EXPECT_EQ(read.fName, "flat");
}

TEST(MessageTest, FlatRefsRoundTripAndRejectTruncatedData)
{
	// The middle value needs more than 32 bits, so a narrowed field would show up in the
	// comparison.
	entry_ref ref(5, INT64_C(1) << 40, "name");
	char buffer[64];
	// Device 4, directory 8, and "name" with its terminator 5: 17 bytes in all.
	ASSERT_EQ(FlatRefSize(ref), 4 + 8 + 5);
	ASSERT_EQ(FlattenRef(ref, buffer, sizeof(buffer)), B_OK);
	entry_ref back;
	ASSERT_EQ(UnflattenRef(buffer, FlatRefSize(ref), &back), B_OK);
	EXPECT_EQ(back, ref);
	// 11 bytes cannot hold the fixed 12-byte part; 16 bytes hold it but cut off the name's
	// terminator. Both are refused.
	EXPECT_EQ(UnflattenRef(buffer, 11, &back), B_BAD_VALUE);
	EXPECT_EQ(UnflattenRef(buffer, FlatRefSize(ref) - 1, &back), B_BAD_VALUE);
	EXPECT_EQ(FlattenRef(ref, buffer, 10), B_BAD_VALUE);

	entry_ref unnamed(5, 6, NULL);
	ASSERT_EQ(FlattenRef(unnamed, buffer, sizeof(buffer)), B_OK);
	// The target still holds "name" from the round trip above, so reading a nameless ref must
	// clear it back to NULL.
	ASSERT_EQ(UnflattenRef(buffer, FlatRefSize(unnamed), &back), B_OK);
	EXPECT_EQ(back.name, nullptr);
	EXPECT_EQ(back, unnamed);
}

TEST(MessageTest, EntryRefOwnsItsName)
{
	entry_ref ref(1, 2, "a");
	entry_ref copy(ref);
	ref.set_name("b");
	EXPECT_STREQ(copy.name, "a");
	EXPECT_NE(copy, ref);
	copy = ref;
	EXPECT_EQ(copy, ref);
	// Equal text at different addresses: each ref has its own copy of the name, so changing one
	// leaves the other alone.
	EXPECT_NE(copy.name, ref.name);
	entry_ref& alias = ref;
	// Self-assignment through a reference: the name must not be freed before it is copied.
	ref = alias;
	EXPECT_STREQ(ref.name, "b");
}

TEST(MessageTest, PrintToStreamShowsTheCodeAndEveryItem)
{
	BMessage message('prnt');
	message.AddInt32("count", 12);
	message.AddString("label", "text");
	BMessage inner('innr');
	inner.AddBool("flag", true);
	message.AddMessage("inner", &inner);
	// Only output printed between this call and GetCapturedStdout() is collected. The checks look
	// for fragments, so the layout around them may change freely.
	testing::internal::CaptureStdout();
	message.PrintToStream();
	std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_NE(printed.find("'prnt'"), std::string::npos);
	EXPECT_NE(printed.find("count[0] = int32(12)"), std::string::npos);
	EXPECT_NE(printed.find("label[0] = string(\"text\")"), std::string::npos);
	EXPECT_NE(printed.find("'innr'"), std::string::npos);
	EXPECT_NE(printed.find("flag[0] = bool(true)"), std::string::npos);
}
