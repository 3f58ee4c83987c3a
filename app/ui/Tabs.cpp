// The module tabs' table: four parallel arrays indexed by the tab slot, filled at start-up. The tab
// buttons are made from it by the top bar.

#include "GameNames.h"
#include "base/Controller.h"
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

// (slot, caption, script, tooltip, available): element slot of each array, in this order; a shorter
// array grows, and a variable that holds no array yet becomes one.
KRL_SCRIPT(SetTab)
{
    const int slot = krl::Value(arg(0)).Int();
    const krl::Value controller = krl::instance_find(qor::object::g, 0);
#define QOR_SET_TAB_ELEMENT(Name, Element)                                                                             \
    {                                                                                                                  \
        krl::Value array = krl::variable_instance_exists(controller, #Name).Truthy() && krl::is_array(g.Name())        \
            ? g.Name()                                                                                                 \
            : krl::Value::Array();                                                                                     \
        array.SetAt(slot, Element);                                                                                    \
        g.set_##Name(array);                                                                                           \
    }
    QOR_SET_TAB_ELEMENT(tab_texts, arg(1))
    QOR_SET_TAB_ELEMENT(tab_scripts, arg(2))
    QOR_SET_TAB_ELEMENT(tab_tooltips, arg(3))
    QOR_SET_TAB_ELEMENT(tab_available, arg(4))
#undef QOR_SET_TAB_ELEMENT
}
