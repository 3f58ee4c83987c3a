// The captions and commands of the module panels' and popups' buttons and switches, one controller
// variable each. No widget is made here: the panels read the definitions when they build themselves.

#include "GameNames.h"
#include "base/Controller.h"
#include "ui/Ui.h"

namespace {

krl::Value Definition(std::initializer_list<krl::Value> elements)
{
    krl::Value definition = krl::Value::Array();
    int index = static_cast<int>(elements.size());
    for (auto element = std::rbegin(elements); element != std::rend(elements); ++element)
        definition.SetAt(--index, *element);
    return definition;
}

}  // namespace

KRL_SCRIPT(UIOtherButtons)
{
    using qor::ui::CommandScript;
#define QOR_SKIP_GROUP(With, Title)
#define QOR_SET_BUTTON(With, Name, Script, Caption) g.set_##Name(Definition({Caption, CommandScript(#Script)}));
#define QOR_SET_ICON(With, Name, Script, Sprite)                                                                       \
    g.set_##Name(Definition({krl::asset_get_index(#Sprite), CommandScript(#Script)}));
#define QOR_SET_SWITCH(With, Name, Script, ...)                                                                        \
    g.set_##Name(Definition({"DEFAULT", CommandScript(#Script), __VA_ARGS__}));
    QOR_BUTTON_DEFINITIONS(QOR_SKIP_GROUP, QOR_SET_BUTTON, QOR_SET_ICON, QOR_SET_SWITCH, )
#undef QOR_SKIP_GROUP
#undef QOR_SET_BUTTON
#undef QOR_SET_ICON
#undef QOR_SET_SWITCH
}
