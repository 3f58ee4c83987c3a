// The keyboard's way to the toolbar: a tool table hotkey picks its tool (resetting only the pen
// size) or runs its command; Space and the middle button hold the Pan tool. Both stay off while the
// write tool takes the keyboard.

#include <vector>

#include "base/Commands.h"
#include "base/Controller.h"
#include "commands/ModifierKeys.h"
#include "document/Tools.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/ToolOffers.h"
#include "tools/kernels/ToolModel.h"
#include "tools/kernels/ToolTable.h"

namespace {

constexpr int SHOWN = 0;
constexpr int HOTKEY = 6;

bool Placed(const krl::Value& cell) { return cell[0] != -1 && cell[1] != -1; }

std::vector<qor::tools::HotkeyCandidate> Candidates()
{
    std::vector<qor::tools::HotkeyCandidate> rows;
    const krl::Value tools = g.tools();
    const qor::tools::ModuleOffers offers;
    for (int tool = 0; tool < tools.ArrayLength(); ++tool) {
        const krl::Value key = tools[tool][HOTKEY];
        rows.push_back({{key[0].Truthy(), key[1].Truthy(), key[2].Truthy(), key[3].Int()},
            tools[tool][SHOWN].Truthy() && offers.Offered(tool)});
    }
    return rows;
}

}  // namespace

// (): true while the write tool takes the keyboard: its cursor is placed, or keys are being assigned.
KRL_SCRIPT(Writing)
{
    result = (g.activetool() == qor::tool::WRITE && (Placed(g.autotileplacercoords()) || Placed(g.namwritecursor())))
        || g.tblmapmode();
}

// (): true when a tool hotkey acted; nothing while writing. A hotkey fires on a key pressed in this
// frame: in a frame without one the table is not searched.
KRL_SCRIPT(HKToolbar)
{
    if (!krl::keyboard_check_pressed(qor::key::ANY).Truthy() || krl::CallScript(Writing).Truthy())
        return;
    const auto rows = Candidates();
    using qor::commands::ModifierHeld;
    const int tool = qor::tools::MatchHotkey(std::span<const qor::tools::HotkeyCandidate>(rows),
        ModifierHeld(qor::key::CTRL), ModifierHeld(qor::key::SHIFT), ModifierHeld(qor::key::ALT),
        [](int key) { return krl::keyboard_check_pressed(key).Truthy(); });
    result = tool != qor::tool::NONE;
    if (tool == qor::tool::NONE)
        return;
    if (qor::tools::RunOrPick(tool))
        krl::CallScript(CreateToolOptionsBtns);
}

// (): true in the frame the held Pan tool starts or ends; nothing while writing (asked only in a
// frame with an edge).
KRL_SCRIPT(HKPanModifier)
{
    const qor::tools::PanEdges edges{
        krl::keyboard_check_pressed(qor::key::SPACE).Truthy() || krl::Global<"MouseCheckPressM">().Truthy(),
        krl::keyboard_check_released(qor::key::SPACE).Truthy() || krl::Global<"MouseCheckReleaseM">().Truthy()};
    const auto hold = qor::tools::PanTransition(edges, g.activetool(), g.temptool());
    if (!hold || krl::CallScript(Writing).Truthy())
        return;
    result = true;
    g.set_activetool(hold->activetool);
    g.set_temptool(hold->temptool);
    g.set_mousecur(hold->mousecur);
}
