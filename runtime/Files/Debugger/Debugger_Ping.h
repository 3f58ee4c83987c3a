#pragma once
// The link's ping: until an IDE logs in, a UDP socket of the socket table sends the framed datagram
// "KRS:Ping" to the IDE's address and port every half second, so an IDE that listens there learns
// that the game waits for it. What activates the link sets the target; nothing at start-up does.
// Main thread only.

#include <cstdint>

// Makes the ping socket and starts pinging address:port; false (no ping) when no socket can be made.
bool Debug_StartPing(const char* address, int port);
// From Debug_Poll: sends the ping when it is due.
void Debug_PingWhenDue(int64_t now);
// At the IDE's login and when the link is reset: the socket goes and the ping stops.
void Debug_DestroyPingSocket();
