// The start values of the controller's transient state: the start-value column of the controller's
// variable list (base/Controller.h), then what is made rather than given (lists, lookup tables, blank
// tiles) and the initialisers of other parts, in their order. Runs once, from the start-up chain,
// before the preferences replace the two user settings it sets (blankonstartup, showtooltips).

#include <string>
#include <string_view>

#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "document/Nes.h"
#include "document/Tools.h"
#include "modules/Modules.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/ModuleNumbers.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/kernels/ToolTable.h"

namespace {

constexpr int TILE_BYTES_8X8 = 256;  // 64 pixels of 4 bytes (RGBA)
constexpr int TILE_BYTES_8X16 = 512;
constexpr int ALPHA_OFFSET = 3;
constexpr int PIXEL_BYTES = 4;
constexpr int OPAQUE = 255;

constexpr const char* EMPTY_TILE_TOOLTIP_BASE
    = "Set Empty Tile#\nDefines the selected CHR tile as the \"empty\" tile.\nFor example when cutting tiles from the "
      "nametable\nthey will be replaced with this one.\n\nCurrent empty tile: $";

std::string HexText(int value)
{
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[value / 16], digits[value % 16]};
}

// One 8x8 or 8x16 tile in the RGBA working copy of the CHR pages: every pixel opaque black, which is
// colour 0 there.
krl::Value BlankTile(int bytes)
{
    const krl::Value tile = krl::CallScript(BufferCreate, bytes, buffer_grow, 1);
    for (int offset = ALPHA_OFFSET; offset < bytes; offset += PIXEL_BYTES)
        krl::buffer_poke(tile, offset, buffer_u8, OPAQUE);
    return tile;
}

// A start value as its variable's kind holds it: converted as the kind's setter converts it.
template <typename Kind>
struct Start;
template <>
struct Start<krl::kind::Real> {
    static krl::Value Of(double number) { return number; }
};
template <>
struct Start<krl::kind::Int> {
    static krl::Value Of(int number) { return number; }
};
template <>
struct Start<krl::kind::Bool> {
    static krl::Value Of(bool truth) { return truth; }
};
template <>
struct Start<krl::kind::Text> {
    static krl::Value Of(std::string_view text) { return text; }
};
template <>
struct Start<krl::kind::Array> {
    static krl::Value Of(const krl::Value& array) { return array; }
};
template <>
struct Start<krl::kind::Any> {
    static krl::Value Of(const krl::Value& value) { return value; }
};

struct StartValue {
    krl::Variable<QorController> variable;
    krl::Value value;
};

#define QOR_START_VALUE(name, Kind, ...)                                                                               \
    __VA_OPT__(StartValue{QorController::Var::name, Start<krl::kind::Kind>::Of(__VA_ARGS__)}, )

}  // namespace

KRL_SCRIPT(QorVarsInit)
{
    // The registries of tracked surfaces and buffers, before the first buffer is made.
    g.set_surfaces(krl::ds_list_create().Int());
    g.set_buffers(krl::ds_list_create().Int());
    g.set_debug_contextlayer_history(krl::ds_queue_create().Real());
    const StartValue starts[] = {QOR_CONTROLLER_VARIABLES(QOR_START_VALUE)};
    for (const StartValue& start : starts)
        g.set_value(start.variable, start.value);
    g.set_temptool(g.activetool());
    krl::CallScript(ResetUsedSprites);
    // The pencil's sprite grid exists whichever project the start opens, not only a new one.
    krl::CallScript(InitSpritesGrid);
    g.set_TT_EMPTYTILEBASE(EMPTY_TILE_TOOLTIP_BASE);
    krl::CallScript(tblchrsClear);
    krl::CallScript(PalSelectionReset);
    krl::CallScript(InitOverscanImgs);
    g.set_oldsyspal(g.syspal_selected());
    g.set_dectohexstr(qor::TableOf(256, HexText));
    g.set_chr8x16tiles(qor::TableOf(qor::nes::PAGE_TILES,
        [](int cell) { return qor::nes::TileAt8x16(qor::nes::TileColumn(cell), qor::nes::TileRow(cell)); }));
    g.set_chr8x16tilesinverse(qor::TableOf(qor::nes::PAGE_TILES, qor::nes::PairCell8x16));
    g.set_blank8x8tile(BlankTile(TILE_BYTES_8X8).Real());
    g.set_blank8x16tile(BlankTile(TILE_BYTES_8X16).Real());
    krl::CallScript(AttributeLookupTable);
    g.set_asciichars(qor::TableOf(256, [](int code) { return krl::chr(code); }));
    krl::CallScript(MouseCursorsInit);
    krl::CallScript(SetEmptyTileTooltip);
    krl::CallScript(SoftControlsStep);
}
