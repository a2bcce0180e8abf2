// The public declarations an application compiles against: the signatures, virtuals and bases that code
// written for the platform relies on, and the absence of host-only members that such code must not come to
// depend on. Most checks are made by the compiler; a failing one stops the build of this suite.

#include <Application.h>
#include <Archivable.h>
#include <Bitmap.h>
#include <Font.h>
#include <Invoker.h>
#include <List.h>
#include <ListItem.h>
#include <ListView.h>
#include <Looper.h>
#include <OS.h>
#include <Region.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Members that must not be reachable from outside the host. Each probe is true when the expression compiles
// in an unevaluated context, where private and missing members both fail.
template <class T, class = void>
struct HasRects : std::false_type {
};
// The second template argument is what selects this specialization: when the expression compiles,
// void_t yields void, which matches the primary's default, and HasRects<T> comes out true. When it
// does not compile, substitution drops the specialization silently and the false primary remains.
template <class T>
struct HasRects<T, std::void_t<decltype(std::declval<const T&>().Rects())>> : std::true_type {
};

template <class T, class = void>
struct HasNotEqual : std::false_type {
};
// Both operands are const, and a free operator!= would satisfy the expression just as a member
// would.
template <class T>
struct HasNotEqual<T, std::void_t<decltype(std::declval<const T&>() != std::declval<const T&>())>> : std::true_type {
};

template <class T, class = void>
struct HasLoopHook : std::false_type {
};
// The object is non-const here, so a hook that is not a const member still counts. void_t discards
// the return type, so that type is not checked.
template <class T>
struct HasLoopHook<T, std::void_t<decltype(std::declval<T&>().LoopHook(false))>> : std::true_type {
};

template <class T, class = void>
struct HasWakeLoop : std::false_type {
};
template <class T>
struct HasWakeLoop<T, std::void_t<decltype(std::declval<T&>().WakeLoop())>> : std::true_type {
};

template <class T, class = void>
struct HasLoopThreadSetters : std::false_type {
};
// Both calls must compile for this to be true; a class with only one of the setters counts as
// having neither.
template <class T>
struct HasLoopThreadSetters<T,
	std::void_t<decltype(std::declval<T&>().SetLoopThreadName("")),
		decltype(std::declval<T&>().SetLoopThreadPriority(0))>> : std::true_type {
};

template <class T, class = void>
struct HasInvokeSource : std::false_type {
};
template <class T>
struct HasInvokeSource<T, std::void_t<decltype(std::declval<const T&>().InvokeSource())>> : std::true_type {
};

template <class T, class = void>
struct HasBarPartGetters : std::false_type {
};
template <class T>
struct HasBarPartGetters<T, std::void_t<decltype(std::declval<const T&>().ThumbFrame())>> : std::true_type {
};
template <class T, class = void>
struct HasTroughGetter : std::false_type {
};
template <class T>
struct HasTroughGetter<T, std::void_t<decltype(std::declval<const T&>().TroughFrame())>> : std::true_type {
};
template <class T, class = void>
struct HasArrowGetters : std::false_type {
};
template <class T>
struct HasArrowGetters<T,
	std::void_t<decltype(std::declval<const T&>().DecrementArrowFrame()),
		decltype(std::declval<const T&>().IncrementArrowFrame())>> : std::true_type {
};

template <class T, class = void>
struct HasBorderSize : std::false_type {
};
// The call goes through the type with no object, so only a static member can satisfy it.
template <class T>
struct HasBorderSize<T, std::void_t<decltype(T::BorderSize(B_FANCY_BORDER))>> : std::true_type {
};

