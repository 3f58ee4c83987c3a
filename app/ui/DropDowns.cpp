// The menu bar's drop-downs: a title takes the next menu's entries when it is made, and opens them as
// a column of entries on a new layer under itself.

#include <algorithm>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonRules.h"

namespace {

constexpr int ENTRY = 3, FONT = 9;

#define QOR_MENU_TITLE_VARIABLES(X)                                                                                    \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(sprite_width, Real)                                                                                              \
    X(sprite_height, Real)                                                                                             \
    X(dropdowntexts, Array)                                                                                            \
    X(dropdownscripts, Array)                                                                                          \
    X(dropdowntooltips, Array)
KRL_INSTANCE(MenuTitle, QOR_MENU_TITLE_VARIABLES)

}  // namespace

// (title): the menu of the titles made so far since the counter's reset.
KRL_SCRIPT(DropdownGetContents)
{
    const krl::Value contents = g.dropd_content()[g.btncounter()];
    krl::Value texts = krl::Value::Array(), scripts = krl::Value::Array(), tooltips = krl::Value::Array();
    const int entries = contents.ArrayLength() / 3;
    for (int i = entries - 1; i >= 0; --i) {
        texts.SetAt(i, contents[3 * i]);
        scripts.SetAt(i, contents[3 * i + 1]);
        tooltips.SetAt(i, contents[3 * i + 2]);
    }
    MenuTitle title(arg(0));
    title.set_dropdowntexts(texts);
    title.set_dropdownscripts(scripts);
    title.set_dropdowntooltips(tooltips);
    g.set_btncounter(g.btncounter() + 1);
}

// The title's command: its entries, as wide as the widest, one row pitch apart.
KRL_SCRIPT(BtScrCreateDropDown)
{
    krl::CallScript(ContextNewLayer);
    g.set_dropdownclicked(true);
    MenuTitle title(krl::Self());
    krl::draw_set_font(g.btn_dropdown()[FONT]);
    const krl::Value texts = title.dropdowntexts(), scripts = title.dropdownscripts();
    const krl::Value tooltips = title.dropdowntooltips();
    const int entries = texts.ArrayLength();
    double widest = 0;
    for (int i = 0; i < entries; ++i)
        widest = std::max(widest, krl::string_width(texts[i]).Real());
    const double left = qor::ui::DropDownLeft(title.x(), title.sprite_width(), widest, g.btn_border(), g.idewidth());
    double top = title.y() + title.sprite_height();
    for (int i = 0; i < entries; ++i) {
        krl::CallScript(CreateButton, left, top, widest, texts[i], scripts[i], ENTRY, tooltips[i], 1);
        top += g.topbar_height();
    }
    g.set_dropdownbottom(qor::ui::DropDownBottom(title.y(), title.sprite_height(), entries, g.topbar_height()));
}
