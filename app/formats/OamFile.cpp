// OAM files: the raw 256 bytes of sprite memory, 64 entries of Y, tile, attributes and X. A dump
// may hold fewer entries: only whole ones count, and the missing ones read 255 throughout. The
// visible entries (Y below 240) also go out as ca65 or cc65 source text.

#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/SourceText.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int ENTRY_BYTES = 4;
constexpr int FIRST_HIDDEN_Y = 240;
constexpr uint8_t MISSING = 255;

// The visible entries' bytes, in OAM order with no gaps.
std::vector<uint8_t> VisibleEntries()
{
    const std::span<const uint8_t> oam = qor::formats::BufferRun(g.buffer_oam_nes(), 0, g.oam_size());
    std::vector<uint8_t> visible;
    for (size_t entry = 0; entry + ENTRY_BYTES <= oam.size(); entry += ENTRY_BYTES) {
        if (oam[entry] < FIRST_HIDDEN_Y)
            visible.insert(visible.end(), oam.begin() + static_cast<std::ptrdiff_t>(entry),
                oam.begin() + static_cast<std::ptrdiff_t>(entry + ENTRY_BYTES));
    }
    return visible;
}

}  // namespace

// (path): the file's whole entries, at most 64; a file without one whole entry is refused.
KRL_SCRIPT(LoadOAMDumpFile)
{
    const krl::Value path = arg(0);
    const int oamSize = g.oam_size();
    int size = 0;
    std::vector<uint8_t> bytes;
    {
        const qor::formats::ByteFile file(path, "LoadOAMDumpFile");
        if (!file.IsOpen())
            return;
        size = file.Size();
        bytes = file.Read(0, std::min(size - size % ENTRY_BYTES, oamSize));
    }
    if (static_cast<int>(bytes.size()) < ENTRY_BYTES) {
        krl::CallScript(MinSizeError, size, ENTRY_BYTES);
        return;
    }
    const std::span<uint8_t> oam = qor::formats::BufferRun(g.buffer_oam_nes(), 0, oamSize);
    std::fill(oam.begin(), oam.end(), MISSING);
    qor::formats::CopyBytes(bytes, oam);
}

// (path): the 256 bytes as they are.
KRL_SCRIPT(SaveOamFile)
{
    const krl::Value path = arg(0);
    krl::CallScript(log, "OAM save", path);
    qor::formats::SaveBytes(path, qor::formats::BufferRun(g.buffer_oam_nes(), 0, g.oam_size()));
}

// (path): the visible entries as ca65 text, one ".byte" line each.
KRL_SCRIPT(SaveOamCa65File)
{
    const krl::Value path = arg(0);
    qor::formats::SaveText(path, qor::formats::Ca65Text(qor::formats::SourceName(path), VisibleEntries(), ENTRY_BYTES));
}

// (path): the visible entries as a cc65 array, four entries to a line.
KRL_SCRIPT(SaveOamCc65File)
{
    const krl::Value path = arg(0);
    qor::formats::SaveText(path,
        qor::formats::Cc65Text(
            qor::formats::SourceName(path), VisibleEntries(), qor::formats::Cc65Close::CommaDropped));
}
