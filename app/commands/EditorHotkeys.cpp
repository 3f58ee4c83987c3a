// The editing keys of the sprite, CHR, nametable and palette editors: the arrows move the selected
// sprites, Delete clears each editor's own selection, the digits pick the colour and sub-palette.

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "commands/kernels/HotkeyModel.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"

KRL_DECLARE_SCRIPT(NamDeleteTiles);
KRL_DECLARE_SCRIPT(NamDeletePixels);

namespace {

namespace key = qor::key;

constexpr int NO_SELECTION = -1;

bool Held(int code) { return krl::keyboard_check(code).Truthy(); }
bool Pressed(int code) { return krl::keyboard_check_pressed(code).Truthy(); }

qor::commands::Arrows Arrows(bool (*state)(int))
{
    return {state(key::DOWN), state(key::UP), state(key::LEFT), state(key::RIGHT)};
}

// Every selected sprite's coordinate byte moved by step.
void MoveSelected(int field, int step)
{
    if (const std::optional<qor::oam::Oam> table = qor::DocumentOam()) {
        for (const int entry : qor::SelectedSprites()) {
            if (!qor::oam::IsEntry(entry))
                continue;
            uint8_t& byte = (*table)[static_cast<size_t>(qor::oam::FieldOffset(entry, field))];
            byte = static_cast<uint8_t>(qor::commands::MovedCoordinate(byte, step));
        }
    }
    krl::CallScript(SurfUpdateAll);
    g.set_movedsprites(true);
}

bool HasChrSelection()
{
    return g.chrpixelselection(0).Real() != NO_SELECTION || g.chrtileselection(0).Real() != NO_SELECTION;
}

// The first of the digits 1-4 pressed this step; 0 for none.
int PressedDigit()
{
    for (int code = key::DIGIT_1; code <= key::DIGIT_4; ++code)
        if (Pressed(code))
            return code - key::DIGIT_1 + 1;
    return 0;
}

}  // namespace

KRL_SCRIPT(HKOam)
{
    const bool shift = Held(key::SHIFT);
    const bool ctrl = Held(key::CTRL);
    const qor::commands::Arrows held = Arrows(Held);
    const qor::commands::OamStep step = qor::commands::OamMove(held, Arrows(Pressed), shift, ctrl);
    if (step.vertical)
        MoveSelected(qor::nes::OAM_Y, step.dy);
    if (step.horizontal)
        MoveSelected(qor::nes::OAM_X, step.dx);
    if (qor::commands::OamMoveRunEnds(g.movedsprites(), held, shift, ctrl)) {
        g.set_movedsprites(false);
        krl::CallScript(OamChangedTrue);
    }
    if (Pressed(key::DELETE) && g.mousecontext() == qor::context::SCREEN) {
        krl::CallScript(BtScrClearOam);
        krl::CallScript(SaveTrue);
        krl::CallScript(SetQorUnsaved);
    }
    result = krl::Value();
}

// Clears the CHR selection by filling it with colour 0; the active colour is kept.
KRL_SCRIPT(HKCHR)
{
    result = krl::Value();
    if (!Pressed(key::DELETE) || g.lastcontextselection() != qor::context::CHR || !HasChrSelection())
        return;
    const int kept = g.activecolindex();
    g.set_activecolindex(0);
    krl::CallScript(FillCHR);
    g.set_activecolindex(kept);
    krl::CallScript(SurfUpdateAll);
}

KRL_SCRIPT(NamHotkeys)
{
    result = krl::Value();
    krl::CallScript(HKNAMZoom);
    if (Pressed(key::DELETE) && !krl::CallScript(NamDeleteTiles).Truthy())
        krl::CallScript(NamDeletePixels);
    if (Pressed(key::F5) && !g.public_())
        krl::CallScript(BtScrToggleNamAnims);
}

// (): true when a digit chose a colour or a sub-palette; never while the write tool is typing.
KRL_SCRIPT(HKPalette)
{
    result = false;
    if (krl::CallScript(Writing).Truthy())
        return;
    const std::optional<qor::commands::PaletteChoice> choice
        = qor::commands::PaletteKey(g.activecolindex(), Held(key::CTRL), PressedDigit());
    if (!choice)
        return;
    g.set_activecolindex(choice->index);
    if (choice->subpal) {
        g.set_subpal(*choice->subpal);
        g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    }
    krl::CallScript(PalSelectionReset);
    result = true;
}
