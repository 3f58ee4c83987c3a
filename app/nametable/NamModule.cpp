// The nametable module's set-up and its commands: the view areas, the widget column, the CHR view
// object, the nametable switch, the empty tile, the animation switch and the mirroring setting.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Document.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/NamAnim.h"
#include "nametable/kernels/NamLayout.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

using Var = QorController::Var;
using qor::nametable::ColumnWidget;

constexpr int BUTTON_STYLE = 8;
constexpr int SWITCH_STYLE = 9;
constexpr int FIRST_CELL = 0;

// The kernel works out all ten area values in one call from the workspace origin, the canvas size
// and the margin. They are stored before ModuleNamInit places the CHR object, which reads
// chr_area_x and chr_area_y.
void SetAreas()
{
    const qor::nametable::ModuleAreas a
        = qor::nametable::AreasOf(g.workspace_x(), g.workspace_y(), g.canvaswid(), g.canvashei(), g.margin());
    g.set_nam_area_x(a.namX);
    g.set_nam_area_y(a.namY);
    g.set_nam_area_w(a.namW);
    g.set_nam_area_h(a.namH);
    g.set_nam_area_r(a.namR);
    g.set_nam_area_d(a.namD);
    g.set_chr_area_x(a.chrX);
    g.set_chr_area_y(a.chrY);
    g.set_chr_area_w(a.chrW);
    g.set_chr_area_h(a.chrH);
}

// The caption array a widget of the column is made from.
QorController::Handle<krl::kind::Array> Captions(ColumnWidget widget)
{
    // The switch lists each widget without a default. Separator shares the empty tile's exit just
    // so that the function returns a value on all paths; CreateColumn has already skipped
    // separators before it asks for captions.
    switch (widget) {
    case ColumnWidget::DrawSprites:
        return Var::btn_drawspr;
    case ColumnWidget::SpriteLimit:
        return Var::oam_btn_sprlimit;
    case ColumnWidget::Flicker:
        return Var::oam_btn_flickermode;
    case ColumnWidget::Overscan:
        return Var::nam_btn_overscantoggle;
    case ColumnWidget::NametableSwitch:
        return Var::nam_btn_switch;
    case ColumnWidget::Animation:
        return Var::nam_btn_namanimtoggle;
    case ColumnWidget::BackgroundBank:
        return Var::bgbank_btn_switch;
    case ColumnWidget::RandomNametable:
        return Var::nam_btn_randomnam;
    case ColumnWidget::FillNametable:
        return Var::nam_btnclearnam;
    case ColumnWidget::EmptyTile:
    case ColumnWidget::Separator:
        break;
    }
    return Var::nam_btnemptytile;
}

// The state a switch of the column starts in.
krl::Value SwitchState(ColumnWidget widget)
{
    // CreateColumn asks for a state just for entries of the Switch kind, so the 0 of the default
    // branch is a filler for buttons and separators. A new switch needs its own case here, or it
    // starts at 0.
    switch (widget) {
    case ColumnWidget::DrawSprites:
        return g.value(Var::drawsprites);
    case ColumnWidget::SpriteLimit:
        return qor::nametable::SpriteLimitState(g.spritelimit());
    case ColumnWidget::Flicker:
        return qor::nametable::FlickerState(g.flickermode());
    case ColumnWidget::Overscan:
        return g.overscan();
    case ColumnWidget::NametableSwitch:
        return g.value(Var::active_nam);
    case ColumnWidget::Animation:
        return g.namanim();
    case ColumnWidget::BackgroundBank:
        return g.value(Var::bgbank);
    default:
        return 0;
    }
}

void CreateColumn()
{
    const double x = g.right_area_x(), width = g.generic_btn_w();
    // The button spacing less the margin, halved: a spacing of 20 and a margin of 4 give 8. It
    // goes to the separators alone.
    const double half = (g.generic_btn_space() - g.margin()) / 2;
    // The kernel gives each widget its y, so nothing is added up in this loop, and a skipped or
    // added entry needs no change to the ones after it.
    for (const qor::nametable::PlacedWidget& placed :
        qor::nametable::PlaceColumn(g.workspace_y(), g.generic_btn_space(), g.margin(), g.public_())) {
        const qor::nametable::ColumnEntry& entry = *placed.entry;
        // A separator has to leave the loop here: further down, Captions would hand it the empty
        // tile's captions and it would become a button.
        if (entry.kind == qor::nametable::WidgetKind::Separator) {
            krl::CallScript(Separate, x, placed.y, half);
            continue;
        }
        const krl::Value captions = g.get(Captions(entry.widget));
        // The empty tile's tooltip is read from a controller variable, while the other widgets
        // take the text of their table entry.
        const krl::Value tooltip
            = entry.widget == ColumnWidget::EmptyTile ? g.TT_EMPTYTILEVAR() : std::string(entry.tooltip);
        if (entry.kind == qor::nametable::WidgetKind::Switch) {
            // A switch takes the whole caption array as well as element 1, a button takes elements
            // 0 and 1. Each caption array therefore needs at least two elements.
            krl::CallScript(CreateSwitch, x, placed.y, width, captions, captions[1], SWITCH_STYLE,
                SwitchState(entry.widget), tooltip, krl::Value());
        } else {
            krl::CallScript(CreateButton, x, placed.y, width, captions[0], captions[1], BUTTON_STYLE, tooltip,
                krl::Value(), krl::Value(), krl::Value());
        }
    }
}

