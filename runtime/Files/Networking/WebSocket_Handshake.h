#pragma once
// The WebSocket opening handshake (RFC 6455): the server's reading of an upgrade request and its
// answer, and the client's request and its check of the server's answer.

#include <cstddef>
#include <string>

// The most bytes an opening request or answer may take; a peer that sends more without ending its
// header block is refused.
constexpr size_t WEBSOCKET_MAX_HANDSHAKE = 16384;

struct WebSocketUpgradeRequest {
    bool accepted = false;
    std::string failure;  // the reason when not accepted
    std::string key;      // Sec-WebSocket-Key
};

// Reads a request as the server does: it must begin with "GET"; of its header lines only "Upgrade"
// (its value beginning "websocket"), "Connection" (containing "Upgrade") and "Sec-WebSocket-Key"
// count, names compared exactly.
WebSocketUpgradeRequest WebSocket_ReadUpgradeRequest(const char* request, size_t length);

// The Sec-WebSocket-Accept value for a key: base64 of the SHA-1 of the key and the protocol's GUID.
std::string WebSocket_AcceptValue(const std::string& key);
// The server's "101 Switching Protocols" answer.
std::string WebSocket_UpgradeAnswer(const std::string& key);

// The client's request for the path on the host; the key is 16 random bytes in base64. With a
// sub-protocol, its header too.
std::string WebSocket_ClientRequest(
    const std::string& host, int port, const std::string& path, const std::string& key, const std::string& protocol);
// The length of the header block (through its blank line) at the start of the bytes, or 0 while it
// has not arrived whole.
size_t WebSocket_HeaderBlockLength(const char* bytes, size_t length);
// Checks the server's answer to the client's request: status 101, "Upgrade: websocket" and the
// accept value of the key (header names and the upgrade value in any letter case). False with the
// reason when it does not hold.
bool WebSocket_CheckAnswer(const char* answer, size_t length, const std::string& key, std::string* failure);
