#include "Host/Mutex.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

TEST(Mutex, IsRecursiveOnOneThreadAndExcludesOthers)
{
    Mutex lock("TestMutex");
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Lock());
    lock.Unlock();

    int counter = 0;
    std::thread other([&] {
        ScopedLock held(lock);
        ++counter;
    });
    lock.Unlock();
    other.join();
    EXPECT_EQ(counter, 1);
}

// Holders that keep the lock past the waiters' spinning send the waiters to sleep; every sleeper must be
// woken (a missed wake hangs the test) and the unprotected counter must come out exact.
TEST(Mutex, SleepingWaitersAreWokenAndExcluded)
{
    constexpr int ThreadCount = 6;
    constexpr int Rounds = 300;
    Mutex lock("TestMutex");
    long counter = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < ThreadCount; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < Rounds; ++round) {
                ScopedLock held(lock);
                ScopedLock nested(lock);
                const long seen = counter;
                if ((round + thread) % 50 == 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                }
                counter = seen + 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counter, long{ThreadCount} * Rounds);
}

TEST(Mutex, WaitingKeepsTheCallersErrno)
{
    Mutex lock("TestMutex");
    lock.Lock();
    int errnoAfterLock = 0;
    std::thread waiter([&] {
        errno = ERANGE;
        ScopedLock held(lock);
        errnoAfterLock = errno;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for the waiter to sleep
    lock.Unlock();
    waiter.join();
    EXPECT_EQ(errnoAfterLock, ERANGE);
}
