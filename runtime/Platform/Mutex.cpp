#include "Platform/Mutex.h"

#include <linux/futex.h>
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

// Locks are held for a few instructions (pool allocations, reference counts), so a contending
// thread spins briefly before the kernel puts it to sleep.
constexpr int SPIN_COUNT = 0x400;

// Without the process-wide barrier a wake can be missed; a sleeper then looks again after this long.
constexpr timespec UNBARRIERED_SLEEP{0, 1000000};

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

uint32_t* FutexWord(std::atomic<uint32_t>& word) { return reinterpret_cast<uint32_t*>(&word); }

long MembarrierCall(int command) { return syscall(SYS_membarrier, command, 0, 0); }

// A full memory barrier on every running thread of the process. A process registers before its first
// expedited barrier (a forked child again, since registration belongs to the address space).
bool ProcessWideBarrier()
{
    if (MembarrierCall(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) {
        return true;
    }
    return errno == EPERM && MembarrierCall(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0
        && MembarrierCall(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0;
}

} // namespace

Mutex* Mutex::Init(const char* name) { return new Mutex(name); }

void Mutex::LockContended()
{
    for (int spin = 0; spin < SPIN_COUNT; ++spin) {
        CpuRelax();
        if (m_state.load(std::memory_order_relaxed) == Free && TryTake()) {
            return;
        }
    }
    // Allocation entries take this path too, so the caller's errno survives it.
    const int savedErrno = errno;
    bool slept = false;
    while (!TryTake()) {
        uint32_t seen = Held;
        if (!m_state.compare_exchange_strong(seen, HeldWithSleepers, std::memory_order_relaxed)
            && seen != HeldWithSleepers) {
            continue; // freed meanwhile: try again
        }
        m_wakeFlag.store(1, std::memory_order_seq_cst);
        const bool barrierDone = ProcessWideBarrier();
        syscall(SYS_futex, FutexWord(m_state), FUTEX_WAIT_PRIVATE, HeldWithSleepers,
            barrierDone ? nullptr : &UNBARRIERED_SLEEP, nullptr, 0);
        slept = true;
    }
    if (slept) {
        // This thread may have taken the wake meant for all sleepers: its unlock passes it on.
        m_wakeFlag.store(1, std::memory_order_relaxed);
    }
    errno = savedErrno;
}

void Mutex::WakeSleeper()
{
    if (m_wakeFlag.exchange(0, std::memory_order_relaxed) == 0) {
        return;
    }
    const int savedErrno = errno;
    syscall(SYS_futex, FutexWord(m_state), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    errno = savedErrno;
}
