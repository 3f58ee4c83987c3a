#include "Files/Networking/ReliableUDP.h"

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/wzSocket.h"
#include "Files/Support/Support_CRC32.h"
#include "Host/Timing.h"

namespace {

enum ReliableType : uint8_t { RELIABLE_PLAIN = 0, RELIABLE_DATA = 1, RELIABLE_ACKNOWLEDGEMENTS = 2 };

constexpr int RING_SIZE = 255;
// Pending acknowledgements go back early at this count, before the ring's end overtakes its start.
constexpr int ACKNOWLEDGE_EARLY = 128;

struct ReliablePeer {
    std::string address;
    int port;
    int socket;
    uint32_t ring[RING_SIZE] = {};
    int start = 0;
    int end = 0;
    int64_t lastAcknowledgement;
};

struct ReliableResend {
    uint32_t sequence;
    std::vector<uint8_t> datagram;
    std::string address;
    int port;
    int socket;
    int64_t sendTime;
};

struct ReliableState {
    uint32_t counter = 1;
    std::list<ReliablePeer> peers;
    std::list<ReliableResend> resends;  // oldest first
    ReliableTimings timings;
};

ReliableState& State()
{
    static ReliableState state;
    return state;
}

double SecondsSince(int64_t then, int64_t now) { return static_cast<double>(now - then) / 1000000.0; }

// The datagram of a type and the body, its CRC in place; takes the next sequence number.
std::vector<uint8_t> MakeDatagram(uint8_t type, const void* body, size_t length, uint32_t* sequence)
{
    *sequence = State().counter++;
    std::vector<uint8_t> datagram(RELIABLE_HEADER_SIZE + length, 0);
    datagram[4] = type;
    Packet_WriteWord(datagram.data() + 8, *sequence);
    if (length > 0)
        std::memcpy(datagram.data() + RELIABLE_HEADER_SIZE, body, length);
    Packet_WriteWord(datagram.data(), CRC32_Bytes(datagram.data() + 4, static_cast<int>(datagram.size() - 4)));
    return datagram;
}

// One unframed datagram from the socket's entry: SendTo's result, or -1 when the entry holds no socket.
int SendRaw(int socket, const std::string& address, int port, const std::vector<uint8_t>& datagram)
{
    const SocketSlot* slot = SocketTable_Slot(socket);
    if (slot == nullptr || !slot->used || slot->socket == nullptr)
        return -1;
    return slot->socket->SendTo(address.c_str(), port, datagram.data(), datagram.size(), false);
}

void SendAndKeep(int socket, const std::string& address, int port, std::vector<uint8_t> datagram, uint32_t sequence,
    int* result)
{
    *result = SendRaw(socket, address, port, datagram);
    State().resends.push_back({sequence, std::move(datagram), address, port, socket, Timing_Time()});
}

void SendAcknowledgements(ReliablePeer& peer)
{
    const int pending = (peer.end - peer.start + RING_SIZE) % RING_SIZE;
    if (pending == 0)
        return;
    std::vector<uint8_t> list(4 * static_cast<size_t>(pending));
    for (int i = 0; i < pending; ++i)
        Packet_WriteWord(list.data() + 4 * i, peer.ring[(peer.start + i) % RING_SIZE]);
    uint32_t sequence = 0;
    std::vector<uint8_t> datagram = MakeDatagram(RELIABLE_ACKNOWLEDGEMENTS, list.data(), list.size(), &sequence);
    int sent = 0;
    SendAndKeep(peer.socket, peer.address, peer.port, std::move(datagram), sequence, &sent);
    peer.start = peer.end;
    peer.lastAcknowledgement = Timing_Time();
}

// Records a sequence from the peer; false for one among the last 255 recorded.
bool RecordSequence(int socket, const char* address, int port, uint32_t sequence)
{
    ReliablePeer* peer = nullptr;
    for (ReliablePeer& candidate : State().peers) {
        if (candidate.address == address && candidate.port == port && candidate.socket == socket)
            peer = &candidate;
    }
    if (peer == nullptr) {
        State().peers.push_back({address, port, socket, {}, 0, 0, Timing_Time()});
        peer = &State().peers.back();
    } else {
        for (const uint32_t seen : peer->ring) {
            if (seen == sequence) {
                DebugConsole->Output("Already received packet %u from %s:%d\n", sequence, address, port);
                return false;
            }
        }
    }
    peer->ring[peer->end] = sequence;
    peer->end = (peer->end + 1) % RING_SIZE;
    if ((peer->end - peer->start + RING_SIZE) % RING_SIZE >= ACKNOWLEDGE_EARLY)
        SendAcknowledgements(*peer);
    return true;
}

void Acknowledge(const uint8_t* list, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t sequence = Packet_ReadWord(list + 4 * i);
        auto& resends = State().resends;
        for (auto entry = resends.begin(); entry != resends.end(); ++entry) {
            if (entry->sequence == sequence) {
                resends.erase(entry);
                break;
            }
        }
    }
}

}  // namespace

