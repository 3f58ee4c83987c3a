#pragma once
// The cartridge and picture exports' commands.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(BtScrExportNrom);
KRL_DECLARE_SCRIPT(ExportNrom);
KRL_DECLARE_SCRIPT(BtSprBank);
KRL_DECLARE_SCRIPT(BtBgBank);
KRL_DECLARE_SCRIPT(BtScrPngExport);
KRL_DECLARE_SCRIPT(BtScrPngExportCHR);
KRL_DECLARE_SCRIPT(BtScrPngExportUI);
