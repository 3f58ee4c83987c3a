#pragma once
// The editing tools' scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(tblchrsClear);
KRL_DECLARE_SCRIPT(GetAllSelectedNamTiles);
KRL_DECLARE_SCRIPT(SelectionChangedTrue);

// The select tool's frames, which the pencil's Shift branch runs too, the selection bounds that the
// selection movers refresh, and the corner order that the dispatch settles at a release.
KRL_DECLARE_SCRIPT(SelectOnNam);
KRL_DECLARE_SCRIPT(SelectOnChr);
KRL_DECLARE_SCRIPT(GetSelectedPixelStats);
KRL_DECLARE_SCRIPT(ReorderSelections);
// The canvas cursor, drawn at the end of every frame.
KRL_DECLARE_SCRIPT(DrawMouseCursorLowRes);

// The clipboard import: an outside picture made the stamp.
KRL_DECLARE_SCRIPT(StampPasteExternal);

// The stamp copied from a selection, cut, and pasted back; the nametable selection as a drag sprite.
KRL_DECLARE_SCRIPT(StampCopy);
KRL_DECLARE_SCRIPT(StampCut);
KRL_DECLARE_SCRIPT(StampPaste);
KRL_DECLARE_SCRIPT(StampPastePart);
KRL_DECLARE_SCRIPT(SpriteFromSelectedNamTiles);

// The tool framework: the table and its toolbar, the per-frame dispatch to the active tool, the
// option bar's rebuild, the views' zoom steps and centring, and the pan and picker tools.
KRL_DECLARE_SCRIPT(ToolbarInit);
KRL_DECLARE_SCRIPT(ToolGetModule);
KRL_DECLARE_SCRIPT(ToolbarStep);
KRL_DECLARE_SCRIPT(ToolbarDraw);
KRL_DECLARE_SCRIPT(SettleChangeMarks);
KRL_DECLARE_SCRIPT(ToolStep);
KRL_DECLARE_SCRIPT(ToolActiveCheck);
KRL_DECLARE_SCRIPT(CreateToolOptionsBtns);
KRL_DECLARE_SCRIPT(NamZoomIn);
KRL_DECLARE_SCRIPT(ChrZoomIn);
KRL_DECLARE_SCRIPT(ChrZoomOut);
KRL_DECLARE_SCRIPT(CenterNamView);
KRL_DECLARE_SCRIPT(CenterChrView);
KRL_DECLARE_SCRIPT(ZoomTool);
KRL_DECLARE_SCRIPT(PanTool);
KRL_DECLARE_SCRIPT(GetPixelColor);

namespace qor::tools {

// A command row of the tool table runs its script; a tool row becomes the active tool at pen size
// 1. Whether a tool was picked.
bool RunOrPick(int tool);

}  // namespace qor::tools
