// BTextControl, typed into through the driver.
//
// Ideas covered: typing refuses disallowed characters and every change of the text sends one modification
// message carrying "when" and "source"; Enter invokes; a disabled control takes no typing; the modification
// message is owned (replaced, cleared, deleted with the control: the sanitizers watch); geometry of label,
// divider and height.

#include "WindowFixture.h"

#include <TextControl.h>
#include <Window.h>

#include <cmath>

namespace {

const uint32 kModified = 'mod!';
const uint32 kEntered = 'ent!';

class TextControlTest : public WindowFixture {
protected:
	BTextControl*
	ShownControl(const char* label)
	{
		BTextControl* control = new BTextControl(BRect(10, 10, 209, 50), "field", label, "", new BMessage(kEntered));
		control->SetModificationMessage(new BMessage(kModified));
		control->SetTarget(Target());
		BTextView* text = control->TextView();
		for (uint32 c = 0; c < 256; c++)
			text->DisallowChar(c);
		for (char c = '0'; c <= '9'; c++)
			text->AllowChar(c);
		text->AllowChar('-');
		Show(control);
		return control;
	}

	std::string
	TextOf(BTextControl* control)
	{
		fWindow->Lock();
		std::string text = control->Text();
		fWindow->Unlock();
		return text;
	}
};

TEST_F(TextControlTest, TypingRefusesDisallowedCharactersAndReportsEachChange)
{
	BTextControl* control = ShownControl("Number");
	fDriver->Click(control->TextView(), BPoint(5, 5));
	fDriver->TypeText("1a2 -x3");
	host::Settle();
	EXPECT_EQ("12-3", TextOf(control));

	std::vector<BMessage> modified = fRecorder->Messages(kModified);
	ASSERT_EQ(4u, modified.size());
	for (const BMessage& message : modified) {
		void* source = NULL;
		EXPECT_EQ(B_OK, message.FindPointer("source", &source));
		EXPECT_EQ(control, source);
		EXPECT_TRUE(message.HasInt64("when"));
	}
	EXPECT_TRUE(fRecorder->Messages(kEntered).empty());

	fDriver->KeyDown("\x08");  // backspace: one more change
	fDriver->KeyDown("\x1c");  // left arrow: none
	fDriver->KeyDown("\n");    // enter: invokes
	host::Settle();
	EXPECT_EQ("12-", TextOf(control));
	EXPECT_EQ(5u, fRecorder->Messages(kModified).size());
	std::vector<BMessage> entered = fRecorder->Messages(kEntered);
	ASSERT_EQ(1u, entered.size());
	void* source = NULL;
	EXPECT_EQ(B_OK, entered[0].FindPointer("source", &source));
	EXPECT_EQ(control, source);

	// A text set by the program is a change too; the same text again is not.
	fWindow->Lock();
	control->SetText("42");
	control->SetText("42");
	fWindow->Unlock();
	host::Settle();
	EXPECT_EQ(6u, fRecorder->Messages(kModified).size());
}

TEST_F(TextControlTest, DisabledControlTakesNoTyping)
{
	BTextControl* control = ShownControl("Number");
	fDriver->Click(control->TextView(), BPoint(5, 5));
	fWindow->Lock();
	control->SetEnabled(false);
	EXPECT_FALSE(control->IsEnabled());
	EXPECT_FALSE(control->TextView()->IsEditable());
	EXPECT_EQ(0u, control->Flags() & B_NAVIGABLE);
	fWindow->Unlock();

	fDriver->TypeText("12");
	host::Settle();
	EXPECT_EQ("", TextOf(control));
	EXPECT_TRUE(fRecorder->Messages().empty());

	fWindow->Lock();
	control->SetEnabled(true);
	EXPECT_TRUE(control->TextView()->IsEditable());
	EXPECT_NE(0u, control->Flags() & B_NAVIGABLE);
	fWindow->Unlock();
	fDriver->Click(control->TextView(), BPoint(5, 5));
	fDriver->TypeText("7");
	host::Settle();
	EXPECT_EQ("7", TextOf(control));
}

TEST(TextControlOwnershipTest, ModificationMessageIsOwned)
{
	// Every message handed over must be freed exactly once: the sanitizers report a leak or a double delete.
	BTextControl* control = new BTextControl(BRect(0, 0, 100, 20), "field", NULL, "x", NULL);
	EXPECT_EQ(nullptr, control->ModificationMessage());
	BMessage* first = new BMessage(1);
	control->SetModificationMessage(first);
	EXPECT_EQ(first, control->ModificationMessage());
	control->SetModificationMessage(first);  // the same one again is kept, not freed
	EXPECT_EQ(first, control->ModificationMessage());
	BMessage* second = new BMessage(2);
	control->SetModificationMessage(second);
	EXPECT_EQ(second, control->ModificationMessage());
	control->SetModificationMessage(NULL);
	EXPECT_EQ(nullptr, control->ModificationMessage());
	control->SetModificationMessage(new BMessage(3));
	control->SetText("y");  // no target: the message goes nowhere, and nothing breaks
	delete control;
}

TEST(TextControlGeometryTest, LabelDividerAndHeight)
{
	const float lineHeight = ceilf([] {
		font_height metrics;
		be_plain_font->GetHeight(&metrics);
		return metrics.ascent + metrics.descent + metrics.leading;
	}());

	BTextControl labelled(BRect(0, 0, 200, 99), "a", "Label", "text", NULL);
	EXPECT_FLOAT_EQ(lineHeight + 8, labelled.Frame().Height());  // the frame's own height is ignored
	EXPECT_FLOAT_EQ(100, labelled.Divider());
	EXPECT_FLOAT_EQ(103, labelled.TextView()->Frame().left);
	EXPECT_FLOAT_EQ(197, labelled.TextView()->Frame().right);
	EXPECT_STREQ("text", labelled.Text());
	EXPECT_STREQ("Label", labelled.Label());

	BTextControl bare(BRect(0, 0, 200, 10), "b", NULL, NULL, NULL);
	EXPECT_FLOAT_EQ(0, bare.Divider());
	EXPECT_FLOAT_EQ(3, bare.TextView()->Frame().left);
	EXPECT_STREQ("", bare.Text());

	labelled.SetDivider(60);
	EXPECT_FLOAT_EQ(60, labelled.Divider());
	EXPECT_FLOAT_EQ(63, labelled.TextView()->Frame().left);

	alignment label, text;
	labelled.GetAlignment(&label, &text);
	EXPECT_EQ(B_ALIGN_LEFT, label);
	EXPECT_EQ(B_ALIGN_LEFT, text);
	labelled.SetAlignment(B_ALIGN_RIGHT, B_ALIGN_CENTER);
	labelled.GetAlignment(&label, &text);
	EXPECT_EQ(B_ALIGN_RIGHT, label);
	EXPECT_EQ(B_ALIGN_CENTER, text);
	EXPECT_EQ(B_ALIGN_CENTER, labelled.TextView()->Alignment());
}

}  // namespace
