// Which of the 64 OAM entries are in use.

#include "document/Nes.h"
#include "oam/Oam.h"
#include "shell/Controller.h"
#include "shell/Table.h"

// (): no entry in use.
KRL_SCRIPT(ResetUsedSprites)
{
    g.set_usedsprites(qor::TableOf(qor::nes::OAM_ENTRIES, [](int) { return false; }));
}
