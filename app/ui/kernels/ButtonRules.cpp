/*
 * Computes button and switch geometry, states and frames, click targets and menu positions purely
 * from the arguments. No state is kept between calls, so the caller holds switch counters and
 * passes them back in. Those counters run from 1, and both the stepping and the frame numbers rely
 * on that.
 */
#include "ui/kernels/ButtonRules.h"

#include <algorithm>
#include <cmath>

namespace qor::ui {

namespace {

constexpr int TAB = 1, SWITCH = 9;
constexpr double EPSILON = 0.00001;
// A caption starts clear of the mouse-over marker, two pixels along the left edge.
constexpr double MARKER_ROOM = 3;

// Raises an odd whole width by one, so 37 becomes 38; the tolerance absorbs rounding noise in the
// remainder.
double Even(double width) { return std::fabs(std::fmod(width, 2)) > EPSILON ? width + 1 : width; }

double PaddedTop(const SizeStyle& style, const Margins& margins)
{
    return style.type == TAB ? margins.tab : margins.top;
}

}  // namespace

ButtonBox ButtonSize(const SizeStyle& style, const Margins& margins, double x, double width, const Caption& caption,
    bool padded, bool popup)
{
    ButtonBox box{x, width, style.height, margins.border, margins.top};
    if (caption.sprite) {
        box.width = caption.width;
        box.height = caption.height;
    } else if (width == 0) {
        box.width = caption.width;
    }
    if (padded) {
        box.width += 2 * margins.border;
        if (style.centred)
            box.textX = std::floor(box.width / 2);
        box.textY = PaddedTop(style, margins);
        if (caption.sprite)
            box.height += 2 * box.textY;
    }
    if (popup)
        box.textY = margins.popupTop;
    // Rounding comes after padding and before the steps that use the final width. A 25 wide text
    // with borders of 6 gives 37, then 38; right alignment subtracts that 38, so the right edge
    // lands on the given x.
    box.width = Even(box.width);
    // A caption wider than its margin leaves room for moves left, so it ends inside the button.
    if (!caption.sprite && !style.centred && box.textX + caption.width > box.width)
        box.textX = std::max(MARKER_ROOM, box.width - caption.width);
    if (style.rightAligned)
        box.x -= box.width;
    return box;
}

ButtonBox SwitchSize(const SizeStyle& style, const Margins& margins, double x, double width, bool padded)
{
    ButtonBox box{x, width, style.height, margins.border, margins.top};
    if (padded) {
        box.width += 2 * margins.border;
        box.textY = PaddedTop(style, margins);
        box.height += 2 * box.textY;
    }
    box.width = Even(box.width);
    if (style.centred) {
        box.textX = box.width / 2;
        box.textY = 3;
    }
    if (style.rightAligned)
        box.x -= box.width;
    return box;
}

bool InSpan(double start, double length, double at) { return at >= start && at <= start + length - 1; }

int SwitchFirstState(double state, int states)
{
    // Clamping happens on the double, before the cast, so a huge value cannot overflow the int.
    // With two states, 0 gives 1, 1 gives 2 and 5 gives 2.
    const double counter = std::floor(state) + 1;
    if (counter < 1)
        return 1;
    return counter > states ? states : static_cast<int>(counter);
}

int SwitchStep(int counter, int states, bool left)
{
    if (left)
        return counter + 1 > states ? 1 : counter + 1;
    return counter - 1 < 1 ? states : counter - 1;
}

int ButtonFrame(const FrameState& state)
{
    // State 2 of a switch rests on frame 3 and shows 4 under the mouse.
    const int normal = state.type == SWITCH ? state.counter * 2 - 1 : 0;
    if (state.coveredByPopup)
        return normal;
    if (state.type == SWITCH)
        return state.mouseOver ? state.counter * 2 : normal;
    if (state.active || (state.type == TAB && state.currentTab))
        return 2;
    return state.mouseOver ? 1 : normal;
}

int ClickTarget(std::span<const int> layers)
{
    int target = -1, reference = 0;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const int layer = layers[static_cast<size_t>(i)];
        // Equality lets a later button win a tie: layers 0, -10, -10, 5 select index 2. Positive
        // layers never pass the starting reference of 0, so 5 and 7 together give -1.
        if (layer <= reference || layers.size() == 1) {
            target = i;
            reference = layer;
        }
    }
    return target;
}

bool TargetClickable(int layer, bool popup, int contextLayer) { return !popup || layer == contextLayer; }

double DropDownLeft(double titleX, double titleWidth, double widestText, double border, double surfaceWidth)
{
    const double column = widestText + 2 * border;
    if (titleX + column <= surfaceWidth)
        return titleX;
    // Title at 90, 20 wide, column 37 on a 120 surface: 127 overflows, so the column starts at 72
    // and its evened width ends at 110, the title's right edge.
    return titleX - (Even(column) - titleWidth);
}

double DropDownBottom(double titleY, double titleHeight, int rows, double rowPitch)
{
    return titleY + titleHeight + (rows + 1) * rowPitch;
}

}  // namespace qor::ui

namespace qor::ui {

Bar SeparatorBar(double x, double y, double space, double width, double height)
{
    // Flooring the half height turns 5 into 4, and a height of 1 into an empty bar.
    const double middle = y + space / 2, half = std::floor(height / 2);
    return {x, middle - half, x + width, middle + half};
}

}  // namespace qor::ui
