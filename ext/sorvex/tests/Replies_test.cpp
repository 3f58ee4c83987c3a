// The owner's replies as another program may send them: pieces gathered under the transfer cap, an
// INCR transfer ended by its empty piece, and the TARGETS list read only as 32-bit atoms.

#include "Replies.h"

#include <gtest/gtest.h>

#include <vector>

#include "Pixels.h"

namespace {

using sorvex::Piece;
using sorvex::Reply;

constexpr unsigned long PNG_ATOM = 9, BYTES_TYPE = 5;

TEST(Replies, PiecesAreGatheredUnderTheCapAndAPartlyReadOneIsRefused)
{
    // Only 100 bytes exist here, so the oversized count further down has to be refused before
    // copying, or the read would run past them.
    const std::vector<unsigned char> some(100, 'p');
    Reply reply;
    EXPECT_TRUE(sorvex::AddPiece(reply, BYTES_TYPE, 8, some.size(), 0, some.data()));
    EXPECT_EQ(reply.bytes.size(), 100u);
    EXPECT_FALSE(sorvex::AddPiece(reply, BYTES_TYPE, 8, some.size(), 1, some.data())) << "a rest left unread";
    EXPECT_FALSE(sorvex::AddPiece(reply, BYTES_TYPE, 7, 1, 0, some.data())) << "no X format";
    // A count past the cap is refused before anything is read of it.
    EXPECT_FALSE(sorvex::AddPiece(reply, BYTES_TYPE, 32, sorvex::kMaxTransferBytes / 4, 0, some.data()));
    // None of the three refused pieces may change what the first one stored.
    EXPECT_EQ(reply.bytes.size(), 100u);
    EXPECT_LE(reply.wireBytes, sorvex::kMaxTransferBytes);
}

TEST(Replies, AnIncrementalTransferEndsAtItsEmptyPieceOrItsCap)
{
    const std::vector<unsigned char> piece(1 << 20, 'i');
    Reply reply;
    sorvex::StartIncremental(reply);
    EXPECT_EQ(sorvex::AddIncrementalPiece(reply, BYTES_TYPE, 8, piece.size(), 0, piece.data()), Piece::kMore);
    // The empty piece carries no data pointer, so a count of zero has to be handled without
    // touching it.
    EXPECT_EQ(sorvex::AddIncrementalPiece(reply, BYTES_TYPE, 8, 0, 0, nullptr), Piece::kEnd);
    EXPECT_TRUE(sorvex::HoldsBytes(reply));

    // The same reply is used again on purpose: if the first transfer's piece were still counted,
    // the cap would be reached one piece too early and the count below would be off.
    sorvex::StartIncremental(reply);
    Piece last = Piece::kMore;
    size_t pieces = 0;
    while (last == Piece::kMore) {
        last = sorvex::AddIncrementalPiece(reply, BYTES_TYPE, 8, piece.size(), 0, piece.data());
        ++pieces;
    }
    EXPECT_EQ(last, Piece::kRefused);
    // The refused piece is counted too: a cap of 8 pieces would give 9. This and the next check
    // need the cap to be a whole multiple of the 1 MiB piece.
    EXPECT_EQ(pieces, sorvex::kMaxTransferBytes / piece.size() + 1);
    EXPECT_EQ(reply.bytes.size(), sorvex::kMaxTransferBytes);
}

TEST(Replies, TheTargetsListIsReadAsLongAtomsOnly)
{
    // Xlib hands over 32-bit items as an array of long, which takes 8 bytes each on 64-bit Linux,
    // hence the element type.
    const std::vector<unsigned long> atoms = {4, PNG_ATOM, 31};
    Reply list;
    ASSERT_TRUE(sorvex::AddPiece(
        list, 4, 32, atoms.size(), 0, reinterpret_cast<const unsigned char*>(atoms.data())));
    EXPECT_TRUE(sorvex::ListsAtom(list, PNG_ATOM));
    EXPECT_FALSE(sorvex::ListsAtom(list, 10));
    EXPECT_FALSE(sorvex::HoldsBytes(list));

    // The wanted value is present in both items, so only the 16-bit format can be the reason for
    // not finding it.
    const std::vector<unsigned short> shorts = {PNG_ATOM, PNG_ATOM};
    Reply wrongFormat;
    ASSERT_TRUE(sorvex::AddPiece(
        wrongFormat, 4, 16, shorts.size(), 0, reinterpret_cast<const unsigned char*>(shorts.data())));
    EXPECT_FALSE(sorvex::ListsAtom(wrongFormat, PNG_ATOM));
}

}  // namespace
