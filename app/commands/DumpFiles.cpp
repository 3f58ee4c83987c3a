// The PPU dump's, the reference image's and the picture check's import actions (FileCommands.h).

#include "GameNames.h"
#include "commands/FileCommands.h"
#include "formats/Formats.h"
#include "shell/Controller.h"
#include "shell/LaterScripts.h"

namespace qor::files {

namespace {

constexpr int NO_INSTANCE = -4;

#define QOR_SWITCH_VARIABLES(X)                                                                                        \
    X(myscript, Any)                                                                                                   \
    X(counter, Real)
KRL_INSTANCE(Switch, QOR_SWITCH_VARIABLES)
#undef QOR_SWITCH_VARIABLES

// Every mirroring switch shows the mode the dump brought: its states count from 1, the mode from 0.
void ShowMirroring()
{
    const krl::Value script = krl::asset_get_index("BtScrNamMirror");
    for (int n = 0;; ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (button == NO_INSTANCE)
            break;
        Switch widget(button);
        if (widget.myscript() == script)
            widget.set_counter(krl::Value(g.mirroring()).Real() + 1);
    }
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
