// A popup window laid out from its item table: the geometry from the layout kernel, one box record
// per box, the items' input boxes and switches, and Ok, or Ok and Cancel, along the bottom.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/InputBoxes.h"
#include "ui/PopupVariables.h"
#include "ui/Ui.h"
#include "ui/kernels/PopupLayout.h"

namespace {

// CreateItem takes PROJECT_NAME to OAM_EXTENSIONS as one range, so 2 and 3 also make input boxes
// though they have no name here. Other numbers, such as -1, make no widget.
enum ItemKind { PROJECT_NAME = 1, OAM_EXTENSIONS = 4, INTERVAL = 5, SWITCH = 9 };
// Places in a box's four-entry array. Labels, kinds and values run in parallel: index k of each
// belongs to the same item, and the label count sets how many items are read.
enum BoxEntry { CAPTION = 0, LABELS = 1, KINDS = 2, VALUES = 3 };
constexpr int POPUP_STYLE = 4, SWITCH_STYLE = 9;

// An empty label marks an item without a caption line, which the layout places higher in its box.
bool Labelled(const krl::Value& label) { return !(label == krl::Value("")); }

// Reduces the table to what the layout kernel needs, whether each item has a label. Columns and
// boxes keep their order, so PopupBuild can index layout.columns with the table's own numbers.
std::vector<std::vector<qor::ui::PopupBoxItems>> ItemsOf(const krl::Value& table)
{
    std::vector<std::vector<qor::ui::PopupBoxItems>> items(size_t(table.ArrayLength()));
    for (int column = 0; column < table.ArrayLength(); ++column) {
        const krl::Value boxes = table[column];
        for (int b = 0; b < boxes.ArrayLength(); ++b) {
            const krl::Value labels = boxes[b][LABELS];
            qor::ui::PopupBoxItems& box = items[size_t(column)].emplace_back();
            for (int k = 0; k < labels.ArrayLength(); ++k)
                box.labelled.push_back(Labelled(labels[k]));
        }
    }
    return items;
}

// Makes the widget for item k. Input boxes get an offset within their box plus the record;
// switches get no record, so the box's left and top are added: top 160 and offset 16 give y 176.
void CreateItem(const krl::Value& record, const qor::ui::PopupBoxGeometry& geometry, int k, const krl::Value& kind,
    const krl::Value& value)
{
    const int offset = geometry.itemOffsets[size_t(k)];
    // A kind that is not a number counts as 0, which matches no branch, so Int is not called on
    // it.
    const int kindNumber = krl::is_real(kind).Truthy() ? kind.Int() : 0;
    if (kindNumber >= PROJECT_NAME && kindNumber <= OAM_EXTENSIONS) {
        krl::CallScript(CreateInputBox, qor::ui::kPopupBoxMargin, offset, geometry.inputWidth, g.generic_btn_h(), kind,
            value, record);
    } else if (kindNumber == INTERVAL) {
        krl::CallScript(CreateInputBoxBackupTime, qor::ui::kPopupBoxMargin, offset, geometry.inputWidth,
            g.generic_btn_h(), kind, value, record);
    } else if (kindNumber == SWITCH) {
        // A switch's value is a pair as made in PopupSwitchBox, definition then state; entry 1 of
        // the definition is its script.
        const krl::Value definition = value[0];
        krl::CallScript(CreatePopupSwitch, geometry.left + qor::ui::kPopupBoxMargin, geometry.top + offset,
            geometry.inputWidth, definition, definition[1], SWITCH_STYLE, value[1], krl::Value());
    }
}

// Needs the window's x, y and context layer to be set already, as the record is created from them,
// one depth nearer than that layer: layer -1 gives depth -2.
krl::Value CreateBox(
    const qor::ui::PopupWindow& window, const krl::Value& entries, const qor::ui::PopupBoxGeometry& geometry)
{
    const krl::Value record
        = krl::instance_create_depth(window.x(), window.y(), window.mycontextlayer() - 1, qor::object::obj_popupbox);
    qor::ui::PopupBox box(record);
    const krl::Value labels = entries[LABELS], kinds = entries[KINDS], values = entries[VALUES];
    box.set_header(entries[CAPTION]);
    box.set_c(geometry.centre);
    box.set_l(geometry.left);
    box.set_r(geometry.right);
    box.set_u(geometry.top);
    box.set_bottom(geometry.bottom);
    box.set_itemnum(labels.ArrayLength());
    box.set_itemnames(labels);
    box.set_wid(geometry.right - geometry.left);
    box.set_hei(geometry.bottom - geometry.top);
    box.set_inputwid(geometry.inputWidth);
    // The first item alone decides: kind -1 turns the background off for the whole box, so a box
    // needs at least one item.
    box.set_drawbg(!(kinds[0] == krl::Value(-1)));
    for (int k = 0; k < labels.ArrayLength(); ++k)
        CreateItem(record, geometry, k, kinds[k], values[k]);
    return record;
}

}  // namespace

// Builds one table box in BoxEntry order from {definition, state} pairs. The empty labels make the
// layout treat each switch as unlabelled.
krl::Value PopupSwitchBox(const char* header, std::initializer_list<std::pair<krl::Value, krl::Value>> switches)
{
    krl::Value labels = krl::Value::Array();
    krl::Value kinds = krl::Value::Array();
    krl::Value items = krl::Value::Array();
    int n = 0;
    for (const auto& [descriptor, state] : switches) {
        labels.SetAt(n, "");
        kinds.SetAt(n, SWITCH);
        items.SetAt(n, krl::Value::Array({descriptor, state}));
        ++n;
    }
    return krl::Value::Array({header, labels, kinds, items});
}

