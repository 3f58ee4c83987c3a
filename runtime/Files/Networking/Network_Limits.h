#pragma once
// The bounds that keep a hostile or broken peer from holding the runtime's memory, its server slots
// or its frame: one table, whose values the README gives users. Tests make them small. A WebSocket
// client copies them when it is created, so its thread reads a copy of its own.

#include <cstddef>

struct NetworkLimits {
    // A server's connection that has not finished its WebSocket upgrade or its login this long
    // after its accept is closed, and its slot is free again.
    double handshakeSeconds = 10.0;
    // The bytes all connections of one server may hold in messages and packets not yet whole. When
    // a read takes the total past it, the connection that holds the most is closed, so a connection
    // holding no more than its even share of the bound is never the one.
    size_t serverHeldBytes = 64u << 20;
    // A server's connection whose message or packet is not whole this long after the read that
    // brought its first bytes is closed, so a holder cannot keep its bytes for ever, however it
    // trickles them or pings meanwhile.
    double unfinishedMessageSeconds = 30.0;
    // A peer whose outgoing queue has stayed full this long is closed.
    double fullQueueSeconds = 10.0;
    // A WebSocket client's queue of received messages: once it holds this many messages or bytes,
    // the client reads no more until the game takes some, so TCP holds the server back.
    size_t receivedMessages = 4096;
    size_t receivedBytes = 16u << 20;
    // The most messages one network pass takes from one WebSocket client, and the bytes of them past
    // which it takes no more: a server of endless large messages costs a pass one of them, not as
    // many as the client's thread reads while the pass copies them out.
    int messagesPerPass = 1024;
    size_t messageBytesPerPass = 4u << 20;
    // The most datagrams, and bytes of them, one network pass reads from one UDP socket (those that
    // fail their check count too); the rest wait in the system's buffer for the next pass.
    int datagramsPerPass = 1024;
    size_t datagramBytesPerPass = 4u << 20;
    // A UDP socket reads no datagrams while this many of its data events, or bytes in them, wait for
    // the game.
    size_t waitingEvents = 4096;
    size_t waitingEventBytes = 16u << 20;
};
NetworkLimits& Network_Limits();
