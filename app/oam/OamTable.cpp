// The OAM table as a whole: its field readers, the change mark, parking sprites off screen, the
// random fill and the blank-sprite clean-up.

#include "base/Selections.h"
#include "document/Document.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

constexpr int BYTE_VALUES = 256;

// (n = 0): one field of entry n; 0 for an entry outside the table.
krl::Value Field(const krl::Value& entry, int field)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    const int index = krl::is_undefined(entry).Truthy() ? 0 : entry.Int();
    return table && qor::oam::IsEntry(index) ? (*table)[qor::oam::FieldOffset(index, field)] : 0;
}

}  // namespace

KRL_SCRIPT(SpriteGetY) { result = Field(arg(0), qor::nes::OAM_Y); }
KRL_SCRIPT(SpriteGetID) { result = Field(arg(0), qor::nes::OAM_TILE); }
KRL_SCRIPT(SpriteGetAttr) { result = Field(arg(0), qor::nes::OAM_ATTRIBUTES); }
KRL_SCRIPT(SpriteGetX) { result = Field(arg(0), qor::nes::OAM_X); }

KRL_SCRIPT(OamChangedTrue) { g.set_oamchanged(true); }

// (all = false): the selected sprites, or every sprite when none is selected and `all` holds.
KRL_SCRIPT(ClearOAM)
{
    if (const std::optional<qor::oam::Oam> table = qor::DocumentOam())
        qor::oam::Park(*table, qor::SelectedSprites(), arg(0).Truthy());
}

// The selection decides what is parked before it is dropped.
KRL_SCRIPT(BtScrClearOam)
{
    krl::CallScript(OamChangedTrue);
    krl::CallScript(ClearOAM, true);
    krl::CallScript(DestroySelections);
    krl::CallScript(SurfUpdateAll);
}

KRL_SCRIPT(RandomOAM)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    for (uint8_t& byte : *table)
        byte = static_cast<uint8_t>(krl::irandom(BYTE_VALUES - 1).Int());
    krl::buffer_seek(g.buffer_oam_nes(), buffer_seek_start, qor::nes::OAM_BYTES);
}

KRL_SCRIPT(BtScrClearBlankSprites)
{
    krl::CallScript(OamChangedTrue);
    krl::CallScript(DeleteBlankSprites);
    krl::CallScript(SurfUpdateAll);
}

// `usedsprites` takes 1 and 0 here, where the per-frame update stores truth values.
KRL_SCRIPT(DeleteBlankSprites)
{
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    const bool tall = g.spr8x16mode();
    const bool upperBank = g.sprbank() != 0;
    const krl::BufferBytes page0 = krl::bytes(g.buffer_chr0_rgba());
    const krl::BufferBytes page1 = krl::bytes(g.buffer_chr1_rgba());
    const qor::oam::BlankSweep sweep = qor::oam::ParkBlankSprites(
        *table, page0.Span(0, page0.Size()), page1.Span(0, page1.Size()), tall, upperBank, qor::SelectedSprites());
    g.set_usedsprites(qor::TableOf(sweep.used));
    if (sweep.anyBlank)
        g.set_selectedsprites(qor::TableOf(sweep.selection));
}

// The "Randomize OAM" command: an undo step and the unsaved mark, then the fill; every sprite
// image shows the new table.
KRL_SCRIPT(BtScrRandomOam)
{
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
    krl::CallScript(RandomOAM);
    g.set_surfneedsupdate(qor::surface::SPRITES_BEHIND, true);
    g.set_surfneedsupdate(qor::surface::SPRITES_FRONT, true);
    g.set_surfneedsupdate(qor::surface::SPRITE_PICKER, true);
}
