// The undo snapshot: one whole level appended to the history lists (HistoryLists.h).
//
// Records of a level, besides the document copies:
//   miscellaneous  1,126 bytes, each field one unsigned byte (the low 8 bits, so -1 is 255):
//                  0 sprite count n, 1-64 the selected sprites (filler 66), 65-72 reserved 0,
//                  73/76/81/86 a flag (no element -1) before the CHR tile (2), CHR pixel, nametable
//                  tile and nametable pixel selections (4 each), 91-92 the attribute count (high,
//                  low), 93-1116 the attributes (filler 77), 1117-1125 the context and the modes
//   tile list      count (high, low) then the tiles, or no buffer (-1) for an empty list
//   dimensions     eight signed 16-bit numbers: the two stamp surfaces' sizes (-1 when missing),
//                  then the nametable and CHR selection sizes
//   system palette red, green, blue of each of the 64 colours

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "document/CopyShares.h"
#include "document/Document.h"
#include "document/HistoryLists.h"
#include "document/HistoryRecords.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

krl::Value NewBuffer(int size, double type) { return krl::CallScript(BufferCreate, size, type, 1); }

// True when the copy holds exactly the first `size` bytes of the source.
bool SameBytes(const krl::Value& copy, double source, int size)
{
    const krl::BufferBytes copied = krl::bytes(copy);
    const krl::BufferBytes current = krl::bytes(krl::Value(source));
    if (copied.Size() != size || current.Size() < size)
        return false;
    const std::span<const uint8_t> a = copied.Span(0, size);
    const std::span<const uint8_t> b = current.Span(0, size);
    return std::equal(a.begin(), a.end(), b.begin());
}

// A copy of the first `size` bytes of the buffer, appended to the list: the newest level's copy when
// the bytes have not changed since (shared, CopyShares.h), else a new one.
void AppendCopy(double list, double source, int size)
{
    const int levels = krl::ds_list_size(list).Int();
    if (levels > 0) {
        const krl::Value newest = krl::ds_list_find_value(list, levels - 1);
        if (SameBytes(newest, source, size)) {
            qor::ShareCopy(newest.Real());
            krl::ds_list_add(list, newest);
            return;
        }
    }
    const krl::Value copy = NewBuffer(size, buffer_fast);
    krl::buffer_copy(source, 0, size, copy, 0);
    krl::ds_list_add(list, copy);
}

// The miscellaneous record is made in memory and copied into its buffer at once: a poke per field
// through the registry would cost more than all the level's copies together.
using MiscRecord = std::array<uint8_t, qor::misc::RECORD_BYTES>;

// The low 8 bits, so -1 is stored as 255.
uint8_t LowByte(const krl::Value& value) { return static_cast<uint8_t>(value.Int() & 0xFF); }

// The flag (no element is -1) and the elements of one selection array.
void PutSelection(MiscRecord& record, int flagOffset, const krl::Value& selection, int count)
{
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        complete = complete && selection[i] != -1;
        record[static_cast<size_t>(flagOffset + 1 + i)] = LowByte(selection[i]);
    }
    record[static_cast<size_t>(flagOffset)] = complete ? 1 : 0;
}

// Copies the bytes into the start of the buffer.
template <size_t N>
void Fill(const krl::Value& buffer, const std::array<uint8_t, N>& bytes)
{
    krl::BufferBytes view = krl::bytes(buffer);
    const std::span<uint8_t> out = view.Span(0, static_cast<int>(N));
    std::copy(bytes.begin(), bytes.end(), out.begin());
}

// A tile list record, or -1 for an empty array.
krl::Value TileListRecord(const krl::Value& tiles)
{
    const int count = tiles.ArrayLength();
    if (count == 0)
        return -1;
    const krl::Value record = NewBuffer(1, buffer_grow);
    krl::buffer_seek(record, buffer_seek_start, 0);
    krl::buffer_write(record, buffer_u8, count / 256);
    krl::buffer_write(record, buffer_u8, count % 256);
    for (int i = 0; i < count; ++i)
        krl::buffer_write(record, buffer_u8, tiles[i]);
    return record;
}

// The surface's pixels in a new buffer, or -1 when the surface does not exist.
krl::Value StampImage(double surface)
{
    if (!krl::surface_exists(surface).Truthy())
        return -1;
    const krl::Value image = NewBuffer(1, buffer_grow);
    krl::buffer_get_surface(image, surface, 0);
    return image;
}

}  // namespace

