// The register switches' commands: each flips one PPU setting of the controller, and the tint
// settings rebuild every image with the new system palette. The settings travel in the register
// block of the project, so each command marks the document unsaved; none takes an undo step.

#include "document/Document.h"
#include "palette/Palette.h"
#include "palette/kernels/PaletteModel.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Var = QorController::Var;

void Flipped(bool tint)
{
    if (tint)
        krl::CallScript(SurfUpdateAll);
    krl::CallScript(SetQorUnsaved);
}

// A switch stores a truth value, even over the 0 or 1 read back from the register block.
void Flip(QorController::Handle<krl::kind::Real> flag, bool tint)
{
    g.set_value(flag, krl::Value(!krl::IsTrue(g.get(flag))));
    Flipped(tint);
}
void Flip(QorController::Handle<krl::kind::Bool> flag, bool tint)
{
    g.set(flag, !g.get(flag));
    Flipped(tint);
}

}  // namespace

// X(command, flag, whether the tint changes)
#define QOR_REGISTER_SWITCHES(X)                                                                                       \
    X(BtDrawSprSwitch, drawsprites, false)                                                                             \
    X(BtDrawBgSwitch, drawbg, false)                                                                                   \
    X(BtLeftColBgSwitch, leftcolbg, false)                                                                             \
    X(BtLeftColSprSwitch, leftcolspr, false)                                                                           \
    X(BtVramAddr, vramaddr, false)                                                                                     \
    X(BtPPUMaster, ppumaster, false)                                                                                   \
    X(BtGenNMI, gennmi, false)                                                                                         \
    X(BtGraymodeSwitch, graymode, true)                                                                                \
    X(BtEmphRedSwitch, emphred, true)                                                                                  \
    X(BtEmphGreenSwitch, emphgreen, true)                                                                              \
    X(BtEmphBlueSwitch, emphblue, true)

#define QOR_DEFINE_REGISTER_SWITCH(Command, flag, tint)                                                                \
    KRL_SCRIPT(Command) { Flip(Var::flag, tint); }
QOR_REGISTER_SWITCHES(QOR_DEFINE_REGISTER_SWITCH)
#undef QOR_DEFINE_REGISTER_SWITCH

// The base nametable steps 0, 1, 2, 3, 0 through its low and high bits.
KRL_SCRIPT(BtNamAddr)
{
    krl::CallScript(log, "clicked", g.value(Var::basenamadrL), g.value(Var::basenamadrH));
    const qor::palette::NametableBits next = qor::palette::NextNametableAddress(
        {krl::IsTrue(g.basenamadrL()), krl::IsTrue(g.basenamadrH())});
    g.set_basenamadrL(next.low ? 1 : 0);
    g.set_value(Var::basenamadrH, krl::Value(next.high));
    krl::CallScript(log, "done", g.value(Var::basenamadrL), g.value(Var::basenamadrH));
    krl::CallScript(SetQorUnsaved);
}
