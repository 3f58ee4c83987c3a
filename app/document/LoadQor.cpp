// Project file loading: the version digit at byte 31 picks the reader of format 1, 2 or 3; after
// it the views are rebuilt and the loaded project counts as saved, unless the file was damaged.

#include <algorithm>
#include <span>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "document/kernels/ProjectReader.h"
#include "libraries/Libraries.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/LaterScripts.h"
#include "shell/Shell.h"

namespace {

// The bytes over the buffer from `offset`, as far as the buffer reaches.
void CopyInto(int buffer, int offset, std::span<const uint8_t> bytes)
{
    krl::BufferBytes target = krl::bytes(buffer);
    const int length = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(bytes.size()), target.Size() - offset));
    if (length <= 0)
        return;
    const std::span<uint8_t> to = target.Span(offset, length);
    std::copy_n(bytes.begin(), length, to.begin());
}

// Takes the reader's blocks in order; true when one was CHR page 2.
bool Take(const qor::document::ProjectRead& read)
{
    using qor::document::ProjectBlockKind;
    if (read.entryCount)
        g.set_zerotracksize(*read.entryCount);
    bool page2 = false;
    for (const qor::document::ProjectBlock& block : read.blocks) {
        switch (block.kind) {
        case ProjectBlockKind::Name:
            g.set_projname(block.text);
            break;
        case ProjectBlockKind::Chr:
            CopyInto(g.buffer_chr_nes(), 0, block.bytes);
            break;
        case ProjectBlockKind::Nametables:
            CopyInto(g.buffer_nam_nes(), 0, block.bytes);
            break;
        case ProjectBlockKind::Palette:
            CopyInto(g.buffer_dat_nes(), 0, block.bytes);
            break;
        case ProjectBlockKind::Oam:
            CopyInto(g.buffer_oam_nes(), 0, block.bytes);
            break;
        case ProjectBlockKind::Registers:
            CopyInto(g.buffer_reg_nes(), 0, block.bytes);
            break;
        case ProjectBlockKind::ChrPage2:
            CopyInto(g.buffer_chr_nes(), qor::nes::CHR_BYTES, block.bytes);
            page2 = true;
            break;
        case ProjectBlockKind::Map:
            g.set_tblchrs(block.text);
            if (block.emptyTile)
                g.set_emptytilenam(*block.emptyTile);
            break;
        }
    }
    return page2;
}

struct Taken {
    bool page2;
    bool damaged;
};

// A reader over the loaded file, then the common end: the register state from the block,
// the CHR page to edit, the libraries.
Taken Read(const krl::Value& buffer, qor::document::ProjectRead (*reader)(std::span<const uint8_t>))
{
    krl::CallScript(ClearLibraries);
    const krl::BufferBytes file = krl::bytes(buffer);
    const qor::document::ProjectRead read = reader(file.Span(0, file.Size()));
    const bool page2 = Take(read);
    krl::CallScript(ReadRegistersBuffer);
    g.set_active_chr(krl::CallScript(BgModule).Truthy() ? g.bgbank() : g.sprbank());
    krl::CallScript(CreateDefaultLibraries);
    return {page2, read.damaged};
}

// A file that held less than it promised: the user hears of it and the project stays unsaved, so
// that nothing is saved over the file unawares. The file itself is left as it is.
void ReportDamaged(const krl::Value& path)
{
    krl::CallScript(log, "Load QOR: the file is damaged; only what it holds was loaded:", path);
    g.set_warning_txt("The project file " + krl::string(path).Text()
        + " is damaged: only part of it was loaded, the rest is what the editor held before.");
    krl::CallScript(BtScrWarning);
    g.set_qorunsaved(true);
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
    const krl::BufferBytes bytes = krl::bytes(buffer);
    const int version = qor::document::ProjectVersion(bytes.Span(0, size)).value_or(-1);
    if (version >= 0)
        g.set_savedprojformat(version);
    krl::Value damaged;
    if (version == g.rawprojformat())
        damaged = krl::CallScript(LoadQorRaw, buffer);
    else if (version == 2)
        damaged = krl::CallScript(LoadQorVer2, buffer);
    else if (version == g.projformatversion())
        damaged = krl::CallScript(LoadQor, buffer);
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
    if (damaged.Truthy())
        ReportDamaged(path);
    krl::CallScript(BufferDelete, buffer);
    result = true;
}

// (buffer): format 3 (document/kernels/ProjectReader.h). Page 2 comes back from its asset; a TBL
// byte 254 comes back as the unmapped mark, so a tile really mapped to the character of code 254
// comes back unmapped.
// The result of each reader: true when the file was damaged.
KRL_SCRIPT(LoadQor)
{
    const Taken taken = Read(arg(0), qor::document::ReadProjectFormat3);
    if (taken.page2)
        krl::CallScript(PrerenderChr, 2);
    result = taken.damaged;
}

// (buffer): format 1, a fixed image. The image holds page 2, whose working copy is rebuilt here as
// after a format-3 page 2: otherwise the next save would write the previous project's page 2.
KRL_SCRIPT(LoadQorRaw)
{
    result = Read(arg(0), qor::document::ReadProjectFormat1).damaged;
    krl::CallScript(PrerenderChr, 2);
}

// (buffer): format 2, a table of chunks.
KRL_SCRIPT(LoadQorVer2) { result = Read(arg(0), qor::document::ReadProjectFormat2).damaged; }

KRL_SCRIPT(BtScrReloadTutorial)
{
    if (!krl::file_exists(qor::TUTORIAL_PROJECT).Truthy())
        return;
    krl::CallScript(LoadQorFile, qor::TUTORIAL_PROJECT);
    g.set_projpath(-1);
}
