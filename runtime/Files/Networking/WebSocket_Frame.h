#pragma once
// WebSocket framing (RFC 6455): the encoder and the reader of received frames, shared by the
// runtime's WebSocket server connections and its WebSocket client.
//
// The reader keeps the bytes of an incomplete frame and the pieces of a fragmented message between
// reads. A frame or message over WEBSOCKET_MAX_MESSAGE is refused (the connection is then closed by
// its owner), so a lying length never makes the reader keep or wait for more than that.

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t WEBSOCKET_MAX_MESSAGE = 16u << 20;

enum WebSocketOpcode : uint8_t {
    WEBSOCKET_CONTINUATION = 0,
    WEBSOCKET_TEXT = 1,
    WEBSOCKET_BINARY = 2,
    WEBSOCKET_CLOSE = 8,
    WEBSOCKET_PING = 9,
    WEBSOCKET_PONG = 10,
};

// Appends one final frame of the opcode to out: masked with the 4-byte key when one is given (a
// client's frames), unmasked otherwise (a server's).
void WebSocket_EncodeFrame(
    std::vector<uint8_t>& out, uint8_t opcode, const void* data, size_t length, const uint8_t* mask = nullptr);

struct WebSocketItem {
    enum Kind {
        None,       // no whole frame yet: the bytes are kept for the next Append
        Message,    // a whole message: data and length, text
        Ping,       // data and length: the payload to answer with a pong
        Pong,
        Close,      // closeCode: the status code, or -1 when the frame carried none
        Unknown,    // an opcode the protocol does not have: opcode, firstByte, bytesLeft
        Oversized,  // a frame or message over WEBSOCKET_MAX_MESSAGE
    } kind = None;
    const uint8_t* data = nullptr;  // valid until the next Append or Next
    size_t length = 0;
    bool text = false;
    int closeCode = -1;
    int opcode = 0;
    int firstByte = 0;
    size_t bytesLeft = 0;
};

class WebSocketFrameReader {
public:
    void Append(const uint8_t* bytes, size_t length);
    // The next item of the bytes appended so far. After Close, Unknown or Oversized the reader keeps
    // the bytes behind them; the caller decides whether to read on.
    WebSocketItem Next();
    bool HasPendingBytes() const { return m_start < m_bytes.size(); }

private:
    // One frame; *fragment is set for a piece that does not end its message.
    WebSocketItem NextFrame(bool* fragment);

    std::vector<uint8_t> m_bytes;  // received bytes; the unread ones start at m_start
    size_t m_start = 0;
    std::vector<uint8_t> m_message;  // the pieces of a fragmented message so far
    bool m_messageText = false;
    bool m_handedOver = false;  // m_message went out whole: the next call starts a new one
};
