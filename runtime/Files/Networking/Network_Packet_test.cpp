// The packet rule over received bytes.

#include <gtest/gtest.h>

#include <string>

#include "Files/Networking/Network_Packet.h"

namespace {

// Builds the 12 header bytes with the same word writer the runtime uses, so the tests check the
// cutting rule, not the byte order on its own.
std::string Header(uint32_t magic, uint32_t mark, uint32_t word)
{
    std::string header(12, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(header.data());
    Packet_WriteWord(bytes, magic);
    Packet_WriteWord(bytes + 4, mark);
    Packet_WriteWord(bytes + 8, word);
    return header;
}

TEST(NetworkPacket, TheRuleCutsPacketsRawBytesAndWaitsForTheRest)
{
    // Twelve header bytes and three of payload: 15 in all, the length the first two cases expect
    // to be announced.
    const std::string framed = Header(PACKET_MAGIC, 12, 3) + "abc";
    struct Case {
        const char* what;
        std::string bytes;
        PacketCut cut;
        size_t length;
        uint64_t announced;  // what the header announces, header included; 0 for none
    };
    // The cases stand on both sides of each bound. Fourteen bytes of 15 are Partial; seven bytes
    // are Partial too but announce 0, as the length word is not there yet. NETWORK_MAX_PACKET
    // itself is still allowed, so its lone header waits, while a gigabyte is Oversized at once.
    const Case cases[] = {
        {"one framed packet of two", framed + framed, PacketCut::Whole, 15, 15},
        {"a framed packet not there whole", framed.substr(0, 14), PacketCut::Partial, 14, 15},
        {"a header split after seven bytes", framed.substr(0, 7), PacketCut::Partial, 7, 0},
        {"five raw bytes", "hello", PacketCut::Whole, 5, 0},
        {"raw bytes longer than a header", "not a header at all", PacketCut::Whole, 19, 0},
        {"a debugger packet, header included", Header(DEBUGGER_PACKET_MAGIC, 44, 16) + "wxyz", PacketCut::Whole, 16, 16},
        {"a debugger length below its header", Header(DEBUGGER_PACKET_MAGIC, 44, 3) + "wxyz", PacketCut::Whole, 16, 0},
        {"a gigabyte announced", Header(PACKET_MAGIC, 12, 1u << 30), PacketCut::Oversized, 12, 12 + (uint64_t{1} << 30)},
        {"the largest packet announced", Header(PACKET_MAGIC, 12, NETWORK_MAX_PACKET), PacketCut::Partial, 12,
            uint64_t{12} + NETWORK_MAX_PACKET},
    };
    for (const Case& entry : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(entry.bytes.data());
        size_t length = 0;
        EXPECT_EQ(Packet_Cut(bytes, entry.bytes.size(), &length), entry.cut) << entry.what;
        EXPECT_EQ(Packet_Announced(bytes, entry.bytes.size()), entry.announced) << entry.what;
        // For the other results Packet_Cut leaves the chunk's own length in place, which says
        // nothing about a packet, so only whole packets have it checked.
        if (entry.cut == PacketCut::Whole) {
            EXPECT_EQ(length, entry.length) << entry.what;
        }
    }
}

TEST(NetworkPacket, APayloadNeverReachesPastWhatArrived)
{
    const std::string honest = Header(PACKET_MAGIC, 12, 3) + "abc";
    // The word claims 300 bytes where 3 arrived.
    const std::string lying = Header(PACKET_MAGIC, 12, 300) + "abc";
    const uint8_t* payload = nullptr;
    size_t length = 0;
    Packet_Payload(reinterpret_cast<const uint8_t*>(honest.data()), honest.size(), &payload, &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(payload), length), "abc");
    Packet_Payload(reinterpret_cast<const uint8_t*>(lying.data()), lying.size(), &payload, &length);
    // The claim does not fit, so the payload is the whole packet, header included: 15 bytes, not
    // 300.
    EXPECT_EQ(length, lying.size());
}

}  // namespace
