#pragma once
// Named recursive lock. The name is accepted for the reader of the call site and not stored.
//
// State word: 0 free, 1 held, 2 held while threads may sleep on it. The holder's identity (the address of
// a thread-local marker) and its count of nested holds make the lock recursive without touching the state
// word again. A contending thread spins (0x400 rounds); then it counts itself as a sleeper, and until it
// gets the lock it marks the state 2, sleeps on it with a futex while it reads 2, and spins again when woken.
//
// With no sleepers, unlocking is a plain release store of 0 and a second read of the sleeper count, with no
// atomic read-modify-write: a thread that starts sleeping runs a process-wide memory barrier (membarrier)
// after counting itself, so either that read sees it, and the unlocker wakes one, or the sleeper sees the
// lock free. While there are sleepers, unlocking exchanges the state and wakes one when it read 2, as a
// futex lock does. Only taking the lock pays for one atomic compare-exchange.

#include <atomic>
#include <cstdint>

namespace MutexDetail {
// One per thread; its address names the thread as holder.
inline constinit thread_local char t_threadMarker = 0;
}  // namespace MutexDetail

class Mutex {
public:
    constexpr explicit Mutex(const char* = nullptr) { }
    ~Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Returns a new lock; the two forms differ only in returning the object.
    static Mutex* Init(const char* name);

    bool Lock()
    {
        const void* self = &MutexDetail::t_threadMarker;
        if (m_holder.load(std::memory_order_relaxed) == self) {
            ++m_nesting;
            return true;
        }
        if (!TryTake(Held)) {
            LockContended();
        }
        m_holder.store(self, std::memory_order_relaxed);
        return true;
    }

    void Unlock()
    {
        if (m_nesting != 0) {
            --m_nesting;
            return;
        }
        m_holder.store(nullptr, std::memory_order_relaxed);
        if (m_sleepers.load(std::memory_order_relaxed) != 0) {
            UnlockWithSleepers();
            return;
        }
        m_state.store(Free, std::memory_order_release);
        // Keeps the compiler from reading the count before the store; the processor's own reordering is
        // what the sleeper's process-wide barrier answers for.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (m_sleepers.load(std::memory_order_relaxed) != 0) {
            WakeSleeper();
        }
    }

private:
    static constexpr uint32_t Free = 0;
    static constexpr uint32_t Held = 1;
    static constexpr uint32_t HeldWithSleepers = 2;

    // Takes the lock when it is free, leaving the state taken.
    bool TryTake(uint32_t taken)
    {
        uint32_t expected = Free;
        return m_state.compare_exchange_strong(expected, taken, std::memory_order_acquire, std::memory_order_relaxed);
    }
    // Spins (0x400 rounds) for the lock, taking it as TryTake does.
    bool SpinFor(uint32_t taken);
    void LockContended();
    void UnlockWithSleepers();
    void WakeSleeper();

    std::atomic<uint32_t> m_state{Free};
    std::atomic<uint32_t> m_sleepers{0};
    std::atomic<const void*> m_holder{nullptr};
    uint32_t m_nesting = 0;  // holds beyond the first; read and written by the holder only, 0 when free
};

// Scoped holder for any lock with Lock/Unlock.
template <typename Lockable>
class ScopedLock {
public:
    explicit ScopedLock(Lockable& lock) : m_lock(lock) { m_lock.Lock(); }
    ~ScopedLock() { m_lock.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Lockable& m_lock;
};
