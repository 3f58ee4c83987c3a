/*
 * Keeps a failure flag for each tracked display in a fixed table, which the process-wide Xlib
 * handler searches by display pointer. A slot whose display is null is free: TrackErrors claims
 * one by compare-exchange, so two threads cannot take the same slot, and UntrackErrors frees it by
 * storing null.
 */
#include "XErrors.h"

#include <array>
#include <atomic>
#include <mutex>

namespace sorvex {

namespace {

// A main-thread requestor and the serving thread at most, with room to spare.
constexpr int kSlots = 8;

struct Slot {
    std::atomic<Display*> display{nullptr};
    std::atomic<bool> failed{false};
};

std::array<Slot, kSlots> slots;
XErrorHandler previous = nullptr;
std::once_flag installed;

Slot* Find(Display* display)
{
    for (Slot& slot : slots)
        if (slot.display.load() == display)
            return &slot;
    return nullptr;
}

int OnError(Display* display, XErrorEvent* error)
{
    if (Slot* slot = Find(display)) {
        slot->failed = true;
        return 0;
    }
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void TrackErrors(Display* display)
{
    // Installing a second time would make `previous` point at OnError itself, and an error of an
    // untracked display would then call it without end.
    std::call_once(installed, [] { previous = XSetErrorHandler(OnError); });
    for (Slot& slot : slots) {
        Display* empty = nullptr;
        if (slot.display.compare_exchange_strong(empty, display)) {
            slot.failed = false;
            return;
        }
    }
}

void UntrackErrors(Display* display)
{
    if (Slot* slot = Find(display))
        slot->display = nullptr;
}

// Errors arrive some time after the request that caused them, so a caller needs a round trip such
// as XSync first. The exchange reads and clears in one step, so an error coming in meanwhile is
// not lost.
bool TakeError(Display* display)
{
    Slot* slot = Find(display);
    return slot != nullptr && slot->failed.exchange(false);
}

}  // namespace sorvex
