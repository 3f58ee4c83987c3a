// WebSocket frames as a connection receives them, in two reads split where the first byte says,
// from a client or (bit 7 of the first byte) from a server (WebSocketFrameReader): every item lies
// within the bytes, no message passes the limit, a text message is UTF-8, and a fault leaves nothing
// held. The same bytes as an upgrade request and as a server's answer to a client.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Networking/WebSocket_Frame.h"
#include "Files/Networking/WebSocket_Handshake.h"
#include "Files/Support/Support_UTF8.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    if (size == 0)
        return 0;
    const size_t split = 1 + data[0] % size;
    WebSocketFrameReader reader((data[0] & 0x80) != 0 ? WebSocketSender::Server : WebSocketSender::Client);
    reader.Append(data + 1, split - 1);
    for (bool second = false;; second = true) {
        for (;;) {
            const WebSocketItem item = reader.Next();
            if (item.kind == WebSocketItem::None)
                break;
            if (item.kind == WebSocketItem::Message) {
                FuzzCheck(item.length <= WEBSOCKET_MAX_MESSAGE && (item.length == 0 || item.data != nullptr));
                FuzzCheck(!item.text || UTF8_IsValid(item.data, item.length));
            }
            if (item.kind == WebSocketItem::Fault)
                FuzzCheck(reader.Next().kind == WebSocketItem::None && reader.HeldBytes() == 0);
            if (item.kind == WebSocketItem::Close || item.kind == WebSocketItem::Fault)
                break;
        }
        if (second)
            break;
        reader.Append(data + split, size - split);
    }
    const char* text = reinterpret_cast<const char*>(data);
    const WebSocketUpgradeRequest request = WebSocket_ReadUpgradeRequest(text, size);
    FuzzCheck(request.accepted == request.failure.empty());
    std::string failure;
    WebSocket_CheckAnswer(text, size, "dGhlIHNhbXBsZSBub25jZQ==", &failure);
    return 0;
}
