// The PPU dump's, the reference image's and the picture check's import actions (FileCommands.h).

#include "GameNames.h"
#include "commands/FileCommands.h"
#include "formats/Formats.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/SwitchStates.h"

namespace qor::files {

namespace {

// Every mirroring switch shows the mode the dump brought: its states count from 1, the mode from 0.
void ShowMirroring()
{
    qor::SetSwitchStates("BtScrNamMirror", [](double) { return g.mirroring() + 1; });
}

}  // namespace

bool ImportPpuDump(const krl::Value& path)
{
    krl::CallScript(LoadPPUDumpFile, path);
    ShowMirroring();
    return true;
}

bool ImportReference(const krl::Value& path)
{
    krl::CallScript(LoadRefFile, path);
    return true;
}

bool CheckImage(const krl::Value& path) { return krl::CallScript(ConvertImageFile, path).Truthy(); }

}  // namespace qor::files
