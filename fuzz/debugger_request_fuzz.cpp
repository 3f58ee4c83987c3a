// One request on the debugger link as the IDE sends it (ProcessDebugPacket): any header, command
// and payload is answered or dropped without reading outside the packet. Watches (command 10, also
// inside batches) run the IDE's bytecode, which may loop as any script may: they are left out.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Networking/wzSocket.h"
#include "FuzzQuiet.h"

namespace {

constexpr uint32_t WATCHES = 10;
constexpr uint32_t BATCH = 19;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    DS_InitLock();
    if (size >= 16) {
        uint32_t command = 0;
        std::memcpy(&command, data + 12, 4);
        if (command == WATCHES || command == BATCH)
            return 0;
    }
    // A copy of exactly the packet's bytes, so that a read past them is caught.
    const std::vector<uint8_t> packet(data, data + size);
    wzSocket connection(SOCKET_TCP);
    ProcessDebugPacket(&connection, packet.data(), packet.size());
    Debug_Reset();
    return 0;
}
