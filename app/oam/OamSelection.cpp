// Selecting sprites as a whole: a touching group, all or none, the visible ones, those of the
// active sub-palette. Each replaces `selectedsprites` with a new array; none edits the document.

#include "chr/Chr.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Table.h"
#include "document/Tools.h"

namespace {

void Select(const qor::oam::Selection& selection) { g.set_selectedsprites(qor::TableOf(selection)); }

void SelectionRebuilt()
{
    krl::CallScript(GetAllSelectedChrTiles);
    krl::CallScript(SelectionChangedTrue);
}

}  // namespace

// From the clicked sprite in `sprtile`.
KRL_SCRIPT(SelectSpriteGroup)
{
    const int start = g.sprtile();
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    Select(table ? qor::oam::SpriteGroup(*table, start, qor::SpriteHeight()) : qor::oam::Selection{start});
    krl::CallScript(SelectionChangedTrue);
}

KRL_SCRIPT(BtScrSelectAllSprites)
{
    qor::oam::Selection all;
    if (g.selectedsprites().ArrayLength() == 0)
        for (int entry = 0; entry < qor::nes::OAM_ENTRIES; ++entry)
            all.push_back(entry);
    Select(all);
    SelectionRebuilt();
}

// Only a different set counts as a change; the index-ordered array replaces the old one either way.
KRL_SCRIPT(BtScrSelectVisibleSprites)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    const qor::oam::Selection before = qor::SelectedSprites();
    const qor::oam::Selection visible = qor::oam::Visible(*table);
    Select(visible);
    if (qor::oam::SelectionChanged(before, visible))
        SelectionRebuilt();
}

// The scan leaves the buffer's position at the end of the table. The mark is set even when the
// selection stays the same.
KRL_SCRIPT(BtScrSelectSamePaletteSprites)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    Select(qor::oam::SamePalette(*table, g.activecolindex()));
    krl::buffer_seek(g.buffer_oam_nes(), buffer_seek_start, qor::nes::OAM_BYTES);
    SelectionRebuilt();
}
