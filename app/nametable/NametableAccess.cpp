// The nametable tiles and attributes as scripts read and write them (qor::nametable's model). None
// marks the document changed or rebuilds a picture: the callers do.

#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/FourNametables.h"
#include "nametable/kernels/NametableModel.h"
#include "base/Controller.h"

std::span<uint8_t> qor::NametableBytes()
{
    krl::BufferBytes bytes = krl::bytes(g.buffer_nam_nes());
    return bytes.Span(0, bytes.Size());
}

// (column, row, tile, [nametable]): a missing or undefined nametable is the active one.
KRL_SCRIPT(NamSetTile)
{
    const krl::Value nametable = arg(3);
    const int into = krl::is_undefined(nametable).Truthy() ? g.active_nam() : nametable.Int();
    qor::nametable::SetTile(qor::NametableBytes(), into, arg(0).Int(), arg(1).Int(), arg(2).Int());
}

// (nametable, pixel x, pixel y) -> palette 0-3.
KRL_SCRIPT(NamGetAttr)
{
    result = qor::nametable::AttributeOfPixel(qor::NametableBytes(), arg(0).Int(), arg(1).Int(), arg(2).Int());
}

// (nametable, cell, palette).
KRL_SCRIPT(NamSetAttr)
{
    qor::nametable::SetAttribute(qor::NametableBytes(), arg(0).Int(), arg(1).Int(), arg(2).Int());
}

// (attribute byte, cell, palette) -> the new byte.
KRL_SCRIPT(ChangeAttrByte)
{
    result = static_cast<double>(qor::nametable::ChangeAttrByte(arg(0).Int(), arg(1).Int(), arg(2).Int()));
}

KRL_SCRIPT(GetTileQuadrant) { result = qor::nametable::TileQuadrant(arg(0).Int()); }

// (nametable, column, row, palette): the cell's palette in the picture's map. A cell off the four
// nametables is not stored.
KRL_SCRIPT(WriteNamAttr)
{
    const int nametable = arg(0).Int();
    const int column = arg(1).Int();
    const int row = arg(2).Int();
    if (nametable < 0 || nametable >= qor::nes::NAMETABLES || column < 0 || column >= qor::nes::NAMETABLE_COLUMNS
        || row < 0 || row >= qor::nes::NAMETABLE_ROWS)
        return;
    const int pictureColumn = qor::nametable::PictureColumn(nametable, column);
    krl::Value map = g.attr_4nams();
    krl::Value rows = map[pictureColumn];
    rows.SetAt(qor::nametable::PictureRow(nametable, row), arg(3));
    map.SetAt(pictureColumn, rows);
    g.set_attr_4nams(map);
    ForgetStoredPaletteMap();
}

// The PPU-dump import calls it; the picture's map is rebuilt from the attribute tables anyway.
KRL_SCRIPT(TransferAttrsTo4Nams) { }
