// Tile comparison and uniqueness over the working copies (qor::chr's TileCompare): the copies hold
// what the page surfaces show, so no surface is copied or read back.

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "chr/kernels/TileCompare.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/NametableModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"

std::span<uint8_t> qor::WritableBufferSpan(int buffer)
{
    if (buffer < 0 || !krl::buffer_exists(buffer).Truthy())
        return {};
    krl::BufferBytes bytes = krl::bytes(buffer);
    return bytes.Span(0, bytes.Size());
}

std::span<const uint8_t> qor::BufferSpan(int buffer) { return WritableBufferSpan(buffer); }

// (tile A, tile B, page A, page B) -> pixel places with the same colour, 0-64.
KRL_SCRIPT(CHRTileCompare)
{
    result = qor::chr::SimilarPixels(qor::BufferSpan(qor::ChrWorkingCopy(arg(2))), arg(0).Int(),
        qor::BufferSpan(qor::ChrWorkingCopy(arg(3))), arg(1).Int());
}

// (buffer A, buffer B) -> true for the same size and bytes.
KRL_SCRIPT(BufferCompare)
{
    result = qor::chr::SameBytes(qor::BufferSpan(arg(0).Int()), qor::BufferSpan(arg(1).Int()));
}

// (page) -> the uniqueness list of the page, or of the 8x16 pairs over pages 0 and 1 while the view
// shows 8x16 order.
KRL_SCRIPT(GetUniqueCHRTiles)
{
    const krl::Value page = arg(0);
    qor::chr::Uniqueness list;
    if (krl::CallScript(Get8x16CHR).Truthy()) {
        list = qor::chr::UniquePairs(qor::BufferSpan(g.buffer_chr0_rgba()), qor::BufferSpan(g.buffer_chr1_rgba()));
    } else {
        const int copy = qor::ChrWorkingCopy(page);
        if (copy < 0)
            krl::CallScript(log, "error trying to get unique chr tiles from a bogus chrpage: ", page);
        list = qor::chr::UniqueTiles(qor::BufferSpan(copy));
    }
    result = qor::TableOf(qor::nes::PAGE_TILES, [&](int tile) { return list[static_cast<size_t>(tile)]; });
}

// (tile) -> true when the tile stands in fewer than two cells of the active nametable.
KRL_SCRIPT(GetTileUniqueness)
{
    const std::span<uint8_t> nametables = qor::NametableBytes();
    const int start = qor::nametable::NametableStart(nametables, g.active_nam());
    const std::span<const uint8_t> nametable = start < 0
        ? std::span<const uint8_t>()
        : nametables.subspan(static_cast<size_t>(start), qor::nes::NAMETABLE_BYTES);
    result = qor::chr::Occurrences(nametable, arg(0).Int()) < 2;
}
