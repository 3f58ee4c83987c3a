/*
 * Encodes and decodes packet headers as little-endian words and decides from them where a packet
 * ends. Packet_Cut gets the announced length from Packet_Announced and weighs it against the bytes
 * at hand; Packet_Payload then finds the payload by pointer, copying nothing. No state is kept
 * between calls.
 */
#include "Files/Networking/Network_Packet.h"

#include <cstring>

uint32_t Packet_ReadWord(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[2]) << 16
        | static_cast<uint32_t>(bytes[3]) << 24;
}

void Packet_WriteWord(uint8_t* bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(word >> (8 * i));
}

void Packet_WriteHeader(uint8_t* out, uint32_t length)
{
    Packet_WriteWord(out, PACKET_MAGIC);
    Packet_WriteWord(out + 4, PACKET_HEADER_SIZE);
    Packet_WriteWord(out + 8, length);
}

namespace {

// The bytes are the start of a header of that magic and mark, as far as they go.
bool BeginsHeader(const uint8_t* data, size_t length, uint32_t magic, uint32_t mark)
{
    uint8_t header[8];
    Packet_WriteWord(header, magic);
    Packet_WriteWord(header + 4, mark);
    return std::memcmp(data, header, length < 8 ? length : 8) == 0;
}

}  // namespace

uint64_t Packet_Announced(const uint8_t* data, size_t length)
{
    if (length < PACKET_HEADER_SIZE)
        return 0;
    const uint32_t word = Packet_ReadWord(data + 8);
    if (BeginsHeader(data, length, PACKET_MAGIC, PACKET_HEADER_SIZE))
        return uint64_t{PACKET_HEADER_SIZE} + word;
    // The debugger's word already counts its header, so nothing is added to it.
    if (BeginsHeader(data, length, DEBUGGER_PACKET_MAGIC, DEBUGGER_PACKET_MARK) && word >= PACKET_HEADER_SIZE)
        return word;
    return 0;
}

PacketCut Packet_Cut(const uint8_t* data, size_t length, size_t* packetLength)
{
    *packetLength = length;
    if (length < PACKET_HEADER_SIZE) {
        // Seven bytes DE C0 AD DE 0C 00 00 match as far as they go and wait; "hello" differs at
        // its first byte and goes on raw.
        const bool mayGrow = BeginsHeader(data, length, PACKET_MAGIC, PACKET_HEADER_SIZE)
            || BeginsHeader(data, length, DEBUGGER_PACKET_MAGIC, DEBUGGER_PACKET_MARK);
        return mayGrow ? PacketCut::Partial : PacketCut::Whole;
    }
    const uint64_t wanted = Packet_Announced(data, length);
    if (wanted == 0)
        return PacketCut::Whole;
    // Tested before Partial, so no caller waits for an oversized packet. The sum needs 64 bits: a
    // word of 0xFFFFFFFF plus 12 would wrap to 11 in 32.
    if (wanted > uint64_t{NETWORK_MAX_PACKET} + PACKET_HEADER_SIZE)
        return PacketCut::Oversized;
    if (length < wanted)
        return PacketCut::Partial;
    *packetLength = static_cast<size_t>(wanted);
    return PacketCut::Whole;
}

void Packet_Payload(const uint8_t* packet, size_t length, const uint8_t** payload, size_t* payloadLength)
{
    *payload = packet;
    *payloadLength = length;
    if (length < PACKET_HEADER_SIZE || !BeginsHeader(packet, length, PACKET_MAGIC, PACKET_HEADER_SIZE))
        return;
    const uint32_t word = Packet_ReadWord(packet + 8);
    // The length is at least 12 here, so the subtraction cannot wrap.
    if (word > length - PACKET_HEADER_SIZE)
        return;
    *payload = packet + PACKET_HEADER_SIZE;
    *payloadLength = word;
}
