// The OAM's import and export actions (FileCommands.h).

#include "commands/FileCommands.h"
#include "document/Nes.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/OamDump.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace qor::files {

bool ImportOamDump(const krl::Value& path)
{
    krl::CallScript(LoadOAMDumpFile, path);
    krl::CallScript(SurfUpdateAll);
    // The imported sprites are shown even when they were hidden.
    g.set_drawsprites(true);
    return true;
}

bool ExportOamDump(const krl::Value& path)
{
    krl::CallScript(SaveOamFile, path);
    return true;
}

bool ExportOamCa65(const krl::Value& path)
{
    krl::CallScript(SaveOamCa65File, path);
    return true;
}

// cc65 rejects an array of size 0, so with no visible sprite nothing is written.
bool ExportOamCc65(const krl::Value& path)
{
    const std::span<const uint8_t> oam = qor::formats::BufferRun(g.buffer_oam_nes(), 0, qor::nes::OAM_BYTES);
    if (qor::formats::VisibleOamEntries(oam).empty()) {
        Warn("No visible sprite (Y below 240): a C array of size 0 does not compile");
        return false;
    }
    krl::CallScript(SaveOamCc65File, path);
    return true;
}

bool ImportNametableAsSprites(const krl::Value& path)
{
    krl::CallScript(LoadNamFileAsSprites, path);
    return true;
}

}  // namespace qor::files
