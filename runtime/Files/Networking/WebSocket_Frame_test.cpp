// WebSocket frames: the encoder against the reader, fragments, control frames, split and lying frames.

#include <gtest/gtest.h>

#include <string>

#include "Files/Networking/WebSocket_Frame.h"

namespace {

std::string Text(const WebSocketItem& item) { return std::string(reinterpret_cast<const char*>(item.data), item.length); }

std::vector<uint8_t> Frame(uint8_t opcode, const std::string& payload, bool final = true, const uint8_t* mask = nullptr)
{
    std::vector<uint8_t> frame;
    WebSocket_EncodeFrame(frame, opcode, payload.data(), payload.size(), mask);
    if (!final)
        frame[0] &= 0x7F;
    return frame;
}

TEST(WebSocketFrame, EveryLengthFormRoundTripsMaskedAndUnmasked)
{
    const uint8_t mask[4] = {0x12, 0x34, 0x56, 0x78};
    for (const size_t length : {size_t{0}, size_t{125}, size_t{126}, size_t{65535}, size_t{65536}}) {
        for (const uint8_t* key : {static_cast<const uint8_t*>(nullptr), mask}) {
            std::string payload(length, '\0');
            for (size_t i = 0; i < length; ++i)
                payload[i] = static_cast<char>(i * 7);
            const std::vector<uint8_t> frame = Frame(WEBSOCKET_BINARY, payload, true, key);
            EXPECT_EQ(frame.size(), length + (length <= 125 ? 2 : length <= 65535 ? 4 : 10) + (key ? 4 : 0));
            WebSocketFrameReader reader;
            reader.Append(frame.data(), frame.size());
            const WebSocketItem item = reader.Next();
            ASSERT_EQ(item.kind, WebSocketItem::Message) << length;
            EXPECT_FALSE(item.text);
            EXPECT_EQ(Text(item), payload) << length;
            EXPECT_EQ(reader.Next().kind, WebSocketItem::None);
        }
    }
}

TEST(WebSocketFrame, AFragmentedTextArrivesAsOneMessageBetweenControlFrames)
{
    std::vector<uint8_t> bytes;
    const auto add = [&](const std::vector<uint8_t>& frame) { bytes.insert(bytes.end(), frame.begin(), frame.end()); };
    add(Frame(WEBSOCKET_TEXT, "one ", false));
    add(Frame(WEBSOCKET_PING, "ping"));
    add(Frame(WEBSOCKET_CONTINUATION, "two ", false));
    add(Frame(WEBSOCKET_CONTINUATION, "three"));
    add(Frame(WEBSOCKET_BINARY, "next"));
    WebSocketFrameReader reader;
    // Split in the middle of a frame: the first part waits for the second.
    reader.Append(bytes.data(), 5);
    EXPECT_EQ(reader.Next().kind, WebSocketItem::None);
    reader.Append(bytes.data() + 5, bytes.size() - 5);
    const WebSocketItem ping = reader.Next();
    ASSERT_EQ(ping.kind, WebSocketItem::Ping);
    EXPECT_EQ(Text(ping), "ping");
    const WebSocketItem message = reader.Next();
    ASSERT_EQ(message.kind, WebSocketItem::Message);
    EXPECT_TRUE(message.text);
    EXPECT_EQ(Text(message), "one two three");
    const WebSocketItem next = reader.Next();
    EXPECT_EQ(Text(next), "next");
    EXPECT_FALSE(next.text);
}

TEST(WebSocketFrame, CloseUnknownAndOversizedFrames)
{
    struct Case {
        std::vector<uint8_t> bytes;
        WebSocketItem::Kind kind;
        int closeCode;
    };
    const Case cases[] = {
        {Frame(WEBSOCKET_CLOSE, std::string("\x0f\xa1", 2)), WebSocketItem::Close, 4001},
        {Frame(WEBSOCKET_CLOSE, ""), WebSocketItem::Close, -1},
        {{0x83, 0x00}, WebSocketItem::Unknown, -1},
        {{0x82, 0x7F, 0, 0, 0, 0, 0x40, 0, 0, 0}, WebSocketItem::Oversized, -1},
        {{0x82, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, WebSocketItem::Oversized, -1},
    };
    for (const Case& entry : cases) {
        WebSocketFrameReader reader;
        reader.Append(entry.bytes.data(), entry.bytes.size());
        const WebSocketItem item = reader.Next();
        EXPECT_EQ(item.kind, entry.kind);
        EXPECT_EQ(item.closeCode, entry.closeCode);
    }
}

}  // namespace
