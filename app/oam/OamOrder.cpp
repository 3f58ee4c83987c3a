// The selected sprites in front of or behind the background, and up or down the OAM order.

#include "oam/Oam.h"
#include "base/Controller.h"

namespace {

// Marks an edit even with nothing selected.
void SetPriority(bool behind)
{
    if (const std::optional<qor::oam::Oam> table = qor::DocumentOam())
        qor::oam::SetPriority(*table, qor::SelectedSprites(), behind);
    qor::AfterOamEdit();
}

// The selection is sorted and follows its sprites, as the one command that edits it in place; an
// edit is marked only when a sprite moved.
void MoveOrder(qor::oam::Direction direction)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    qor::oam::Selection selection = qor::SelectedSprites();
    const bool moved = qor::oam::MoveOrder(*table, selection, direction);
    for (int position = 0; position < static_cast<int>(selection.size()); ++position)
        g.set_selectedsprites(position, selection[static_cast<size_t>(position)]);
    if (moved)
        qor::AfterOamEdit();
}

}  // namespace

KRL_SCRIPT(BtScrSetSprFront) { SetPriority(false); }
KRL_SCRIPT(BtScrSetSprBack) { SetPriority(true); }
KRL_SCRIPT(BtScrSprPriorityUp) { MoveOrder(qor::oam::Direction::Up); }
KRL_SCRIPT(BtScrSprPriorityDown) { MoveOrder(qor::oam::Direction::Down); }
