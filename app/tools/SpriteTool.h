#pragma once
// The sprite tool's scripts: the tool and right-button scripts of its row, its two canvases' frames
// and its option bar.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(SpriteTool);
KRL_DECLARE_SCRIPT(SpriteToolRMB);
KRL_DECLARE_SCRIPT(SpriteOnOam);
KRL_DECLARE_SCRIPT(SpriteOnChr);
KRL_DECLARE_SCRIPT(SpriteOptions);
