// WebSocket frames: the encoder against the reader, fragments, control frames, split and lying frames,
// and the frames that break the protocol.

#include <gtest/gtest.h>

#include <string>

#include "Files/Networking/WebSocket_Frame.h"

namespace {

// The length is passed explicitly, so zero bytes in a payload survive the copy into the string.
std::string Text(const WebSocketItem& item) { return std::string(reinterpret_cast<const char*>(item.data), item.length); }

// The encoder writes final frames only, so a piece is made by clearing the top bit of the first
// byte afterwards: text goes from 0x81 to 0x01.
std::vector<uint8_t> Frame(uint8_t opcode, const std::string& payload, bool final = true, const uint8_t* mask = nullptr)
{
    std::vector<uint8_t> frame;
    WebSocket_EncodeFrame(frame, opcode, payload.data(), payload.size(), mask);
    if (!final)
        frame[0] &= 0x7F;
    return frame;
}

// The lengths sit on both sides of each change of form: 125 is the last in the short form, 126 and
// 65535 bound the two-byte form, and 65536 is the first to need eight bytes.
TEST(WebSocketFrame, EveryLengthFormRoundTripsMaskedAndUnmasked)
{
    const uint8_t mask[4] = {0x12, 0x34, 0x56, 0x78};
    for (const size_t length : {size_t{0}, size_t{125}, size_t{126}, size_t{65535}, size_t{65536}}) {
        for (const uint8_t* key : {static_cast<const uint8_t*>(nullptr), mask}) {
            std::string payload(length, '\0');
            // Neighbouring bytes differ, so a payload read from the wrong offset or unmasked with
            // a shifted key would not compare equal.
            for (size_t i = 0; i < length; ++i)
                payload[i] = static_cast<char>(i * 7);
            const std::vector<uint8_t> frame = Frame(WEBSOCKET_BINARY, payload, true, key);
            // Two header bytes, plus two or eight for a longer length, plus four for a key. A
            // payload of 126 bytes makes 130 unmasked and 134 masked.
            EXPECT_EQ(frame.size(), length + (length <= 125 ? 2 : length <= 65535 ? 4 : 10) + (key ? 4 : 0));
            // The reader demands a mask from clients and refuses one from servers, so the sender
            // has to follow the key.
            WebSocketFrameReader reader(key != nullptr ? WebSocketSender::Client : WebSocketSender::Server);
            reader.Append(frame.data(), frame.size());
            const WebSocketItem item = reader.Next();
            ASSERT_EQ(item.kind, WebSocketItem::Message) << length;
            EXPECT_FALSE(item.text);
            EXPECT_EQ(Text(item), payload) << length;
            // The frame was consumed whole, with no byte left over to be taken for another header.
            EXPECT_EQ(reader.Next().kind, WebSocketItem::None);
        }
    }
}

// Five frames make three items: the ping, the text joined from its three pieces, and the binary
// message. The text has to survive both the ping between its pieces and a read that ends inside
// its first frame.
TEST(WebSocketFrame, AFragmentedTextArrivesAsOneMessageBetweenControlFrames)
{
    std::vector<uint8_t> bytes;
    const auto add = [&](const std::vector<uint8_t>& frame) { bytes.insert(bytes.end(), frame.begin(), frame.end()); };
    add(Frame(WEBSOCKET_TEXT, "one ", false));
    add(Frame(WEBSOCKET_PING, "ping"));
    // A character split between the pieces: only the whole message is UTF-8.
    add(Frame(WEBSOCKET_CONTINUATION, "two \xE2\x82", false));
    add(Frame(WEBSOCKET_CONTINUATION, "\xACthree"));
    add(Frame(WEBSOCKET_BINARY, "next"));
    WebSocketFrameReader reader(WebSocketSender::Server);
    // Split in the middle of a frame: the first part waits for the second.
    reader.Append(bytes.data(), 5);
    // The first frame takes six bytes, two of header and four of payload, so five leave it one
    // short.
    EXPECT_EQ(reader.Next().kind, WebSocketItem::None);
    reader.Append(bytes.data() + 5, bytes.size() - 5);
    // The ping comes out first although the text began before it, since a control frame is handed
    // over at once while the pieces wait in m_message.
    const WebSocketItem ping = reader.Next();
    ASSERT_EQ(ping.kind, WebSocketItem::Ping);
    EXPECT_EQ(Text(ping), "ping");
    const WebSocketItem message = reader.Next();
    ASSERT_EQ(message.kind, WebSocketItem::Message);
    EXPECT_TRUE(message.text);
    EXPECT_EQ(Text(message), "one two \xE2\x82\xACthree");
    // The binary type must replace the text type remembered from the fragmented message, and the
    // joined text must not be carried into this one.
    const WebSocketItem next = reader.Next();
    EXPECT_EQ(Text(next), "next");
    EXPECT_FALSE(next.text);
}

TEST(WebSocketFrame, CloseFramesCarryTheirStatus)
{
    // The first two payload bytes are the status, highest first: 0x0F, 0xA1 is 15 * 256 + 161 =
    // 4001. An empty payload leaves the code at -1. The second literal is split after \xe8 because
    // the letters c, a and f would otherwise be read as more hex digits.
    for (const auto& [payload, code] : {std::pair<std::string, int>{std::string("\x0f\xa1", 2), 4001},
             {"\x03\xe8" "caf\xc3\xa9 ferm\xc3\xa9", 1000}, {"", -1}}) {
        WebSocketFrameReader reader(WebSocketSender::Server);
        const std::vector<uint8_t> frame = Frame(WEBSOCKET_CLOSE, payload);
        reader.Append(frame.data(), frame.size());
        const WebSocketItem item = reader.Next();
        EXPECT_EQ(item.kind, WebSocketItem::Close);
        EXPECT_EQ(item.closeCode, code);
    }
}

// Every frame that breaks the protocol is a fault with its close code, from either side; the reader
// takes nothing after it, not even a good frame behind it.
TEST(WebSocketFrame, FramesThatBreakTheProtocolFailWithTheirCloseCode)
{
    const uint8_t mask[4] = {1, 2, 3, 4};
    // Takes the first frame by value, so the second can be appended to it and the result returned
    // as one stream.
    const auto join = [](std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // Sets bits in the otherwise valid first byte 0x81, so 0x40 gives 0xC1 and the reserved bit is
    // the only thing wrong with the frame.
    const auto reserved = [&](uint8_t bits, const uint8_t* key) {
        std::vector<uint8_t> frame = Frame(WEBSOCKET_TEXT, "x", true, key);
        frame[0] |= bits;
        return frame;
    };
    struct Case {
        const char* name;
        WebSocketSender sender;
        std::vector<uint8_t> bytes;
        WebSocketFault fault;
        int closeCode;
    };
    // Apart from the mask cases, each frame is masked as its sender must, or the mask check would
    // answer first. The two oversized frames are headers of ten bytes with no payload, which shows
    // that the announced length alone fails them. Where two frames are joined, the first is mostly
    // a good piece that sets up the fault in the second; behind opcode 3 a good frame follows
    // instead.
    const Case cases[] = {
        {"an unmasked client frame", WebSocketSender::Client, Frame(WEBSOCKET_TEXT, "hi"), WebSocketFault::UnmaskedFromClient, 1002},
        {"a masked server frame", WebSocketSender::Server, Frame(WEBSOCKET_TEXT, "hi", true, mask), WebSocketFault::MaskedFromServer, 1002},
        {"RSV1", WebSocketSender::Client, reserved(0x40, mask), WebSocketFault::ReservedBits, 1002},
        {"RSV3", WebSocketSender::Server, reserved(0x10, nullptr), WebSocketFault::ReservedBits, 1002},
        {"a 126-byte ping", WebSocketSender::Client, Frame(WEBSOCKET_PING, std::string(126, 'p'), true, mask), WebSocketFault::LongControl, 1002},
        {"a 70000-byte ping", WebSocketSender::Server, Frame(WEBSOCKET_PING, std::string(70000, 'p')), WebSocketFault::LongControl, 1002},
        {"a 202-byte close", WebSocketSender::Client, Frame(WEBSOCKET_CLOSE, std::string(202, 'c'), true, mask), WebSocketFault::LongControl, 1002},
        {"a ping without FIN", WebSocketSender::Client, Frame(WEBSOCKET_PING, "p", false, mask), WebSocketFault::FragmentedControl, 1002},
        {"a pong without FIN", WebSocketSender::Server, Frame(WEBSOCKET_PONG, "p", false), WebSocketFault::FragmentedControl, 1002},
        {"a close of one byte", WebSocketSender::Server, Frame(WEBSOCKET_CLOSE, "c"), WebSocketFault::OneByteClose, 1002},
        {"an orphan continuation", WebSocketSender::Client, Frame(WEBSOCKET_CONTINUATION, "late", true, mask), WebSocketFault::OrphanContinuation, 1002},
        {"a text inside a fragmented binary", WebSocketSender::Server,
            join(Frame(WEBSOCKET_BINARY, "a", false), Frame(WEBSOCKET_TEXT, "b")), WebSocketFault::InterleavedMessage, 1002},
        {"opcode 3", WebSocketSender::Client, join({0x83, 0x80, 0, 0, 0, 0}, Frame(WEBSOCKET_TEXT, "after", true, mask)),
            WebSocketFault::UnknownOpcode, 1002},
        {"opcode 11", WebSocketSender::Server, {0x8B, 0x00}, WebSocketFault::UnknownOpcode, 1002},
        {"a 1 GiB frame", WebSocketSender::Server, {0x82, 0x7F, 0, 0, 0, 0, 0x40, 0, 0, 0}, WebSocketFault::Oversized, 1009},
        {"a length of 2^64 - 1", WebSocketSender::Server, {0x82, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
            WebSocketFault::Oversized, 1009},
        {"a text that is not UTF-8", WebSocketSender::Server, Frame(WEBSOCKET_TEXT, "ok \xC0\xAF"), WebSocketFault::InvalidText, 1007},
        {"a text with a surrogate", WebSocketSender::Client, Frame(WEBSOCKET_TEXT, "\xED\xA0\x80", true, mask),
            WebSocketFault::InvalidText, 1007},
        {"a text ending in half a character", WebSocketSender::Server,
            join(Frame(WEBSOCKET_TEXT, "ok \xE2\x82", false), Frame(WEBSOCKET_CONTINUATION, "")), WebSocketFault::InvalidText, 1007},
        {"a text past U+10FFFF in its last piece", WebSocketSender::Client,
            join(Frame(WEBSOCKET_TEXT, "ok", false, mask), Frame(WEBSOCKET_CONTINUATION, "\xF4\x90\x80\x80", true, mask)),
            WebSocketFault::InvalidText, 1007},
        {"a close reason that is not UTF-8", WebSocketSender::Server, Frame(WEBSOCKET_CLOSE, "\x03\xE8\xFF\xFE"),
            WebSocketFault::InvalidCloseReason, 1007},
        {"a close reason with a surrogate", WebSocketSender::Client, Frame(WEBSOCKET_CLOSE, "\x03\xE8\xED\xA0\x80", true, mask),
            WebSocketFault::InvalidCloseReason, 1007},
    };
    for (const Case& entry : cases) {
        WebSocketFrameReader reader(entry.sender);
        reader.Append(entry.bytes.data(), entry.bytes.size());
        // One call is enough for the joined frames too, since Next passes over a piece and goes on
        // to the frame that fails.
        WebSocketItem item = reader.Next();
        EXPECT_EQ(item.kind, WebSocketItem::Fault) << entry.name;
        EXPECT_EQ(item.fault, entry.fault) << entry.name;
        EXPECT_EQ(item.closeCode, entry.closeCode) << entry.name;
        EXPECT_EQ(reader.Next().kind, WebSocketItem::None) << entry.name;
        // Masked as this sender's frames must be, so only the earlier fault can keep the reader
        // from delivering it.
        const std::vector<uint8_t> good = Frame(WEBSOCKET_TEXT, "good", true, entry.sender == WebSocketSender::Client ? mask : nullptr);
        reader.Append(good.data(), good.size());
        EXPECT_EQ(reader.Next().kind, WebSocketItem::None) << entry.name;
        // Zero shows that the fault emptied both buffers and that the later Append stored nothing.
        EXPECT_EQ(reader.HeldBytes(), 0u) << entry.name;
    }
}

// HeldBytes counts bytes in both of the reader's buffers, so a peer cannot hide a growing message
// by sending it in pieces. The test stops halfway through the second frame to have something in
// each.
TEST(WebSocketFrame, AFragmentedMessageCountsAsHeldUntilItsEnd)
{
    WebSocketFrameReader reader(WebSocketSender::Server);
    const std::vector<uint8_t> first = Frame(WEBSOCKET_TEXT, std::string(1000, 'a'), false);
    const std::vector<uint8_t> last = Frame(WEBSOCKET_CONTINUATION, std::string(500, 'b'));
    reader.Append(first.data(), first.size());
    reader.Append(last.data(), 100);
    EXPECT_EQ(reader.Next().kind, WebSocketItem::None);
    // The first piece has shed its four header bytes and counts 1000. The 100 bytes of the second
    // frame still include their header, as an incomplete frame is kept as it came.
    EXPECT_EQ(reader.HeldBytes(), 1100u);
    reader.Append(last.data() + 100, last.size() - 100);
    const WebSocketItem message = reader.Next();
    EXPECT_EQ(message.length, 1500u);
    // This call is needed before the count: the message stays in m_message while its item is in
    // use and is released by the next Next.
    EXPECT_EQ(reader.Next().kind, WebSocketItem::None);
    EXPECT_EQ(reader.HeldBytes(), 0u);
}

}  // namespace
