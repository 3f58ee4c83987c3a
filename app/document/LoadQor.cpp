// Project file loading: the version digit at byte 31 picks the reader of format 1, 2 or 3; after
// it the views are rebuilt and the loaded project counts as saved, unless the file was damaged. A
// file that cannot be opened, or gives nothing, leaves the document as it was, and the user hears
// why.

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectReader.h"
#include "libraries/Libraries.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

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

// What a reader made of its file: the number each reader script gives as its result.
enum class Outcome { Whole, Damaged, Nothing };

struct Taken {
    bool page2;
    Outcome outcome;
};

// A reader over the loaded file, then the common end: the register state from the block,
// the CHR page to edit, the libraries. A file that gives nothing changes nothing.
Taken Read(const krl::Value& buffer, qor::document::ProjectRead (*reader)(std::span<const uint8_t>))
{
    const krl::BufferBytes file = krl::bytes(buffer);
    const qor::document::ProjectRead read = reader(file.Span(0, file.Size()));
    if (qor::document::ReadsNothing(read))
        return {false, Outcome::Nothing};
    krl::CallScript(ClearLibraries);
    const bool page2 = Take(read);
    krl::CallScript(ReadRegistersBuffer);
    g.set_active_chr(krl::CallScript(BgModule).Truthy() ? g.bgbank() : g.sprbank());
    krl::CallScript(CreateDefaultLibraries);
    return {page2, read.damaged ? Outcome::Damaged : Outcome::Whole};
}

void Warn(const std::string& text)
{
    g.set_warning_txt(text);
    krl::CallScript(BtScrWarning);
}

// A file that was not as its writer left it: the user hears of it and the project stays unsaved, so
// that nothing is saved over the file unawares. The file itself is left as it is.
void ReportDamaged(const krl::Value& shown)
{
    krl::CallScript(log, "Load QOR: the file is damaged; only what it holds was loaded:", shown);
    Warn("The project file " + krl::string(shown).Text()
        + " is damaged: the editor loaded what it could read of it and kept what it held before for the rest.");
    g.set_qorunsaved(true);
}

// A load that ends before the document changed.
void Refuse(const krl::Value& buffer, const std::string& warning)
{
    krl::CallScript(BufferDelete, buffer);
    Warn(warning);
}

}  // namespace

bool qor::RefusedAsTooLarge(const krl::Value& path, const krl::Value& shown)
{
    const std::optional<int64_t> size = krl::ReadableFileSize(krl::string(path).Text());
    if (!size || *size <= qor::document::PROJECT_FILE_LIMIT)
        return false;
    krl::CallScript(log, "Load: the file is too large to open:", shown, "bytes:", static_cast<double>(*size));
    Warn("The file " + krl::string(shown).Text() + " is too large to open: it holds "
        + std::to_string(*size >> 20) + " MB, and the editor opens files of up to "
        + std::to_string(qor::document::PROJECT_FILE_LIMIT >> 20) + " MB.");
    return true;
}

// (path, shown = path): true when a project was read; `shown` is the name the user knows the file
// by when `path` is a copy of it.
KRL_SCRIPT(LoadQorFile)
{
    const krl::Value path = arg(0);
    const krl::Value shown = argument_count() > 1 ? krl::Value(arg(1)) : path;
    const std::string notOpened = "The file " + krl::string(shown).Text() + " could not be opened as a Qor project.";
    result = false;
    if (qor::RefusedAsTooLarge(path, shown))
        return;
    const krl::Value buffer = krl::CallScript(BufferLoad, path);
    if (buffer == -1) {
        krl::CallScript(
            log, "Load QOR: failed to load, no file permission or can't find file! Buffer:", buffer, "file:", path);
        Warn(notOpened);
        return;
    }
    const int size = krl::buffer_get_size(buffer).Int();
    if (size == 0) {
        krl::CallScript(log, "error loading QOR file as a buffer", buffer);
        krl::CallScript(log, "ERROR CAN'T LOAD QOR!");
        Refuse(buffer, notOpened);
        return;
    }
    const krl::BufferBytes bytes = krl::bytes(buffer);
    const int version = qor::document::ProjectVersion(bytes.Span(0, size)).value_or(-1);
    if (version >= 0)
        g.set_savedprojformat(version);
    // A file without a name block is shown under its own name, not the name of the project before.
    const std::string previousName = g.projname();
    g.set_projname(krl::filename_change_ext(krl::filename_name(shown), "").Text());
    krl::Value outcome;
    if (version == g.rawprojformat())
        outcome = krl::CallScript(LoadQorRaw, buffer);
    else if (version == 2)
        outcome = krl::CallScript(LoadQorVer2, buffer);
    else if (version == g.projformatversion())
        outcome = krl::CallScript(LoadQor, buffer);
    else {
        krl::CallScript(log, "Unidentified project format");
        g.set_projname(previousName);
        Refuse(buffer, notOpened);
        return;
    }
    if (outcome == static_cast<int>(Outcome::Nothing)) {
        krl::CallScript(log, "Load QOR: nothing of the file could be read:", shown);
        g.set_projname(previousName);
        Refuse(buffer,
            "The project file " + krl::string(shown).Text() + " is damaged: nothing in it could be read, so it was not opened.");
        return;
    }
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(PrerenderChr, 1);
    if (g.spr8x16mode())
        krl::CallScript(PrerenderChr, 2);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SaveTrue);
    g.set_qorunsaved(false);
    if (outcome == static_cast<int>(Outcome::Damaged))
        ReportDamaged(shown);
    krl::CallScript(BufferDelete, buffer);
    result = true;
}

// (buffer): format 3 (document/kernels/ProjectReader.h). Page 2 comes back from its asset; a TBL
// byte 254 comes back as the unmapped mark, so a tile really mapped to the character of code 254
// comes back unmapped.
// The result of each reader: 0 for a whole file, 1 for a damaged one, 2 for one that gave nothing.
KRL_SCRIPT(LoadQor)
{
    const Taken taken = Read(arg(0), qor::document::ReadProjectFormat3);
    if (taken.page2)
        krl::CallScript(PrerenderChr, 2);
    result = static_cast<int>(taken.outcome);
}

// (buffer): format 1, a fixed image. The image holds page 2, whose working copy is rebuilt here as
// after a format-3 page 2: otherwise the next save would write the previous project's page 2.
KRL_SCRIPT(LoadQorRaw)
{
    const Taken taken = Read(arg(0), qor::document::ReadProjectFormat1);
    if (taken.outcome != Outcome::Nothing)
        krl::CallScript(PrerenderChr, 2);
    result = static_cast<int>(taken.outcome);
}

// (buffer): format 2, a table of chunks.
KRL_SCRIPT(LoadQorVer2) { result = static_cast<int>(Read(arg(0), qor::document::ReadProjectFormat2).outcome); }

KRL_SCRIPT(BtScrReloadTutorial)
{
    if (!krl::file_exists(qor::TUTORIAL_PROJECT).Truthy())
        return;
    krl::CallScript(LoadQorFile, qor::TUTORIAL_PROJECT);
    g.set_projpath(-1);
}
