#pragma once
// A debugger reply's frame: {u32 0xBE11C0DE, u32 total length, u32 command, payload}, begun before the
// payload is written and sent once its length is known, and the version that decides the layout of
// requests and replies.

#include <cstdint>

class DebugReply;
class wzSocket;

void Debug_BeginReply(DebugReply& reply, uint32_t command);
// Sends the reply (its header written by Debug_BeginReply) on the connection.
void Debug_SendReply(wzSocket* connection, DebugReply& reply);

// The game data is of the current generation (the log, the samples and conditions depend on it).
bool Debug_Version2();
