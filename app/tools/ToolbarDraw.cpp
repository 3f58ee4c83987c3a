// The toolbar's picture: the strip, the animated marker under the active tool, every icon (faint
// where it is not usable, the active frame for the active tool) and the option bar's label.

#include <array>

#include "GameNames.h"
#include "base/Controller.h"
#include "shell/kernels/TextAlignment.h"
#include "tools/ToolOffers.h"
#include "tools/kernels/ToolModel.h"
#include "tools/kernels/ToolTable.h"

namespace {

constexpr int SHOWN = 0;
constexpr double FAINT = 0.2;
constexpr int WHITE = 0xFFFFFF;
constexpr int ONE = 2;
constexpr int SOURCE_ALPHA = 5;
constexpr int INVERSE_SOURCE_ALPHA = 6;
constexpr int NORMAL_BLENDING = 0;

// The icon sprites are named by the table's icon numbers: the names resolve when the editor is built.
#define QOR_TOOL_ICON_SPRITE(Number, Name, Shown, Command, Icon, ...) qor::sprite::spr_tool_##Icon,
constexpr std::array<int, qor::tool::COUNT> ICON_SPRITES{QOR_TOOL_TABLE(QOR_TOOL_ICON_SPRITE)};
#undef QOR_TOOL_ICON_SPRITE

int IconSprite(int tool) { return ICON_SPRITES[static_cast<size_t>(tool)]; }

bool HasPenSize(int tool) { return tool == 6 || tool == 13 || tool == 15 || tool == 16; }

void DrawAt(const krl::Value& sprite, const krl::Value& frame, qor::tools::Point at)
{
    krl::draw_sprite(sprite, frame, at.x, at.y);
}

}  // namespace

KRL_SCRIPT(ToolbarDraw)
{
    const double margin = g.margin(), top = g.workspace_y();
    const int active = g.activetool();
    krl::draw_sprite_ext(qor::sprite::spr_toolbar, g.theme().Int() == 1 ? 1 : 0, margin, top, 1, 1, 0, WHITE, 1);
    // The marker's frames hold each picture for several frames, so an idle editor repeats most of its
    // frames and leaves them out.
    if (active != qor::tool::NONE)
        DrawAt(qor::sprite::spr_tool_marker, g.framecount(), qor::tools::IconPosition(active, margin, top));
    // A faint icon blends its colour only: the interface's surface stays opaque beneath it.
    krl::gpu_set_blendmode_ext_sepalpha(SOURCE_ALPHA, INVERSE_SOURCE_ALPHA, ONE, ONE);
    const krl::Value tools = g.tools();
    const int count = tools.ArrayLength();
    const qor::tools::ModuleOffers offers;
    // Only a faint icon changes the alpha, and gives it back at once; a hidden tool draws nothing.
    krl::draw_set_alpha(1);
    for (int tool = 0; tool < count; ++tool) {
        if (!tools[tool][SHOWN].Truthy())
            continue;
        const bool faint = !offers.Offered(tool);
        if (faint)
            krl::draw_set_alpha(FAINT);
        DrawAt(IconSprite(tool), tool == active ? 1 : 0, qor::tools::IconPosition(tool, margin, top));
        if (faint)
            krl::draw_set_alpha(1);
    }
    krl::gpu_set_blendmode(NORMAL_BLENDING);
    // The option bar's label follows whether the table's last tool is offered.
    if (count == 0 || !offers.Offered(count - 1) || active == qor::tool::NONE)
        return;
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_set_valign(qor::align::TOP);
    krl::draw_set_font(krl::Global<"segafontcontour">());
    if (HasPenSize(active))
        krl::draw_text(margin + 23, g.tooloptions_y() + 18, g.pensize());
    DrawAt(IconSprite(active), 0, {margin + 15, g.tooloptions_y() + 2});
}
