/*
 * Locks one mutex twice on a thread, then has a second thread take it.
 */
#include "Platform/Mutex.h"

#include <gtest/gtest.h>

#include <thread>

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
    // Drops the last hold; joining first would deadlock.
    lock.Unlock();
    other.join();
    EXPECT_EQ(counter, 1);
}
