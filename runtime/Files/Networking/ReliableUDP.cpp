#include "Files/Networking/ReliableUDP.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <tuple>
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
// Received sequences are remembered in blocks of 64 consecutive ones, at most this many blocks a
// peer (4 Mi sequences): a peer that scatters its sequences loses its oldest blocks first.
constexpr uint32_t BLOCK_BITS = 64;
constexpr size_t MOST_BLOCKS = 65536;

struct ReceivedBlock {
    uint64_t bits = 0;
    int64_t touched = 0;  // when the last copy of one of its sequences arrived
};

struct ReliablePeer {
    std::string address;
    int port;
    int socket;
    uint32_t ring[RING_SIZE] = {};
    int start = 0;
    int end = 0;
    int64_t lastAcknowledgement;
    int64_t lastHeard;
    std::map<uint32_t, ReceivedBlock> received;  // by sequence / BLOCK_BITS
};

// A destination of reliable datagrams: whether it has acknowledged anything, and since when.
struct ReliableDestination {
    int64_t lastAcknowledged = 0;
    size_t waiting = 0;  // its datagrams in the resend list
    bool reported = false;
};
using DestinationKey = std::tuple<int, std::string, int>;  // socket, address, port
using Destinations = std::map<DestinationKey, ReliableDestination>;

struct ReliableResend {
    uint32_t sequence;
    std::vector<uint8_t> datagram;
    std::string address;
    int port;
    int socket;
    int64_t sendTime;
    int64_t firstSendTime;
    Destinations::iterator destination;
};

// The datagrams a pass dropped (damaged, malformed, duplicate): the first one's line and how many.
// A stranger's flood would otherwise write a line a datagram, to the console and the log file alike.
struct DiscardReport {
    std::string firstLine;
    size_t count = 0;
};

struct ReliableState {
    uint32_t counter = 1;
    std::list<ReliablePeer> peers;
    std::list<ReliableResend> resends;  // oldest first
    Destinations destinations;
    ReliableTimings timings;
    DiscardReport discards;
};

ReliableState& State()
{
    static ReliableState state;
    return state;
}

// Counts a dropped datagram; the line says why (without its line end), and is made for the first of
// the pass alone.
__attribute__((format(printf, 1, 2))) void Discard(const char* format, ...)
{
    DiscardReport& report = State().discards;
    if (report.count++ > 0)
        return;
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    report.firstLine = line;
}

// One line for the pass's dropped datagrams: the first one's, and how many more there were.
void ReportDiscards()
{
    DiscardReport& report = State().discards;
    if (report.count == 1)
        DebugConsole->Output("%s\n", report.firstLine.c_str());
    else if (report.count > 1)
        DebugConsole->Output("%s (and %zu more this pass)\n", report.firstLine.c_str(), report.count - 1);
    report.count = 0;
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
    const auto destination = State().destinations.try_emplace(DestinationKey{socket, address, port}).first;
    ++destination->second.waiting;
    const int64_t now = Timing_Time();
    State().resends.push_back({sequence, std::move(datagram), address, port, socket, now, now, destination});
}

// Takes the entry out of the resend list, and its destination with it when nothing else waits for it.
std::list<ReliableResend>::iterator RemoveResend(std::list<ReliableResend>::iterator entry)
{
    if (--entry->destination->second.waiting == 0)
        State().destinations.erase(entry->destination);
    return State().resends.erase(entry);
}

