// The palette memory's and the system palette's import and export actions (FileCommands.h).

#include <string>

#include "commands/FileCommands.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "base/Controller.h"

namespace qor::files {

namespace {

enum DatKind { BACKGROUND_HALF = 0, SPRITE_HALF = 1, BOTH_HALVES = 2 };

constexpr std::string_view JASC_FIRST_LINE = "JASC-PAL";

bool ImportDat(const krl::Value& path, DatKind kind)
{
    krl::CallScript(LoadColorDatFile, kind, path);
    return true;
}

bool ExportDat(const krl::Value& path, DatKind kind)
{
    krl::CallScript(SaveColorDatFile, kind, path);
    return true;
}

// A JASC text palette begins with its own first line; an RGB table's bytes would not spell it.
bool IsJasc(const krl::Value& path)
{
    const qor::formats::ByteFile file(path, "ImportSystemPalette");
    const std::vector<uint8_t> start = file.Read(0, static_cast<int>(JASC_FIRST_LINE.size()));
    return std::string(start.begin(), start.end()) == JASC_FIRST_LINE;
}

}  // namespace

bool ImportDatAll(const krl::Value& path) { return ImportDat(path, BOTH_HALVES); }
bool ImportDatBackground(const krl::Value& path) { return ImportDat(path, BACKGROUND_HALF); }
bool ImportDatSprites(const krl::Value& path) { return ImportDat(path, SPRITE_HALF); }
bool ExportDatAll(const krl::Value& path) { return ExportDat(path, BOTH_HALVES); }
bool ExportDatBackground(const krl::Value& path) { return ExportDat(path, BACKGROUND_HALF); }
bool ExportDatSprites(const krl::Value& path) { return ExportDat(path, SPRITE_HALF); }

// The dialog's caption offers JASC files too, so one goes to the JASC reader.
bool ImportSystemPalette(const krl::Value& path)
{
    if (IsJasc(path))
        krl::CallScript(LoadJASCPalFile, path);
    else
        krl::CallScript(LoadNESPalFile, path);
    return true;
}

bool ImportJascPalette(const krl::Value& path)
{
    krl::CallScript(LoadJASCPalFile, path);
    return true;
}

}  // namespace qor::files
