// The interface's data set at start-up: the window titles and the interface's state flags. The
// button styles, tabs, menus, texts and definitions join this script with their own parts.

#include "shell/Controller.h"
#include "ui/Ui.h"

KRL_SCRIPT(UIDataInit)
{
    g.set_UITitle("Vornaltskeppingrove v " + g.programversion());
    g.set_UITitleUnsaved("(UNSAVED)");
    g.set_UITitleSaved("(SAVED!)");
    krl::CallScript(UiVarsInit);
}

KRL_SCRIPT(UiVarsInit)
{
    g.set_extensionsnamesize(4 * 3);
    g.set_bufferminimize(false);
    g.set_popup(false);
    g.set_popupkilled(false);
}
