// The tool table as the controller holds it, built once at start-up from the table's fixed columns,
// the tools' bindings and the tooltip texts; and whether a tool is offered in the current module.

#include <cstring>

#include "base/Controller.h"
#include "base/Table.h"
#include "shell/kernels/ModuleNumbers.h"
#include "tools/ToolBinding.h"
#include "tools/ToolOffers.h"
#include "document/Tools.h"
#include "tools/kernels/ToolTable.h"

namespace qor::tools {

std::array<ToolScripts, qor::tool::COUNT>& BoundTools()
{
    static std::array<ToolScripts, qor::tool::COUNT> bound{};
    return bound;
}

}  // namespace qor::tools

namespace {

using qor::tools::ToolRow;

// A script by name, -1 for none or one not in the program.
krl::Value Script(const char* name)
{
    if (name == nullptr || std::strcmp(name, "-1") == 0)
        return -1;
    return krl::asset_get_index(name);
}

krl::Value Entry(const ToolRow& row, const qor::tools::ToolScripts& scripts, const krl::Value& tooltip)
{
    const krl::Value run = Script(scripts.run);
    const bool shown = row.shown && run.Real() >= 0;
    const krl::Value hotkey = qor::TableOf(4, [&](int at) {
        const int keys[] = {row.hotkey.ctrl, row.hotkey.shift, row.hotkey.alt, row.hotkey.key};
        return keys[at];
    });
    const krl::Value elements[] = {shown ? 1 : 0, row.command ? 1 : 0, run, row.icon, tooltip, Script(scripts.right),
        hotkey, Script(scripts.options)};
    return qor::TableOf(8, [&](int at) { return elements[at]; });
}

}  // namespace

KRL_SCRIPT(ToolbarInit)
{
    const krl::Value tooltips = g.toolstooltips();
    const auto rows = qor::tools::ToolRows();
    const auto& bound = qor::tools::BoundTools();
    g.set_tools(qor::TableOf(qor::tool::COUNT, [&](int tool) {
        const krl::Value tooltip = tool < tooltips.ArrayLength() ? tooltips[tool] : krl::Value(-1);
        return Entry(rows[static_cast<size_t>(tool)], bound[static_cast<size_t>(tool)], tooltip);
    }));
    g.set_toolsmodules(qor::TableOf(qor::tool::COUNT, [&](int tool) {
        return qor::TableOf(
            qor::module::COUNT, [&](int module) { return rows[static_cast<size_t>(tool)].OfferedIn(module) ? 1 : 0; });
    }));
    g.set_activeoptions(krl::Value::Array());
}

qor::tools::ModuleOffers::ModuleOffers() : m_table(g.toolsmodules()), m_module(g.currentmodule()) { }

bool qor::tools::ModuleOffers::Offered(int tool) const
{
    return tool != qor::tool::NONE && m_table[tool][m_module].Truthy();
}

// (tool): whether tool `tool` (-1 for none) is offered in the current module.
KRL_SCRIPT(ToolGetModule) { result = qor::tools::ModuleOffers().Offered(arg(0).Int()); }