ReliableTimings ReliableUDP_SetTimings(ReliableTimings timings)
{
    const ReliableTimings previous = State().timings;
    State().timings = timings;
    return previous;
}

int ReliableUDP_Send(int socket, const char* host, int port, const void* data, size_t size)
{
    uint32_t sequence = 0;
    std::vector<uint8_t> datagram = MakeDatagram(RELIABLE_DATA, data, size, &sequence);
    int sent = 0;
    SendAndKeep(socket, host, port, std::move(datagram), sequence, &sent);
    if (sent < 0)
        return sent;
    if (sent <= static_cast<int>(RELIABLE_HEADER_SIZE))
        return -4;
    return sent - static_cast<int>(RELIABLE_HEADER_SIZE);
}

const uint8_t* ReliableUDP_Unpack(int socket, const uint8_t* datagram, size_t length, const char* address, int port)
{
    const auto malformed = [&](const char* why) {
        DebugConsole->Output("RELY: malformed packet from %s:%d (%s).  discarding!\n", address, port, why);
        return nullptr;
    };
    if (length < 8)
        return malformed("too short");
    if (CRC32_Bytes(datagram + 4, static_cast<int>(length - 4)) != Packet_ReadWord(datagram)) {
        DebugConsole->Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", address, port);
        return nullptr;
    }
    const uint8_t type = datagram[4];
    if (type == RELIABLE_PLAIN)
        return datagram + 8;
    if (type != RELIABLE_DATA && type != RELIABLE_ACKNOWLEDGEMENTS)
        return malformed("unknown type");
    if (length < RELIABLE_HEADER_SIZE)
        return malformed("too short");
    if (!RecordSequence(socket, address, port, Packet_ReadWord(datagram + 8)))
        return nullptr;
    if (type == RELIABLE_DATA)
        return datagram + RELIABLE_HEADER_SIZE;
    Acknowledge(datagram + RELIABLE_HEADER_SIZE, (length - RELIABLE_HEADER_SIZE) / 4);
    return nullptr;
}

void Network_ReliableStep()
{
    ReliableState& state = State();
    int64_t now = Timing_Time();
    for (ReliablePeer& peer : state.peers) {
        if (SecondsSince(peer.lastAcknowledgement, now) > state.timings.acknowledgeSeconds)
            SendAcknowledgements(peer);
    }
    now = Timing_Time();
    while (!state.resends.empty()) {
        ReliableResend& oldest = state.resends.front();
        if (SecondsSince(oldest.sendTime, now) <= state.timings.resendSeconds)
            return;
        const int sent = SendRaw(oldest.socket, oldest.address, oldest.port, oldest.datagram);
        if (sent < 0) {
            state.resends.pop_front();
            continue;
        }
        oldest.sendTime = now;
        state.resends.splice(state.resends.end(), state.resends, state.resends.begin());
        return;
    }
}

void ReliableUDP_Reset()
{
    ReliableState& state = State();
    state.peers.clear();
    state.resends.clear();
    state.counter = 1;
}

size_t ReliableUDP_WaitingCount() { return State().resends.size(); }
