// The project writer: format 3, built whole in memory and written with one save that replaces the
// file atomically (the save goes through a temporary file and a rename), so a failed or interrupted
// write never leaves a half file, for the autosave as for a normal save.
//
// Layout: 31 bytes of magic text, the version digit, the entry count N, N entries of (type, offset,
// size) as unsigned 32-bit little-endian numbers, then the assets, each at a multiple of 16 counted
// from the end of the table.

#include <string>
#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Text.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr const char* MAGIC = "Vornaltskeppingrove Format Ver ";
constexpr const char* AUTOSAVE_MARK = " - AUTO BACKUP!";
constexpr int HEADER_BYTES = 32;
constexpr int ENTRY_FIELDS = 3;
constexpr int ASSET_ALIGNMENT = 16;
constexpr int UNMAPPED = 254;  // the byte of a TBL character outside codes 1-255

enum AssetType { PROJECT_NAME = 1, PPU_IMAGE, OAM, REGISTERS, CHR_PAGE_2, TBL_MAP };
enum ValueKind { NUMBER, TEXT, BUFFER, TBL };

krl::Value GrowableBuffer(int alignment) { return krl::CallScript(BufferCreate, 1, buffer_grow, alignment); }

void DeleteIfAny(double buffer)
{
    if (buffer != -1)
        krl::CallScript(BufferDelete, buffer);
}

void Copy(double source, int sourceOffset, int count, double destination, int destinationOffset)
{
    krl::buffer_copy(source, sourceOffset, count, destination, destinationOffset);
}

// Writes the bytes at `offset` of `buffer`, extending a growable buffer to hold them.
void WriteBytes(const krl::Value& buffer, const krl::Value& offset, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return;
    const krl::Value staging = GrowableBuffer(1);
    for (const uint8_t byte : bytes)
        krl::buffer_write(staging, buffer_u8, byte);
    krl::buffer_copy(staging, 0, static_cast<int>(bytes.size()), buffer, offset);
    krl::CallScript(BufferDelete, staging);
}

}  // namespace

krl::Value qor::BuildProjectFile(bool autobackup)
{
    krl::CallScript(RenderRegistersBuffer);
    const krl::Value file = GrowableBuffer(1);
    krl::CallScript(str2buffer, file, 0, MAGIC);
    const std::string version = krl::Value(g.projformatversion()).Text();
    // A write, not a poke: the file buffer still ends before this byte.
    krl::buffer_seek(file, buffer_seek_start, HEADER_BYTES - 1);
    krl::buffer_write(file, buffer_u8, static_cast<uint8_t>(version.at(0)));

    DeleteIfAny(g.zerotrackbuffer());
    g.set_zerotrackbuffer(GrowableBuffer(4).Int());
    DeleteIfAny(g.databuffer());
    g.set_databuffer(GrowableBuffer(ASSET_ALIGNMENT).Int());
    g.set_dataddr(0);
    g.set_zerotracksize(0);
    g.set_zerotrackaddr(4);

    for (int page = 0; page < 3; ++page)
        krl::CallScript(ChrRenderToRaw, page);
    const int page = g.ppu_size_chr_4K();
    Copy(g.buffer_chr_nes(), 0, 2 * page, g.buffer_ppu_nes(), 0);
    Copy(g.buffer_nam_nes(), 0, 4 * g.ppu_size_nam(), g.buffer_ppu_nes(), g.ppu_addr_nam0());
    Copy(g.buffer_dat_nes(), 0, 2 * g.ppu_size_pal(), g.buffer_ppu_nes(), g.ppu_addr_pal0());
    Copy(g.buffer_chr_nes(), 2 * page, page, g.buffer_chr2_nes(), 0);

    std::string name = g.projname();
    if (autobackup)
        name += AUTOSAVE_MARK;
    krl::CallScript(SavedataBufferAddAsset, PROJECT_NAME, TEXT, name);
    krl::CallScript(SavedataBufferAddAsset, PPU_IMAGE, BUFFER, g.buffer_ppu_nes());
    krl::CallScript(SavedataBufferAddAsset, OAM, BUFFER, g.buffer_oam_nes());
    krl::CallScript(SavedataBufferAddAsset, REGISTERS, BUFFER, g.buffer_reg_nes());
    krl::CallScript(SavedataBufferAddAsset, CHR_PAGE_2, BUFFER, g.buffer_chr2_nes());
    krl::CallScript(SavedataBufferAddAsset, TBL_MAP, TBL, g.tblchrs());

    krl::buffer_poke(g.zerotrackbuffer(), 0, buffer_u32, g.zerotracksize());
    // A cast, not an Int variable: a loaded file's count may pass int's range; here it counts the entries written.
    const int table = static_cast<int>(g.zerotracksize()) * ENTRY_FIELDS * 4 + 4;
    Copy(g.zerotrackbuffer(), 0, table, file.Real(), HEADER_BYTES);
    Copy(g.databuffer(), 0, krl::buffer_get_size(g.databuffer()).Int(), file.Real(), HEADER_BYTES + table);

    krl::CallScript(BufferDelete, g.zerotrackbuffer());
    g.set_zerotrackbuffer(-1);
    krl::CallScript(BufferDelete, g.databuffer());
    g.set_databuffer(-1);
    return file;
}

