#pragma once
// The IDE's state queries: the frame status with timing, memory, messages and profile; a snapshot of
// the paused game; instances by id; struct members; arrays; pages of containers and buffers; the
// watches; the pixels of textures and surfaces; and batches of them. Every id, address and count comes from the IDE: an address names an
// object only when the collector holds one there, and counts are bounded by what arrived.

#include <cstddef>
#include <cstdint>

class wzSocket;
class DebugRequest;
class DebugReply;

constexpr uint32_t DEBUG_COMMAND_DESCRIPTION = 2;
constexpr uint32_t DEBUG_COMMAND_DEBUG_INFO = 21;

// The commands answered through Debug_AnswerRequest.
bool Debug_IsQuery(uint32_t command);
// The reply to one query (reading after the request header), sent on the connection.
void Debug_AnswerRequest(uint32_t command, wzSocket* connection, DebugRequest& request);
// Appends the answer of one command; an unknown one is logged and adds nothing.
void Debug_ReadCommand(uint32_t command, DebugReply& out, DebugRequest& request);
