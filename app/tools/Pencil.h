#pragma once
// The pencil's scripts that the dispatch and the hotkey chain reach, and its canvas routines.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(PenTool);
KRL_DECLARE_SCRIPT(PenOptions);
KRL_DECLARE_SCRIPT(CreateBrushSizeBtns);
KRL_DECLARE_SCRIPT(DrawPenOnChr);
KRL_DECLARE_SCRIPT(DrawPenOnNam);
KRL_DECLARE_SCRIPT(DrawPenOnOam);
KRL_DECLARE_SCRIPT(MakeBrushStamp);
KRL_DECLARE_SCRIPT(MakeBrushStampNam);
KRL_DECLARE_SCRIPT(IdleMouseOnChr);
KRL_DECLARE_SCRIPT(IdleMouseOnNam);
