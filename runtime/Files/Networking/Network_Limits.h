#pragma once
// The bounds that keep a hostile or broken peer from holding the runtime's memory, its server slots
// or its frame: one table, whose values the README gives users. Tests make them small. A WebSocket
// client copies them when it is created, so its thread reads a copy of its own.

#include <cstddef>

struct NetworkLimits {
    // A server's connection that has not finished its WebSocket upgrade or its login this long
    // after its accept is closed, and its slot is free again.
    double handshakeSeconds = 10.0;
    // The bytes all connections of one server may hold in messages and packets not yet whole; the
    // connection whose read takes the total past it is closed.
    size_t serverHeldBytes = 64u << 20;
    // A peer whose outgoing queue has stayed full this long is closed.
    double fullQueueSeconds = 10.0;
    // A WebSocket client's queue of received messages: once it holds this many messages or bytes,
    // the client reads no more until the game takes some, so TCP holds the server back.
    size_t receivedMessages = 4096;
    size_t receivedBytes = 16u << 20;
    // The most messages one network pass takes from one WebSocket client.
    int messagesPerPass = 1024;
};
NetworkLimits& Network_Limits();
