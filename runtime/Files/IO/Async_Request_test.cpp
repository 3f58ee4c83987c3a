// The request list's pass on contexts of its own: progress events while a body arrives, and
// completions that raise no event still losing their map.

#include "Files/IO/Async_Request.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"

namespace {

std::vector<int> g_subtypes;
std::vector<int> g_maps;

void Record(int subtype)
{
    g_subtypes.push_back(subtype);
    g_maps.push_back(Async_CurrentMapIds.asyncLoad);
}

// Answers the subtype kept in the user pointer, with a new map.
int CompleteWithSubtype(HTTP_REQ_CONTEXT*, void* user, int* map)
{
    *map = DsMap_CreateWithPairs(0, nullptr);
    g_maps.push_back(*map);
    return static_cast<int>(reinterpret_cast<intptr_t>(user));
}

class AsyncRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DS_InitLock();
        g_subtypes.clear();
        g_maps.clear();
    }
};

TEST_F(AsyncRequestTest, AReceivingRequestRaisesAProgressEventEachPassUntilDone)
{
    auto* context = new HTTP_REQ_CONTEXT(
        "http://127.0.0.1/x", 16, CompleteWithSubtype, nullptr, reinterpret_cast<void*>(ASYNC_HTTP_EVENT), false);
    EXPECT_EQ(context->data[0], 0xFF);
    context->state = ASYNC_STATE_RECEIVING;
    context->received = 4;
    Async_ProcessRequests(Record);
    Async_ProcessRequests(Record);
    EXPECT_EQ(g_subtypes, (std::vector<int>{ASYNC_HTTP_EVENT, ASYNC_HTTP_EVENT}));
    for (int map : g_maps)
        EXPECT_EQ(DsMap_Get(map), nullptr);  // each progress map goes after its event
    context->state = ASYNC_STATE_DONE;
    Async_ProcessRequests(Record);
    EXPECT_EQ(g_subtypes.size(), 3u);
    EXPECT_EQ(Async_CurrentMapIds.asyncLoad, -1);
}

TEST_F(AsyncRequestTest, ACompletionBelowSixtyRaisesNothingAndItsMapStillGoes)
{
    auto* context = new HTTP_REQ_CONTEXT(nullptr, 0, CompleteWithSubtype, nullptr, reinterpret_cast<void*>(59), true);
    context->state = ASYNC_STATE_DONE;
    Async_ProcessRequests(Record);
    EXPECT_TRUE(g_subtypes.empty());
    ASSERT_EQ(g_maps.size(), 1u);
    EXPECT_EQ(DsMap_Get(g_maps[0]), nullptr);
}

TEST_F(AsyncRequestTest, ARemovedRequestNeverCompletes)
{
    auto* context = new HTTP_REQ_CONTEXT(nullptr, 0, CompleteWithSubtype, nullptr, reinterpret_cast<void*>(62), false);
    const int headers = context->headersMap;
    EXPECT_NE(DsMap_Get(headers), nullptr);
    Http_RemoveRequest(context);
    EXPECT_EQ(DsMap_Get(headers), nullptr);
    Async_ProcessRequests(Record);
    EXPECT_TRUE(g_subtypes.empty());
}

}  // namespace
