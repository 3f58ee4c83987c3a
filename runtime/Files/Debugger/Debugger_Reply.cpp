/*
 * Writes a reply's length as zero first and patches it at send time, so Debug_BeginReply must run
 * on an empty reply.
 */
#include "Files/Debugger/Debugger_Reply.h"

#include "Files/Debugger/Debugger_Wire.h"
#include "Files/GameData/GameData.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/wzSocket.h"

void Debug_BeginReply(DebugReply& reply, uint32_t command)
{
    reply.U32(DEBUGGER_PACKET_MAGIC);
    reply.U32(0);
    reply.U32(command);
}

void Debug_SendReply(wzSocket* connection, DebugReply& reply)
{
    // Counts the 12 header bytes too.
    reply.Fill(4, static_cast<uint32_t>(reply.Size()));
    connection->Write(reply.Data().data(), reply.Size());
}

bool Debug_Version2() { return GameData_State().currentGeneration; }
