// The start values of the controller's transient state, group by group in a fixed order, with the
// initialisers of other parts called at their places. Runs once, from the start-up chain, before the
// preferences replace the two user settings it sets (blankonstartup, showtooltips).

#include <string>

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

}  // namespace

KRL_SCRIPT(QorVarsInit)
{
    // 1. Busy state, frame rates, window.
    g.set_wait(false);
    g.set_qorspeedturbo(120);
    g.set_qorspeed(60);
    g.set_qorspeedidle(30);
    g.set_qorspeedoutoffocus(5);
    g.set_dragging(false);
    g.set_resizing(false);
    // 2. Module: the nametable.
    g.set_currentmodule(qor::module::NAMETABLE);
    // 3. Registries of tracked surfaces and buffers, before the first buffer is made.
    g.set_surfaces(krl::ds_list_create().Int());
    g.set_buffers(krl::ds_list_create().Int());
    // 4. Key repeat.
    g.set_repeatcounter(0);
    g.set_repeatmax(10);
    g.set_writerepeatmax(10);
    // 5. Preferences stamp and shutdown.
    g.set_settingsformatversion(8);
    g.set_propergameend(false);
    // 6. CRT overlays: off until a mode is chosen.
    g.set_overscan(false);
    g.set_overscan_reflection(false);
    g.set_overscan_dotmask(false);
    // 7. Mouse and context layers.
    g.set_mousecontext(qor::context::NAMETABLE);
    g.set_mouseidle(false);
    g.set_mouseidletimer(0);
    g.set_mouseidlemaxtime(400000);
    g.set_drawwhere(qor::drawn::NONE);
    g.set_debug_contextlayer_history(krl::ds_queue_create().Real());
    g.set_contextlayer(0);
    // 8. Asset libraries.
    g.set_librariestoggle(1);
    g.set_defaultchrsize(4);
    g.set_defaultdatsize(4);
    g.set_defaultmttsize(2);
    g.set_assetlistmaxitems(19);
    g.set_assetlistsize(0);
    g.set_assetnamesize(32);
    g.set_assetlistselected(0);
    g.set_assetlistselectedvisual(0);
    g.set_assetlistoffset(0);
    g.set_assetviewoffset(0);
    g.set_assetdatchunksize(4);
    g.set_assetchrchunksize(1024);
    g.set_assetdatsizemax(8);
    g.set_assetchrsizemax(1024);
    // 9. Selections.
    g.set_selectedsprites(krl::Value::Array());
    g.set_selectedsprites64bit(0);
    g.set_chrtileselection(krl::Value::Array({-1, -1}));
    g.set_tempchrtileselection(-1);
    g.set_chrpixelselection(krl::Value::Array({-1, -1, -1, -1}));
    g.set_namtileselection(krl::Value::Array({-1, -1, -1, -1}));
    g.set_nampixelselection(krl::Value::Array({-1, -1, -1, -1}));
    g.set_allselectedchrtiles(krl::Value::Array());
    g.set_stamptiles(krl::Value::Array());
    g.set_allselectednamtiles(krl::Value::Array());
    g.set_namattrselection(krl::Value::Array());
    g.set_lastcontextselection(-1);
    g.set_autocopyselection(true);
    // 10. Tile swapper.
    g.set_chrtilestoswapA(krl::Value::Array());
    g.set_chrtilestoswapB(krl::Value::Array());
    g.set_namtilestoswapA(krl::Value::Array());
    g.set_namtilestoswapB(krl::Value::Array());
    g.set_namattrstoswapA(krl::Value::Array());
    g.set_namattrstoswapB(krl::Value::Array());
    // 11. Display options.
    g.set_drawstamppreview(true);
    g.set_mmc5exram(false);
    g.set_flickermode(0);
    g.set_spritelimit(0);
    g.set_flickerphase(0);
    // 12. Start-up setting.
    g.set_blankonstartup(false);
    // 13. Nametable animation and GIF recording.
    g.set_namanim(false);
    g.set_namanimdelay(10);
    g.set_namanimtimer(0);
    g.set_gifimgcounter(0);
    g.set_gifimgframetotal(4);
    g.set_gifimgpath(-1);
    g.set_gifimgrecord(false);
    // 14. Nametable drawing switches.
    g.set_drawattrtoggle(true);
    g.set_drawpixeltoggle(true);
    krl::CallScript(ResetUsedSprites);
    // The pencil's sprite grid exists whichever project the start opens, not only a new one.
    krl::CallScript(InitSpritesGrid);
    // 15. Empty tile and change flags.
    g.set_emptytilenam(255);
    g.set_chrchanged(-1);
    // The three marks start at -1, which reads as false, as they are only ever read.
    g.set_namschanged(false);
    g.set_oamchanged(false);
    g.set_selectionchanged(false);
    g.set_movedsprites(false);
    // 16. Tooltips.
    g.set_showtooltips(true);
    g.set_tooltiptext(-1);
    g.set_TT_EMPTYTILEBASE(EMPTY_TILE_TOOLTIP_BASE);
    // 17. Zoom limits of the nametable and CHR views.
    g.set_viewzmin(1);
    g.set_viewzmax(16);
    g.set_viewchrzmin(2);
    g.set_viewchrzmax(16);
    // 18. Tool progress.
    g.set_processingdone(0);
    g.set_painting(0);
    g.set_recursioncounter(0);
    g.set_fillcontiguous(true);
    g.set_oamtileplacing(false);
    // 19. Frame time.
    g.set_deltatimeforcezero(false);
    g.set_softdelta(0);
    g.set_softdeltacounter(0);
    // 20. Text writing and the TBL map.
    g.set_tblmapmode(false);
    g.set_tbltile(0);
    g.set_namwritecursor(krl::Value::Array({-1, -1}));
    krl::CallScript(tblchrsClear);
    g.set_autotileplacer(1);
    g.set_autotileplacercoords(krl::Value::Array({-1, -1}));
    // 21. Pen, tool and colour.
    g.set_pensize(1);
    g.set_maxpensize(256);
    g.set_aspect(0);
    g.set_outline(false);
    g.set_activetool(qor::tool::PENCIL);
    g.set_temptool(g.activetool());
    // No tooltips until the tooltip set-up writes the table's.
    g.set_toolstooltips(krl::Value::Array());
    g.set_subpal(0);
    g.set_activecolindex(0);
    krl::CallScript(PalSelectionReset);
    g.set_truecolor(0xFFFFFF);
    g.set_bgcolor(41);
    g.set_freedraw(false);
    g.set_circleprecision(64);
    g.set_supertiling(true);
    g.set_lastmousepressedx(0);
    g.set_lastmousepressedy(0);
    // 22. CRT overlay images: none until they are made.
    g.set_spr_overscan(-1);
    g.set_spr_overscan_reflection(-1);
    g.set_spr_dotmask(-1);
    krl::CallScript(InitOverscanImgs);
    // 23. CHR clean-up options.
    g.set_cleanchr(0);
    g.set_cleanbg(true);
    g.set_cleanspr(true);
    g.set_cleanproj(true);
    g.set_clean8x16(false);
    g.set_cleanunused(true);
    g.set_cleanunusedsort(true);
    g.set_cleandupli(true);
    g.set_cleanduplisort(true);
    g.set_cleanselected(true);
    // 24. Free and empty tiles of the three CHR pages.
    g.set_chr0emptytiles(krl::Value::Array());
    g.set_chr1emptytiles(krl::Value::Array());
    g.set_chr2emptytiles(krl::Value::Array());
    g.set_chr0freetiles(krl::Value::Array());
    g.set_chr1freetiles(krl::Value::Array());
    g.set_chr2freetiles(krl::Value::Array());
    g.set_showfreechrtiles(false);
    // 25. System palette editing.
    g.set_syspal_selected(0);
    g.set_syspal_moveall(false);
    g.set_syspal_red(0);
    g.set_syspal_green(0);
    g.set_syspal_blue(0);
    g.set_syspal_hue(0);
    g.set_syspal_saturation(0);
    g.set_syspal_value(0);
    g.set_oldsyspal(g.syspal_selected());
    // 26. Reference image.
    g.set_ref_show(0.3);
    g.set_ref_sprite(-1);
    g.set_ref_chr(false);
    g.set_ref_increment(0.4);
    // 27. Pointer positions: -1 is outside or none.
    g.set_lastmouse_x(0);
    g.set_lastmouse_y(0);
    g.set_namtile(-1);
    g.set_namtileaddr(-1);
    g.set_nampixelx(-1);
    g.set_nampixely(-1);
    g.set_nampixelyoldx(-1);
    g.set_nampixelyoldy(-1);
    g.set_chrtile(-1);
    g.set_chrpixelx(-1);
    g.set_chrpixely(-1);
    g.set_chrpixelyoldx(-1);
    g.set_chrpixelyoldy(-1);
    // The pointer on each view in its zoomed pixels, read by the canvas cursor in frames whose
    // module step did not run (a pan): the views' top-left until a step places the pointer.
    g.set_viewpixelx(0);
    g.set_viewpixely(0);
    g.set_viewchrpixelx(0);
    g.set_viewchrpixely(0);
    g.set_palspriteboth(-1);
    g.set_palspritebg(-1);
    g.set_palspritesp(-1);
    g.set_nespalsprite(-1);
    g.set_sprpixelx(-1);
    g.set_sprpixely(-1);
    g.set_sprtile(0);
    g.set_sprtileid(0);
    g.set_sprtiley(0);
    g.set_sprtileattr(0);
    g.set_sprtilex(0);
    // 28. Selection rectangles in tiles.
    g.set_chrselw(1);
    g.set_chrselh(1);
    g.set_chrsell(0);
    g.set_chrselr(0);
    g.set_chrselu(0);
    g.set_chrseld(0);
    g.set_namselw(1);
    g.set_namselh(1);
    g.set_namsell(0);
    g.set_namselr(0);
    g.set_namselu(0);
    g.set_namseld(0);
    // 29. Stamp geometry.
    g.set_stampL(0);
    g.set_stampU(0);
    g.set_stampR(0);
    g.set_stampD(0);
    g.set_stampW(0);
    g.set_stampH(0);
    g.set_stampMouseinitx(0);
    g.set_stampMouseinity(0);
    g.set_stampdragging(false);
    g.set_stampZ(1);
    g.set_stampX(1);
    g.set_stampY(1);
    g.set_stampGraphicFromx(0);
    g.set_stampGraphicFromy(0);
    g.set_stampGraphicTox(0);
    g.set_stampGraphicToy(0);
    g.set_stampGraphicL(0);
    g.set_stampGraphicR(0);
    g.set_stampGraphicU(0);
    g.set_stampGraphicD(0);
    g.set_stampMouseTox(0);
    g.set_stampMouseToy(0);
    g.set_stampVirtSurf(-1);
    g.set_stampDir(0);
    g.set_stampCopyW(0);
    g.set_stampCopyH(0);
    g.set_stampCopyGraphicL(0);
    g.set_stampCopyGraphicR(0);
    g.set_stampCopyGraphicU(0);
    g.set_stampCopyGraphicD(0);
    // 30. Lookup tables and blank tiles. Bit 7 of a tile row's byte is its leftmost pixel.
    g.set_bitmasks(krl::Value::Array({128, 64, 32, 16, 8, 4, 2, 1}));
    g.set_invbitmasks(krl::Value::Array({127, 191, 223, 239, 247, 251, 253, 254}));
    g.set_dectohexstr(qor::TableOf(256, HexText));
    g.set_chr8x16tiles(qor::TableOf(qor::nes::PAGE_TILES,
        [](int cell) { return qor::nes::TileAt8x16(qor::nes::TileColumn(cell), qor::nes::TileRow(cell)); }));
    g.set_chr8x16tilesinverse(qor::TableOf(qor::nes::PAGE_TILES, qor::nes::PairCell8x16));
    g.set_blank8x8tile(BlankTile(TILE_BYTES_8X8).Real());
    g.set_blank8x16tile(BlankTile(TILE_BYTES_8X16).Real());
    krl::CallScript(AttributeLookupTable);
    g.set_asciichars(qor::TableOf(256, [](int code) { return krl::chr(code); }));
    // 31. Last steps.
    krl::CallScript(MouseCursorsInit);
    g.set_teststr("");
    krl::CallScript(SetEmptyTileTooltip);
    g.set_playbackmode(false);
    krl::CallScript(SoftControlsStep);
}
