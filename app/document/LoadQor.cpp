// Project file loading: the version digit at byte 31 picks the reader of format 1, 2 or 3; after
// it the views are rebuilt and the loaded project counts as saved.

#include <optional>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/ProjectReader.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/LaterScripts.h"
#include "shell/Shell.h"

namespace {

constexpr int VERSION_BYTE = 31;
constexpr int HEADER_BYTES = 32;
constexpr int ENTRY_BYTES = 12;
constexpr const char* TUTORIAL_PROJECT = "bins\\SampleProj-001.qor";

// Format-3 asset types.
enum AssetType { PROJECT_NAME = 1, PPU_IMAGE, OAM, REGISTERS, CHR_PAGE_2, TBL_MAP };

// The byte length below which a file's TBL map is not read.
int64_t TblLengthLimit()
{
    return static_cast<int64_t>(HEADER_BYTES + g.projnamesize() + g.ppu_size() + g.oam_size() + g.reg_size()
        + g.ppu_size_chr_4K() + g.tblsize());
}

void ReadPpuImage(const qor::ProjectFile& file, int64_t at)
{
    file.CopyTo(at, 2 * static_cast<int64_t>(g.ppu_size_chr_4K()), g.buffer_chr_nes());
    file.CopyTo(
        at + static_cast<int64_t>(g.ppu_addr_nam0()), 4 * static_cast<int64_t>(g.ppu_size_nam()), g.buffer_nam_nes());
    file.CopyTo(
        at + static_cast<int64_t>(g.ppu_addr_pal0()), 2 * static_cast<int64_t>(g.ppu_size_pal()), g.buffer_dat_nes());
}

// CHR page 2 from byte `from` of the file, clipped like every copy of the readers.
void ReadChrPage2(const qor::ProjectFile& file, int64_t from)
{
    const int page = g.ppu_size_chr_4K();
    const krl::Value staging = krl::CallScript(BufferCreate, page, buffer_fast, 1);
    krl::buffer_copy(g.buffer_chr_nes(), 2 * page, page, staging, 0);
    file.CopyTo(from, page, staging.Real());
    krl::buffer_copy(staging, 0, page, g.buffer_chr_nes(), 2 * page);
    krl::CallScript(BufferDelete, staging);
}

// Format 3 reads 254 as the unmapped mark and takes a space's tile as the empty tile; formats 1 and
// 2 keep the raw codes.
void ReadMap(const qor::ProjectFile& file, int64_t at, bool format3)
{
    std::optional<int> emptyTile;
    g.set_tblchrs(file.Map(at, static_cast<int64_t>(g.tblsize()), format3, emptyTile));
    if (format3 && emptyTile)
        g.set_emptytilenam(*emptyTile);
}

// The reader's common end: the register state from the block, the CHR page to edit, the libraries.
void FinishRead()
{
    krl::CallScript(ReadRegistersBuffer);
    g.set_active_chr(krl::CallScript(BgModule).Truthy() ? g.bgbank() : g.sprbank());
    krl::CallScript(CreateDefaultLibraries);
}

// Formats 2 and 3: a table of (type, offset, size) entries after the count at byte 32. Entries are
// read only as far as the file holds them, whatever the count says. Types are given in format 3's
// numbering; `dataBase` is where offsets count from.
template <typename Handle>
void ReadTable(const qor::ProjectFile& file, int64_t dataBase, Handle handle)
{
    const uint32_t count = file.U32(HEADER_BYTES).value_or(0);
    g.set_zerotracksize(count);
    for (int64_t entry = 0; entry < count; ++entry) {
        const int64_t at = HEADER_BYTES + 4 + entry * ENTRY_BYTES;
        const auto type = file.U32(at);
        const auto offset = file.U32(at + 4);
        const auto size = file.U32(at + 8);
        if (!type || !offset || !size)
            break;
        handle(*type, dataBase + *offset, *size);
    }
}

}  // namespace

// (path): true when a project was read.
KRL_SCRIPT(LoadQorFile)
{
    const krl::Value path = arg(0);
    result = false;
    const krl::Value buffer = krl::CallScript(BufferLoad, path);
    if (buffer == -1) {
        krl::CallScript(
            log, "Load QOR: failed to load, no file permission or can't find file! Buffer:", buffer, "file:", path);
        return;
    }
    const int size = krl::buffer_get_size(buffer).Int();
    if (size == 0) {
        krl::CallScript(log, "error loading QOR file as a buffer", buffer);
        krl::CallScript(log, "ERROR CAN'T LOAD QOR!");
        krl::CallScript(BufferDelete, buffer);
        return;
    }
    int version = -1;
    if (size >= HEADER_BYTES) {
        const int digit = krl::buffer_peek(buffer, VERSION_BYTE, buffer_u8).Int();
        if (digit >= '0' && digit <= '9') {
            version = digit - '0';
            g.set_savedprojformat(version);
        }
    }
    if (version == g.rawprojformat())
        krl::CallScript(LoadQorRaw, buffer);
    else if (version == 2)
        krl::CallScript(LoadQorVer2, buffer);
    else if (version == g.projformatversion())
        krl::CallScript(LoadQor, buffer);
    else {
        krl::CallScript(log, "Unidentified project format");
        krl::CallScript(BufferDelete, buffer);
        return;
    }
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(PrerenderChr, 1);
    if (krl::Value(g.spr8x16mode()).Truthy())
        krl::CallScript(PrerenderChr, 2);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SaveTrue);
    g.set_qorunsaved(false);
    krl::CallScript(BufferDelete, buffer);
    result = true;
}

