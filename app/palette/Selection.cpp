// The selection marks of the 32 palette entries: several may be selected; the active entry is
// normally among them.

#include "document/Nes.h"
#include "palette/Palette.h"
#include "base/Controller.h"

// (): the active entry becomes the only selected one.
KRL_SCRIPT(PalSelectionReset)
{
    for (int entry = 0; entry < qor::nes::PALETTE_BYTES; ++entry)
        krl::CallScript(PalSelectionSet, entry, false);
    krl::CallScript(PalSelectionSet, g.activecolindex(), true);
}

// (index, flag): one mark; the array grows to hold the index.
KRL_SCRIPT(PalSelectionSet) { g.set_selectedcolindexes(krl::Value(arg(0)).Int(), arg(1)); }
