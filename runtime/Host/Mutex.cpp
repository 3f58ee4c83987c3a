#include "Host/Mutex.h"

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

// Without the process-wide barrier an unlock can miss a new sleeper; a sleeper then looks again after this long.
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

// Registered while the process still has one thread, when the kernel need not wait for the other
// threads to pass a quiescent state (tens of milliseconds on a busy host); left to the first contended
// lock, that wait would fall into whatever frame took it.
[[maybe_unused]] const bool g_registeredAtLoad = MembarrierCall(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;

}  // namespace

Mutex* Mutex::Init(const char* name) { return new Mutex(name); }

bool Mutex::SpinFor(uint32_t taken)
{
    for (int spin = 0; spin < SPIN_COUNT; ++spin) {
        CpuRelax();
        if (m_state.load(std::memory_order_relaxed) == Free && TryTake(taken)) {
            return true;
        }
    }
    return false;
}

void Mutex::LockContended()
{
    if (SpinFor(Held)) {
        return;
    }
    // Allocation entries take this path too, so the caller's errno survives it.
    const int savedErrno = errno;
    m_sleepers.fetch_add(1, std::memory_order_seq_cst);
    const bool barrierDone = ProcessWideBarrier();
    // Once counted, a thread takes the lock marked 2, so that its unlock wakes the next sleeper.
    while (m_state.exchange(HeldWithSleepers, std::memory_order_acquire) != Free) {
        syscall(SYS_futex, FutexWord(m_state), FUTEX_WAIT_PRIVATE, HeldWithSleepers,
            barrierDone ? nullptr : &UNBARRIERED_SLEEP, nullptr, 0);
        if (SpinFor(HeldWithSleepers)) {
            break;
        }
    }
    m_sleepers.fetch_sub(1, std::memory_order_relaxed);
    errno = savedErrno;
}

void Mutex::UnlockWithSleepers()
{
    if (m_state.exchange(Free, std::memory_order_release) == HeldWithSleepers) {
        WakeSleeper();
    }
}

void Mutex::WakeSleeper()
{
    const int savedErrno = errno;
    syscall(SYS_futex, FutexWord(m_state), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    errno = savedErrno;
}
