// A response body as it arrives: the bytes kept whole with a zero after them, a block that grows
// with the body but never far past it, a body past the response limit refused, and the body as the
// text of the completion's map.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Http_Builtins.h"
#include "Files/IO/Http_Request.h"
#include "Files/Value/Value.h"

namespace {

class HttpBody : public ::testing::Test {
protected:
    void SetUp() override
    {
        DS_InitLock();
        context = new HTTP_REQ_CONTEXT_FULL(
            HttpKind::Get, "http://localhost/", "GET", {}, nullptr, 0, false, nullptr, nullptr, nullptr);
    }
    void TearDown() override { Http_RemoveRequest(context); }

    HTTP_REQ_CONTEXT_FULL* context = nullptr;
};

TEST_F(HttpBody, ALargeBodyKeepsItsBytesAndLittleMoreRoom)
{
    constexpr size_t PIECE = 1 << 20;
    constexpr int PIECES = 200;
    std::vector<char> piece(PIECE);
    for (int i = 0; i < PIECES; ++i) {
        std::memset(piece.data(), 'a' + i % 26, PIECE);
        ASSERT_TRUE(Http_AppendBody(context, piece.data(), PIECE)) << i;
        EXPECT_LE(context->capacity, context->received + HTTP_GROWTH_STEP + 1) << i;
    }
    ASSERT_EQ(context->received, static_cast<int32_t>(PIECE * PIECES));
    EXPECT_EQ(context->data[context->received], 0);
    for (int i = 0; i < PIECES; ++i)
        ASSERT_EQ(context->data[static_cast<size_t>(i) * PIECE + PIECE / 2], 'a' + i % 26) << i;
}

TEST_F(HttpBody, ABodyPastTheLimitIsRefusedWithItsError)
{
    ASSERT_TRUE(Http_AppendBody(context, "abc", 3));
    context->received = static_cast<int32_t>(HTTP_MAX_RESPONSE - 1);
    EXPECT_FALSE(Http_AppendBody(context, "de", 2));
    EXPECT_EQ(context->errorText, "Http response: larger than 2 GB\n");
    context->received = 3;
    EXPECT_EQ(std::memcmp(context->data, "abc", 4), 0);
}

// A body that fills most of its block becomes the text without a copy; one far smaller than its
// block is copied. Either way the text ends at the body's first zero, and the context no longer
// frees a block the text took.
TEST(HttpCompleteText, TheResultIsTheBodyUpToItsFirstZeroTakenOrCopied)
{
    DS_InitLock();
    struct Case {
        std::string body;
        size_t expectedLength;
    };
    std::string zeroNearTheStart(300000, 'z');
    zeroNearTheStart[10] = '\0';
    std::string zeroNearTheEnd(300000, 'e');
    zeroNearTheEnd[299990] = '\0';
    const Case cases[] = {
        {"hello", 5},
        {std::string(300000, 'x'), 300000},
        {zeroNearTheStart, 10},
        {zeroNearTheEnd, 299990},
        {"", 0},
    };
    for (const Case& c : cases) {
        auto* context = new HTTP_REQ_CONTEXT_FULL(
            HttpKind::Get, "http://localhost/", "GET", {}, nullptr, 0, false, nullptr, nullptr, nullptr);
        Http_GrowData(context, static_cast<int>(c.body.size()) + 1);
        ASSERT_TRUE(Http_AppendBody(context, c.body.data(), c.body.size()));
        int map = -1;
        EXPECT_EQ(Http_CompleteText(context, nullptr, &map), ASYNC_HTTP_EVENT);
        Http_RemoveRequest(context);
        RValue key;
        RValue::InitString(&key, "result");
        const DsMapNode* result = DsMap_Get(map)->Find(&key);
        ASSERT_NE(result, nullptr);
        const char* text = RValue::GetText(&result->value);
        EXPECT_EQ(std::string(text), c.body.substr(0, c.expectedLength)) << c.expectedLength;
        DsMap_Destroy(map);
    }
}

}  // namespace
