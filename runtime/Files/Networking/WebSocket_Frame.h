#pragma once
// WebSocket framing (RFC 6455): the encoder and the reader of received frames, shared by the
// runtime's WebSocket server connections and its WebSocket client.
//
// The reader keeps the bytes of an incomplete frame and the pieces of a fragmented message between
// reads. It knows which side sent the frames (a client masks every frame, a server none) and checks
// each frame's header as the protocol has it; a frame that breaks a rule is a fault with the close
// code the connection fails with, and the reader takes nothing after it. So is a text message that is
// not UTF-8, checked whole once its last piece has come, and a close frame whose reason is not. A frame or message over
// WEBSOCKET_MAX_MESSAGE is such a fault, so a lying length never makes the reader keep or wait for
// more than that.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Networking/Network_PeerBytes.h"

constexpr size_t WEBSOCKET_MAX_MESSAGE = 16u << 20;
// The longest payload a control frame (close, ping, pong) may carry.
constexpr size_t WEBSOCKET_MAX_CONTROL = 125;

enum WebSocketOpcode : uint8_t {
    WEBSOCKET_CONTINUATION = 0,
    WEBSOCKET_TEXT = 1,
    WEBSOCKET_BINARY = 2,
    WEBSOCKET_CLOSE = 8,
    WEBSOCKET_PING = 9,
    WEBSOCKET_PONG = 10,
};

// The status codes a connection closes with.
constexpr uint16_t WEBSOCKET_CLOSE_NORMAL = 1000;
constexpr uint16_t WEBSOCKET_CLOSE_PROTOCOL_ERROR = 1002;
constexpr uint16_t WEBSOCKET_CLOSE_INVALID_DATA = 1007;
constexpr uint16_t WEBSOCKET_CLOSE_TOO_BIG = 1009;
// A server's limit on how long a message may take to arrive.
constexpr uint16_t WEBSOCKET_CLOSE_POLICY = 1008;

// Appends one final frame of the opcode to out: masked with the 4-byte key when one is given (a
// client's frames), unmasked otherwise (a server's).
void WebSocket_EncodeFrame(
    std::vector<uint8_t>& out, uint8_t opcode, const void* data, size_t length, const uint8_t* mask = nullptr);
// Appends a close frame with the status code (unmasked, or masked with the key).
void WebSocket_EncodeClose(std::vector<uint8_t>& out, uint16_t code, const uint8_t* mask = nullptr);

// The ways a frame breaks the protocol.
enum class WebSocketFault {
    UnknownOpcode,
    Oversized,
    ReservedBits,
    UnmaskedFromClient,
    MaskedFromServer,
    LongControl,
    FragmentedControl,
    OneByteClose,
    OrphanContinuation,
    InterleavedMessage,
    InvalidText,
    InvalidCloseReason,
};
// The status code a connection fails with for the fault, and the fault in words for the log.
uint16_t WebSocket_FaultCloseCode(WebSocketFault fault);
const char* WebSocket_FaultText(WebSocketFault fault);

// Which side sent the frames a reader reads.
enum class WebSocketSender { Client, Server };

struct WebSocketItem {
    enum Kind {
        None,     // no whole frame yet: the bytes are kept for the next Append
        Message,  // a whole message: data and length, text
        Ping,     // data and length: the payload to answer with a pong
        Pong,
        Close,  // closeCode: the status code, or -1 when the frame carried none
        Fault,  // fault and closeCode; for an unknown opcode also opcode, firstByte and bytesLeft
    } kind = None;
    const uint8_t* data = nullptr;  // valid until the next Append or Next
    size_t length = 0;
    bool text = false;
    int closeCode = -1;
    WebSocketFault fault = WebSocketFault::UnknownOpcode;
    int opcode = 0;
    int firstByte = 0;
    size_t bytesLeft = 0;
};

class WebSocketFrameReader {
public:
    explicit WebSocketFrameReader(WebSocketSender sender) : m_sender(sender) { }

    void Append(const uint8_t* bytes, size_t length);
    // The next item of the bytes appended so far. After a Close the reader keeps the bytes behind it;
    // after a Fault it drops everything and gives nothing more.
    WebSocketItem Next();
    // The bytes kept for messages not yet whole: an incomplete frame and a fragmented message so far.
    size_t HeldBytes() const { return m_bytes.size() - m_start + m_message.size(); }

private:
    // One frame; *fragment is set for a piece that does not end its message.
    WebSocketItem NextFrame(bool* fragment);
    WebSocketItem Fail(WebSocketFault fault);
    // The message item as handed over, or the fault of a text message that is not UTF-8.
    WebSocketItem Whole(WebSocketItem message);

    WebSocketSender m_sender;
    PeerBytes m_bytes;  // received bytes; the unread ones start at m_start
    size_t m_start = 0;
    PeerBytes m_message;             // the pieces of a fragmented message so far
    bool m_assembling = false;       // a data frame without FIN began a message not yet ended
    bool m_messageText = false;
    bool m_handedOver = false;  // m_message went out whole: the next call starts a new one
    bool m_failed = false;
};
