#pragma once
// A tool's own file binds the scripts of its row of the tool table with one line:
//
//     QOR_BIND_TOOL(PENCIL, PenTool, GetPixelColor, PenOptions)
//
// -1 stands for no script. A row without a binding is hidden from the toolbar, the hotkeys and the
// dispatch, so the toolbar offers only what exists.

#include <array>

#include "tools/kernels/ToolModel.h"
#include "tools/kernels/ToolTable.h"

namespace qor::tools {

struct ToolScripts {
    const char* run = nullptr;
    const char* right = nullptr;
    const char* options = nullptr;
};

// The bound scripts' names by tool number; run is null for a row without a binding.
std::array<ToolScripts, qor::tool::COUNT>& BoundTools();

struct BindTool {
    BindTool(int tool, ToolScripts scripts) { BoundTools()[static_cast<size_t>(tool)] = scripts; }
};

}  // namespace qor::tools

#define QOR_BIND_TOOL(Name, Run, Right, Options)                                                                       \
    static const qor::tools::BindTool qorBoundTool##Name{qor::tool::Name, {#Run, #Right, #Options}};
