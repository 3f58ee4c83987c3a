// The module tabs' table: four parallel arrays indexed by the tab slot, filled at start-up. The tab
// buttons are made from it by the top bar.

#include "shell/Controller.h"
#include "ui/Ui.h"
#include "ui/kernels/TabTable.h"

namespace {

krl::Value Tooltip(const char* text) { return *text == '\0' ? krl::Value(-1) : krl::Value(text); }

}  // namespace

KRL_SCRIPT(UITabs)
{
    const bool always = true, never = false, notPublic = !g.public_(), debugging = g.debug();
    int slot = 0;
#define QOR_ALWAYS always
#define QOR_NEVER never
#define QOR_NOT_PUBLIC notPublic
#define QOR_DEBUG debugging
#define QOR_SET_TAB(Caption, Script, Tip, Available)                                                                   \
    krl::CallScript(SetTab, slot++, Caption, qor::ui::CommandScript(#Script), Tooltip(Tip), QOR_##Available);
    QOR_TABS(QOR_SET_TAB)
#undef QOR_SET_TAB
#undef QOR_ALWAYS
#undef QOR_NEVER
#undef QOR_NOT_PUBLIC
#undef QOR_DEBUG
}

// (slot, caption, script, tooltip, available): element slot of each array; a shorter array grows.
KRL_SCRIPT(SetTab)
{
    const krl::Value slot = arg(0);
    krl::Value texts = g.tab_texts(), scripts = g.tab_scripts(), tooltips = g.tab_tooltips(),
               available = g.tab_available();
    texts.SetAt(slot.Int(), arg(1));
    scripts.SetAt(slot.Int(), arg(2));
    tooltips.SetAt(slot.Int(), arg(3));
    available.SetAt(slot.Int(), arg(4));
    g.set_tab_texts(texts);
    g.set_tab_scripts(scripts);
    g.set_tab_tooltips(tooltips);
    g.set_tab_available(available);
}
