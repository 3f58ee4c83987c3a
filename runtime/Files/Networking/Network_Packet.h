#pragma once
// The framing of packets on streams and datagrams: a 12-byte header {magic, 12, payload length} in
// front of every packet that network_send_packet and network_send_udp write, and the debugger's
// packets {magic, 44, total length}. A received stream is cut back into packets by one rule (see
// Packet_Cut); bytes that begin no header go on unchanged as one raw packet.
//
// Pure functions over bytes: the socket layer, the server and the debugger link share them.

#include <cstddef>
#include <cstdint>

constexpr uint32_t PACKET_MAGIC = 0xDEADC0DE;
constexpr uint32_t PACKET_HEADER_SIZE = 12;
constexpr uint32_t DEBUGGER_PACKET_MAGIC = 0xBE11C0DE;
constexpr uint32_t DEBUGGER_PACKET_MARK = 44;
// The largest packet a peer may announce: one past it closes the connection, so a lying length never
// makes the runtime wait for, or keep, more than this.
constexpr uint32_t NETWORK_MAX_PACKET = 16u << 20;

enum class PacketCut {
    Whole,     // *packetLength bytes from the start are one packet (a framed one, or raw bytes)
    Partial,   // the bytes begin a packet that has not arrived whole: keep them for the next read
    Oversized  // the bytes announce a packet over NETWORK_MAX_PACKET
};

// The first packet of a chunk of received bytes (length > 0). A chunk that begins with the packet
// header is one packet of 12 + its length word; one that begins with the debugger header is one of
// its length word. Any other chunk is one raw packet of all its bytes, except that a chunk shorter
// than a header which could still grow into one (the start of the magic) waits for more, so a
// header split between two reads is not taken for raw bytes. A debugger length word below 12 makes
// no packet: such a chunk goes on raw, so the cut never stalls.
PacketCut Packet_Cut(const uint8_t* data, size_t length, size_t* packetLength);

// The whole length (header included) that the header at the start of the bytes announces, by the
// same rule; 0 when fewer than a header's bytes are there or they begin no header.
uint64_t Packet_Announced(const uint8_t* data, size_t length);

// The payload of one delivered packet: the bytes after a packet header whose length word fits what
// arrived, else the whole packet.
void Packet_Payload(const uint8_t* packet, size_t length, const uint8_t** payload, size_t* payloadLength);

// Writes the 12-byte header for a payload of `length` bytes.
void Packet_WriteHeader(uint8_t* out, uint32_t length);

uint32_t Packet_ReadWord(const uint8_t* bytes);
void Packet_WriteWord(uint8_t* bytes, uint32_t word);
