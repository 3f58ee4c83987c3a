#pragma once
// A tooltip: whether it shows, where its text goes on the application surface, the two rectangles
// of its box in window pixels, and its split into a title and a body at the first "#".

#include <string>
#include <string_view>

namespace qor::ui {

inline constexpr double kTooltipBoxMargin = 12;
inline constexpr double kTooltipBorder = 2;
inline constexpr double kTooltipTitleGap = 6;

// Shift shows the tooltip at once, without waiting for the pointer to rest.
bool TooltipShows(bool enabled, bool mouseIdle, bool shiftHeld, bool windowFocused, bool hasText);

struct TooltipText {
    std::string title, body;
    bool operator==(const TooltipText&) const = default;
};

// The separator is the first "#" that is not the text's last character.
TooltipText SplitTooltip(std::string_view text);

// The interface's areas and the pointer, in application-surface pixels.
struct TooltipScene {
    double contextLayer = 0;
    double mouseX = 0, mouseY = 0;
    double namX = 0, namY = 0, namH = 0;
    double chrY = 0, chrH = 0;
    double rightX = 0, workspaceY = 0, ideWidth = 0;
    double dropdownBottom = 0, margin = 0;
};

struct TooltipPoint {
    double x = 0, y = 0;
    bool operator==(const TooltipPoint&) const = default;
};

// The top-left corner of a text `width` x `height` (whole text, application-surface pixels).
TooltipPoint PlaceTooltip(const TooltipScene& scene, double width, double height);

struct TooltipRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TooltipRect&) const = default;
};

// The box around text at `at`, `inset` pixels in from its outer edge, in window pixels at `zoom`;
// inset 0 is the highlight frame, kTooltipBorder the body.
TooltipRect TooltipBox(TooltipPoint at, double width, double height, double zoom, double inset);

}  // namespace qor::ui