KRL_SCRIPT(SaveState)
{
    krl::CallScript(RenderRegistersBuffer);
    const auto lastLevel = [] { return krl::ds_list_size(g.actionhistory()).Real() - 1; };
    double last = lastLevel();
    // The redo branch goes, newest first.
    while (last > g.historypos()) {
        krl::CallScript(DeleteHistory, last);
        last = lastLevel();
    }
    krl::ds_list_add(g.actionhistory(), "");
    const int page = g.rgbasize();
    AppendCopy(g.history_chr0buffer(), g.buffer_chr0_rgba(), page);
    AppendCopy(g.history_chr1buffer(), g.buffer_chr1_rgba(), page);
    AppendCopy(g.history_chr2buffer(), g.buffer_chr2_rgba(), page);
    AppendCopy(g.history_nambuffer(), g.buffer_nam_nes(), g.ppu_size_nam() * 4);
    AppendCopy(g.history_datbuffer(), g.buffer_dat_nes(), g.ppu_size_pal() * 2);
    AppendCopy(g.history_oambuffer(), g.buffer_oam_nes(), g.oam_size());
    AppendCopy(g.history_regbuffer(), g.buffer_reg_nes(), g.reg_size());
    krl::ds_list_add(g.history_projname(), g.projname());
    krl::ds_list_add(g.history_chrmapping(), g.tblchrs());
    krl::CallScript(SaveSelections);

    const krl::Value dimensions = NewBuffer(qor::DIMENSIONS_BYTES, buffer_fixed);
    krl::buffer_seek(dimensions, buffer_seek_start, 0);
    for (const double value :
        {krl::surface_get_width(g.stampProceduralSurf()).Real(),
            krl::surface_get_height(g.stampProceduralSurf()).Real(), krl::surface_get_width(g.stampBitmapSurf()).Real(),
            krl::surface_get_height(g.stampBitmapSurf()).Real(), g.namselw(), g.namselh(), g.chrselw(), g.chrselh()})
        krl::buffer_write(dimensions, buffer_s16, value);
    krl::ds_list_add(g.history_stampsdimensions(), dimensions);

    krl::ds_list_add(g.history_proceduralstamps(), StampImage(g.stampProceduralSurf()));
    krl::ds_list_add(g.history_bitmapstamps(), StampImage(g.stampBitmapSurf()));

    std::array<uint8_t, qor::SYSTEM_PALETTE_BYTES> channels{};
    for (int colour = 0; colour < qor::SYSTEM_PALETTE_COLOURS; ++colour) {
        const int value = g.nespalettefile(colour).Int();
        for (int channel = 0; channel < 3; ++channel)
            channels[static_cast<size_t>(colour * 3 + channel)] = static_cast<uint8_t>(value >> (8 * channel));
    }
    const krl::Value palette = NewBuffer(qor::SYSTEM_PALETTE_BYTES, buffer_fixed);
    Fill(palette, channels);
    krl::ds_list_add(g.history_syspal(), palette);

    if (last >= g.undolevels())
        krl::CallScript(TrimHistory);
    else
        g.set_historypos(g.historypos() + 1);
    krl::CallScript(HistoryFeedback);
}

KRL_SCRIPT(SaveSelections)
{
    using namespace qor::misc;
    MiscRecord bytes{};
    const krl::Value sprites = g.selectedsprites();
    const int spriteCount = sprites.ArrayLength();
    bytes[SPRITE_COUNT] = static_cast<uint8_t>(spriteCount);
    for (int i = 0; i < SPRITE_SLOTS; ++i)
        bytes[static_cast<size_t>(SPRITES + i)] = i < spriteCount ? LowByte(sprites[i]) : SPRITE_FILLER;
    PutSelection(bytes, CHR_TILE_FLAG, g.chrtileselection(), 2);
    PutSelection(bytes, CHR_PIXEL_FLAG, g.chrpixelselection(), 4);
    PutSelection(bytes, NAM_TILE_FLAG, g.namtileselection(), 4);
    PutSelection(bytes, NAM_PIXEL_FLAG, g.nampixelselection(), 4);
    const krl::Value attributes = g.namattrselection();
    const int attributeCount = attributes.ArrayLength();
    bytes[ATTRIBUTE_COUNT_HIGH] = static_cast<uint8_t>(attributeCount / 256);
    bytes[ATTRIBUTE_COUNT_LOW] = static_cast<uint8_t>(attributeCount % 256);
    for (int i = 0; i < ATTRIBUTE_SLOTS; ++i)
        bytes[static_cast<size_t>(ATTRIBUTES + i)] = i < attributeCount ? LowByte(attributes[i]) : ATTRIBUTE_FILLER;
    const std::array<krl::Value, 9> modes{g.lastcontextselection(), g.drawwhere(), g.tblmapmode(), g.namwritecursor(0),
        g.namwritecursor(1), g.autotileplacer(), g.autotileplacercoords(0), g.autotileplacercoords(1), g.tbltile()};
    for (size_t i = 0; i < modes.size(); ++i)
        bytes[LAST_CONTEXT_SELECTION + i] = LowByte(modes[i]);
    const krl::Value record = NewBuffer(RECORD_BYTES, buffer_fast);
    Fill(record, bytes);
    krl::ds_list_add(g.history_misc(), record);

    krl::ds_list_add(g.history_stamptiles(), TileListRecord(g.stamptiles()));
    g.set_namtilesbuff(TileListRecord(g.allselectednamtiles()).Int());
    krl::ds_list_add(g.history_allnamtiles(), g.namtilesbuff());
    krl::ds_list_add(g.history_allchrtiles(), TileListRecord(g.allselectedchrtiles()));
}
