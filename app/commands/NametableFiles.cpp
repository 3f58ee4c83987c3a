// The nametable's import and export actions (FileCommands.h).

#include "commands/FileCommands.h"
#include "document/Nes.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/Rle.h"
#include "base/Controller.h"

namespace qor::files {

namespace {

// Passed as the last argument of RLEPackNam to choose which assembler or compiler the packed text
// is written for.
enum StreamForm { CA65_STREAM = 1, CC65_STREAM = 2 };

krl::Value ActiveNametable() { return g.active_nam(); }

}  // namespace

bool ImportNametable(const krl::Value& path)
{
    // The script's own result is not looked at: true comes back whatever the load did.
    krl::CallScript(LoadNamFile, path, ActiveNametable());
    return true;
}

bool ExportNametable(const krl::Value& path)
{
    // SaveNamFile takes the nametable number before the path, the reverse of LoadNamFile and
    // RLEPackNam.
    krl::CallScript(SaveNamFile, ActiveNametable(), path);
    return true;
}

// A stream of exactly a nametable's size reads back as a raw nametable.
bool ExportNametableRle(const krl::Value& path)
{
    // The extra 1 asks for the packed form; ExportNametable leaves it out.
    krl::CallScript(SaveNamFile, ActiveNametable(), path, 1);
    const int size = qor::nes::NAMETABLE_BYTES;
    // Nametables lie end to end in the buffer: number 2 starts at byte 2 * 1024 = 2048.
    const std::span<const uint8_t> nametable = qor::formats::BufferRun(g.buffer_nam_nes(), g.active_nam() * size, size);
    // Packs the same bytes again just to measure them. The save has already been called, so the
    // warning does not stop the export.
    if (qor::formats::RlePack(nametable).size() == static_cast<size_t>(size))
        Warn("The packed nametable is exactly 1024 bytes long: it will be read back as a raw nametable.");
    return true;
}

bool ExportNametableCa65(const krl::Value& path)
{
    krl::CallScript(SaveNamCa65File, ActiveNametable(), path);
    return true;
}

bool ExportNametableCa65Rle(const krl::Value& path)
{
    krl::CallScript(RLEPackNam, path, ActiveNametable(), CA65_STREAM);
    return true;
}

bool ExportNametableCc65(const krl::Value& path)
{
    krl::CallScript(SaveNamCc65File, ActiveNametable(), path);
    return true;
}

bool ExportNametableCc65Rle(const krl::Value& path)
{
    krl::CallScript(RLEPackNam, path, ActiveNametable(), CC65_STREAM);
    return true;
}

}  // namespace qor::files
