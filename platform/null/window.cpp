/*
 * Models a window as plain fields: a size kept within optional limits, a position, and the monitor
 * it overlaps most. The monitor list is held by reference, so it must outlive the window, and a
 * later change to it shows in the next MonitorIndex.
 */
#include "platform/null/null_window_system.h"

#include <algorithm>

namespace platform {

namespace {

// A limit of 0 or less means none. The minimum is applied last and so wins a conflict: 50 with
// minimum 100 and maximum 80 gives 100.
int Clamp(int value, int minimum, int maximum)
{
    if (maximum > 0) {
        value = std::min(value, maximum);
    }
    return minimum > 0 ? std::max(value, minimum) : value;
}

long long OverlapArea(const Rectangle& a, const Rectangle& b)
{
    const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both sides are tested, since two negative ones would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

NullWindow::NullWindow(const WindowDescription& description, const std::vector<Monitor>& monitors)
    : m_monitors(monitors), m_caption(description.caption), m_frame(description.frame), m_size(description.clientSize),
      m_fullscreen(description.fullscreen)
{
    if (description.clientPosition) {
        m_position = *description.clientPosition;
    } else if (!monitors.empty()) {
        const Rectangle& screen = monitors.front().bounds;
        m_position
            = {screen.left + (screen.Width() - m_size.width) / 2, screen.top + (screen.Height() - m_size.height) / 2};
    }
}

void NullWindow::SetClientSize(Size size)
{
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    m_size
        = {Clamp(size.width, m_minimum.width, m_maximum.width), Clamp(size.height, m_minimum.height, m_maximum.height)};
}

void NullWindow::SetClientSizeLimits(Size minimum, Size maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // Brings the present size within the new limits at once.
    SetClientSize(m_size);
}

int NullWindow::MonitorIndex() const
{
    const Rectangle client{m_position.x, m_position.y, m_position.x + m_size.width, m_position.y + m_size.height};
    int best = 0;
    long long bestArea = 0;
    for (int index = 0; index < static_cast<int>(m_monitors.size()); ++index) {
        const long long area = OverlapArea(client, m_monitors[index].bounds);
        // Strictly greater, so a tie goes to the lower index; with no overlap the answer is 0.
        if (area > bestArea) {
            best = index;
            bestArea = area;
        }
    }
    return best;
}

}  // namespace platform
