#include "Files/Networking/WebSocket_Frame.h"

#include <cstring>

void WebSocket_EncodeFrame(std::vector<uint8_t>& out, uint8_t opcode, const void* data, size_t length, const uint8_t* mask)
{
    const uint8_t maskBit = mask != nullptr ? 0x80 : 0;
    out.push_back(static_cast<uint8_t>(0x80 | opcode));
    if (length <= 125) {
        out.push_back(static_cast<uint8_t>(maskBit | length));
    } else if (length <= 0xFFFF) {
        out.push_back(maskBit | 126);
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(length));
    } else {
        out.push_back(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(length) >> shift));
    }
    if (mask != nullptr)
        out.insert(out.end(), mask, mask + 4);
    const size_t start = out.size();
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + length);
    if (mask != nullptr) {
        for (size_t i = 0; i < length; ++i)
            out[start + i] ^= mask[i % 4];
    }
}

void WebSocketFrameReader::Append(const uint8_t* bytes, size_t length)
{
    if (m_start > 0) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

WebSocketItem WebSocketFrameReader::Next()
{
    if (m_handedOver) {
        m_message.clear();
        m_handedOver = false;
    }
    for (;;) {
        bool fragment = false;
        WebSocketItem item = NextFrame(&fragment);
        if (!fragment)
            return item;
    }
}

WebSocketItem WebSocketFrameReader::NextFrame(bool* fragment)
{
    WebSocketItem item;
    const size_t left = m_bytes.size() - m_start;
    uint8_t* frame = m_bytes.data() + m_start;
    if (left < 2)
        return item;
    const bool final = (frame[0] & 0x80) != 0;
    const int opcode = frame[0] & 0x0F;
    const bool masked = (frame[1] & 0x80) != 0;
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
    const bool known = opcode <= WEBSOCKET_BINARY || (opcode >= WEBSOCKET_CLOSE && opcode <= WEBSOCKET_PONG);
    if (!known) {
        item.kind = WebSocketItem::Unknown;
        item.opcode = opcode;
        item.firstByte = frame[0];
        item.bytesLeft = left;
        return item;
    }
    if (payloadLength > WEBSOCKET_MAX_MESSAGE
        || (opcode == WEBSOCKET_CONTINUATION && m_message.size() + payloadLength > WEBSOCKET_MAX_MESSAGE)) {
        item.kind = WebSocketItem::Oversized;
        return item;
    }
    const size_t maskStart = header;
    if (masked)
        header += 4;
    if (left < header + payloadLength)
        return item;
    uint8_t* payload = frame + header;
    const size_t length = static_cast<size_t>(payloadLength);
    if (masked) {
        for (size_t i = 0; i < length; ++i)
            payload[i] ^= frame[maskStart + i % 4];
    }
    m_start += header + length;

    item.data = payload;
    item.length = length;
    switch (opcode) {
    case WEBSOCKET_CLOSE:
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
    if (opcode != WEBSOCKET_CONTINUATION) {
        m_messageText = opcode == WEBSOCKET_TEXT;
        m_message.clear();
        if (final) {
            item.text = m_messageText;
            return item;
        }
    }
    m_message.insert(m_message.end(), payload, payload + length);
    if (!final) {
        *fragment = true;
        return item;
    }
    item.text = m_messageText;
    item.data = m_message.data();
    item.length = m_message.size();
    m_handedOver = true;
    return item;
}
