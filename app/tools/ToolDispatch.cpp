// The bridge between the mouse and the active tool, once a frame: the gesture's canvas and start
// latched at a press, the tool's scripts run while the pointer stays on a compatible canvas, and
// the change flags settled into one undo step once the buttons are up; and the tool a module
// change leaves.

#include "base/Controller.h"
#include "chr/Chr.h"
#include "chr/kernels/SurfaceFlags.h"
#include "document/Document.h"
#include "document/Tools.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/MouseContexts.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "tools/Pencil.h"
#include "tools/Shapes.h"
#include "tools/ToolGestures.h"
#include "tools/kernels/ToolModel.h"
#include "tools/kernels/ToolTable.h"

namespace {

using qor::tools::Mouse;

constexpr int SHOWN = 0;
constexpr int COMMAND = 1;
constexpr int RUN_SCRIPT = 2;
constexpr int RIGHT_SCRIPT = 5;

bool Blocked()
{
    return g.contextlayer() != 0 || g.btnclicked() || g.popup() || g.dropdownclicked() || g.librariestoggle();
}

// A canvas pixel (whole numbers) as a place the tools measure in.
qor::tools::Point PixelPlace(int x, int y) { return {static_cast<double>(x), static_cast<double>(y)}; }

// The pencils read the pointer's places of the frame before from `lastmouse_x`/`_y` (the CHR view)
// and `nampixelyoldx`/`_y` (the nametable view, the sprite screen): a press sets them to its own.
void LatchGesture(int context)
{
    const qor::tools::PressPlace press{{krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real()},
        PixelPlace(g.nampixelx(), g.nampixely()), PixelPlace(g.chrpixelx(), g.chrpixely()), g.viewz(), g.viewchrz()};
    const std::optional<qor::tools::GestureLatch> latch = qor::tools::LatchGesture(context, press);
    if (!latch)
        return;
    g.set_drawwhere(latch->drawwhere);
    g.set_stampMouseinitx(latch->start.x);
    g.set_stampMouseinity(latch->start.y);
    g.set_stampZ(latch->zoom);
    g.set_lastmouse_x(latch->previousPointer.x);
    g.set_lastmouse_y(latch->previousPointer.y);
    g.set_nampixelyoldx(latch->previousNametablePixel.x);
    g.set_nampixelyoldy(latch->previousNametablePixel.y);
}

// Runs element `element` of the active entry when the active entry is a bound tool and the pointer
// is on a canvas the gesture may reach.
void RunActive(int element)
{
    const int tool = g.activetool();
    if (tool == qor::tool::NONE || !g.tools(tool)[SHOWN].Truthy() || g.tools(tool)[COMMAND].Truthy())
        return;
    const int canvas = qor::tools::CanvasArgument(g.mousecontext(), g.drawwhere());
    if (canvas >= 0)
        krl::script_execute(g.tools(tool)[element], canvas);
}

void IdlePreview(int context)
{
    if (context == qor::context::NAMETABLE || context == qor::context::SCREEN)
        krl::CallScript(IdleMouseOnNam);
    else if (context == qor::context::CHR)
        krl::CallScript(IdleMouseOnChr);
}

void Settle()
{
    g.set_processingdone(0);
    g.set_painting(false);
    krl::CallScript(SettleChangeMarks);
    if (g.selectionchanged()) {
        krl::CallScript(ReorderSelections);
        g.set_selectionchanged(false);
        krl::CallScript(SaveTrue);
    }
}

}  // namespace

// The page, nametable and sprite change marks settled: the nametables' picture flagged and, when
// the document is no longer as its undo level holds it, the project marked unsaved and a snapshot
// asked for. A mark of an action that changed nothing (the pencil in the backdrop colour on a
// blank sprite) leaves the project as saved, with no level that changes nothing.
KRL_SCRIPT(SettleChangeMarks)
{
    bool changed = false;
    const int chr = g.chrchanged();
    if (chr >= 0 && chr <= qor::chr::ALL_PAGES) {
        changed = true;
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    }
    krl::CallScript(ChrChanged, -1);
    if (g.namschanged()) {
        g.set_namschanged(false);
        changed = true;
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    }
    if (g.oamchanged()) {
        g.set_oamchanged(false);
        changed = true;
    }
    if (changed && qor::DocumentDiffersFromItsLevel()) {
        krl::CallScript(SaveTrue);
        krl::CallScript(SetQorUnsaved);
    }
}

KRL_SCRIPT(ToolStep)
{
    const bool heldL = Mouse<"MouseCheckL">(), heldM = Mouse<"MouseCheckM">(), heldR = Mouse<"MouseCheckR">();
    const bool pressed = Mouse<"MouseCheckPressL">() || Mouse<"MouseCheckPressR">() || Mouse<"MouseCheckPressM">();
    if (Blocked())
        return;
    const bool released
        = Mouse<"MouseCheckReleaseL">() || Mouse<"MouseCheckReleaseR">() || Mouse<"MouseCheckReleaseM">();
    if (!heldL && !heldM && !heldR && !released && !g.painting())
        IdlePreview(g.mousecontext());
    if (pressed)
        LatchGesture(g.mousecontext());
    if (heldL || heldM)
        RunActive(RUN_SCRIPT);
    if (!heldL && !heldR && g.stampdragging())
        krl::CallScript(FinishStampDragging);
    if (!((heldL || heldR) && !g.processingdone()))
        Settle();
    if (heldR)
        RunActive(RIGHT_SCRIPT);
}

KRL_SCRIPT(ToolActiveCheck)
{
    const int active = g.activetool();
    const int tool = qor::tools::ToolAfterModuleChange(active, krl::CallScript(ToolGetModule, active).Truthy(),
        krl::CallScript(ToolGetModule, qor::tool::PENCIL).Truthy());
    if (tool == active)
        return;
    g.set_activetool(tool);
    g.set_temptool(tool);
}
