#pragma once
// The runtime's microsecond clock and its precise sleep.
//
// Time comes from a replaceable clock (now + wait), so frame-timing code can be driven by a fake
// clock in tests; the system clock is CLOCK_MONOTONIC with a real sleep.

#include <cstdint>

struct TimingClock {
    int64_t (*now)();                    // microseconds from any fixed origin
    void (*wait)(int64_t microseconds);  // blocks for about that long
};

// Milliseconds by which the first wait of a pumping sleep without a message wait stops early; the rest
// is waited in waits of at most this long with the message pump run before the first and after each.
// Set from the command line, the options file and the timer resolution.
extern int g_SleepMargin;

// Restarts the clock: Timing_Time counts from here.
void Timing_Init();

// Microseconds since Timing_Init.
int64_t Timing_Time();

// The window layer's part in a pumping sleep.
struct MessagePump {
    void (*pump)() = nullptr;  // takes the window's messages
    // Blocks until the window has messages or that many microseconds passed; null: the clock's wait.
    void (*waitForMessages)(int64_t microseconds) = nullptr;
};

// Waits about that many microseconds (at most 3 seconds; 0 or less returns at once). With pump set,
// the window's messages keep flowing, never by a busy spin, and the pump runs after every wait, so the
// last pump falls on the deadline. With a message wait the first wait ends at the deadline or at the
// first message and the rest is waited whole: a sleep wakes once when nothing comes, at most twice
// when something does. Without one, a wait longer than two sleep margins is a coarse wait that stops
// one margin early, the pump, then waits of at most one margin; a shorter one is waited whole.
void Timing_Sleep(int64_t microseconds, bool pump);

// The window layer installs its message pump here; none by default ({}).
void Timing_SetMessagePump(const MessagePump& pump);
// Runs the installed pump once.
void Timing_PumpMessages();

// Replaces the clock (null restores the system clock) and restarts it.
void Timing_SetClock(const TimingClock* clock);

// No replaced clock is installed: time is the system's.
bool Timing_UsesSystemClock();
