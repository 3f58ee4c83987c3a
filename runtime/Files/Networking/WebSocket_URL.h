#pragma once
// The address of a WebSocket connection: "ws://host:port/path", "wss://...", or without a scheme,
// secure as the socket's kind says.

#include <cstdint>
#include <optional>
#include <string>

struct WebSocketURL {
    bool secure = false;
    std::string host;
    uint16_t port = 80;
    std::string path = "/";
};

// The parsed address, or none for one that is not a WebSocket address: another scheme than "ws" or
// "wss" (lower case), an empty host, a ':' without digits, a port above 65535, or anything but a
// '/' after the host and port.
std::optional<WebSocketURL> WebSocketURL_Parse(const std::string& url, bool secureByDefault);
