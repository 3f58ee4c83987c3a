// The monitors: the visible part of a rectangle on each, the monitor a window belongs to, and
// bringing back a window that lies on none.

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Window/Run_Window.h"

namespace {

// Indices into the desktop and visible arrays of a MonitorEntry, in the order left, top, right,
// bottom.
enum Edge { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

// The point of [low, high] nearest to the span [start, end].
double NearestOnSpan(double start, double end, double low, double high, double& other)
{
    // The return value is the point on the window's span and other the point on the monitor's. The
    // caller subtracts one from the other, so a gap shows as their difference.
    if (low > end) {
        other = low;
        return end;
    }
    if (start > high) {
        other = high;
        return start;
    }
    // The spans meet here, so both points are the same and this axis adds 0 to the distance.
    const double clamped = std::clamp(start, low, high);
    other = clamped;
    return clamped;
}

}  // namespace

// Gives one entry per monitor in the system's order, so an index into the result is also the
// monitor's index. The list is empty without a window system.
std::vector<MonitorEntry> Window_GetVisibleRects(int x1, int y1, int x2, int y2)
{
    std::vector<MonitorEntry> entries;
    platform::WindowSystem* system = Window_System();
    if (system == nullptr)
        return entries;
    for (const platform::Monitor& monitor : system->Monitors()) {
        const platform::Rectangle& bounds = monitor.bounds;
        MonitorEntry entry;
        entry.desktop[LEFT] = bounds.left;
        entry.desktop[TOP] = bounds.top;
        entry.desktop[RIGHT] = bounds.right;
        entry.desktop[BOTTOM] = bounds.bottom;
        // Strict comparisons: a rectangle that just touches an edge shows nothing there, and
        // visible keeps its initial values.
        if (x2 > bounds.left && x1 < bounds.right && y2 > bounds.top && y1 < bounds.bottom) {
            entry.visible[LEFT] = std::max(x1, bounds.left);
            entry.visible[TOP] = std::max(y1, bounds.top);
            entry.visible[RIGHT] = std::min(x2, bounds.right);
            entry.visible[BOTTOM] = std::min(y2, bounds.bottom);
        }
        entries.push_back(entry);
    }
    return entries;
}

// Reads desktop and not visible, so the list may have been built for another rectangle. An overlap
// beats a near monitor even with allowNearest; -1 means no choice.
int Window_PickMonitor(
    int x, int y, int width, int height, const std::vector<MonitorEntry>& monitors, bool allowNearest)
{
    // Widened to double before adding, so a far position plus a size can't overflow int.
    const double left = x, top = y, right = double(x) + width, bottom = double(y) + height;
    int overlapping = -1;
    double largestArea = -1.0;
    int nearest = -1;
    double nearestDistance = 0.0;
    for (int index = 0; index < static_cast<int>(monitors.size()); ++index) {
        const double* d = monitors[index].desktop;
        // Touching counts as overlapping here, with an area of 0. That is why largestArea starts
        // below 0.
        const bool overlaps = !(d[LEFT] > right || left > d[RIGHT] || d[TOP] > bottom || top > d[BOTTOM]);
        if (overlaps) {
            const double area = (std::min(right, d[RIGHT]) - std::max(left, d[LEFT]))
                * (std::min(bottom, d[BOTTOM]) - std::max(top, d[TOP]));
            // A strict comparison, so of two equal areas the lower index stays chosen.
            if (area > largestArea) {
                largestArea = area;
                overlapping = index;
            }
            continue;
        }
        double monitorX = 0, monitorY = 0;
        const double windowX = NearestOnSpan(left, right, d[LEFT], d[RIGHT], monitorX);
        const double windowY = NearestOnSpan(top, bottom, d[TOP], d[BOTTOM], monitorY);
        const double distance = std::hypot(monitorX - windowX, monitorY - windowY);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    if (overlapping >= 0)
        return overlapping;
    return allowNearest ? nearest : -1;
}

void Window_KeepOnMonitor()
{
    platform::Window* window = Window_Handle();
    if (window == nullptr)
        return;
    const platform::Point position = window->ClientPosition();
    const platform::Size size = window->ClientSize();
    const std::vector<MonitorEntry> monitors
        = Window_GetVisibleRects(position.x, position.y, position.x + size.width, position.y + size.height);
    if (monitors.empty())
        return;
    // A window that overlaps or touches some monitor is left where it is.
    if (Window_PickMonitor(position.x, position.y, size.width, size.height, monitors, false) >= 0)
        return;
    // The list isn't empty and nothing overlaps, so this gives a valid index.
    const int nearest = Window_PickMonitor(position.x, position.y, size.width, size.height, monitors, true);
    const double* d = monitors[nearest].desktop;
    const int left = static_cast<int>(d[LEFT]), top = static_cast<int>(d[TOP]);
    const int right = static_cast<int>(d[RIGHT]), bottom = static_cast<int>(d[BOTTOM]);
    int x = position.x;
    // Each axis moves by itself, and just when the window lies wholly past that side. On a monitor
    // from 0 to 1920, a window 640 wide at x 2500 goes to 1280.
    if (position.x + size.width < left)
        x = left;
    else if (position.x > right)
        x = right - size.width;
    int y = position.y;
    if (position.y + size.height < top)
        y = top;
    else if (position.y > bottom)
        y = bottom - size.height;
    Window_SetPosition(x, y);
    Window_SetSize(size.width, size.height);
    // The size passed above is the one just read, so the flag is raised here and doesn't depend on
    // that request.
    WindowLayer_State().sizeChanged = true;
}
