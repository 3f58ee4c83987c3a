#pragma once
// The CHR pages' forms and the scripts that keep them in step: the NES 2-bitplane pages and their
// RGBA working copies, the surfaces in 8x8 order and in the 8x16 arrangement, tile addressing in
// both orders, the tile and pair blits, and the page commands.

#include "AppLayer/Krl.h"
#include "chr/kernels/ChrOverlays.h"
#include "chr/kernels/ChrPicking.h"
#include "base/Controller.h"

// Conversions and the pixel look-up.
KRL_DECLARE_SCRIPT(PrerenderChr);
KRL_DECLARE_SCRIPT(ChrRenderToRaw);
KRL_DECLARE_SCRIPT(GetRGBAOffset);
KRL_DECLARE_SCRIPT(GetChrTilePixelColor);
// Tile addressing.
KRL_DECLARE_SCRIPT(Get8x16CHR);
KRL_DECLARE_SCRIPT(Chr8x8GetTileX);
KRL_DECLARE_SCRIPT(Chr8x8GetTileY);
KRL_DECLARE_SCRIPT(Chr8x16GetTileX);
KRL_DECLARE_SCRIPT(Chr8x16GetTileY);
KRL_DECLARE_SCRIPT(Get8x8Tile);
KRL_DECLARE_SCRIPT(Chr8x16GetTile);
KRL_DECLARE_SCRIPT(Get8x16Tile);
KRL_DECLARE_SCRIPT(GetChrTileFromCoord);
KRL_DECLARE_SCRIPT(PosCellChr);
KRL_DECLARE_SCRIPT(GetAllSelectedChrTiles);
// The 8x16 arrangement.
KRL_DECLARE_SCRIPT(Render8x16Chr);
KRL_DECLARE_SCRIPT(DeRender8x16Chr);
KRL_DECLARE_SCRIPT(Chr8x16ConvertTileX);
KRL_DECLARE_SCRIPT(Chr8x16ConvertTileY);
// Surfaces and change propagation.
KRL_DECLARE_SCRIPT(SetCHRSurf);
KRL_DECLARE_SCRIPT(Set8x8SurfTarget);
KRL_DECLARE_SCRIPT(Set8x16SurfTarget);
KRL_DECLARE_SCRIPT(ChrSurfToBuffer);
KRL_DECLARE_SCRIPT(ChangedCHR);
KRL_DECLARE_SCRIPT(ChrChanged);
KRL_DECLARE_SCRIPT(ChrUpdate);
KRL_DECLARE_SCRIPT(ChrUpdateFromRaw);
KRL_DECLARE_SCRIPT(ChrUpdateFromRgba);
KRL_DECLARE_SCRIPT(ChrUpdateFromSurf);
KRL_DECLARE_SCRIPT(ChrUpdateFrom8x16Surf);
// Tile and pair blits.
KRL_DECLARE_SCRIPT(Draw_tile_pixels);
KRL_DECLARE_SCRIPT(Draw_tile_pixels_8x16);
// Page commands.
KRL_DECLARE_SCRIPT(FillCHR);
KRL_DECLARE_SCRIPT(BtScrFillCHR);
KRL_DECLARE_SCRIPT(BtScrCHRSwap);
KRL_DECLARE_SCRIPT(ChrGenerateSurf);
KRL_DECLARE_SCRIPT(DrawPixelOnChr);
KRL_DECLARE_SCRIPT(DrawPixelOnChrBuffer);
// Picking on the CHR view and the module around it.
KRL_DECLARE_SCRIPT(GetChrTile);
KRL_DECLARE_SCRIPT(UpdateChrSelection);
KRL_DECLARE_SCRIPT(ChrGetContext);
KRL_DECLARE_SCRIPT(ModuleChrInit);
KRL_DECLARE_SCRIPT(ModuleChrStep);
KRL_DECLARE_SCRIPT(ModuleChrDraw);
KRL_DECLARE_SCRIPT(ModuleChrGetContext);
KRL_DECLARE_SCRIPT(DrawBigChr);
KRL_DECLARE_SCRIPT(DrawContentChr);
KRL_DECLARE_SCRIPT(DrawChrViz);
KRL_DECLARE_SCRIPT(DrawChrStats);
KRL_DECLARE_SCRIPT(DrawChrSelectedTile);
KRL_DECLARE_SCRIPT(DrawChrSelectedPixels);
KRL_DECLARE_SCRIPT(DrawChrMapping);
KRL_DECLARE_SCRIPT(BtScrEditChr0);
KRL_DECLARE_SCRIPT(BtScrEditChr1);
KRL_DECLARE_SCRIPT(BtScrEditChr2);

namespace qor {

// The controller's variables of one CHR page's forms.
struct ChrPageForms {
    QorController::Handle<krl::kind::Int> flat;      // the surface in 8x8 order
    QorController::Handle<krl::kind::Int> arranged;  // the surface in the 8x16 arrangement
    QorController::Handle<krl::kind::Int> copy;      // the RGBA working copy
};

// The page 0-2 a script's page argument names, by the runtime's comparison; -1 for any other value.
int ChrPageIndex(const krl::Value& page);
// The forms of page 0-2.
const ChrPageForms& ChrForms(int page);

// The RGBA working copy of CHR page 0, 1 or 2; -1 for any other page.
int ChrWorkingCopy(const krl::Value& page);

// Page 0-2's 8x8 surface filled from its working copy, created first when it does not exist.
void RefillChrSurface(int page);
// Page 0-2's 8x8 surface freed and made anew from its working copy.
void ReplaceChrSurface(int page);
// Page 0-2's 8x8 surface, created and filled from the working copy only when it does not exist.
void EnsureChrSurface(int page);
// Rows [first, end) of page 0-2's 8x8 surface given from its working copy, the rest left as it is;
// false, and nothing given, when the surface is missing or not of the page's size.
bool RefillChrRows(int page, int first, int end);

bool SurfaceExists(int surface);

// The CHR view as the controller holds it: its area, zoom and scroll.
chr::ChrView ControllerChrView();

// A pixel selection's marks on a view: its frame in the selection's look, and its size label.
void DrawPixelSelectionMarks(const chr::PixelSelectionMarks& marks);

}  // namespace qor
