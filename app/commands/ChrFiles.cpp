// The CHR pages', the CHR library's and the TBL map's import and export actions (FileCommands.h).

#include "commands/FileCommands.h"
#include "formats/Formats.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace qor::files {

namespace {

// Each action hands the path to a load or save script and then returns true without consulting the
// script's result. The CHR imports also run SurfUpdateAll, after the load so that it works on the
// new data. The background and sprite actions read their bank from the controller at the moment of
// the call.
constexpr const char* NES_EXTENSION = ".nes";

bool ImportPage(const krl::Value& path, const krl::Value& page)
{
    krl::CallScript(LoadChrFile, path, page);
    krl::CallScript(SurfUpdateAll);
    return true;
}

}  // namespace

bool ImportChrBackground(const krl::Value& path) { return ImportPage(path, g.bgbank()); }

bool ImportChrSprites(const krl::Value& path) { return ImportPage(path, g.sprbank()); }

bool ExportChrBackground(const krl::Value& path)
{
    krl::CallScript(SaveChrFile, g.bgbank(), path);
    return true;
}

bool ExportChrSprites(const krl::Value& path)
{
    krl::CallScript(SaveChrFile, g.sprbank(), path);
    return true;
}

bool ImportChrLibrary(const krl::Value& path)
{
    // Lower-casing the extension first makes "GAME.NES" count as well.
    const bool isNes = krl::string_lower(krl::filename_ext(path)) == NES_EXTENSION;
    krl::CallScript(LoadChrFile, path, 0, true, isNes);
    krl::CallScript(SurfUpdateAll);
    return true;
}

bool ImportTbl(const krl::Value& path)
{
    krl::CallScript(LoadTblFile, path);
    return true;
}

bool ExportTbl(const krl::Value& path)
{
    krl::CallScript(SaveTblFile, path);
    return true;
}

}  // namespace qor::files