// The probes find the members where they are public, so that the checks below cannot pass vacuously.
struct Exposed {
	// The probes only name these members inside decltype, so the bodies never run for them and the
	// returned values are arbitrary. What matters is that constness and parameters accept the
	// probe's call.
	const clipping_rect*
	Rects() const
	{
		return NULL;
	}
	bool
	operator!=(const Exposed&) const
	{
		return false;
	}
	bigtime_t
	LoopHook(bool)
	{
		return 0;
	}
	void
	WakeLoop()
	{
	}
	void
	SetLoopThreadName(const char*)
	{
	}
	void
	SetLoopThreadPriority(int32)
	{
	}
	const void*
	InvokeSource() const
	{
		return this;
	}
	BRect
	ThumbFrame() const
	{
		return BRect();
	}
	BRect
	TroughFrame() const
	{
		return BRect();
	}
	BRect
	DecrementArrowFrame() const
	{
		return BRect();
	}
	BRect
	IncrementArrowFrame() const
	{
		return BRect();
	}
	// Must stay static, because its probe calls it as T::BorderSize.
	static float
	BorderSize(border_style)
	{
		return 0;
	}
};
// A new probe needs a matching member in Exposed and a term in this conjunction; otherwise a
// misspelt name in the probe would read as "absent" for every class.
static_assert(HasRects<Exposed>::value && HasNotEqual<Exposed>::value && HasLoopHook<Exposed>::value
	&& HasWakeLoop<Exposed>::value && HasLoopThreadSetters<Exposed>::value && HasInvokeSource<Exposed>::value
	&& HasBarPartGetters<Exposed>::value && HasTroughGetter<Exposed>::value && HasArrowGetters<Exposed>::value
	&& HasBorderSize<Exposed>::value);

static_assert(!HasRects<BRegion>::value, "BRegion::Rects() is host-only");
static_assert(!HasNotEqual<BRegion>::value, "BRegion has no operator!=");
static_assert(std::has_virtual_destructor_v<BRegion>);
// The derived classes are tested on their own because a subclass can make public what its base
// keeps hidden.
static_assert(!HasLoopHook<BLooper>::value && !HasLoopHook<BWindow>::value && !HasLoopHook<BApplication>::value,
	"LoopHook is host-only");
static_assert(!HasWakeLoop<BLooper>::value && !HasLoopThreadSetters<BLooper>::value);
static_assert(!HasInvokeSource<BInvoker>::value && !HasInvokeSource<BListView>::value);
static_assert(
	!HasBarPartGetters<BScrollBar>::value && !HasTroughGetter<BScrollBar>::value && !HasArrowGetters<BScrollBar>::value,
	"the scroll bar's part frames are host-only");
static_assert(!HasBorderSize<BScrollView>::value);

// Signatures as the platform declares them.
static_assert(std::is_same_v<decltype(&BListView::Items), const BListItem** (BListView::*)() const>);
// IndexOf is named through a cast to pick one overload. The cast is the real check: it stops the
// build if no overload has this signature, while the comparison only sees the type that was cast
// to.
static_assert(std::is_same_v<decltype(static_cast<int32 (BListView::*)(BListItem*) const>(&BListView::IndexOf)),
	int32 (BListView::*)(BListItem*) const>);
// Without a cast, the name must refer to a single function, so adding an overload of HasItem
// breaks this line. The class is part of the type too: a HasItem merely inherited from a base
// would give a pointer to a member of that base, and the comparison would fail.
static_assert(std::is_same_v<decltype(&BListView::HasItem), bool (BListView::*)(BListItem*) const>);
static_assert(std::is_same_v<decltype(&BList::Items), void* (BList::*)() const>);
static_assert(std::is_same_v<decltype(&atomic_add), int32 (*)(int32*, int32)>);
static_assert(std::is_same_v<decltype(&atomic_add64), int64 (*)(int64*, int64)>);
static_assert(std::is_same_v<decltype(&BFont::Face), uint16 (BFont::*)() const>);
// Constness is part of the compared type, so making EventMask const would fail here.
static_assert(std::is_same_v<decltype(&BView::EventMask), uint32 (BView::*)()>);
static_assert(std::is_same_v<decltype(static_cast<void (BView::*)(BRect, ::pattern)>(&BView::FillRect)),
	void (BView::*)(BRect, ::pattern)>);
static_assert(std::is_same_v<decltype(static_cast<void (BView::*)(BPoint, BPoint, ::pattern)>(&BView::StrokeLine)),
	void (BView::*)(BPoint, BPoint, ::pattern)>);
