// Which side of the pattern tables the current module works on.

#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

bool CurrentModuleIsOneOf(std::initializer_list<int> modules)
{
    for (const int module : modules) {
        if (g.currentmodule() == module)
            return true;
    }
    return false;
}

}  // namespace

// (): the nametable, CHR, metatile, map, preview and debug modules work on the background table.
KRL_SCRIPT(BgModule) { result = krl::Value(CurrentModuleIsOneOf({1, 3, 5, 6, 12, 13})); }

// (): the OAM, metatile-set, CHR, object, animation, preview and debug modules show sprite pages.
KRL_SCRIPT(SprModule) { result = krl::Value(CurrentModuleIsOneOf({2, 7, 3, 9, 8, 12, 13})); }

// (): a place to stop in a debugger. The Shift test it once made left nothing behind, so it has no
// body.
KRL_SCRIPT(halt) { }
