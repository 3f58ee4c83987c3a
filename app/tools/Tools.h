#pragma once
// The editing tools' scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(tblchrsClear);
KRL_DECLARE_SCRIPT(GetAllSelectedNamTiles);
KRL_DECLARE_SCRIPT(SelectionChangedTrue);

// The clipboard import: an outside picture made the stamp.
KRL_DECLARE_SCRIPT(StampPasteExternal);
