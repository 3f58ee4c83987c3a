// The replies of the CLIPBOARD's owner, another program on the display: the first property it sets
// (a TARGETS list, the image's bytes, or an INCR announcement) and an INCR transfer's pieces, each
// with the type, format, item count and unread rest that program chose. Each piece of the input is
// a header {u32 type, u8 format, u32 items, u8 rest left unread} and then as many bytes as its items
// take, as far as the input reaches. Whatever they say, what is gathered stays within the transfer
// cap and the answers read only what was gathered.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Replies.h"
#include "Pixels.h"

namespace {

constexpr unsigned long INCR = 7;
constexpr unsigned long PNG = 9;
constexpr size_t HEADER = 10;

struct Input {
    const uint8_t* data;
    size_t size;
};

// The next piece; false when the input holds no whole header.
bool NextPiece(Input& in, unsigned long& type, int& format, unsigned long& items, unsigned long& after,
    const unsigned char*& bytes)
{
    if (in.size < HEADER)
        return false;
    uint32_t word = 0;
    std::memcpy(&word, in.data, 4);
    type = word;
    const int formats[] = {0, 8, 16, 32};
    format = formats[in.data[4] % 4];
    std::memcpy(&word, in.data + 5, 4);
    after = in.data[9] % 2;
    in.data += HEADER;
    in.size -= HEADER;
    // Xlib hands 32-bit items as longs and 16-bit ones as shorts: a piece never says more than it holds.
    const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    items = std::min<unsigned long>(word, in.size / unit);
    bytes = in.data;
    in.data += items * unit;
    in.size -= items * unit;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    unsigned long type = 0, items = 0, after = 0;
    int format = 0;
    const unsigned char* bytes = nullptr;
    sorvex::Reply reply;
    if (!NextPiece(in, type, format, items, after, bytes) || !sorvex::AddPiece(reply, type, format, items, after, bytes))
        return 0;
    if (reply.type == INCR) {
        sorvex::StartIncremental(reply);
        sorvex::Piece piece = sorvex::Piece::kMore;
        while (piece == sorvex::Piece::kMore && NextPiece(in, type, format, items, after, bytes))
            piece = sorvex::AddIncrementalPiece(reply, type, format, items, after, bytes);
    }
    if (reply.wireBytes > sorvex::kMaxTransferBytes)
        std::abort();
    sorvex::ListsAtom(reply, PNG);
    if (sorvex::HoldsBytes(reply)) {
        sorvex::Image image;
        sorvex::DecodePng(reply.bytes.data(), reply.bytes.size(), image);
    }
    return 0;
}
