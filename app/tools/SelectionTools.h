#pragma once
// The select, tile and write tools' scripts, which the dispatch runs by their names in the tool
// table.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(SelectTool);
KRL_DECLARE_SCRIPT(SelectOptions);
KRL_DECLARE_SCRIPT(TileTool);
KRL_DECLARE_SCRIPT(TileToolRMB);
KRL_DECLARE_SCRIPT(TileOnNam);
KRL_DECLARE_SCRIPT(TileOnChr);
KRL_DECLARE_SCRIPT(TileOptions);
KRL_DECLARE_SCRIPT(WriteTool);
KRL_DECLARE_SCRIPT(WriteOnNam);
KRL_DECLARE_SCRIPT(WriteOnChr);
KRL_DECLARE_SCRIPT(WriteOptions);
KRL_DECLARE_SCRIPT(TileAutoSet);