// The first tile of a selection list, if it holds any.
bool TakeFirstTile(const krl::Value& list)
{
    // The length is checked before the list is indexed. An empty list returns false and leaves
    // emptytilenam as it was, which lets the caller try another list.
    if (krl::array_length(list).Int() <= 0)
        return false;
    // The nametable list runs row by row from the upper left, so a selection dragged from cell (3,
    // 3) back to (1, 2) still gives the tile of cell (1, 2).
    g.set_emptytilenam(list[FIRST_CELL].Int());
    return true;
}

}  // namespace

KRL_SCRIPT(ModuleNamInit)
{
    krl::CallScript(GenericModuleInit);
    // active_chr starts from bgbank, the same variable the background bank switch takes its
    // starting state from.
    g.set_active_chr(g.bgbank());
    g.set_librariestoggle(false);
    krl::instance_destroy(qor::object::obj_spriteplacer);
    // The areas must be set before obj_chr is created below, since its position is read from them.
    SetAreas();
    CreateColumn();
    krl::CallScript(CreateEmphBtns);
    krl::instance_create_depth(g.chr_area_x(), g.chr_area_y(), 0, qor::object::obj_chr);
    krl::CallScript(CreateToolOptionsBtns);
}

// (reset): one nametable on, or back with the right button; the base-nametable bits follow.
KRL_SCRIPT(BtScrNamSwitch)
{
    // The argument and the button are read here and captured by value for the block that runs on
    // the controller. NamAnim passes an undefined argument, which counts as no reset.
    const bool reset = arg(0).Truthy();
    const bool right = krl::Global<"MouseCheckPressR">().Truthy();
    krl::With(qor::object::g, [reset, right] {
        const int nametable = qor::nametable::NextNametable(g.active_nam(), right, reset);
        g.set_active_nam(nametable);
        // Bit 0 of the nametable number goes to the L variable and bit 1 to H: nametable 2 gives L
        // 0 and H 1. On the NES the two lowest bits of PPUCTRL select the base nametable, so the
        // register value is changed in the same step to agree with them.
        g.set_basenamadrL(nametable & 1);
        g.set_basenamadrH((nametable >> 1) & 1);
        g.set_reg_ppuctrl(
            static_cast<double>(qor::nametable::WithBaseNametable(krl::ToInt(g.reg_ppuctrl()), nametable)));
    });
}

// The empty tile from the last selection made, nametable or CHR, else from the other one.
KRL_SCRIPT(BtScrEmptyTile)
{
    krl::With(qor::object::g, [] {
        // 0 is the nametable context. It decides just which list is tried first.
        const bool nametableLast = g.lastcontextselection() == 0;
        const krl::Value first = nametableLast ? g.allselectednamtiles() : g.allselectedchrtiles();
        const krl::Value second = nametableLast ? g.allselectedchrtiles() : g.allselectednamtiles();
        // The second list is tried when the first is empty. If both are empty the old empty tile
        // stays, and the tooltip script still runs.
        if (!TakeFirstTile(first))
            TakeFirstTile(second);
        krl::CallScript(SetEmptyTileTooltip);
    });
}

KRL_SCRIPT(BtScrToggleNamAnims)
{
    krl::With(qor::object::g, [] {
        g.set_namanim(!g.namanim());
        // Switching off clears the timer, so the next start counts a full delay instead of going
        // on from a half-run one.
        if (!g.namanim())
            g.set_namanimtimer(0);
    });
}

// The mirroring number steps 0-3; nothing reads it, so the two mirroring scripts stay empty.
KRL_SCRIPT(BtScrNamMirror)
{
    krl::With(qor::object::g, [] {
        krl::CallScript(SaveTrue);
        krl::CallScript(SetQorUnsaved);
        const double next = g.mirroring() + 1;
        // 3 + 1 reaches 4 and wraps to 0, so the value stays in 0-3.
        g.set_mirroring(next >= 4 ? 0 : next);
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    });
}

KRL_SCRIPT(UpdateMirroring) { }
KRL_SCRIPT(DetectMirroring) { }
