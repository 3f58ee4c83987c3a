// The safe-area overlays over the nametable view: the dot mask, then the guide for newer or older
// television sets and its glass reflection, each stretched over the NES screen whatever its own
// size, scrolling and zooming with the view; and the switch that steps them.

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "modules/Modules.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/ModuleNumbers.h"

namespace {

constexpr double WHITE = 16777215;
constexpr const char* PREFERENCES = "preferences.dat";

// An image stays -1 until the overlay images are made; nothing is drawn for it.
void DrawOverlay(const krl::Value& image)
{
    if (image == -1)
        return;
    const double z = g.zoom();
    const double v = g.viewz();
    const double w = krl::sprite_get_width(image).Real();
    const double h = krl::sprite_get_height(image).Real();
    const double fx = w / g.screenwid();
    const double fy = h / g.screenhei();
    krl::draw_sprite_part_ext(image, g.overscan() - 1, g.viewx() / v * fx, g.viewy() / v * fy, w / v, h / v,
        g.workspace_x() * z, g.workspace_y() * z, v * z / fx, v * z / fy, WHITE, 1);
}

krl::Value Entry(const krl::Value& images, int index) { return images == -1 ? krl::Value(-1) : images[index]; }

bool Held(int key) { return krl::keyboard_check(key).Truthy(); }

}  // namespace

KRL_SCRIPT(DrawOverscanImg)
{
    const int module = g.currentmodule();
    if (!(module == qor::module::NAMETABLE || module == qor::module::PREVIEW || module == qor::module::OAM)
        || g.contextlayer() != 0)
        return;
    // The images are made when an overlay is first shown.
    if ((g.overscan_dotmask() || g.overscan().Truthy()) && g.spr_overscan() == -1)
        krl::CallScript(LoadOverscanImgs);
    if (g.overscan_dotmask())
        DrawOverlay(g.spr_dotmask());
    if (g.overscan().Truthy()) {
        const int index = (g.overscan() - 1).Int();
        DrawOverlay(Entry(g.spr_overscan(), index));
        if (g.overscan_reflection())
            DrawOverlay(Entry(g.spr_overscan_reflection(), index));
    }
}

// (): none, newer, older on a left click, backwards on a right one; Shift and Ctrl choose the mask
// and the reflection; Alt also opens the save area's images folder, where custom overlays go.
KRL_SCRIPT(BtScrOverscanToggle)
{
    double overscan = g.overscan().Real();
    if (krl::Global<"MouseCheckPressR">().Truthy()) {
        overscan -= 1;
        if (overscan < 0)
            overscan = 2;
    } else {
        overscan += 1;
        if (overscan > 2)
            overscan = 0;
    }
    g.set_overscan(overscan);
    g.set_overscan_dotmask(Held(qor::key::SHIFT));
    g.set_overscan_reflection(Held(qor::key::CTRL));
    if (Held(qor::key::ALT) && krl::file_exists(PREFERENCES).Truthy())
        krl::folder_open(krl::filename_path(PREFERENCES).Text() + "images/");
}
