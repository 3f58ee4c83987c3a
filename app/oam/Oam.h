#pragma once
// The OAM sprite editor's scripts that other parts call, and what its scripts share: the document's
// table as one span, the selection as ints and the steps that end an edit.

#include <optional>

#include "AppLayer/Krl.h"
#include "oam/kernels/OamModel.h"
#include "shell/kernels/SurfaceNumbers.h"

// ---- The table ----
KRL_DECLARE_SCRIPT(SpriteGetY);
KRL_DECLARE_SCRIPT(SpriteGetID);
KRL_DECLARE_SCRIPT(SpriteGetAttr);
KRL_DECLARE_SCRIPT(SpriteGetX);
KRL_DECLARE_SCRIPT(OamChangedTrue);
KRL_DECLARE_SCRIPT(ClearOAM);
KRL_DECLARE_SCRIPT(BtScrClearOam);
KRL_DECLARE_SCRIPT(RandomOAM);
KRL_DECLARE_SCRIPT(BtScrRandomOam);
KRL_DECLARE_SCRIPT(BtScrClearBlankSprites);
KRL_DECLARE_SCRIPT(DeleteBlankSprites);

// ---- Used sprites, the pencil's grid and flicker ----
KRL_DECLARE_SCRIPT(ResetUsedSprites);
KRL_DECLARE_SCRIPT(UpdateUsedSprites);
KRL_DECLARE_SCRIPT(InitSpritesGrid);
KRL_DECLARE_SCRIPT(UpdateSpritesGrid);
KRL_DECLARE_SCRIPT(Flicker);

// ---- Selection, flips, priority, order and size ----
KRL_DECLARE_SCRIPT(SelectSpriteGroup);
KRL_DECLARE_SCRIPT(BtScrSelectAllSprites);
KRL_DECLARE_SCRIPT(BtScrSelectVisibleSprites);
KRL_DECLARE_SCRIPT(BtScrSelectSamePaletteSprites);
KRL_DECLARE_SCRIPT(BtScrFlipSpritesH);
KRL_DECLARE_SCRIPT(BtScrFlipSpritesV);
KRL_DECLARE_SCRIPT(BtScrFlipGroupH);
KRL_DECLARE_SCRIPT(BtScrFlipGroupV);
KRL_DECLARE_SCRIPT(BtScrSetSprFront);
KRL_DECLARE_SCRIPT(BtScrSetSprBack);
KRL_DECLARE_SCRIPT(BtScrSprPriorityUp);
KRL_DECLARE_SCRIPT(BtScrSprPriorityDown);
KRL_DECLARE_SCRIPT(BtScrSprmodeToggle);
KRL_DECLARE_SCRIPT(BtSprSize);

// ---- The sprite images ----
KRL_DECLARE_SCRIPT(Draw_sprite);
KRL_DECLARE_SCRIPT(MakeAttrSurfOam);
KRL_DECLARE_SCRIPT(PrerenderOAMPicker);
KRL_DECLARE_SCRIPT(PrerenderOAM);
KRL_DECLARE_SCRIPT(ReRenderOAM);

// ---- The module ----
KRL_DECLARE_SCRIPT(ModuleOamInit);
KRL_DECLARE_SCRIPT(ModuleOamStep);
KRL_DECLARE_SCRIPT(ModuleOamDraw);
KRL_DECLARE_SCRIPT(OamGetContext);
KRL_DECLARE_SCRIPT(DrawOampStats);
KRL_DECLARE_SCRIPT(DrawOampSelectedTile);

// ---- The sprite limit and flicker switches ----
KRL_DECLARE_SCRIPT(BtScrSprLimitToggle);
KRL_DECLARE_SCRIPT(BtScrSprFlickerMode);

namespace qor {

// The rebuild flags of `surfneedsupdate` that the sprite images answer to.
using qor::surface::SPRITE_PICKER;
using qor::surface::SPRITES_BEHIND;
using qor::surface::SPRITES_FRONT;

// The document's 256 OAM bytes; none, after the buffer view's report, when the buffer lacks them.
std::optional<oam::Oam> DocumentOam();
// The table as the sprite images draw it: turned by the flicker phase.
std::array<uint8_t, nes::OAM_BYTES> DisplayedOam();
// `selectedsprites` as entry indices.
oam::Selection SelectedSprites();
// The sprite height of the document's mode: 16 in 8x16 mode, else 8.
int SpriteHeight();
// The end of a command that edited the table: every image rebuilt, an undo step, the unsaved mark.
void AfterOamEdit();

}  // namespace qor