// (row height, row, labelled = true) -> the row's offset below its box's top
KRL_SCRIPT(Getitemy)
{
    // Leaving out the third argument means labelled: (10, 2) gives 96, while (10, 2, false) gives
    // 48.
    const bool labelled = krl::is_undefined(arg(2)).Truthy() || arg(2).Truthy();
    result = qor::ui::PopupItemOffset(arg(0).Int(), arg(1).Int(), labelled);
}

// (title, width, height, table, confirm script = BtScrConfirm, two buttons = false); self is the window.
KRL_SCRIPT(PopupBuild)
{
    const krl::Value confirm = krl::is_undefined(arg(4)).Truthy() ? krl::asset_get_index("BtScrConfirm") : arg(4);
    const bool twoButtons = !krl::is_undefined(arg(5)).Truthy() && arg(5).Truthy();
    const krl::Value table = arg(3);
    const int fullButton = krl::ToInt(g.generic_btn_w() + 2 * g.btn_border());
    const qor::ui::PopupGeometry layout = qor::ui::LayOutPopup(krl::ToInt(g.idewidth()),
        krl::ToInt(g.ideheight()), arg(1).Int(), arg(2).Int(), ItemsOf(table), twoButtons, fullButton);

    qor::ui::PopupWindow window(krl::Self());
    window.set_mycontextlayer(g.contextlayer());
    window.set_text(arg(0));
    window.set_wid(arg(1).Real());
    window.set_hei(arg(2).Real());
    window.set_xcenter(layout.xCenter);
    window.set_ycenter(layout.yCenter);
    window.set_popupl(layout.left);
    window.set_popupr(layout.right);
    window.set_popupu(layout.top);
    window.set_popupd(layout.bottom);
    window.set_headerh(qor::ui::kPopupHeaderHeight);
    window.set_headerbot(layout.headerBottom);
    window.set_x(layout.left);
    window.set_y(layout.top);
    window.set_marginpopup(qor::ui::kPopupMargin);
    window.set_marginbox(qor::ui::kPopupBoxMargin);
    window.set_marginitem(qor::ui::kPopupItemMargin);
    window.set_itemh(qor::ui::kPopupItemHeight);
    // Empty until the boxes exist, so an unsupported table leaves the window with no records to go
    // through.
    window.set_columns(krl::Value::Array());
    window.set_colnum(table.ArrayLength());
    window.set_colwid(layout.columnWidth);
    krl::Value centres = krl::Value::Array();
    for (size_t i = 0; i < layout.columnCentres.size(); ++i)
        centres.SetAt(int(i), layout.columnCentres[i]);
    window.set_colcenters(centres);
    // By now the window has its geometry, but returning here skips the boxes and also the Ok and
    // Cancel buttons.
    if (!layout.supported) {
        krl::CallScript(log, "more than 3 columns not supported");
        return;
    }

    krl::Value columns = krl::Value::Array();
    for (int column = 0; column < table.ArrayLength(); ++column) {
        krl::Value records = krl::Value::Array();
        const krl::Value boxes = table[column];
        for (int b = 0; b < boxes.ArrayLength(); ++b)
            records.SetAt(b, CreateBox(window, boxes[b], layout.columns[size_t(column)][size_t(b)]));
        columns.SetAt(column, records);
    }
    window.set_columns(columns);

    const krl::Value captions = g.btn_confirm_text();
    krl::CallScript(CreatePopupButton, layout.okX, layout.buttonY, g.generic_btn_w(), captions[0], confirm, POPUP_STYLE,
        krl::Value());
    if (twoButtons) {
        krl::CallScript(CreatePopupButton, layout.cancelX, layout.buttonY, g.generic_btn_w(), captions[1],
            krl::asset_get_index("BtScrCancel"), POPUP_STYLE, krl::Value());
    }
}

// (x, y, width, caption, script, style, tooltip = -1) -> [width, button]: a button of the open popup,
// one nearer than the popup's other widgets.
KRL_SCRIPT(CreatePopupButton)
{
    const krl::Value tooltip = krl::is_undefined(arg(6)).Truthy() ? krl::Value(-1) : arg(6);
    const krl::Value made = krl::CallScript(
        CreateButton, arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), tooltip, true, true, krl::Value());
    // The depth CreateButton chose is shifted, not replaced, so a difference between styles
    // survives: on layer -1, style 4 ends at -3 and style 8 at -2.
    qor::ui::Button button(made[1]);
    button.set_popupbtn(true);
    button.set_depth(button.depth() - 1);
    result = made;
}

// (x, y, width, definition, script, style, state, tooltip = -1): a switch of the open popup.
KRL_SCRIPT(CreatePopupSwitch)
{
    const krl::Value tooltip = krl::is_undefined(arg(7)).Truthy() ? krl::Value(-1) : arg(7);
    const krl::Value made = krl::CallScript(
        CreateSwitch, arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), krl::Value(), krl::Value());
    qor::ui::Button button(made[1]);
    button.set_popupbtn(true);
    button.set_depth(button.depth() - 1);
    // CreateSwitch is given no tooltip, so it is set on the finished button, as -1 when the caller
    // left it out.
    button.set_tooltip(tooltip);
}

KRL_EVENT(obj_popup, Create_0)
{
    // Title and size are placeholders until PopupBuild overwrites them. The method is bound to
    // this instance, so a later call runs with the window as self whoever makes it.
    qor::ui::PopupWindow window(krl::Self());
    window.set_text("");
    window.set_wid(100);
    window.set_hei(100);
    window.set_comment(-1);
    window.set_Getitemy(krl::method(krl::Self(), krl::asset_get_index("Getitemy")));
}
