// Which of the 64 OAM entries show on screen, for the pencil's choice of a free entry.

#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Table.h"

// (): no entry in use.
KRL_SCRIPT(ResetUsedSprites)
{
    g.set_usedsprites(qor::TableOf(qor::nes::OAM_ENTRIES, [](int) { return false; }));
}

// Every frame: truth values from the Y bytes, written over the table there is (a new one each frame
// gave the collector one more object to follow in every idle frame).
KRL_SCRIPT(UpdateUsedSprites)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    const std::array<bool, qor::nes::OAM_ENTRIES> used = qor::oam::Used(*table);
    g.set_usedsprites(
        qor::RefilledTable(g.usedsprites(), qor::nes::OAM_ENTRIES, [&](int entry) { return used[entry]; }));
}
