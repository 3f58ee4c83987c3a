// The left button on the palette panel and on the system palette grid, every step in every module:
// the active entry and the selection, Shift copies, the selected sprites' sub-palette in the OAM
// module, and grid colours written into the selected entries.

#include <span>

#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "palette/Palette.h"
#include "palette/kernels/PanelModel.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/ModuleNumbers.h"
#include "shell/kernels/MouseContexts.h"

namespace {

namespace palette = qor::palette;
namespace nes = qor::nes;

int Int(const krl::Value& value) { return value.Int(); }
bool Held(int key) { return krl::keyboard_check(key).Truthy(); }

palette::PanelSelection ReadSelection()
{
    palette::PanelSelection selection;
    selection.active = Int(g.activecolindex());
    for (int entry = 0; entry < nes::PALETTE_BYTES; ++entry)
        selection.selected[static_cast<size_t>(entry)] = g.selectedcolindexes(entry).Truthy();
    return selection;
}

void WriteSelection(const palette::PanelSelection& selection)
{
    g.set_activecolindex(selection.active);
    for (int entry = 0; entry < nes::PALETTE_BYTES; ++entry)
        krl::CallScript(PalSelectionSet, entry, selection.selected[static_cast<size_t>(entry)]);
}

// The selected sprites' attribute bytes take the sub-palette; the other bits stay.
void SpritesTakeSubpal(int subpal)
{
    const std::span<uint8_t> oam = krl::bytes(g.buffer_oam_nes()).Span(0, nes::OAM_BYTES);
    const krl::Value sprites = g.selectedsprites();
    bool changed = false;
    for (int i = 0; i < sprites.ArrayLength(); ++i) {
        const int sprite = sprites[i].Int();
        const size_t at = static_cast<size_t>(nes::OAM_ENTRY_BYTES * sprite + nes::OAM_ATTRIBUTES);
        if (sprite < 0 || at >= oam.size())
            continue;
        const auto recoloured = static_cast<uint8_t>((oam[at] & ~0x03) | subpal);
        changed = changed || recoloured != oam[at];
        oam[at] = recoloured;
    }
    // Only a byte that changed is an edit: a pick with no sprite selected, or of the sub-palette
    // they already have, would otherwise leave an empty undo level and mark the project unsaved.
    if (changed)
        g.set_oamchanged(true);
}

struct Buttons {
    bool held = krl::Global<"MouseCheckL">().Truthy();
    bool pressed = krl::Global<"MouseCheckPressL">().Truthy();
    bool released = krl::Global<"MouseCheckReleaseL">().Truthy();
};

// Returns false when the button is held over no cell: the step ends there.
bool PanelPart(double mouseX, double mouseY, const Buttons& buttons, bool& edited)
{
    const int type = palette::PanelType(Int(g.currentmodule()));
    const double px = mouseX - g.palette_x();
    const double py = mouseY - g.palette_y();
    if (!palette::InPanelBand(px, py, type, Int(g.palette_h())))
        return true;
    g.set_mousecontext(qor::context::PALETTE);
    if (!buttons.held)
        return true;
    g.set_drawwhere(qor::drawn::PALETTE);
    const krl::Value before = krl::CallScript(GetIndexedColor, g.activecolindex());
    const int entry = Int(krl::CallScript(PaletteIndexGetClicked, px, py, type));
    if (entry < 0)
        return false;
    g.set_syspal_selected(krl::CallScript(GetIndexedColor, entry).Int());
    krl::CallScript(PaletteInitSyspal);

    palette::PanelSelection selection = ReadSelection();
    const palette::PanelOutcome outcome = palette::PanelInput(selection, entry,
        {.pressed = buttons.pressed, .held = true, .ctrl = Held(qor::key::CTRL), .shift = Held(qor::key::SHIFT)},
        Int(g.currentmodule()));
    WriteSelection(selection);
    if (outcome.copy) {
        krl::CallScript(SetIndexedColor, selection.active, before);
        // A copy is an edit like any other: one undo level when the button comes up.
        g.set_savenextrelease(true);
        krl::CallScript(SetQorUnsaved);
        edited = true;
    }
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    g.set_truecolor(g.rawattrcolors(selection.active % nes::SUBPALETTE_COLOURS).Int());
    g.set_subpal(outcome.subpal);
    if (outcome.spritesFollow) {
        SpritesTakeSubpal(outcome.subpal);
        edited = true;
    }
    return true;
}

void GridPart(double mouseX, double mouseY, const Buttons& buttons, bool& edited)
{
    const std::optional<int> colour
        = palette::GridColourAt(mouseX - g.nespal_x(), mouseY - g.palette_y(), Int(g.nespal_w()));
    if (!colour)
        return;
    g.set_mousecontext(qor::context::SYSTEM_PALETTE);
    if (buttons.pressed)
        g.set_oldsyspal(g.syspal_selected());
    const bool editsSystemPalette = Int(g.currentmodule()) == qor::module::PALETTE && !g.librariestoggle();
    if (buttons.held) {
        g.set_drawwhere(qor::drawn::SYSTEM_PALETTE);
        g.set_syspal_selected(*colour);
        krl::CallScript(PaletteInitSyspal);
        if (!editsSystemPalette) {
            const int written = palette::GridWrittenColour(*colour);
            for (int entry = 0; entry < nes::PALETTE_BYTES; ++entry)
                if (g.selectedcolindexes(entry).Truthy())
                    krl::CallScript(SetIndexedColor, entry, written);
            krl::CallScript(SetIndexedColor, g.activecolindex(), written);
        }
        edited = true;
        krl::CallScript(SurfUpdateAll);
    }
    if (buttons.released && !editsSystemPalette && Int(g.oldsyspal()) != Int(g.syspal_selected())) {
        krl::CallScript(SaveTrue);
        krl::CallScript(SetQorUnsaved);
    }
}

}  // namespace

KRL_SCRIPT(PaletteStep)
{
    const double mouseX = krl::device_mouse_x(0).Real();
    const double mouseY = krl::device_mouse_y(0).Real();
    const Buttons buttons;
    bool edited = false;
    if (!PanelPart(mouseX, mouseY, buttons, edited))
        return;
    GridPart(mouseX, mouseY, buttons, edited);
    g.set_truecolor(g.rawattrcolors(Int(g.activecolindex()) % nes::SUBPALETTE_COLOURS).Int());
    if (edited)
        krl::CallScript(PalInit);
}
