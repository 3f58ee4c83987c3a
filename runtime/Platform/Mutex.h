#pragma once
// Named recursive lock. The name is accepted for the reader of the call site and not stored.

#include <mutex>

class Mutex {
public:
    explicit Mutex(const char* name = nullptr);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Returns a new lock; the two forms differ only in returning the object.
    static Mutex* Init(const char* name);

    bool Lock();
    void Unlock();

private:
    std::recursive_mutex m_lock;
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
