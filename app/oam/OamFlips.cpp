// Mirroring and flipping the selected sprites, each in place or as a group. Nothing selected:
// nothing changes and no edit is marked.

#include "oam/Oam.h"
#include "base/Controller.h"

namespace {

void FlipEach(uint8_t bit)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    const qor::oam::Selection selection = qor::SelectedSprites();
    if (!table || selection.empty())
        return;
    qor::oam::FlipEach(*table, selection, bit);
    qor::AfterOamEdit();
}

void FlipGroup(uint8_t bit, int field)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    const qor::oam::Selection selection = qor::SelectedSprites();
    if (!table || selection.empty())
        return;
    qor::oam::FlipGroup(*table, selection, bit, field);
    qor::AfterOamEdit();
}

}  // namespace

KRL_SCRIPT(BtScrFlipSpritesH) { FlipEach(qor::oam::MIRROR_BIT); }
KRL_SCRIPT(BtScrFlipSpritesV) { FlipEach(qor::oam::FLIP_BIT); }
KRL_SCRIPT(BtScrFlipGroupH) { FlipGroup(qor::oam::MIRROR_BIT, qor::nes::OAM_X); }
KRL_SCRIPT(BtScrFlipGroupV) { FlipGroup(qor::oam::FLIP_BIT, qor::nes::OAM_Y); }
