// Received stream bytes cut into packets as a socket cuts them (Packet_Cut, Packet_Payload): every
// cut makes progress and stays within the bytes; the same bytes as a reliable-UDP datagram
// (ReliableUDP_Unpack) give a payload inside the datagram or none.

#include <cstddef>
#include <cstdint>

#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/ReliableUDP.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    size_t at = 0;
    while (at < size) {
        size_t length = 0;
        const PacketCut cut = Packet_Cut(data + at, size - at, &length);
        if (cut != PacketCut::Whole)
            break;
        FuzzCheck(length > 0 && length <= size - at);
        const uint8_t* payload = nullptr;
        size_t payloadLength = 0;
        Packet_Payload(data + at, length, &payload, &payloadLength);
        FuzzCheck(payload >= data + at && payload + payloadLength <= data + at + length);
        at += length;
    }
    const uint8_t* payload = ReliableUDP_Unpack(0, data, size, "127.0.0.1", 9);
    FuzzCheck(payload == nullptr || (payload >= data && payload <= data + size));
    ReliableUDP_Reset();
    return 0;
}
