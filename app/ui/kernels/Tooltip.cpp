/*
 * Decides whether a tooltip appears, cuts its text into title and body, and works out where text
 * and box go. PlaceTooltip picks the text's corner in surface pixels from the pointer's area, and
 * TooltipBox grows that corner and the same width and height into a box in window pixels. The
 * functions keep no state. The title gap is allowed for in both placing and boxing, so a change to
 * it moves the two together.
 */
#include "ui/kernels/Tooltip.h"

namespace qor::ui {

namespace {

constexpr double GAP = 2;
// From the pointer or an area's edge to the text: the box margin and the gap.
constexpr double OFFSET = kTooltipBoxMargin + GAP;
// Right-aligned texts keep one pixel more.
constexpr double RIGHT_OFFSET = OFFSET + 1;
// 12 + 2 + 6 = 20: the box reaches the title gap further below the text than above it.
constexpr double BOTTOM_OFFSET = OFFSET + kTooltipTitleGap;

}  // namespace

bool TooltipShows(bool enabled, bool mouseIdle, bool shiftHeld, bool windowFocused, bool hasText)
{
    return enabled && (mouseIdle || shiftHeld) && windowFocused && hasText;
}

TooltipText SplitTooltip(std::string_view text)
{
    // The last character is left out of the search, so "ends in#" has no separator and stays
    // whole, while "A##" splits into "A" and "#".
    const size_t separator = text.empty() ? std::string_view::npos : text.substr(0, text.size() - 1).find('#');
    if (separator == std::string_view::npos)
        return {"", std::string(text)};
    return {std::string(text.substr(0, separator)), std::string(text.substr(separator + 1))};
}

TooltipPoint PlaceTooltip(const TooltipScene& s, double width, double height)
{
    const bool leftHalf = s.mouseX < s.ideWidth / 2;
    const double rightAligned = s.rightX - width - RIGHT_OFFSET;
    const double namBottom = s.namY + s.namH;
    // Only exactly -1 places the text under the open menu; another negative layer such as -2 goes
    // on to the placement by pointer.
    if (s.contextLayer == -1)
        return {leftHalf ? s.namX + OFFSET : rightAligned, s.dropdownBottom + s.margin};
    // The bottom edge itself counts as below the area. Here the text is anchored to the bottom of
    // the nametable or CHR area and no longer follows the pointer's height.
    if (s.mouseY >= namBottom) {
        if (leftHalf)
            return {s.namX + OFFSET, namBottom - height - BOTTOM_OFFSET};
        return {rightAligned, s.chrY + s.chrH - height - BOTTOM_OFFSET};
    }
    // Centres the text on the pointer's height, lifted by the title gap: a pointer at 100 and a
    // text 40 high give 100 - 20 - 6 = 74.
    TooltipPoint at{0, s.mouseY - height / 2 - kTooltipTitleGap};
    const double top = s.workspaceY + OFFSET;
    if (s.mouseX < s.namX) {
        at.x = s.namX + OFFSET;
        // The top limit is tested first, so a text too tall to meet both limits keeps to the top
        // one.
        if (at.y < top)
            at.y = top;
        else if (at.y > namBottom - height - OFFSET)
            at.y = namBottom - height - OFFSET;
    } else if (s.mouseX < s.rightX) {
        at.x = leftHalf ? s.mouseX + OFFSET : rightAligned;
        // Only a text above the workspace's bare top is moved down.
        if (at.y < s.workspaceY)
            at.y = top;
    } else {
        at.x = rightAligned;
        if (at.y < top)
            at.y = top;
    }
    return at;
}

TooltipRect TooltipBox(TooltipPoint at, double width, double height, double zoom, double inset)
{
    // An inset of 0 leaves the full 12 pixels around the text, the border's 2 leaves 10. The box
    // is scaled first and then loses one window pixel at right and bottom, which makes those edges
    // inclusive at any zoom.
    const double outside = kTooltipBoxMargin - inset;
    return {(at.x - outside) * zoom, (at.y - outside) * zoom, (at.x + width + outside) * zoom - 1,
        (at.y + height + outside + kTooltipTitleGap) * zoom - 1};
}

}  // namespace qor::ui