// An entry waits for a destination that has acknowledged nothing since the entry's first send, for
// longer than the limit.
bool GivenUp(const ReliableResend& entry, int64_t now)
{
    return SecondsSince(entry.firstSendTime, now) > State().timings.giveUpSeconds
        && entry.destination->second.lastAcknowledged < entry.firstSendTime;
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

// Whether the sequence is among those remembered of the peer; a copy keeps it remembered longer.
bool Remembered(ReliablePeer& peer, uint32_t sequence, int64_t now)
{
    const auto block = peer.received.find(sequence / BLOCK_BITS);
    if (block == peer.received.end() || (block->second.bits & uint64_t{1} << sequence % BLOCK_BITS) == 0)
        return false;
    block->second.touched = now;
    return true;
}

void Remember(ReliablePeer& peer, uint32_t sequence, int64_t now)
{
    ReceivedBlock& block = peer.received[sequence / BLOCK_BITS];
    block.bits |= uint64_t{1} << sequence % BLOCK_BITS;
    block.touched = now;
    if (peer.received.size() > MOST_BLOCKS)
        peer.received.erase(peer.received.begin());
}

// Sequences grow with time, so the blocks whose copies stopped coming are the first ones.
void ForgetOldSequences(ReliablePeer& peer, int64_t now)
{
    while (!peer.received.empty()
        && SecondsSince(peer.received.begin()->second.touched, now) > State().timings.rememberSeconds)
        peer.received.erase(peer.received.begin());
}

// Records a sequence from the peer; false for one the ring or the remembered blocks hold.
bool RecordSequence(int socket, const char* address, int port, uint32_t sequence)
{
    const int64_t now = Timing_Time();
    ReliablePeer* peer = nullptr;
    for (ReliablePeer& candidate : State().peers) {
        if (candidate.address == address && candidate.port == port && candidate.socket == socket)
            peer = &candidate;
    }
    if (peer == nullptr) {
        State().peers.push_back({address, port, socket, {}, 0, 0, now, now, {}});
        peer = &State().peers.back();
    } else {
        peer->lastHeard = now;
        bool seen = Remembered(*peer, sequence, now);
        for (int i = 0; i < RING_SIZE && !seen; ++i)
            seen = peer->ring[i] == sequence;
        if (seen) {
            Discard("Already received packet %u from %s:%d", sequence, address, port);
            return false;
        }
    }
    Remember(*peer, sequence, now);
    peer->ring[peer->end] = sequence;
    peer->end = (peer->end + 1) % RING_SIZE;
    if ((peer->end - peer->start + RING_SIZE) % RING_SIZE >= ACKNOWLEDGE_EARLY)
        SendAcknowledgements(*peer);
    return true;
}

void Acknowledge(const uint8_t* list, size_t count)
{
    const int64_t now = Timing_Time();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t sequence = Packet_ReadWord(list + 4 * i);
        auto& resends = State().resends;
        for (auto entry = resends.begin(); entry != resends.end(); ++entry) {
            if (entry->sequence == sequence) {
                entry->destination->second.lastAcknowledged = now;
                entry->destination->second.reported = false;
                RemoveResend(entry);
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
        Discard("RELY: malformed packet from %s:%d (%s).  discarding!", address, port, why);
        return nullptr;
    };
    if (length < 8)
        return malformed("too short");
    if (CRC32_Bytes(datagram + 4, static_cast<int>(length - 4)) != Packet_ReadWord(datagram)) {
        Discard("RELY: crc on incoming packet from %s:%d does not match, discarding!", address, port);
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
    ReportDiscards();
    ReliableState& state = State();
    int64_t now = Timing_Time();
    for (auto peer = state.peers.begin(); peer != state.peers.end();) {
        if (SecondsSince(peer->lastAcknowledgement, now) > state.timings.acknowledgeSeconds)
            SendAcknowledgements(*peer);
        ForgetOldSequences(*peer, now);
        if (SecondsSince(peer->lastHeard, now) > state.timings.forgetPeerSeconds)
            peer = state.peers.erase(peer);
        else
            ++peer;
    }
    now = Timing_Time();
    while (!state.resends.empty()) {
        ReliableResend& oldest = state.resends.front();
        if (SecondsSince(oldest.sendTime, now) <= state.timings.resendSeconds)
            return;
        if (GivenUp(oldest, now)) {
            ReliableDestination& destination = oldest.destination->second;
            if (!destination.reported)
                DebugConsole->Output("RELY: %s:%d acknowledged nothing for %g seconds, no more resends to it\n",
                    oldest.address.c_str(), oldest.port, state.timings.giveUpSeconds);
            destination.reported = true;
            RemoveResend(state.resends.begin());
            continue;
        }
        const int sent = SendRaw(oldest.socket, oldest.address, oldest.port, oldest.datagram);
        if (sent < 0) {
            RemoveResend(state.resends.begin());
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
    state.destinations.clear();
    state.discards = {};
    state.counter = 1;
}

size_t ReliableUDP_WaitingCount() { return State().resends.size(); }

size_t ReliableUDP_PeerCount() { return State().peers.size(); }
