/*
 * Encodes single frames into a caller's buffer and turns a stream of received bytes back into
 * messages, control frames and faults. Append puts bytes in m_bytes and Next reads them from
 * m_start, one frame at a time, gathering the pieces of a fragmented message in m_message. Items
 * point into these two buffers rather than owning their bytes, so an item must be used before the
 * next call to either method. A broken rule goes through Fail, which empties both buffers and
 * leaves the reader giving nothing but None.
 */
#include "Files/Networking/WebSocket_Frame.h"

#include <cstring>

#include "Files/Support/Support_UTF8.h"

namespace {

// A buffer this much larger than what it holds gives its memory back once emptied, so a connection
// that once carried a large message does not keep its size for ever.
constexpr size_t KEPT_CAPACITY = 64u << 10;

// Rows are found by their fault value, not by position, so their order need not follow the enum.
struct FaultRow {
    WebSocketFault fault;
    uint16_t closeCode;
    const char* text;
};
// The 16 MiB in the Oversized text is written by hand and has to follow WEBSOCKET_MAX_MESSAGE when
// that changes.
constexpr FaultRow FAULTS[] = {
    {WebSocketFault::UnknownOpcode, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "an unknown opcode"},
    {WebSocketFault::Oversized, WEBSOCKET_CLOSE_TOO_BIG, "a message over 16 MiB"},
    {WebSocketFault::ReservedBits, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "reserved bits set"},
    {WebSocketFault::UnmaskedFromClient, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "an unmasked frame from a client"},
    {WebSocketFault::MaskedFromServer, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "a masked frame from a server"},
    {WebSocketFault::LongControl, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "a control frame over 125 bytes"},
    {WebSocketFault::FragmentedControl, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "a fragmented control frame"},
    {WebSocketFault::OneByteClose, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "a close frame of one byte"},
    {WebSocketFault::OrphanContinuation, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "a continuation of no message"},
    {WebSocketFault::InterleavedMessage, WEBSOCKET_CLOSE_PROTOCOL_ERROR, "a new message inside a fragmented one"},
    {WebSocketFault::InvalidText, WEBSOCKET_CLOSE_INVALID_DATA, "a text message that is not UTF-8"},
    {WebSocketFault::InvalidCloseReason, WEBSOCKET_CLOSE_INVALID_DATA, "a close reason that is not UTF-8"},
};

const FaultRow& RowOf(WebSocketFault fault)
{
    for (const FaultRow& row : FAULTS) {
        if (row.fault == fault)
            return row;
    }
    // Each enumerator has a row, so the loop finds it. A fault added without one would be reported
    // here as an unknown opcode.
    return FAULTS[0];
}

// Empties the buffer and, above KEPT_CAPACITY, swaps it with a temporary that takes the memory
// away. Pointers that items hold into the buffer are dead afterwards.
void ReleaseIfLarge(PeerBytes& bytes)
{
    bytes.clear();
    if (bytes.capacity() > KEPT_CAPACITY)
        PeerBytes().swap(bytes);
}

}  // namespace

uint16_t WebSocket_FaultCloseCode(WebSocketFault fault) { return RowOf(fault).closeCode; }
const char* WebSocket_FaultText(WebSocketFault fault) { return RowOf(fault).text; }

void WebSocket_EncodeFrame(std::vector<uint8_t>& out, uint8_t opcode, const void* data, size_t length, const uint8_t* mask)
{
    const uint8_t maskBit = mask != nullptr ? 0x80 : 0;
    out.push_back(static_cast<uint8_t>(0x80 | opcode));
    // The shortest of three length forms is chosen. A length of 300 (0x012C) gives 126, 0x01,
    // 0x2C; 70000 gives 127 and eight bytes, highest first.
    if (length <= 125) {
        out.push_back(static_cast<uint8_t>(maskBit | length));
    } else if (length <= 0xFFFF) {
        out.push_back(maskBit | 126);
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(length));
    } else {
        out.push_back(maskBit | 127);
        // The widening to 64 bits keeps a shift by 56 defined where size_t has only 32.
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(length) >> shift));
    }
    if (mask != nullptr)
        out.insert(out.end(), mask, mask + 4);
    // An index rather than a pointer, because the insert may move the buffer. Masking then changes
    // the copy in out and leaves the caller's data alone.
    const size_t start = out.size();
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + length);
    if (mask != nullptr) {
        for (size_t i = 0; i < length; ++i)
            out[start + i] ^= mask[i % 4];
    }
}

