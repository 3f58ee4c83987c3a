// The menu bar: the nine titles and, per title, one flat array of caption, command and tooltip for
// each entry, the tooltip the command's. The lists themselves are made when a title is clicked.

#include "base/Controller.h"
#include "base/kernels/CommandTable.h"
#include "ui/Ui.h"
#include "ui/kernels/MenuTable.h"

KRL_SCRIPT(UIDropDowns)
{
    krl::Value titles = krl::Value::Array(), contents = krl::Value::Array(), content;
    int menu = -1, at = 0;
    auto finish = [&] {
        if (menu >= 0)
            contents.SetAt(menu, content);
    };
#define QOR_ADD_MENU(Title)                                                                                            \
    finish();                                                                                                          \
    titles.SetAt(++menu, Title);                                                                                       \
    content = krl::Value::Array();                                                                                     \
    at = 0;
#define QOR_ADD_ENTRY(Caption, Script)                                                                                 \
    content.SetAt(at++, Caption);                                                                                      \
    content.SetAt(at++, qor::ui::CommandScript(#Script));                                                              \
    content.SetAt(at++, *qor::tooltip::Script == '\0' ? krl::Value(-1) : krl::Value(qor::tooltip::Script));
    QOR_MENUS(QOR_ADD_MENU, QOR_ADD_ENTRY)
#undef QOR_ADD_MENU
#undef QOR_ADD_ENTRY
    finish();
    g.set_dropd_texts(titles);
    g.set_dropd_content(contents);
}