// (path, autobackup = false)
KRL_SCRIPT(SaveQor)
{
    const krl::Value path = arg(0);
    const bool autobackup = arg(1).Truthy();
    const krl::Value file = qor::BuildProjectFile(autobackup);
    const bool written = krl::buffer_save(file, path) == 0;
    krl::CallScript(BufferDelete, file);

    // A write that failed leaves the project marked as it was, so the changes are not taken for saved.
    if (!written) {
        krl::CallScript(log, "Save QOR: failed to write the project file:", path);
        return;
    }
    if (!autobackup) {
        g.set_qorunsaved(false);
        g.set_savetimer(0);
        g.set_deltatimeforcezero(true);
    }
}

// (type, kind, value): the asset's bytes at `dataddr` of the data buffer, its entry in the table;
// the next asset starts at the next multiple of 16.
KRL_SCRIPT(SavedataBufferAddAsset)
{
    const krl::Value type = arg(0);
    const krl::Value kind = arg(1);
    const krl::Value value = arg(2);
    int size = 0;
    if (kind == NUMBER) {
        size = 1;
        krl::buffer_poke(g.databuffer(), g.dataddr(), buffer_u8, value);
    } else if (kind == BUFFER) {
        size = krl::buffer_get_size(value).Int();
        Copy(value.Real(), 0, size, g.databuffer(), g.dataddr());
    } else if (kind == TEXT) {
        size = static_cast<int>(qor::CodePoints(value.Text()).size());
        krl::CallScript(str2buffer, g.databuffer(), g.dataddr(), value);
    } else if (kind == TBL) {
        size = g.tblsize();
        krl::CallScript(chrmap2buffer_qor);
    }
    krl::CallScript(ZerotrackAddPointer, type, g.dataddr(), size);
    g.set_dataddr(g.dataddr() + size);
    if (size % ASSET_ALIGNMENT != 0)
        g.set_dataddr(g.dataddr() + ASSET_ALIGNMENT - size % ASSET_ALIGNMENT);
    g.set_zerotracksize(g.zerotracksize() + 1);
}

// (type, offset, size): one table entry at `zerotrackaddr`.
KRL_SCRIPT(ZerotrackAddPointer)
{
    for (int field = 0; field < ENTRY_FIELDS; ++field) {
        krl::buffer_seek(g.zerotrackbuffer(), buffer_seek_start, g.zerotrackaddr());
        krl::buffer_write(g.zerotrackbuffer(), buffer_u32, arg(field));
        g.set_zerotrackaddr(g.zerotrackaddr() + 4);
    }
}

// (buffer, offset, text): one byte per character, the low 8 bits of its code; no terminator.
KRL_SCRIPT(str2buffer)
{
    std::vector<uint8_t> bytes;
    for (const uint32_t code : qor::CodePoints(arg(2).Text()))
        bytes.push_back(static_cast<uint8_t>(code & 0xFF));
    WriteBytes(arg(0), arg(1), bytes);
}

// (): the TBL map at `dataddr` of the data buffer, one byte per CHR tile: the code of its character
// when it is 1-255, else 254 (the unmapped mark among them); 0 past the end of `tblchrs`.
KRL_SCRIPT(chrmap2buffer_qor)
{
    const std::vector<uint32_t> codes = qor::CodePoints(g.tblchrs());
    std::vector<uint8_t> bytes(static_cast<size_t>(g.tblsize()), 0);
    for (size_t tile = 0; tile < bytes.size() && tile < codes.size(); ++tile)
        bytes[tile] = codes[tile] >= 1 && codes[tile] <= 255 ? static_cast<uint8_t>(codes[tile]) : UNMAPPED;
    WriteBytes(g.databuffer(), g.dataddr(), bytes);
}

// (): the project to `projpath` as a normal save.
KRL_SCRIPT(SaveQorFile)
{
    krl::CallScript(RenderRegistersBuffer);
    krl::CallScript(SaveQor, g.projpath(), false);
}
