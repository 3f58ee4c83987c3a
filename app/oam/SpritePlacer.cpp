// The sprite placer's events and write-backs (run with the placer as the current instance), its
// drag images, and the starts of its drags. Every end of a placer deletes the images it made.

#include "oam/SpritePlacer.h"

#include <optional>
#include <vector>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Selections.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Document.h"
#include "oam/Oam.h"
#include "oam/kernels/PlacerModel.h"
#include "palette/Palette.h"
#include "shell/kernels/ModuleNumbers.h"
#include "shell/kernels/MouseContexts.h"

namespace {

constexpr int NO_TILE = -1;
constexpr int UNTINTED = 0xFFFFFF;
constexpr double LIFTED_DEPTH = -1000;
constexpr int SPRITE_PALETTES_FIRST = qor::nes::BACKGROUND_SUBPALETTES;

#define QOR_CONTROLLER_DEPTH_VARIABLES(X) X(depth, Real)
KRL_INSTANCE(ControllerDepth, QOR_CONTROLLER_DEPTH_VARIABLES)

std::vector<int> Ints(const krl::Value& list)
{
    std::vector<int> ints;
    for (int i = 0; i < list.ArrayLength(); ++i)
        ints.push_back(list[i].Int());
    return ints;
}

krl::Value ArrayOf(const std::vector<int>& ints)
{
    krl::Value list = krl::Value::Array();
    for (size_t i = 0; i < ints.size(); ++i)
        list.SetAt(static_cast<int>(i), ints[i]);
    return list;
}

bool IsImage(const krl::Value& image) { return krl::is_numeric(image).Truthy() && krl::sprite_exists(image).Truthy(); }

bool MouseInView()
{
    const double mx = krl::device_mouse_x(0).Real(), my = krl::device_mouse_y(0).Real();
    return mx >= g.nam_area_x() && mx < g.nam_area_x() + g.nam_area_w() && my >= g.nam_area_y()
        && my < g.nam_area_y() + g.nam_area_h();
}

// The NES pixel under the mouse moved by the placer's offset: where the carried corner lands.
int LandingX(const SpritePlacer& placer) { return krl::ToInt(g.nampixelx() + placer.offx()); }
int LandingY(const SpritePlacer& placer) { return krl::ToInt(g.nampixely() + placer.offy()); }

// The mark of a drop's edit. When the controller's tool dispatch has already settled the press's
// selection change in this frame, the snapshot that this frame takes holds the drop as well, and a
// change flag would add a second, equal undo level.
void MarkDrop() { krl::CallScript(g.save() ? SetQorUnsaved : OamChangedTrue); }

void Follow(SpritePlacer& placer)
{
    placer.set_x(g.viewpixelx() + g.viewz() * placer.offx());
    placer.set_y(g.viewpixely() + g.viewz() * (placer.offy() + 1));
}

// After a drop, the first carried tile becomes the CHR selection when there was none.
void SelectFirstTile(const krl::Value& tiles)
{
    const std::vector<int> list = Ints(tiles);
    if (!list.empty() && list[0] >= 0 && list[0] < qor::nes::PAGE_TILES && g.chrtileselection(0).Int() == NO_TILE) {
        krl::CallScript(DestroySelections, false, false, true);
        g.set_chrtileselection(0, list[0]);
        g.set_chrtileselection(1, list[0]);
        krl::CallScript(GetAllSelectedChrTiles);
    }
    g.set_lastcontextselection(qor::context::SPRITE_MEMORY);
}

// A drag of CHR tiles with no tile carried has nothing to place; a sprite drag carries its
// sprites whatever CHR tiles were selected when it started.
void Drop(SpritePlacer& placer, bool inside)
{
    const krl::Value tiles = placer.selectedchrtiles();
    if (placer.fromchr() && tiles.ArrayLength() == 0) {
        krl::CallScript(log, "error");
        return;
    }
    if (!inside)
        return;
    krl::CallScript(placer.fromchr() ? PlaceSelectedChrTiles : PlaceSelectedSprites);
    krl::With(qor::object::g, [&tiles] { SelectFirstTile(tiles); });
}

void DrawImage(const SpritePlacer& placer, const krl::Value& image, double width, double height)
{
    const std::optional<qor::oam::Clip> clip = qor::oam::ClipToView(placer.x(), placer.y(), width, height, g.viewz(),
        {g.nam_area_x(), g.nam_area_y(), g.nam_area_r(), g.nam_area_d()});
    if (!clip)
        return;
    // A sprite drag's image is coloured already; only grey CHR tiles go through the palette swap.
    const bool grey = placer.fromchr();
    if (grey)
        krl::CallScript(pal_swap_set, g.bothpalsrgba(), g.subpal() + SPRITE_PALETTES_FIRST);
    krl::draw_sprite_part_ext(image, 0, clip->sourceX, clip->sourceY, clip->sourceWidth, clip->sourceHeight, clip->x,
        clip->y, g.viewz(), g.viewz(), UNTINTED, 1);
    if (grey)
        krl::CallScript(pal_swap_reset);
}

}  // namespace

