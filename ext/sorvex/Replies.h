// What the CLIPBOARD's owner sends back, apart from any display: the pieces of a property as
// XGetWindowProperty gives them (one piece, or an INCR transfer's many) gathered under the transfer
// cap, and what a gathered reply says: the atoms of a TARGETS list, the bytes of an image/png.
// Every field comes from another program and is checked here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorvex {

struct Reply {
    unsigned long type = 0;  // an Atom
    int format = 0;
    std::vector<uint8_t> bytes;  // 32-bit items arrive as Xlib's longs
    size_t wireBytes = 0;        // what the owner sent, for the transfer cap
};

// One property's value: `items` items of `format` bits (8, 16 or 32; 32-bit items as longs, 16-bit
// as shorts, as Xlib hands them), `after` bytes left unread. False when the format is none of these,
// part of it was left unread, or the transfer passes the cap; the reply then holds what came before.
bool AddPiece(Reply& reply, unsigned long type, int format, unsigned long items, unsigned long after,
    const unsigned char* data);

// An INCR transfer: the first answer only announces it, the pieces follow and an empty one ends it.
enum class Piece { kMore, kEnd, kRefused };
void StartIncremental(Reply& reply);
Piece AddIncrementalPiece(Reply& reply, unsigned long type, int format, unsigned long items, unsigned long after,
    const unsigned char* data);

// True when the reply is a list of 32-bit atoms that names `atom`.
bool ListsAtom(const Reply& reply, unsigned long atom);

// True when the reply holds image bytes: 8-bit items, at least one.
bool HoldsBytes(const Reply& reply);

}  // namespace sorvex
