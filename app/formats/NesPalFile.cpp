// Raw RGB system palette files: red, green and blue of NES colours 0 to 63, three bytes each, no
// header. At least 192 bytes; anything after byte 191 is ignored.

#include "formats/FormatFiles.h"
#include "formats/FormatVariables.h"
#include "formats/Formats.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int COLOURS = 64;
constexpr int NEEDED_SIZE = 3 * COLOURS;

}  // namespace

// (path): replaces the loaded system palette and rebuilds the one in use; no path (-1 or none)
// changes nothing.
KRL_SCRIPT(LoadNESPalFile)
{
    const krl::Value path = arg(0);
    if (path.Raw().kind != VALUE_STRING)
        return;
    int size = 0;
    std::vector<uint8_t> bytes;
    {
        const qor::formats::ByteFile file(path, "LoadNESPalFile");
        if (!file.IsOpen())
            return;
        size = file.Size();
        bytes = file.Read(0, NEEDED_SIZE);
    }
    formats.set_neededsize(NEEDED_SIZE);
    if (size < NEEDED_SIZE) {
        krl::CallScript(MinSizeError, size, NEEDED_SIZE);
        return;
    }
    krl::Value palette = krl::Value::Array();
    for (int n = 0; n < COLOURS; ++n)
        palette.SetAt(n, bytes[3 * n] | bytes[3 * n + 1] << 8 | bytes[3 * n + 2] << 16);
    g.set_nespalettefile(palette);
    krl::CallScript(PaletteInitSyspal);
    krl::CallScript(CreateEmphasisPalette);
    krl::CallScript(SurfUpdateAll);
}
