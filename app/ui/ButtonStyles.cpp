// The eleven button styles and the style table. The metrics, colours and font handles are copied
// into the records when this runs, so the theme, the metrics and the fonts must exist by then.

#include "base/Controller.h"
#include "ui/Ui.h"

namespace {

krl::Value StyleRecord(int number, const char* height, int highlight, const char* background, const char* caption,
    int tab, int rightAnchored, int canBeActive, int alignment, const char* font)
{
    krl::Value record = krl::Value::Array();
    const krl::Value fields[] = {number, qor::ui::NamedNumber(height), highlight, qor::ui::NamedNumber(background),
        qor::ui::NamedNumber(caption), tab, rightAnchored, canBeActive, alignment, krl::variable_global_get(font)};
    for (int i = static_cast<int>(std::size(fields)) - 1; i >= 0; --i)
        record.SetAt(i, fields[i]);
    return record;
}

}  // namespace

KRL_SCRIPT(UIButtons)
{
    int number = 0;
    krl::Value table = krl::Value::Array();
#define QOR_SET_STYLE(With, Name, ...)                                                                                 \
    g.set_##Name(StyleRecord(number, __VA_ARGS__));                                                                    \
    table.SetAt(number, g.Name());                                                                                     \
    ++number;
    QOR_BUTTON_STYLES(QOR_SET_STYLE, )
#undef QOR_SET_STYLE
    g.set_btns(table);
}
