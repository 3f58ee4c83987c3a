// The editor's NES format readers as kernels, without the editor, so many inputs a second reach
// them: nametable files and their run-length streams, OAM dumps, palette .dat files, PPU dumps,
// system palettes of raw RGB, CHR pages, CHR library files, nametables as sprites and pictures
// checked for their colours. Each writes only inside the spans it is given, and what
// reads back must read back the same.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "chr/kernels/PageConvert.h"
#include "document/Nes.h"
#include "document/kernels/SystemPalette.h"
#include "formats/kernels/ChrLibraryFile.h"
#include "formats/kernels/ImageCheck.h"
#include "formats/kernels/NamSprites.h"
#include "formats/kernels/NametableFile.h"
#include "formats/kernels/OamDump.h"
#include "formats/kernels/PaletteDat.h"
#include "formats/kernels/PpuDump.h"
#include "formats/kernels/Rle.h"

namespace {

using namespace qor;

constexpr uint8_t FILL = 0xA5;

bool Inside(std::span<const uint8_t> block, std::span<const uint8_t> file)
{
    return block.empty() || (block.data() >= file.data() && block.data() + block.size() <= file.data() + file.size());
}

void Nametables(std::span<const uint8_t> file)
{
    std::vector<uint8_t> nametables(nes::NAMETABLES_BYTES, FILL);
    formats::ReadNametableFile(file, nametables);
    const auto nametable = static_cast<size_t>(nes::NAMETABLE_BYTES);
    const bool stream = file.size() < 2 * nametable && formats::IsWholeStream(file, nametable);
    if (file.size() >= nametable && !stream) {
        const size_t raw = std::min(file.size(), nametables.size());
        FuzzCheck(std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(raw), nametables.begin()));
    }
}

// A stream unpacked, packed again and unpacked gives the same nametable.
void RunLengths(std::span<const uint8_t> stream)
{
    std::vector<uint8_t> nametable(nes::NAMETABLE_BYTES, 0);
    formats::RleUnpack(stream, nametable);
    std::vector<uint8_t> again(nes::NAMETABLE_BYTES, FILL);
    formats::RleUnpack(formats::RlePack(nametable), again);
    FuzzCheck(again == nametable);
}

void Oam(std::span<const uint8_t> dump)
{
    std::vector<uint8_t> oam(nes::OAM_BYTES, FILL);
    const bool read = formats::ReadOamDump(dump, oam);
    FuzzCheck(read == (dump.size() >= 4));
    FuzzCheck(read || std::all_of(oam.begin(), oam.end(), [](uint8_t byte) { return byte == FILL; }));
    const std::vector<uint8_t> visible = formats::VisibleOamEntries(oam);
    FuzzCheck(visible.size() % 4 == 0 && visible.size() <= oam.size());
}

void PaletteDat(std::span<const uint8_t> file)
{
    for (const formats::DatKind kind :
        {formats::DatKind::Background, formats::DatKind::Sprites, formats::DatKind::Both}) {
        const formats::DatRange range = formats::DatRangeOf(kind);
        std::vector<uint8_t> palette(nes::PALETTE_BYTES, FILL);
        FuzzCheck(range.offset >= 0 && range.offset + range.count <= nes::PALETTE_BYTES);
        const std::span<uint8_t> run
            = std::span<uint8_t>(palette).subspan(static_cast<size_t>(range.offset), static_cast<size_t>(range.count));
        formats::StorePaletteEntries(file.first(std::min(file.size(), run.size())), file.empty() ? 0 : file[0], run);
    }
}

void PpuDump(std::span<const uint8_t> file)
{
    const std::span<const uint8_t> head = file.first(std::min(file.size(), size_t{formats::PPU_DUMP_READ_BYTES}));
    const formats::PpuDump dump = formats::ReadPpuDump(static_cast<int64_t>(file.size()), head);
    for (const std::span<const uint8_t> block : {dump.chr, dump.nametables, dump.palette, dump.oam, dump.registers})
        FuzzCheck(Inside(block, head));
    FuzzCheck(dump.layout == formats::PpuDumpLayoutOfSize(static_cast<int64_t>(file.size()))
        || dump.layout == formats::PpuDumpLayout::Refused);
}

