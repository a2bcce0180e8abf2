// How scroll bars look, in pixels: the thumb stands out from the track by its outline and face, with a grip
// in its middle, at every size and in both directions; the arrows are solid triangles whose rows grow by one
// pixel on each side; a disabled bar shows no thumb and grey arrows. A picture of the bars is written to the
// test's temporary folder for a person to look at.

#include <ScrollBar.h>
#include <View.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

#include "widgets/ScrollBarParts.h"

#include <string>
#include <vector>

namespace {

int
Luminance(rgb_color c)
{
	return (c.red * 299 + c.green * 587 + c.blue * 114) / 1000;
}

struct BarCase {
	const char* name;
	orientation direction;
	BRect frame;       // in the window
	float proportion;  // 0: the smallest thumb
	float value;       // of 0 - 100
};

// Bars of the standard thickness with long and short thumbs, one short bar, and the two directions.
const BarCase kBars[] = {
	{"vertical, small thumb", B_VERTICAL, BRect(10, 10, 24, 209), 0.0f, 0},
	{"vertical, half", B_VERTICAL, BRect(30, 10, 44, 209), 0.5f, 50},
	{"vertical, nearly all", B_VERTICAL, BRect(50, 10, 64, 209), 0.9f, 100},
	{"vertical, short bar", B_VERTICAL, BRect(70, 10, 84, 69), 0.3f, 20},
	{"horizontal, small thumb", B_HORIZONTAL, BRect(100, 10, 389, 24), 0.0f, 100},
	{"horizontal, half", B_HORIZONTAL, BRect(100, 30, 389, 44), 0.5f, 30},
	{"horizontal, short bar", B_HORIZONTAL, BRect(100, 50, 159, 64), 0.4f, 0},
};

class ScrollBarLook : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		fWindow = new BWindow(BRect(100, 100, 499, 339), "bars", B_TITLED_WINDOW, 0);
		for (const BarCase& c : kBars) {
			BScrollBar* bar = new BScrollBar(c.frame, c.name, NULL, 0, 100, c.direction);
			bar->SetProportion(c.proportion);
			bar->SetValue(c.value);
			fWindow->AddChild(bar);
			fBars.push_back(bar);
		}
		fDisabled = new BScrollBar(BRect(100, 80, 389, 94), "disabled", NULL, 0, 0, B_HORIZONTAL);
		fWindow->AddChild(fDisabled);
		fDriver = new host::Driver(fWindow);
		fDriver->ShowAndWait();
	}

	void
	TearDown() override
	{
		delete fDriver;
		fWindow->Lock();
		fWindow->Quit();
		host::Settle();
	}

	rgb_color
	Pixel(BScrollBar* bar, float x, float y)
	{
		return fDriver->PixelAt(bar, BPoint(x, y));
	}

	// The parts, read under the lock.
	BRect
	Thumb(BScrollBar* bar)
	{
		fWindow->Lock();
		BRect frame = widgets::ScrollBarParts::Thumb(*bar);
		fWindow->Unlock();
		return frame;
	}
	BRect
	Part(BScrollBar* bar, bool decrement)
	{
		fWindow->Lock();
		BRect frame =
			decrement ? widgets::ScrollBarParts::DecrementArrow(*bar) : widgets::ScrollBarParts::IncrementArrow(*bar);
		fWindow->Unlock();
		return frame;
	}

	host::VirtualClockScope fClock;
	BWindow* fWindow = nullptr;
	host::Driver* fDriver = nullptr;
	std::vector<BScrollBar*> fBars;
	BScrollBar* fDisabled = nullptr;
};

}  // namespace

