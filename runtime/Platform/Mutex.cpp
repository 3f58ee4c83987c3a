#include "Platform/Mutex.h"

namespace {

// Locks are held for a few instructions (pool allocations, reference counts), so a contending
// thread spins briefly before the kernel puts it to sleep.
constexpr int SPIN_COUNT = 0x400;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

Mutex::Mutex(const char*) {}
Mutex::~Mutex() = default;

Mutex* Mutex::Init(const char* name) { return new Mutex(name); }

bool Mutex::Lock()
{
    for (int spin = 0; spin < SPIN_COUNT; ++spin) {
        if (m_lock.try_lock())
            return true;
        CpuRelax();
    }
    m_lock.lock();
    return true;
}

void Mutex::Unlock() { m_lock.unlock(); }
