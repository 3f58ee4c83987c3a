// The pencil: the per-frame entry that hands the frame's segment to the canvas under the pointer
// (Shift turning a press on the nametable or CHR view into a selection), the brush size and its
// buttons and Ctrl+wheel, and the option bar.

#include "tools/Pencil.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/OptionSwitches.h"
#include "tools/ToolBinding.h"
#include "tools/ToolGestures.h"
#include "document/Tools.h"
#include "tools/kernels/BrushModel.h"
#include "tools/kernels/ToolModel.h"
#include "tools/kernels/ToolTable.h"

QOR_BIND_TOOL(PENCIL, PenTool, GetPixelColor, PenOptions)

namespace {

using Var = QorController::Var;
using Definition = QorController::Handle<krl::kind::Array>;
using qor::tools::Held;

constexpr int SIZE_BUTTON_STYLE = 10;
constexpr double SIZE_BUTTON_BORDER = 4;
constexpr double SIZE_BUTTON_PITCH = 13;

void ChangeSize(int step) { g.set_pensize(qor::tools::NextPenSize(g.pensize(), step, g.maxpensize())); }

void StartSelection()
{
    g.set_temptool(g.activetool());
    g.set_activetool(qor::tool::SELECT);
}

krl::Value SizeButton(Definition definition, double y)
{
    const krl::Value record = g.get(definition);
    return krl::CallScript(CreateButton, g.brushsize_btn_x(), y, g.brushsize_btn_w(), record[0], record[1],
        SIZE_BUTTON_STYLE, -1, true, krl::Value(), krl::Value())[1];
}

}  // namespace

// (canvas)
KRL_SCRIPT(PenTool)
{
    if (krl::is_undefined(arg(0)).Truthy())
        return;
    switch (arg(0).Int()) {
    case qor::context::NAMETABLE:
        if (Held(qor::key::SHIFT)) {
            StartSelection();
            krl::CallScript(SelectOnNam, 0);
        } else {
            krl::CallScript(DrawPenOnNam);
        }
        break;
    case qor::context::SCREEN:
        krl::CallScript(DrawPenOnOam);
        break;
    case qor::context::CHR:
        if (Held(qor::key::SHIFT)) {
            StartSelection();
            krl::CallScript(SelectOnChr, 0);
        }
        krl::CallScript(DrawPenOnChr);
        break;
    default:
        break;
    }
}

KRL_SCRIPT(BtScrIncPensize) { ChangeSize(1); }

KRL_SCRIPT(BtScrDecPensize) { ChangeSize(-1); }

// Ctrl with the wheel: down first, so one frame moves one step; the clamp runs every call.
KRL_SCRIPT(HKPenSize)
{
    int step = 0;
    if (Held(qor::key::CTRL)) {
        if (krl::mouse_wheel_down().Truthy())
            step = -1;
        else if (krl::mouse_wheel_up().Truthy())
            step = 1;
    }
    ChangeSize(step);
}

// (index) -> the next free index: "+" above "-" at the window's left edge.
KRL_SCRIPT(CreateBrushSizeBtns)
{
    const int index = arg(0).Int();
    const double border = g.btn_border();
    g.set_btn_border(SIZE_BUTTON_BORDER);
    const double top = g.tooloptions_y() + 1;
    krl::Value options = g.activeoptions();
    options.SetAt(index, SizeButton(Var::nam_btn_BtIncScrPensize, top));
    options.SetAt(index + 1, SizeButton(Var::nam_btn_BtScrDecPensize, top + SIZE_BUTTON_PITCH));
    g.set_activeoptions(options);
    g.set_btn_border(border);
    result = index + 2;
}

KRL_SCRIPT(PenOptions)
{
    const int i = qor::tools::AddDrawSwitches(krl::CallScript(CreateBrushSizeBtns, 0).Int());
    const double w = g.tooloptions_btn_w(), X = g.workspace_x(), Y = g.tooloptions_y();
    krl::Value options = g.activeoptions();
    options.SetAt(i,
        qor::tools::OptionSwitch(Var::nam_btn_freedrawtoggle, X + w + g.margin(), Y, g.freedraw(),
            "Free Draw#\nAllows you to draw on the nametable without tile repetition.\nAchieved by "
            "automatically creating unique tiles in the CHR.\nLimited by the number of free tiles in "
            "the CHR area."));
    g.set_activeoptions(options);
}