void WebSocket_EncodeClose(std::vector<uint8_t>& out, uint16_t code, const uint8_t* mask)
{
    // The status goes highest byte first: 1000 is 0x03E8, sent as 0x03, 0xE8.
    const uint8_t status[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
    WebSocket_EncodeFrame(out, WEBSOCKET_CLOSE, status, sizeof status, mask);
}

void WebSocketFrameReader::Append(const uint8_t* bytes, size_t length)
{
    if (m_failed)
        return;
    // Frames already read are dropped here and not in Next, so handing out an item moves no bytes.
    // An incomplete frame is shifted to the front before the new bytes join it.
    if (m_start == m_bytes.size()) {
        ReleaseIfLarge(m_bytes);
        m_start = 0;
    } else if (m_start > 0) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

WebSocketItem WebSocketFrameReader::Next()
{
    // The message handed out by the previous call lived in m_message, so it can only be released
    // now. This also makes m_message empty before another fragmented message begins.
    if (m_handedOver) {
        ReleaseIfLarge(m_message);
        m_handedOver = false;
    }
    // Pieces that do not end their message are passed over here, so the caller sees only whole
    // messages, control frames, faults or None.
    for (;;) {
        bool fragment = false;
        WebSocketItem item = NextFrame(&fragment);
        if (!fragment)
            return item;
    }
}

WebSocketItem WebSocketFrameReader::Fail(WebSocketFault fault)
{
    m_failed = true;
    ReleaseIfLarge(m_bytes);
    ReleaseIfLarge(m_message);
    m_start = 0;
    WebSocketItem item;
    item.kind = WebSocketItem::Fault;
    item.fault = fault;
    item.closeCode = WebSocket_FaultCloseCode(fault);
    return item;
}

// The checks on the first two bytes run before the length is read, so a bad frame fails without
// waiting for its payload. Until the frame is whole, None is returned with nothing consumed, and
// the next call parses the header again.
WebSocketItem WebSocketFrameReader::NextFrame(bool* fragment)
{
    WebSocketItem item;
    const size_t left = m_bytes.size() - m_start;
    uint8_t* frame = m_bytes.data() + m_start;
    if (m_failed || left < 2)
        return item;
    const bool final = (frame[0] & 0x80) != 0;
    const int opcode = frame[0] & 0x0F;
    const bool masked = (frame[1] & 0x80) != 0;
    const bool control = opcode >= WEBSOCKET_CLOSE;
    const bool known = opcode <= WEBSOCKET_BINARY || (opcode >= WEBSOCKET_CLOSE && opcode <= WEBSOCKET_PONG);
    if (!known) {
        // Copied first, because Fail empties the buffer that frame points into.
        const int firstByte = frame[0];
        item = Fail(WebSocketFault::UnknownOpcode);
        item.opcode = opcode;
        item.firstByte = firstByte;
        item.bytesLeft = left;
        return item;
    }
    // No extension is ever agreed, so no reserved bit may be set.
    if ((frame[0] & 0x70) != 0)
        return Fail(WebSocketFault::ReservedBits);
    if (masked != (m_sender == WebSocketSender::Client))
        return Fail(masked ? WebSocketFault::MaskedFromServer : WebSocketFault::UnmaskedFromClient);
    // The length markers 126 and 127 also exceed the limit, so control frames that pass have the
    // short length form.
    if (control && (frame[1] & 0x7F) > WEBSOCKET_MAX_CONTROL)
        return Fail(WebSocketFault::LongControl);
    if (control && !final)
        return Fail(WebSocketFault::FragmentedControl);
    if (opcode == WEBSOCKET_CONTINUATION && !m_assembling)
        return Fail(WebSocketFault::OrphanContinuation);
    if ((opcode == WEBSOCKET_TEXT || opcode == WEBSOCKET_BINARY) && m_assembling)
        return Fail(WebSocketFault::InterleavedMessage);
    uint64_t payloadLength = frame[1] & 0x7F;
    size_t header = 2;
    if (payloadLength == 126) {
        header = 4;
        if (left < header)
            return item;
        payloadLength = static_cast<uint64_t>(frame[2]) << 8 | frame[3];
    } else if (payloadLength == 127) {
        header = 10;
        if (left < header)
            return item;
        payloadLength = 0;
        for (int i = 2; i < 10; ++i)
            payloadLength = payloadLength << 8 | frame[i];
    }
    // Checked on the announced length, before the payload arrives. The first test also bounds
    // payloadLength for the sums that follow, so a length near 2^64 cannot wrap them.
    if (payloadLength > WEBSOCKET_MAX_MESSAGE
        || (opcode == WEBSOCKET_CONTINUATION && m_message.size() + payloadLength > WEBSOCKET_MAX_MESSAGE))
        return Fail(WebSocketFault::Oversized);
    if (opcode == WEBSOCKET_CLOSE && payloadLength == 1)
        return Fail(WebSocketFault::OneByteClose);
    const size_t maskStart = header;
    if (masked)
        header += 4;
    if (left < header + payloadLength)
        return item;
    uint8_t* payload = frame + header;
    const size_t length = static_cast<size_t>(payloadLength);
    // Unmasking happens in place, so it must wait until the frame is whole; otherwise a second
    // parse would apply the key again and undo it.
    if (masked) {
        for (size_t i = 0; i < length; ++i)
            payload[i] ^= frame[maskStart + i % 4];
    }
    m_start += header + length;

    item.data = payload;
    item.length = length;
    switch (opcode) {
    case WEBSOCKET_CLOSE:
        // The reason after the status code is text, so the same rule holds for it as for a message.
        if (length > 2 && !UTF8_IsValid(payload + 2, length - 2))
            return Fail(WebSocketFault::InvalidCloseReason);
        item.kind = WebSocketItem::Close;
        if (length >= 2)
            item.closeCode = payload[0] << 8 | payload[1];
        return item;
    case WEBSOCKET_PING:
        item.kind = WebSocketItem::Ping;
        return item;
    case WEBSOCKET_PONG:
        item.kind = WebSocketItem::Pong;
        return item;
    default:
        break;
    }
    item.kind = WebSocketItem::Message;
    // The first frame alone decides between text and binary, as continuations carry no type. A
    // message of one frame goes out straight from m_bytes, without a copy.
    if (opcode != WEBSOCKET_CONTINUATION) {
        m_messageText = opcode == WEBSOCKET_TEXT;
        if (final)
            return Whole(item);
        m_assembling = true;
    }
    m_message.insert(m_message.end(), payload, payload + length);
    if (!final) {
        *fragment = true;
        return item;
    }
    m_assembling = false;
    item.data = m_message.data();
    item.length = m_message.size();
    m_handedOver = true;
    return Whole(item);
}

WebSocketItem WebSocketFrameReader::Whole(WebSocketItem message)
{
    // A character may be split between pieces, so only the whole message is checked.
    if (m_messageText && !UTF8_IsValid(message.data, message.length))
        return Fail(WebSocketFault::InvalidText);
    message.text = m_messageText;
    return message;
}
