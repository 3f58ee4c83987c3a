// The termination signals counted on their way to SDL's handler, which only marks a close request
// for its next pump: a frame that leaves the pump out must know that one came, and so must a modal
// dialog's wait (platform/quit_requests.h). A program that has not ended in order some seconds after
// SIGTERM (stuck in a wait that no pump ends) is ended by SIGALRM's default action, so SIGTERM always
// ends it. SIGHUP (the terminal it was started from closed, an ssh connection dropped) would end it
// at once by its default action, without the game end and its autosave: it is taken as SIGTERM.

#include "platform/sdl/sdl_window_system.h"

#include "platform/quit_requests.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace platform::sdl {

namespace {

std::atomic<unsigned> s_graceSeconds{10};
std::atomic<bool> s_graceArmed{false};

void CountThenPassOn(int signal);

// A termination signal, and SDL's handler of it while ours stands in front.
struct Watched {
    int signal;
    struct sigaction taken;
    bool counting;
};
Watched s_watched[] = {{SIGINT, {}, false}, {SIGTERM, {}, false}};

// Ours, with the mask and flags of the one it stands in front of.
struct sigaction Counter(const Watched& watched)
{
    struct sigaction action = watched.taken;
    action.sa_handler = CountThenPassOn;
    return action;
}

// Signal-safe: sigaction and alarm only.
void ArmGrace()
{
    if (s_graceArmed.exchange(true))
        return;
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigemptyset(&ending.sa_mask);
    sigaction(SIGALRM, &ending, nullptr);
    alarm(s_graceSeconds.load());
}

void CountThenPassOn(int signal)
{
    NoteQuitRequest();
    if (signal == SIGTERM)
        ArmGrace();
    for (const Watched& watched : s_watched) {
        if (watched.signal != signal || !watched.counting)
            continue;
        watched.taken.sa_handler(signal);
        // SDL's handler puts itself back in place at every signal.
        const struct sigaction counter = Counter(watched);
        sigaction(signal, &counter, nullptr);
    }
}

const Watched& WatchedOf(int signal)
{
    for (const Watched& watched : s_watched)
        if (watched.signal == signal)
            return watched;
    std::abort();
}

void HangUpAsTerminate(int) { CountThenPassOn(SIGTERM); }

// SIGHUP's handling before ours; `held` while ours stands.
struct sigaction s_hangUpTaken {};
bool s_hangUpHeld = false;

// Only where SIGTERM ends the program in order, and not where SIGHUP is ignored (nohup).
void TakeHangUpAsTerminate()
{
    const Watched& terminate = WatchedOf(SIGTERM);
    struct sigaction current {};
    sigaction(SIGHUP, nullptr, &current);
    if (s_hangUpHeld || !terminate.counting || current.sa_handler != SIG_DFL)
        return;
    s_hangUpTaken = current;
    s_hangUpHeld = true;
    struct sigaction ours = Counter(terminate);
    ours.sa_handler = HangUpAsTerminate;
    sigaction(SIGHUP, &ours, nullptr);
}

}  // namespace

void CountQuitSignals()
{
    for (Watched& watched : s_watched) {
        struct sigaction current {};
        sigaction(watched.signal, nullptr, &current);
        // Only a plain handler (SDL's kind) can mark a close request for the pump: the rest need no count.
        if (watched.counting || (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler == SIG_DFL
            || current.sa_handler == SIG_IGN)
            continue;
        watched.taken = current;
        watched.counting = true;
        const struct sigaction counter = Counter(watched);
        sigaction(watched.signal, &counter, nullptr);
    }
    TakeHangUpAsTerminate();
}

void StopCountingQuitSignals()
{
    // The window system ends after the loop did: the program is ending in order.
    if (s_graceArmed.exchange(false))
        alarm(0);
    for (Watched& watched : s_watched) {
        if (watched.counting)
            sigaction(watched.signal, &watched.taken, nullptr);
        watched.counting = false;
    }
    if (s_hangUpHeld)
        sigaction(SIGHUP, &s_hangUpTaken, nullptr);
    s_hangUpHeld = false;
}

void SetQuitGrace(unsigned seconds) { s_graceSeconds.store(seconds); }

}  // namespace platform::sdl
