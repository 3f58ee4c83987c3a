#pragma once
// The sprite placer: the short-lived object that carries one drag of CHR tiles or of sprites onto
// the screen view, follows the mouse while the left button is held and drops in the first frame it
// is not. The sprite tool starts its drags through the two starts below.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(SpriteFromSelectedChrTiles);
KRL_DECLARE_SCRIPT(PlaceSelectedChrTiles);
KRL_DECLARE_SCRIPT(FinishOamTilePlacing);
KRL_DECLARE_SCRIPT(SpriteFromSelectedSprites);
KRL_DECLARE_SCRIPT(PlaceSelectedSprites);

#define QOR_SPRITE_PLACER_VARIABLES(X)                                                                                 \
    X(fromchr, Bool)                                                                                                   \
    X(selectedchrtiles, Array)                                                                                         \
    X(spr, Any)                                                                                                        \
    X(offx, Real)                                                                                                      \
    X(offy, Real)                                                                                                      \
    X(selectedsprites, Array)                                                                                          \
    X(spritesx, Array)                                                                                                 \
    X(spritesy, Array)                                                                                                 \
    X(spritest, Array)                                                                                                 \
    X(spritesa, Array)                                                                                                 \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(sprite_index, Any)                                                                                               \
    X(sprite_width, Real)                                                                                              \
    X(sprite_height, Real)
KRL_INSTANCE(SpritePlacer, QOR_SPRITE_PLACER_VARIABLES)

namespace qor {

bool PlacerExists();
// A drag of the CHR tiles listed now, drawn just over the controller (run on the controller).
void StartChrDrag();
// The selected sprites lifted into a placer drawn over everything and parked until the drop; the
// placer's end marks the edit, so a drag ended anywhere is one undo level.
void LiftSelectedSprites();

}  // namespace qor
