// The outgoing queue: bytes leave in the order they came, whatever the sends took.

#include <gtest/gtest.h>

#include <string>

#include "Files/Networking/Network_SendQueue.h"

namespace {

std::string Waiting(const NetworkSendQueue& queue)
{
    return std::string(reinterpret_cast<const char*>(queue.data()), queue.size());
}

void Append(NetworkSendQueue& queue, const std::string& text)
{
    queue.Append(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(NetworkSendQueue, PartialSendsLeaveTheRestInOrder)
{
    struct Step {
        const char* appended;
        size_t taken;  // by the send after the append
        const char* waiting;
    };
    // Appends behind a taken front both before and after the room of the taken bytes is won back.
    const Step steps[] = {
        {"abcdef", 2, "cdef"},
        {"gh", 1, "defgh"},
        {"ij", 4, "hij"},
        {"", 0, "hij"},
        {"klmnop", 0, "hijklmnop"},
        {"q", 10, ""},
        {"rs", 1, "s"},
    };
    NetworkSendQueue queue;
    for (const Step& step : steps) {
        Append(queue, step.appended);
        queue.Consume(step.taken);
        EXPECT_EQ(Waiting(queue), step.waiting) << "after appending \"" << step.appended << "\"";
        EXPECT_EQ(queue.empty(), queue.size() == 0);
    }
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

}  // namespace
