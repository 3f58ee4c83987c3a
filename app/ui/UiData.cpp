// The interface's data set at start-up: the window titles, the interface's state flags, the button
// styles, tabs and menus, the window-handle and input-box tables, the popups' texts, the debug names,
// the panels' button definitions and the confirmation's default script.

#include "base/Controller.h"
#include "shell/kernels/DrawTargets.h"
#include "ui/Ui.h"
#include "ui/kernels/ExtraTable.h"

namespace {

krl::Value ArrayOf(std::initializer_list<krl::Value> elements)
{
    krl::Value array = krl::Value::Array();
    int index = static_cast<int>(elements.size());
    for (auto element = std::rbegin(elements); element != std::rend(elements); ++element)
        array.SetAt(--index, *element);
    return array;
}

}  // namespace

KRL_SCRIPT(UIDataInit)
{
    g.set_UITitle("Vornaltskeppingrove v " + g.programversion());
    g.set_UITitleUnsaved("(UNSAVED)");
    g.set_UITitleSaved("(SAVED!)");
    krl::CallScript(UiVarsInit);
    krl::CallScript(UIButtons);
    krl::CallScript(UITabs);
    krl::CallScript(UIDropDowns);
    krl::CallScript(UIExtra);
    krl::CallScript(UIDebug);
    krl::CallScript(UIOtherButtons);
    g.set_confirmscr(krl::asset_get_index("BtScrDefault"));
}

KRL_SCRIPT(UiVarsInit)
{
    g.set_extensionsnamesize(4 * 3);
    g.set_bufferminimize(false);
    g.set_popup(false);
    g.set_popupkilled(false);
}

// The window handles (exit, maximise, smaller interface, minimise) show icons; the input-box types'
// limits are copied now, so later changes of the sizes do not reach them.
KRL_SCRIPT(UIExtra)
{
    krl::Value texts = krl::Value::Array(), scripts = krl::Value::Array(), steps = krl::Value::Array(),
               limits = krl::Value::Array();
#define QOR_ADD_HANDLE(Sprite, Script)                                                                                 \
    texts.SetAt(texts.ArrayLength(), krl::asset_get_index(#Sprite));                                                   \
    scripts.SetAt(scripts.ArrayLength(), qor::ui::CommandScript(#Script));
#define QOR_ADD_TYPE(Step, Limit)                                                                                      \
    steps.SetAt(steps.ArrayLength(), qor::ui::CommandScript(#Step));                                                   \
    limits.SetAt(limits.ArrayLength(), g.Limit());
    QOR_HANDLE_BUTTONS(QOR_ADD_HANDLE)
    QOR_INPUT_BOX_TYPES(QOR_ADD_TYPE)
#undef QOR_ADD_HANDLE
#undef QOR_ADD_TYPE
    g.set_handle_texts(texts);
    g.set_handle_scripts(scripts);
    g.set_inputbox_scripts(steps);
    g.set_inputbox_maxchars(limits);
    g.set_btn_confirm_text(ArrayOf({"Ok", "Cancel"}));
    g.set_warning_txt("Warning!");
}

// The title marks a debugging build only as it is at set-up; the debug overlay's names of the mouse
// contexts and draw targets, each list indexed by the value it names.
KRL_SCRIPT(UIDebug)
{
    if (g.debug())
        g.set_UITitle(g.UITitle() + " (Debug ver.)");
    g.set_contextnames(ArrayOf({"CONTEXT_NAM", "CONTEXT_OAM", "CONTEXT_CHR", "CONTEXT_PAL", "CONTEXT_TOOLBAR",
        "CONTEXT_BUTTON", "CONTEXT_NONE", "CONTEXT_NESPAL", "CONTEXT_OAMP"}));
    g.set_wherenames(ArrayOf({"DRAW_ON_NONE", "DRAW_ON_NAM", "DRAW_ON_OAM", "DRAW_ON_CHR", "DRAW_ON_PAL",
        "DRAW_ON_NESPAL", "DRAW_ON_NAMMAP"}));
}
