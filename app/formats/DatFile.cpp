// Palette .dat files: the NES colour indices of the palette memory, 16 bytes for one half
// (background or sprites) or 32 for both, background first. No header.

#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

enum PaletteKind { BACKGROUND = 0, SPRITES = 1, BOTH = 2 };

}  // namespace

// (kind, path): true when loaded; undefined when the file is refused (too short, or not opened),
// and then nothing changes. Background and full imports take `bgcolor` from the file's first byte.
KRL_SCRIPT(LoadColorDatFile)
{
    const int kind = qor::formats::WholeNumberIn(arg(0), BACKGROUND, BOTH);
    const krl::Value path = arg(1);
    if (kind < 0) {
        krl::CallScript(log, "LoadColorDatFile", "no palette kind", arg(0));
        return;
    }
    const int half = g.ppu_size_pal();
    const int required = kind == BOTH ? 2 * half : half;
    int size = 0;
    std::vector<uint8_t> bytes;
    {
        const qor::formats::ByteFile file(path, "LoadColorDatFile");
        if (!file.IsOpen())
            return;
        size = file.Size();
        bytes = file.Read(0, required);
    }
    if (size < required) {
        krl::CallScript(MinSizeError, size, required);
        return;
    }
    qor::formats::StorePalette(bytes, kind == SPRITES ? half : 0,
        kind == SPRITES ? qor::formats::Background::Kept : qor::formats::Background::FromFirstByte);
    krl::CallScript(SurfUpdateAll);
    result = true;
}

// (kind, path): the half or both halves, bytes as stored.
KRL_SCRIPT(SaveColorDatFile)
{
    const int kind = qor::formats::WholeNumberIn(arg(0), BACKGROUND, BOTH);
    const krl::Value path = arg(1);
    if (kind < 0) {
        krl::CallScript(log, "SaveColorDatFile", "no palette kind", arg(0));
        return;
    }
    const int half = g.ppu_size_pal();
    const std::span<const uint8_t> bytes
        = qor::formats::BufferRun(g.buffer_dat_nes(), kind == SPRITES ? half : 0, kind == BOTH ? 2 * half : half);
    krl::CallScript(log, "Active Palette save", path);
    qor::formats::SaveBytes(path, bytes);
}
