// Palette .dat files (kernels/PaletteDat.h).

#include <optional>

#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/PaletteDat.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using qor::formats::DatKind;

// The kind argument, or none after a log line naming the script.
std::optional<DatKind> KindOf(const krl::Value& kind, const char* script)
{
    const int number = qor::formats::WholeNumberIn(kind, 0, static_cast<int>(DatKind::Both));
    if (number < 0) {
        krl::CallScript(log, script, "no palette kind", kind);
        return std::nullopt;
    }
    return static_cast<DatKind>(number);
}

}  // namespace

// (kind, path): true when loaded; undefined when the file is refused (too short, or not opened),
// and then nothing changes. Background and full imports take `bgcolor` from the file's first byte.
KRL_SCRIPT(LoadColorDatFile)
{
    const std::optional<DatKind> kind = KindOf(arg(0), "LoadColorDatFile");
    if (!kind)
        return;
    const qor::formats::DatRange range = qor::formats::DatRangeOf(*kind);
    int size = 0;
    std::vector<uint8_t> bytes;
    {
        const qor::formats::ByteFile file(arg(1), "LoadColorDatFile");
        if (!file.IsOpen())
            return;
        size = file.Size();
        bytes = file.Read(0, range.count);
    }
    if (size < range.count) {
        krl::CallScript(MinSizeError, size, range.count);
        return;
    }
    qor::formats::StorePalette(bytes, range.offset,
        *kind == DatKind::Sprites ? qor::formats::Background::Kept : qor::formats::Background::FromFirstByte);
    krl::CallScript(SurfUpdateAll);
    result = true;
}

// (kind, path): the half or both halves, bytes as stored.
KRL_SCRIPT(SaveColorDatFile)
{
    const std::optional<DatKind> kind = KindOf(arg(0), "SaveColorDatFile");
    if (!kind)
        return;
    const qor::formats::DatRange range = qor::formats::DatRangeOf(*kind);
    const krl::Value path = arg(1);
    krl::CallScript(log, "Active Palette save", path);
    qor::formats::SaveBytes(path, qor::formats::BufferRun(g.buffer_dat_nes(), range.offset, range.count));
}
