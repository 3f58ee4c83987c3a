// One private X connection with its own unmapped window and the atoms of the clipboard protocol.
// Every wait on it is bounded; the errors the server reports on it are kept for the caller to read
// (see XErrors.h) instead of ending the process.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

namespace sorvex {

struct ClipboardAtoms {
    Atom clipboard = None;
    Atom targets = None;
    Atom timestamp = None;
    Atom png = None;
    Atom incr = None;
    Atom manager = None;      // CLIPBOARD_MANAGER
    Atom saveTargets = None;  // SAVE_TARGETS
    Atom property = None;     // where this library asks owners to put what it requested
};

using Clock = std::chrono::steady_clock;

class XConnection {
public:
    // Opens the display named by DISPLAY; valid() is false when there is none.
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool valid() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    Window window() const { return window_; }
    const ClipboardAtoms& atoms() const { return atoms_; }

    // Waits until an event that `match` accepts arrives or the deadline passes; false on time-out or
    // a broken connection. Events not matched stay queued.
    bool WaitFor(
        XEvent& event, Bool (*match)(Display*, XEvent*, XPointer), XPointer argument, Clock::time_point deadline);

    // Waits until the connection has something to read, `wakeFd` becomes readable or the time is up.
    enum class Ready { kTimeOut, kSomething, kBroken };
    Ready Poll(int wakeFd, int timeoutMs);

    // A server timestamp, from a zero-length change of a property of the connection's own window.
    bool ServerTime(Time& time, Clock::time_point deadline);

private:
    Display* display_ = nullptr;
    Window window_ = None;
    ClipboardAtoms atoms_;
};

}  // namespace sorvex
