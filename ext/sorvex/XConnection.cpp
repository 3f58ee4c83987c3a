/*
 * Opens a display connection, creates an InputOnly window placed off screen that reports property
 * changes, and interns the clipboard atoms. Waiting alternates between Xlib's event queue and poll
 * on the connection's socket; the queue comes first, since events Xlib has already read no longer
 * make the socket readable. ServerTime builds on WaitFor and needs the PropertyChangeMask selected
 * at creation. When the display does not open, Poll, WaitFor and ServerTime must not be called, as
 * they use it unchecked.
 */
#include "XConnection.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>

#include "XErrors.h"

namespace sorvex {

XConnection::XConnection()
{
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr)
        return;
    TrackErrors(display_);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
        CopyFromParent, CWEventMask, &attributes);
    atoms_.clipboard = XInternAtom(display_, "CLIPBOARD", False);
    atoms_.targets = XInternAtom(display_, "TARGETS", False);
    atoms_.timestamp = XInternAtom(display_, "TIMESTAMP", False);
    atoms_.png = XInternAtom(display_, "image/png", False);
    atoms_.incr = XInternAtom(display_, "INCR", False);
    atoms_.manager = XInternAtom(display_, "CLIPBOARD_MANAGER", False);
    atoms_.saveTargets = XInternAtom(display_, "SAVE_TARGETS", False);
    atoms_.property = XInternAtom(display_, "SORVEX_TRANSFER", False);
}

XConnection::~XConnection()
{
    if (display_ == nullptr)
        return;
    if (window_ != None)
        XDestroyWindow(display_, window_);
    // The round trip makes the server handle the destroy and brings in the last errors while the
    // display still has its slot; after UntrackErrors they would go to the previous handler.
    XSync(display_, False);
    UntrackErrors(display_);
    XCloseDisplay(display_);
}

XConnection::Ready XConnection::Poll(int wakeFd, int timeoutMs)
{
    if (XEventsQueued(display_, QueuedAlready) > 0)
        return Ready::kSomething;
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    // A negative timeout would make poll wait without end, so -5, say, becomes 0 and returns at
    // once.
    const int ready = poll(fds, 2, std::max(timeoutMs, 0));
    if (ready > 0 && (fds[0].revents & (POLLERR | POLLHUP)) != 0)
        return Ready::kBroken;
    return ready > 0 ? Ready::kSomething : Ready::kTimeOut;
}

bool XConnection::WaitFor(
    XEvent& event, Bool (*match)(Display*, XEvent*, XPointer), XPointer argument, Clock::time_point deadline)
{
    for (;;) {
        if (XCheckIfEvent(display_, &event, match, argument))
            return true;
        // Whole milliseconds, rounded down: with 0.4 ms left this is 0 and the wait ends.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        // XPending reads whatever arrived, so the next check sees it.
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(left));
        if (ready < 0 || (fd.revents & (POLLERR | POLLHUP)) != 0)
            return false;
        XPending(display_);
    }
}

namespace {

struct PropertyOf {
    Window window;
    Atom property;
};

// Deleting a property raises PropertyNotify too, with another state; asking for PropertyNewValue
// keeps a deletion from passing for the change ServerTime made.
Bool IsNewValue(Display*, XEvent* event, XPointer argument)
{
    const auto* want = reinterpret_cast<const PropertyOf*>(argument);
    return event->type == PropertyNotify && event->xproperty.window == want->window
        && event->xproperty.atom == want->property && event->xproperty.state == PropertyNewValue;
}

}  // namespace

bool XConnection::ServerTime(Time& time, Clock::time_point deadline)
{
    // Appending zero bytes adds nothing to the property, yet the server still announces a change,
    // and that event carries its time.
    XChangeProperty(display_, window_, atoms_.property, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(display_);
    PropertyOf want{window_, atoms_.property};
    XEvent event;
    if (!WaitFor(event, IsNewValue, reinterpret_cast<XPointer>(&want), deadline))
        return false;
    time = event.xproperty.time;
    return true;
}

}  // namespace sorvex
