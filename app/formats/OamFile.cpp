// OAM files: the raw 256 bytes of sprite memory (kernels/OamDump.h). A dump may hold fewer entries:
// only whole ones count. The visible entries also go out as ca65 or cc65 source text.

#include "document/Nes.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/OamDump.h"
#include "formats/kernels/SourceText.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

std::span<uint8_t> Oam() { return qor::formats::BufferRun(g.buffer_oam_nes(), 0, g.oam_size()); }

}  // namespace

// (path): the file's whole entries, at most 64; a file without one whole entry is refused.
KRL_SCRIPT(LoadOAMDumpFile)
{
    const krl::Value path = arg(0);
    int size = 0;
    std::vector<uint8_t> bytes;
    {
        const qor::formats::ByteFile file(path, "LoadOAMDumpFile");
        if (!file.IsOpen())
            return;
        size = file.Size();
        bytes = file.Read(0, g.oam_size());
    }
    if (!qor::formats::ReadOamDump(bytes, Oam()))
        krl::CallScript(MinSizeError, size, qor::nes::OAM_ENTRY_BYTES);
}

// (path): the 256 bytes as they are.
KRL_SCRIPT(SaveOamFile)
{
    const krl::Value path = arg(0);
    krl::CallScript(log, "OAM save", path);
    qor::formats::SaveBytes(path, Oam());
}

// (path): the visible entries as ca65 text, one ".byte" line each.
KRL_SCRIPT(SaveOamCa65File)
{
    const krl::Value path = arg(0);
    qor::formats::SaveText(path,
        qor::formats::Ca65Text(
            qor::formats::SourceName(path), qor::formats::VisibleOamEntries(Oam()), qor::nes::OAM_ENTRY_BYTES));
}

// (path): the visible entries as a cc65 array, four entries to a line.
KRL_SCRIPT(SaveOamCc65File)
{
    const krl::Value path = arg(0);
    qor::formats::SaveText(path,
        qor::formats::Cc65Text(qor::formats::SourceName(path), qor::formats::VisibleOamEntries(Oam()),
            qor::formats::Cc65Close::CommaDropped));
}
