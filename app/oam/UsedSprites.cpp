// Which of the 64 OAM entries are in use.

#include "oam/Oam.h"
#include "shell/Controller.h"
#include "shell/Table.h"

namespace {

constexpr int OAM_ENTRIES = 64;

}  // namespace

// (): no entry in use.
KRL_SCRIPT(ResetUsedSprites)
{
    g.set_usedsprites(qor::TableOf(OAM_ENTRIES, [](int) { return false; }));
}
