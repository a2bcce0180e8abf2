#include <ListItem.h>

#include <Font.h>
#include <ListView.h>
#include <View.h>

#include <math.h>
#include <string.h>

#include "render/FontAccess.h"
#include "widgets/ListRows.h"

namespace {

// The height a row takes from a font. A list updates its rows one after another with its own font, so the
// metrics are asked again only when the font differs from the last one this thread asked about.
float
FontRowHeight(const BFont& font)
{
	struct Last {
		bool known;
		render::FontAccess::Stored font;
		float height;
	};
	// In the static thread-local block (the platform is loaded with the program): one load, no call.
	static __thread Last tLast __attribute__((tls_model("initial-exec"))) = {false, {nullptr, 0.0f}, 0.0f};
	const render::FontAccess::Stored stored = render::FontAccess::StoredOf(font);
	if (!tLast.known || !(stored == tLast.font)) {
		font_height metrics;
		font.GetHeight(&metrics);
		tLast.known = true;
		tLast.font = stored;
		tLast.height = ceilf(metrics.ascent) + ceilf(metrics.descent) + ceilf(metrics.leading);
	}
	return tLast.height;
}

}  // namespace

BListItem::BListItem(uint32 outlineLevel, bool expanded) :
	fRowChunk(NULL),
	fWidth(0.0f),
	fHeight(0.0f),
	fLevel(outlineLevel),
	fIndexHint(0),
	fSelected(false),
	fEnabled(true),
	fExpanded(expanded),
	fUnusedFlags(0)
{
}

BListItem::~BListItem()
{
	if (BListView* owner = ListRows::OwnerOf(this))
		owner->ItemDestroyed(this);
}

void
BListItem::Select()
{
	if (fSelected)
		return;
	fSelected = true;
	if (BListView* owner = ListRows::OwnerOf(this))
		owner->ItemSelectionChanged(this);
}

void
BListItem::Deselect()
{
	if (!fSelected)
		return;
	fSelected = false;
	if (BListView* owner = ListRows::OwnerOf(this))
		owner->ItemSelectionChanged(this);
}

void
BListItem::SetHeight(float height)
{
	if (height == fHeight)
		return;
	float oldHeight = fHeight;
	fHeight = height;
	if (BListView* owner = ListRows::OwnerOf(this))
		owner->ItemHeightChanged(this, oldHeight);
}

void
BListItem::Update(BView* owner, const BFont* font)
{
	if (font != NULL)
		SetHeight(FontRowHeight(*font));
	if (owner != NULL)
		SetWidth(owner->Bounds().Width());
}

// #pragma mark - BStringItem

static char*
CopyText(const char* text)
{
	if (text == NULL)
		return NULL;
	size_t length = strlen(text);
	char* copy = new char[length + 1];
	memcpy(copy, text, length + 1);
	return copy;
}

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded) :
	BListItem(outlineLevel, expanded),
	fText(CopyText(text)),
	fBaselineOffset(0.0f)
{
}

BStringItem::~BStringItem()
{
	delete[] fText;
}

void
BStringItem::SetText(const char* text)
{
	char* copy = CopyText(text);
	delete[] fText;
	fText = copy;
}

void
BStringItem::Update(BView* owner, const BFont* font)
{
	BListItem::Update(owner, font);
	if (font != NULL) {
		font_height metrics;
		font->GetHeight(&metrics);
		// DrawString puts the baseline one pixel above the pen: this leaves the ascent (and half the leading)
		// above the baseline and the descent below it, all inside the row.
		fBaselineOffset = ceilf(metrics.leading / 2.0f) + ceilf(metrics.ascent);
	}
}

void
BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	if (owner == NULL)
		return;
	rgb_color highColor = owner->HighColor();
	rgb_color lowColor = owner->LowColor();

	rgb_color background =
		IsSelected() ? tint_color(owner->ViewColor(), B_HIGHLIGHT_BACKGROUND_TINT) : owner->ViewColor();
	if (IsSelected() || complete) {
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	owner->SetLowColor(background);
	if (fText != NULL) {
		rgb_color text = ui_color(B_DOCUMENT_TEXT_COLOR);
		if (!IsEnabled())
			text = tint_color(background, B_DISABLED_LABEL_TINT);
		float baseline = fBaselineOffset;
		if (baseline <= 0.0f) {
			// Never updated: place the text by the owner's font.
			font_height metrics;
			owner->GetFontHeight(&metrics);
			baseline = ceilf(metrics.leading / 2.0f) + ceilf(metrics.ascent);
		}
		owner->SetHighColor(text);
		owner->DrawString(fText, BPoint(frame.left + 4.0f, frame.top + baseline));
	}

	owner->SetHighColor(highColor);
	owner->SetLowColor(lowColor);
}