// Raw RGB to engine colours and back gives the same bytes, three a colour.
void SystemPalette(std::span<const uint8_t> rgb)
{
    const std::vector<int> colours = document::SystemPaletteOfRgb(rgb);
    const std::vector<uint8_t> back = document::SystemPaletteRgb(colours);
    const size_t whole = colours.size() * 3;
    FuzzCheck(whole <= rgb.size() && back.size() == whole && std::equal(back.begin(), back.end(), rgb.begin()));
}

// A page decoded to the working copy and encoded again gives the same planes.
void ChrPage(std::span<const uint8_t> file)
{
    std::vector<uint8_t> planes(nes::PAGE_BYTES, 0);
    std::copy_n(file.begin(), std::min(file.size(), planes.size()), planes.begin());
    std::vector<uint8_t> rgba(chr::WORKING_PAGE_BYTES, FILL);
    chr::DecodePage(planes, {0x000000, 0x323232, 0x646464, 0xB4B4B4}, rgba);
    std::vector<uint8_t> again(nes::PAGE_BYTES, FILL);
    chr::EncodePage(rgba, again);
    FuzzCheck(again == planes);
}

// The CHR data named lie inside the file and fill the units counted.
void ChrLibrary(std::span<const uint8_t> file)
{
    for (const bool isNes : {false, true}) {
        const auto part = formats::ChrLibraryPart(file, isNes);
        FuzzCheck(isNes || part.has_value());
        if (!part)
            continue;
        const size_t bytes = file.size() - part->start;
        FuzzCheck(part->start <= file.size());
        FuzzCheck(static_cast<size_t>(part->units) * formats::CHR_LIBRARY_UNIT_BYTES >= bytes);
        FuzzCheck(part->units == 0 || static_cast<size_t>(part->units - 1) * formats::CHR_LIBRARY_UNIT_BYTES < bytes);
    }
}

// Every sprite lies on the screen or is a filler of the background tile.
void NametableSprites(std::span<const uint8_t> file)
{
    std::array<uint8_t, nes::NAMETABLE_BYTES> nametable{};
    std::copy_n(file.begin(), std::min(file.size(), nametable.size()), nametable.begin());
    const auto oam = formats::NametableAsSprites(nametable);
    const uint8_t background = formats::BackgroundTile(std::span(nametable).first<nes::NAMETABLE_TILES>());
    for (size_t entry = 0; entry < oam.size(); entry += nes::OAM_ENTRY_BYTES) {
        const bool filler = oam[entry] == 255;
        FuzzCheck(filler ? oam[entry + 1] == background : oam[entry + 1] != background && oam[entry + 2] < 4);
    }
}

// Any canvas size over any bytes: areas inside the canvas, in row order.
void ImageAreas(std::span<const uint8_t> file)
{
    if (file.size() < 2)
        return;
    const int width = file[0];
    const int height = file[1];
    const std::vector<formats::CheckArea> areas = formats::AreasOverFourColours(file.subspan(2), width, height);
    for (size_t index = 0; index < areas.size(); ++index) {
        FuzzCheck(areas[index].column < width / 16 && areas[index].row < height / 16);
        if (index > 0) {
            const auto& before = areas[index - 1];
            FuzzCheck(before.row < areas[index].row
                || (before.row == areas[index].row && before.column < areas[index].column));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    using Reader = void (*)(std::span<const uint8_t>);
    constexpr std::array<Reader, 10> READERS = {Nametables, RunLengths, Oam, PaletteDat, PpuDump, SystemPalette,
        ChrPage, ChrLibrary, NametableSprites, ImageAreas};
    READERS[data[0] % READERS.size()](std::span<const uint8_t>(data + 1, size - 1));
    return 0;
}
