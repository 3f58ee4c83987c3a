#include "Host/Timing.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

int g_SleepMargin = 10;

namespace {

constexpr int64_t Timing_LongestSleep = 3'000'000;

int64_t SystemNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

void SystemWait(int64_t microseconds)
{
    timespec remaining{
        static_cast<time_t>(microseconds / 1'000'000), static_cast<long>(microseconds % 1'000'000) * 1000};
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) { }
}

const TimingClock g_SystemClock{SystemNow, SystemWait};

const TimingClock* g_Clock = &g_SystemClock;
int64_t g_ClockStart = 0;
MessagePump g_MessagePump;

}  // namespace

void Timing_Init() { g_ClockStart = g_Clock->now(); }

int64_t Timing_Time() { return g_Clock->now() - g_ClockStart; }

void Timing_Sleep(int64_t microseconds, bool pump)
{
    if (microseconds <= 0)
        return;
    if (microseconds > Timing_LongestSleep)
        microseconds = Timing_LongestSleep;

    if (!pump) {
        g_Clock->wait(microseconds);
        return;
    }

    // With a message wait the first wait lasts until the deadline or the first message, then the pump;
    // what comes after that waits for the pump at the deadline, so a frame that nothing disturbs wakes
    // once and a flood of input (a fast mouse) wakes it at most twice.
    // Without one a long wait keeps its coarse part: all but the last sleep margin in one unpumped
    // wait, then the last margin in waits of at most a margin with the messages pumped after each, so
    // the window is never left unpumped for longer than a margin there. A wait of at most two margins
    // is waited whole: the frame pumped just before it and the pump after it falls on the deadline, so
    // a 60 Hz frame wakes once; each wake-up costs a sleeping program more than its pump does. Never a
    // spin: the timer here wakes within a fraction of a millisecond. A clock that goes backwards ends
    // the wait.
    const int64_t start = Timing_Time();
    const int64_t end = start + microseconds;
    const int64_t margin = std::max<int64_t>(g_SleepMargin, 1) * 1000;
    const bool coarse = g_MessagePump.waitForMessages == nullptr && microseconds > 2 * margin;
    if (g_MessagePump.waitForMessages) {
        g_MessagePump.waitForMessages(microseconds);
        Timing_PumpMessages();
    } else if (coarse) {
        g_Clock->wait(microseconds - margin);
        Timing_PumpMessages();
    }
    const int64_t longestWait = coarse ? margin : microseconds;
    for (int64_t now = Timing_Time(); start <= now && now < end; now = Timing_Time()) {
        g_Clock->wait(std::min(end - now, longestWait));
        Timing_PumpMessages();
    }
}

void Timing_SetMessagePump(const MessagePump& pump) { g_MessagePump = pump; }

void Timing_PumpMessages()
{
    if (g_MessagePump.pump)
        g_MessagePump.pump();
}

void Timing_SetClock(const TimingClock* clock)
{
    g_Clock = clock ? clock : &g_SystemClock;
    Timing_Init();
}

bool Timing_UsesSystemClock() { return g_Clock == &g_SystemClock; }
