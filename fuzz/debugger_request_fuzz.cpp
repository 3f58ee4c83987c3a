// One request on the debugger link as the IDE sends it (ProcessDebugPacket): any header, command
// and payload is answered or dropped without reading outside the packet. Watches (command 10, also
// inside batches) run the IDE's bytecode under the evaluation's instruction budget.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Networking/wzSocket.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    DS_InitLock();
    // A copy of exactly the packet's bytes, so that a read past them is caught.
    const std::vector<uint8_t> packet(data, data + size);
    wzSocket connection(SOCKET_TCP);
    ProcessDebugPacket(&connection, packet.data(), packet.size());
    Debug_Reset();
    return 0;
}