// (buffer): format 3. Offsets count from the end of the table. Page 2 comes back from its asset;
// a TBL byte 254 comes back as the unmapped mark, so a tile really mapped to the character of code
// 254 comes back unmapped.
KRL_SCRIPT(LoadQor)
{
    const qor::ProjectFile file(arg(0));
    krl::CallScript(ClearLibraries);
    const uint32_t count = file.U32(HEADER_BYTES).value_or(0);
    const int64_t dataBase = HEADER_BYTES + 4 + static_cast<int64_t>(count) * ENTRY_BYTES;
    const bool mapFits = file.Size() >= TblLengthLimit() - 1;
    bool page2 = false;
    ReadTable(file, dataBase, [&](uint32_t type, int64_t at, uint32_t size) {
        if (type == PROJECT_NAME)
            g.set_projname(file.Name(at, size));
        else if (type == PPU_IMAGE)
            ReadPpuImage(file, at);
        else if (type == OAM)
            file.CopyTo(at, static_cast<int64_t>(g.oam_size()), g.buffer_oam_nes());
        else if (type == REGISTERS)
            file.CopyTo(at, static_cast<int64_t>(g.reg_size()), g.buffer_reg_nes());
        else if (type == CHR_PAGE_2) {
            ReadChrPage2(file, at);
            page2 = true;
        } else if (type == TBL_MAP && mapFits)
            ReadMap(file, at, true);
    });
    FinishRead();
    if (page2)
        krl::CallScript(PrerenderChr, 2);
}

// (buffer): format 1, a fixed image: name, PPU memory (all three CHR pages from 0x0000-0x2FFF),
// OAM, registers, a skipped block and the TBL map.
KRL_SCRIPT(LoadQorRaw)
{
    const qor::ProjectFile file(arg(0));
    krl::CallScript(ClearLibraries);
    const int64_t base = HEADER_BYTES + static_cast<int64_t>(g.projnamesize());
    g.set_projname(file.Name(HEADER_BYTES, static_cast<int64_t>(g.assetnamesize())));
    file.CopyTo(base, 3 * static_cast<int64_t>(g.ppu_size_chr_4K()), g.buffer_chr_nes());
    file.CopyTo(
        base + static_cast<int64_t>(g.ppu_addr_nam0()), 4 * static_cast<int64_t>(g.ppu_size_nam()), g.buffer_nam_nes());
    file.CopyTo(
        base + static_cast<int64_t>(g.ppu_addr_pal0()), 2 * static_cast<int64_t>(g.ppu_size_pal()), g.buffer_dat_nes());
    const int64_t oam = base + static_cast<int64_t>(g.ppu_size());
    file.CopyTo(oam + static_cast<int64_t>(g.oam_size()), static_cast<int64_t>(g.reg_size()), g.buffer_reg_nes());
    file.CopyTo(oam, static_cast<int64_t>(g.oam_size()), g.buffer_oam_nes());
    const int64_t map = oam + static_cast<int64_t>(g.oam_size() + g.reg_size() + g.ppu_size_chr_4K());
    if (file.Size() >= map + static_cast<int64_t>(g.tblsize()))
        ReadMap(file, map, false);
    FinishRead();
}

// (buffer): format 2, a table of chunks whose types are one less than format 3's and whose offsets
// count from byte 108 whatever the table's length; the third CHR page is not read.
KRL_SCRIPT(LoadQorVer2)
{
    constexpr int64_t DATA_BASE = 108;
    const qor::ProjectFile file(arg(0));
    krl::CallScript(ClearLibraries);
    const bool mapFits = file.Size() >= TblLengthLimit();
    ReadTable(file, DATA_BASE, [&](uint32_t stored, int64_t at, uint32_t size) {
        const uint64_t type = static_cast<uint64_t>(stored) + 1;
        if (type == PROJECT_NAME)
            g.set_projname(file.Name(at, size));
        else if (type == PPU_IMAGE)
            ReadPpuImage(file, at);
        else if (type == OAM)
            file.CopyTo(at, static_cast<int64_t>(g.oam_size()), g.buffer_oam_nes());
        else if (type == REGISTERS)
            file.CopyTo(at, static_cast<int64_t>(g.reg_size()), g.buffer_reg_nes());
        else if (type == TBL_MAP && mapFits)
            ReadMap(file, at, false);
    });
    FinishRead();
}

KRL_SCRIPT(BtScrReloadTutorial)
{
    if (!krl::file_exists(TUTORIAL_PROJECT).Truthy())
        return;
    krl::CallScript(LoadQorFile, TUTORIAL_PROJECT);
    g.set_projpath(-1);
}
