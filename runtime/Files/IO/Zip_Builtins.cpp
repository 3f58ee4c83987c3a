// zip_unzip: the archive through the read order of the areas (its save-area path when it is in
// neither), unpacked into a folder of the save area.

#include "Files/Code/Arguments.h"
#include "Files/IO/JSON_Builtins.h"
#include "Files/IO/Run_Unzip.h"
#include "Files/IO/Sandbox.h"

namespace {
constexpr int PATH_SIZE = 1024;
}

void F_ZipUnzip(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* archive = WZGS(args, 0);
    char archivePath[PATH_SIZE];
    if (!LoadSave_ResolveReadPath(archivePath, sizeof archivePath, archive))
        LoadSave_SavePath(archivePath, sizeof archivePath, archive);
    char folder[PATH_SIZE];
    LoadSave_SavePath(folder, sizeof folder, WZGS(args, 1));
    result = folder[0] != '\0' ? static_cast<double>(Run_Unzip(archivePath, folder, 0, 0, nullptr)) : 0.0;
}
