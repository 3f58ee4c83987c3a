// The project writer: format 3 (document/kernels/ProjectWriter.h), built whole in memory and
// written with one save that replaces the file atomically (the save goes through a temporary file
// and a rename), so a failed or interrupted write never leaves a half file, for the autosave as for
// a normal save.

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectWriter.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr const char* AUTOSAVE_MARK = " - AUTO BACKUP!";
constexpr int CHR_PAGES = 3;

// Bytes [offset, offset + count) of a document buffer.
std::span<const uint8_t> Run(int buffer, int offset, int count)
{
    const krl::BufferBytes bytes = krl::bytes(buffer);
    return bytes.Span(offset, count);
}

std::span<const uint8_t> Whole(int buffer) { return Run(buffer, 0, krl::bytes(buffer).Size()); }

// A working buffer of a save that did not finish goes before the next save; none is left after it.
void DropLeftoverBuffers()
{
    krl::CallScript(BufferDelete, g.zerotrackbuffer());
    g.set_zerotrackbuffer(-1);
    krl::CallScript(BufferDelete, g.databuffer());
    g.set_databuffer(-1);
}

}  // namespace

krl::Value qor::BuildProjectFile(bool autobackup)
{
    using namespace qor::document;
    DropLeftoverBuffers();
    krl::CallScript(RenderRegistersBuffer);
    for (int page = 0; page < CHR_PAGES; ++page)
        krl::CallScript(ChrRenderToRaw, page);
    krl::BufferBytes ppu = krl::bytes(g.buffer_ppu_nes());
    ComposePpuImage(Run(g.buffer_chr_nes(), 0, nes::CHR_BYTES), Run(g.buffer_nam_nes(), 0, nes::NAMETABLES_BYTES),
        Run(g.buffer_dat_nes(), 0, nes::PALETTE_BYTES), ppu.Span(0, ppu.Size()));
    krl::buffer_copy(g.buffer_chr_nes(), nes::CHR_BYTES, nes::PAGE_BYTES, g.buffer_chr2_nes(), 0);

    std::string name = g.projname();
    if (autobackup)
        name += AUTOSAVE_MARK;
    const std::vector<uint8_t> nameBytes = ProjectTextBytes(name);
    const std::vector<uint8_t> map = chrmap2buffer_qor(g.tblchrs());
    const ProjectAssetBytes assets[]
        = {{PROJECT_NAME, nameBytes}, {PPU_IMAGE, Whole(g.buffer_ppu_nes())}, {OAM, Whole(g.buffer_oam_nes())},
            {REGISTERS, Whole(g.buffer_reg_nes())}, {CHR_PAGE_2, Whole(g.buffer_chr2_nes())}, {TBL_MAP, map}};
    const std::vector<uint8_t> bytes = WriteProjectFile(std::to_string(g.projformatversion()).at(0), assets);
    g.set_zerotracksize(static_cast<int>(std::size(assets)));

    const int size = static_cast<int>(bytes.size());
    const krl::Value file = krl::CallScript(BufferCreate, size, buffer_grow, 1);
    krl::BufferBytes out = krl::bytes(file);
    const std::span<uint8_t> to = out.Span(0, size);
    std::copy(bytes.begin(), bytes.end(), to.begin());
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

// (buffer, offset, text): one byte per character, the low 8 bits of its code; no terminator. The
// bytes go through buffer_copy, which extends a growable buffer to hold them.
KRL_SCRIPT(str2buffer)
{
    const std::vector<uint8_t> bytes = qor::document::ProjectTextBytes(arg(2).Text());
    if (bytes.empty())
        return;
    const krl::Value staging = krl::CallScript(BufferCreate, static_cast<int>(bytes.size()), buffer_fixed, 1);
    krl::BufferBytes to = krl::bytes(staging);
    std::ranges::copy(bytes, to.Span(0, to.Size()).begin());
    krl::buffer_copy(staging, 0, static_cast<int>(bytes.size()), arg(0), arg(1));
    krl::CallScript(BufferDelete, staging);
}

// (): the project to `projpath` as a normal save.
KRL_SCRIPT(SaveQorFile)
{
    krl::CallScript(RenderRegistersBuffer);
    krl::CallScript(SaveQor, g.projpath(), false);
}