TEST_F(ScrollBarLook, TheThumbStandsOutFromTheTrackWithAGrip)
{
	fDriver->WriteWindowPNG((::testing::TempDir() + "scroll-bars.png").c_str());
	for (size_t i = 0; i < fBars.size(); i++) {
		const BarCase& c = kBars[i];
		SCOPED_TRACE(c.name);
		BScrollBar* bar = fBars[i];
		const bool vertical = c.direction == B_VERTICAL;
		BRect thumb = Thumb(bar);
		ASSERT_TRUE(thumb.IsValid());
		const float across = vertical ? (thumb.left + thumb.right) / 2 : (thumb.top + thumb.bottom) / 2;
		auto at = [&](float along, float crossing) {
			return vertical ? Pixel(bar, crossing, along) : Pixel(bar, along, crossing);
		};
		const float start = vertical ? thumb.top : thumb.left;
		const float end = vertical ? thumb.bottom : thumb.right;

		// The track, just beyond the thumb (on the side where there is room), in the middle across.
		BRect trough;
		fWindow->Lock();
		trough = widgets::ScrollBarParts::Trough(*bar);
		fWindow->Unlock();
		const float troughStart = vertical ? trough.top : trough.left;
		const float troughEnd = vertical ? trough.bottom : trough.right;
		const float beside = start - troughStart >= 3 ? start - 2 : end + 2;
		ASSERT_LE(beside, troughEnd);
		const rgb_color track = at(beside, across);

		// The outline at both ends of the thumb is darker than the track by a clear margin, and the face
		// lighter than it, so the thumb reads as the raised part.
		const rgb_color face = at(start + 2, across - 3);
		EXPECT_LE(Luminance(at(start, across)), Luminance(track) - 60);
		EXPECT_LE(Luminance(at(end, across)), Luminance(track) - 60);
		EXPECT_GE(Luminance(face), Luminance(track) + 40);

		// The grip: in the middle of the thumb, along it, a groove darker than the face.
		bool groove = false;
		for (float along = start + 3; along <= end - 3; along++)
			groove = groove || Luminance(at(along, across)) <= Luminance(face) - 60;
		EXPECT_TRUE(groove);
	}
}

TEST_F(ScrollBarLook, ArrowsAreSolidEvenTriangles)
{
	struct Arrow {
		BScrollBar* bar;
		bool decrement;
	};
	std::vector<Arrow> arrows;
	for (BScrollBar* bar : fBars) {
		arrows.push_back({bar, true});
		arrows.push_back({bar, false});
	}
	for (const Arrow& arrow : arrows) {
		SCOPED_TRACE(std::string(arrow.bar->Name()) + (arrow.decrement ? " decrement" : " increment"));
		const bool vertical = arrow.bar->Orientation() == B_VERTICAL;
		BRect button = Part(arrow.bar, arrow.decrement);
		// Black pixels per line across the bar, in order along it, and where each line's run is centred.
		std::vector<int32> widths;
		std::vector<float> centres;
		const float alongStart = vertical ? button.top : button.left;
		const float alongEnd = vertical ? button.bottom : button.right;
		const float acrossStart = vertical ? button.left : button.top;
		const float acrossEnd = vertical ? button.right : button.bottom;
		for (float along = alongStart; along <= alongEnd; along++) {
			int32 count = 0;
			float first = -1;
			float last = -1;
			for (float across = acrossStart; across <= acrossEnd; across++) {
				rgb_color c = vertical ? Pixel(arrow.bar, across, along) : Pixel(arrow.bar, along, across);
				if (Luminance(c) < 40) {
					if (count == 0)
						first = across;
					last = across;
					count++;
				}
			}
			if (count > 0) {
				EXPECT_EQ(count, last - first + 1) << "a gap in a row of the triangle";
				widths.push_back(count);
				centres.push_back((first + last) / 2);
			}
		}
		// Pointing away from the track: growing towards it for the decrement arrow, shrinking for the other.
		std::vector<int32> expected{1, 3, 5, 7};
		if (!arrow.decrement)
			expected.assign({7, 5, 3, 1});
		EXPECT_EQ(expected, widths);
		for (float centre : centres)
			EXPECT_EQ((acrossStart + acrossEnd) / 2, centre);
	}
}

TEST_F(ScrollBarLook, ADisabledBarShowsNoThumbAndGreyArrows)
{
	EXPECT_FALSE(Thumb(fDisabled).IsValid());
	BRect button = Part(fDisabled, true);
	const float middle = (button.top + button.bottom) / 2;
	// Inside the button's outline and bevel: no black, but the triangle's grey.
	bool grey = false;
	for (float x = button.left + 2; x <= button.right - 2; x++) {
		int luminance = Luminance(Pixel(fDisabled, x, middle));
		EXPECT_GE(luminance, 100);
		grey = grey || luminance < 200;
	}
	EXPECT_TRUE(grey);
}
