#pragma once
// The rules of the interface's buttons and switches that need no runtime: their size from a caption
// and a style, the hit rectangle, a switch's state stepping, the frame a button shows, which button
// under the mouse may take a click, and where a drop-down menu's column goes.

#include <span>

namespace qor::ui {

// The margins of a caption, from the controller's layout metrics.
struct Margins {
    double border = 6, top = 1, popupTop = 3, tab = 1;
};

// A style's part in a button's size.
struct SizeStyle {
    int type = 0;
    double height = 0;
    bool centred = false, rightAligned = false;
};

struct ButtonBox {
    double x = 0, width = 0, height = 0, textX = 0, textY = 0;
    bool operator==(const ButtonBox&) const = default;
};

// A button's caption: a text of the measured width, or a sprite of its own size.
struct Caption {
    bool sprite = false;
    double width = 0, height = 0;
};

// A button at x of the given width (0 fits a text caption); padded adds the borders. Widths are even.
// A left-aligned text caption that would run past the given width starts nearer the left edge, no
// nearer than the mouse-over marker allows.
ButtonBox ButtonSize(const SizeStyle& style, const Margins& margins, double x, double width, const Caption& caption,
    bool padded, bool popup);

// A switch is never sized from its captions; padded adds the borders and twice the top margin.
ButtonBox SwitchSize(const SizeStyle& style, const Margins& margins, double x, double width, bool padded);

// Whether `at` lies in the span of `length` from `start`, bounds included: the last place inside is
// start + length - 1. A button holds the points inside both its spans.
bool InSpan(double start, double length, double at);

// A switch's first state from a variable counted from 0, kept inside its states (a true value above
// 1 shows the on state).
int SwitchFirstState(double state, int states);

// A left press steps forwards, a right press alone backwards, both wrapping within 1 .. states.
int SwitchStep(int counter, int states, bool left);

// What decides the frame a button shows next.
struct FrameState {
    int type = 0, counter = 0;
    bool mouseOver = false, active = false, currentTab = false, coveredByPopup = false;
};

// Switches show 2k - 1, or 2k under the mouse; others 0, 1 under the mouse, 2 when active or the
// current tab; under an open popup only the normal frame.
int ButtonFrame(const FrameState& state);

// Of the layers of the buttons under the mouse, in the runtime's order: the index of the last one on
// the lowest (newest) layer at or below the main one; a lone button always; -1 for none.
int ClickTarget(std::span<const int> layers);

// While a popup is open the target takes clicks only on the current layer.
bool TargetClickable(int layer, bool popup, int contextLayer);

// The left edge of a drop-down's column under its title: right-aligned with the title when the
// column would leave the surface.
double DropDownLeft(double titleX, double titleWidth, double widestText, double border, double surfaceWidth);

// The y under an open drop-down of n rows, one row pitch more than the rows take.
double DropDownBottom(double titleY, double titleHeight, int rows, double rowPitch);

}  // namespace qor::ui

namespace qor::ui {

struct Bar {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Bar&) const = default;
};

// A separator's bar, centred on the middle of the gap below y; its height is made even.
Bar SeparatorBar(double x, double y, double space, double width, double height);

}  // namespace qor::ui
