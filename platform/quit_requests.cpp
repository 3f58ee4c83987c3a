/*
 * Counts quit requests in an atomic and wakes a poller through a pipe that is made on the first
 * call of QuitRequestFd.
 */
#include "platform/quit_requests.h"

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<unsigned> s_count{0};
std::atomic<int> s_wakeEnd{-1};

}  // namespace

void NoteQuitRequest()
{
    s_count.fetch_add(1, std::memory_order_relaxed);
    const int end = s_wakeEnd.load();
    if (end >= 0) {
        // A full pipe is readable already.
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = write(end, &wake, 1);
    }
}

unsigned QuitRequestsSoFar() { return s_count.load(std::memory_order_relaxed); }

int QuitRequestFd()
{
    static const int readEnd = [] {
        int ends[2];
        // Non-blocking at both ends: a full pipe cannot hold up the signal handler, and the
        // draining read ends once the pipe is empty. A failure is remembered, not retried.
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return -1;
        }
        s_wakeEnd.store(ends[1]);
        return ends[0];
    }();
    return readEnd;
}

void TakeQuitWakeups()
{
    const int fd = QuitRequestFd();
    char wakes[64];
    while (fd >= 0 && read(fd, wakes, sizeof wakes) > 0) {
    }
}

}  // namespace platform