namespace qor {

bool PlacerExists() { return krl::instance_exists(object::obj_spriteplacer).Truthy(); }

void StartChrDrag()
{
    const double depth = ControllerDepth(krl::instance_find(object::g, 0)).depth();
    SpritePlacer(krl::instance_create_depth(0, 0, depth - 1, object::obj_spriteplacer)).set_fromchr(true);
}

void LiftSelectedSprites()
{
    const std::optional<oam::Oam> table = DocumentOam();
    if (!table)
        return;
    SpritePlacer placer(krl::instance_create_depth(0, 0, LIFTED_DEPTH, object::obj_spriteplacer));
    placer.set_fromchr(false);
    const krl::Value image = krl::CallScript(SpriteFromSelectedSprites);
    placer.set_sprite_index(IsImage(image) ? image : krl::Value(-1));
    const oam::Carried carried = oam::Carry(*table, SelectedSprites());
    placer.set_offx(carried.minx - g.nampixelx());
    placer.set_offy(carried.miny - g.nampixely());
    Follow(placer);
    std::vector<int> entries, xs, ys, tiles, attributes;
    for (const oam::CarriedSprite& sprite : carried.sprites) {
        entries.push_back(sprite.entry);
        xs.push_back(sprite.dx);
        ys.push_back(sprite.dy);
        tiles.push_back(sprite.tile);
        attributes.push_back(sprite.attributes);
    }
    placer.set_selectedsprites(ArrayOf(entries));
    placer.set_spritesx(ArrayOf(xs));
    placer.set_spritesy(ArrayOf(ys));
    placer.set_spritest(ArrayOf(tiles));
    placer.set_spritesa(ArrayOf(attributes));
    krl::CallScript(ClearOAM);
}

}  // namespace qor

// (): the selected CHR tiles as one grey image, in the 8x16 arrangement where the module shows
// 8x16 sprites; undefined for a page other than 0 and 1 or an empty selection.
KRL_SCRIPT(SpriteFromSelectedChrTiles)
{
    const int module = g.currentmodule();
    const bool tall = g.spr8x16mode() && module != qor::module::NAMETABLE && module != qor::module::CHR
        && module != qor::module::METATILES && module != qor::module::MAP;
    const int page = g.active_chr();
    result = krl::Value();
    if (page != 0 && page != 1)
        return;
    const int source
        = tall ? (page == 0 ? g.chr08x16surf() : g.chr18x16surf()) : (page == 0 ? g.chr0surf() : g.chr1surf());
    const double width = qor::nes::TILE_SIZE * g.chrselw(), height = qor::nes::TILE_SIZE * g.chrselh();
    if (!krl::surface_exists(source).Truthy() || width <= 0 || height <= 0)
        return;
    result = krl::sprite_create_from_surface(source, qor::nes::TILE_SIZE * g.chrsell(),
        qor::nes::TILE_SIZE * g.chrselu(), width, height, false, false, 0, 0);
}

KRL_SCRIPT(PlaceSelectedChrTiles)
{
    const SpritePlacer placer(krl::Self());
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    const std::vector<int> tiles = Ints(placer.selectedchrtiles());
    const qor::oam::Selection used = qor::oam::PlaceTiles(
        *table, tiles, g.chrselw(), LandingX(placer), LandingY(placer), g.spr8x16mode(), g.subpal());
    g.set_selectedsprites(ArrayOf(used));
    MarkDrop();
}