static_assert(std::is_same_v<decltype(static_cast<void (BRegion::*)(clipping_rect)>(&BRegion::Include)),
	void (BRegion::*)(clipping_rect)>);
static_assert(std::is_same_v<decltype(static_cast<bool (BRegion::*)(clipping_rect) const>(&BRegion::Intersects)),
	bool (BRegion::*)(clipping_rect) const>);
static_assert(B_FONT_ALL == 0x1FF);

// Bases.
static_assert(std::is_base_of_v<BArchivable, BListItem>);
static_assert(std::is_base_of_v<BArchivable, BBitmap>);

// Virtuals, seen by overriding them: each override below fails to build if the base's function is not virtual.
struct Overrides : BListView {
	// Nothing creates this struct; compiling it is the whole check. The same holds for the two
	// structs that follow.
	Overrides() :
		BListView(BRect(0, 0, 10, 10), "overrides")
	{
	}
	void
	ConstrainClippingRegion(BRegion* region) override
	{
		BListView::ConstrainClippingRegion(region);
	}
	void
	ScrollTo(BPoint where) override
	{
		BListView::ScrollTo(where);
	}
};
struct ItemOverride : BStringItem {
	ItemOverride() :
		BStringItem("x")
	{
	}
	void
	SetEnabled(bool enabled) override
	{
		BStringItem::SetEnabled(enabled);
	}
};
struct BitmapOverride : BBitmap {
	BitmapOverride() :
		BBitmap(BRect(0, 0, 1, 1), B_RGB32)
	{
	}
	void
	AddChild(BView* view) override
	{
		BBitmap::AddChild(view);
	}
	// An override must also agree on the return type, so this pins the bool result along with the
	// virtual.
	bool
	RemoveChild(BView* view) override
	{
		return BBitmap::RemoveChild(view);
	}
};

}  // namespace

// Face() reports the style of the system fonts as flags.
TEST(PublicDeclarationsTest, FaceGivesTheStyleAsFlags)
{
	// Equality, not a bit test: a face carrying an additional flag would fail.
	EXPECT_EQ(be_plain_font->Face(), B_REGULAR_FACE);
	EXPECT_EQ(be_fixed_font->Face(), B_REGULAR_FACE);
	EXPECT_EQ(be_bold_font->Face(), B_BOLD_FACE);
	BFont font;
	font_family family = "DejaVu Sans";
	font_style style = "Bold Oblique";
	// Where this family or style cannot be set, the combined-flags check is skipped and the test
	// still passes.
	if (font.SetFamilyAndStyle(family, style) == B_OK) {
		// The oblique style is expected as the italic flag, joined with bold in one value.
		EXPECT_EQ(font.Face(), B_BOLD_FACE | B_ITALIC_FACE);
	}
}

// A list view scrolled through a BView pointer reaches the list's own ScrollTo.
TEST(PublicDeclarationsTest, ListViewScrollToIsReachedThroughTheView)
{
	struct Recording : BListView {
		Recording() :
			BListView(BRect(0, 0, 10, 10), "recording")
		{
		}
		void
		ScrollTo(BPoint where) override
		{
			reached = where;
			// Passing the call on keeps the list's normal scrolling in play while the point is
			// recorded.
			BListView::ScrollTo(where);
		}
		// Starts at a point neither call below uses, so an override that is never reached shows up
		// as a mismatch.
		BPoint reached{-1, -1};
	} list;
	// The static type has to be BView: calls through it reach Recording only by virtual dispatch.
	BView* view = &list;
	view->ScrollTo(BPoint(0, 7));
	EXPECT_EQ(list.reached, BPoint(0, 7));
	// The two-float form is not overridden, so it must arrive at the BPoint override by itself. If
	// it did not, reached would still hold (0, 7) from the previous call, and the check for (2, 3)
	// would fail.
	view->ScrollTo(2, 3);
	EXPECT_EQ(list.reached, BPoint(2, 3));
}
