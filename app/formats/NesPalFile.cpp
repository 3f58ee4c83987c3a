// Raw RGB system palette files: red, green and blue of NES colours 0 to 63, three bytes each, no
// header (document/kernels/SystemPalette.h). At least 192 bytes; anything after byte 191 is ignored.

#include "document/Nes.h"
#include "document/kernels/SystemPalette.h"
#include "formats/FormatFiles.h"
#include "formats/FormatVariables.h"
#include "formats/Formats.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

// (path): replaces the loaded system palette and rebuilds the one in use; no path (-1 or none)
// changes nothing.
KRL_SCRIPT(LoadNESPalFile)
{
    constexpr int NEEDED_SIZE = qor::nes::SYSTEM_PALETTE_RGB_BYTES;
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
    const std::vector<int> colours = qor::document::SystemPaletteOfRgb(bytes);
    if (colours.empty()) {
        krl::CallScript(MinSizeError, size, NEEDED_SIZE);
        return;
    }
    krl::Value palette = krl::Value::Array();
    for (size_t n = 0; n < colours.size(); ++n)
        palette.SetAt(static_cast<int>(n), colours[n]);
    g.set_nespalettefile(palette);
    krl::CallScript(PaletteInitSyspal);
    krl::CallScript(CreateEmphasisPalette);
    krl::CallScript(SurfUpdateAll);
}