KRL_SCRIPT(PlaceSelectedSprites)
{
    const SpritePlacer placer(krl::Self());
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    const std::vector<int> entries = Ints(placer.selectedsprites()), xs = Ints(placer.spritesx()),
                           ys = Ints(placer.spritesy()), tiles = Ints(placer.spritest()),
                           attributes = Ints(placer.spritesa());
    std::vector<qor::oam::CarriedSprite> carried;
    for (size_t i = 0;
         i < entries.size() && i < xs.size() && i < ys.size() && i < tiles.size() && i < attributes.size(); ++i)
        carried.push_back(
            {entries[i], xs[i], ys[i], static_cast<uint8_t>(tiles[i]), static_cast<uint8_t>(attributes[i])});
    qor::oam::PlaceCarried(*table, carried, LandingX(placer), LandingY(placer));
    MarkDrop();
}

KRL_SCRIPT(FinishOamTilePlacing)
{
    g.set_oamtileplacing(false);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(OamChangedTrue);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

// (): the selected sprites as the picker shows them, each at its place in the box they cover.
KRL_SCRIPT(SpriteFromSelectedSprites)
{
    result = krl::Value();
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    if (!table)
        return;
    const qor::oam::Selection selection = qor::SelectedSprites();
    const std::optional<qor::oam::SpriteGroupBox> box = qor::oam::CarriedBox(*table, selection, g.spr8x16mode());
    if (!box)
        return;
    const krl::Value surface = krl::CallScript(SurfaceCreate, box->width, box->height);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    for (const int entry : selection)
        if (qor::oam::IsEntry(entry)) {
            const qor::oam::Entry e = qor::oam::EntryAt(*table, entry);
            krl::CallScript(Draw_sprite, entry, e.x - box->left, e.y - box->top - 1);
        }
    krl::surface_reset_target();
    result = krl::sprite_create_from_surface(surface, 0, 0, box->width, box->height, false, false, 0, 0);
    krl::CallScript(SurfaceFree, surface);
}

KRL_EVENT(obj_spriteplacer, Create_0)
{
    SpritePlacer placer(krl::Self());
    placer.set_offx(0);
    placer.set_offy(0);
    placer.set_selectedsprites(krl::Value::Array());
    placer.set_selectedchrtiles(ArrayOf(Ints(g.allselectedchrtiles())));
    placer.set_spritesy(krl::Value::Array());
    placer.set_spritest(krl::Value::Array());
    placer.set_spritesa(krl::Value::Array());
    placer.set_spritesx(krl::Value::Array());
    placer.set_fromchr(true);
    const krl::Value image = krl::CallScript(SpriteFromSelectedChrTiles);
    placer.set_spr(image);
    placer.set_sprite_index(IsImage(image) ? image : krl::Value(-1));
}

KRL_EVENT(obj_spriteplacer, Step_0)
{
    SpritePlacer placer(krl::Self());
    const bool inside = MouseInView();
    if (inside)
        Follow(placer);
    if (krl::Global<"MouseCheckL">().Truthy())
        return;
    Drop(placer, inside);
    krl::instance_destroy();
}

// The drag image is drawn by Draw GUI alone, over the editor's interface.
KRL_EVENT(obj_spriteplacer, Draw_0) { }

KRL_EVENT(obj_spriteplacer, Draw_64)
{
    const SpritePlacer placer(krl::Self());
    const krl::Value image = placer.sprite_index();
    if (!IsImage(image))
        return;
    const double width = krl::sprite_get_width(image).Real(), height = krl::sprite_get_height(image).Real();
    if (g.mousecontext() == qor::context::SCREEN) {
        DrawImage(placer, image, width, height);
        return;
    }
    const double mx = krl::device_mouse_x(0).Real(), my = krl::device_mouse_y(0).Real();
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_rectangle(mx, my, mx + width * g.viewchrz(), my + height * g.viewchrz(), true);
}

// Whatever ends the placer (its drop, a module's set-up, the game's end) deletes its images. A lift
// parked the sprites, so its drag is an edit however it ends: one mark here, in the frame of the
// end, makes it one undo level whether or not the sprites were written back.
KRL_EVENT(obj_spriteplacer, CleanUp_0)
{
    const SpritePlacer placer(krl::Self());
    if (!placer.fromchr() && krl::instance_exists(qor::object::g).Truthy())
        MarkDrop();
    const krl::Value chrImage = placer.spr(), shown = placer.sprite_index();
    if (IsImage(chrImage))
        krl::sprite_delete(chrImage);
    if (shown != chrImage && IsImage(shown))
        krl::sprite_delete(shown);
}
