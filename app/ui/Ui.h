#pragma once
// The interface's scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(UIColorsInit);
KRL_DECLARE_SCRIPT(UIDataInit);
KRL_DECLARE_SCRIPT(UiVarsInit);
KRL_DECLARE_SCRIPT(BtScrDefault);
// The sprite fonts and marked-up text (the cycling colour is in base/Shell.h).
KRL_DECLARE_SCRIPT(SetFont);
KRL_DECLARE_SCRIPT(DrawParsedString);
// The interface's data tables, run by UIDataInit.
KRL_DECLARE_SCRIPT(UIButtons);
KRL_DECLARE_SCRIPT(UITabs);
KRL_DECLARE_SCRIPT(SetTab);
KRL_DECLARE_SCRIPT(UIDropDowns);
KRL_DECLARE_SCRIPT(UIExtra);
KRL_DECLARE_SCRIPT(UIDebug);
KRL_DECLARE_SCRIPT(UIOtherButtons);
// The handle bar and the status bar, painted first in every frame.
KRL_DECLARE_SCRIPT(UIBgDraw);
KRL_DECLARE_SCRIPT(DrawHandleBarTexts);
// The modal layers and the buttons' events.
KRL_DECLARE_SCRIPT(DebugContext);
KRL_DECLARE_SCRIPT(ContextNewLayer);
KRL_DECLARE_SCRIPT(ClearLayers);
KRL_DECLARE_SCRIPT(CreateButton);
KRL_DECLARE_SCRIPT(DrawBtnFrame);
KRL_DECLARE_SCRIPT(DropdownGetContents);
KRL_DECLARE_SCRIPT(UICreate);
KRL_DECLARE_SCRIPT(Separate);
KRL_DECLARE_SCRIPT(ButtonInit);
KRL_DECLARE_SCRIPT(ButtonStep);
KRL_DECLARE_SCRIPT(ButtonDraw);
KRL_DECLARE_SCRIPT(ButtonCleanUp);
// A popup window's picture, its Draw event.
KRL_DECLARE_SCRIPT(PopupDraw);

// What the controller draws over every frame: tooltips, the on-screen log, the software cursor.
KRL_DECLARE_SCRIPT(TooltipsInit);
KRL_DECLARE_SCRIPT(DrawTooltip);
KRL_DECLARE_SCRIPT(DrawLog);
KRL_DECLARE_SCRIPT(DrawMouseCursor);
// The Ok of the two fixed-text warning popups.
KRL_DECLARE_SCRIPT(BtScrWarningOk);
// The developer's overlay of the controller's state.
KRL_DECLARE_SCRIPT(ControlDrawGUI);

namespace qor::ui {

// The index of the named command script, or BtScrDefault's while the command is still to come: not
// defined yet, or only a stand-in among the later scripts.
double CommandScript(const char* name);

// A controller variable named in a table (a layout metric, a colour; undefined while unset), or a
// number written there.
krl::Value NamedNumber(const char* nameOrNumber);

}  // namespace qor::ui
