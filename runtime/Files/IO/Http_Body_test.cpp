// A response body as it arrives: the bytes kept whole with a zero after them, a block that grows
// with the body but never far past it, and a body past the response limit refused.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/IO/Http_Request.h"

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

}  // namespace
