#pragma once
// Reliable UDP: datagrams with a CRC and a sequence number, kept until the receiver acknowledges
// them and resent until then; the receiver drops damaged and duplicate datagrams and sends back
// the sequence numbers it received, batched once per interval. Both ends must have the socket's
// reliable switch on: the 12-byte reliable header replaces the packet header.
//
//   offset 0  CRC32_Bytes over the bytes from offset 4 to the end
//          4  type: 0 plain (payload at 8), 1 reliable data, 2 acknowledgement list
//          8  sequence number (types 1 and 2)
//         12  the payload, or the acknowledged sequence numbers, 4 bytes each
//
// A sequence is known as received while the ring holds it and, beyond the ring, for as long as its
// copies keep coming less than rememberSeconds apart, so no resend is delivered twice at any rate.
// Delivery is in the order of arrival: no order is promised. State kept for strangers is bounded: a
// peer heard nothing from for forgetPeerSeconds is forgotten, and datagrams to a destination that
// has acknowledged nothing since they were first sent are given up after giveUpSeconds.
//
// Everything runs under the socket table's lock; the counter and the lists are process-wide and
// are emptied at game end.

#include <cstddef>
#include <cstdint>

constexpr size_t RELIABLE_HEADER_SIZE = 12;

struct ReliableTimings {
    double acknowledgeSeconds = 1.0;  // a peer's received sequences go back after this long
    double resendSeconds = 3.0;       // an unacknowledged datagram goes again after this long
    double rememberSeconds = 60.0;    // a received sequence is known this long after its last copy
    double forgetPeerSeconds = 60.0;  // a peer heard nothing from for this long is forgotten
    double giveUpSeconds = 30.0;      // resends to a destination that acknowledges nothing end then
};
// The previous timings; for tests.
ReliableTimings ReliableUDP_SetTimings(ReliableTimings timings);

// Sends the bytes as one reliable datagram from the socket's table entry and keeps it for resending:
// a negative send result unchanged, -4 when no more than the header went out, else the payload's size.
int ReliableUDP_Send(int socket, const char* host, int port, const void* data, size_t size);
// The payload of a received datagram of a reliable socket, or null when there is nothing to deliver
// (damaged, duplicate, too short, an acknowledgement list, an unknown type). The dropped ones of a
// pass are said in one line at its end.
const uint8_t* ReliableUDP_Unpack(int socket, const uint8_t* datagram, size_t length, const char* address, int port);
// The last step of the network pass: the line for the datagrams it dropped, acknowledgements that
// are due, then the oldest resend due.
void Network_ReliableStep();
// Forgets every peer and every datagram waiting for acknowledgement, and restarts the counter.
void ReliableUDP_Reset();
// Datagrams sent and not yet acknowledged.
size_t ReliableUDP_WaitingCount();
// The peers reliable datagrams came from that are remembered.
size_t ReliableUDP_PeerCount();
