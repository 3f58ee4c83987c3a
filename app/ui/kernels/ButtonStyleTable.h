#pragma once
// The eleven button styles in the order of the style table: the controller variable of the record,
// then its fields: height (a layout metric by name or a number of pixels), highlight style,
// background and caption colours (an interface colour by name or a 0xBBGGRR number), tab look,
// right-anchored, can be active, caption alignment (0 left, 1 centred) and the caption's font. Every
// row hands `With` on to its row macro, so a row macro can expand to another list's entry.

#define QOR_BUTTON_STYLES(STYLE, With)                                                                                 \
    STYLE(With, btn_topbar, "topbar_height", 0, "c_buttonbg", "c_button_text", 0, 0, 1, 1, "segafont")                 \
    STYLE(With, btn_tab, "tab_height", 0, "c_qormidbg", "c_tab_text", 1, 0, 1, 1, "retrofont")                         \
    STYLE(With, btn_handle, "handle_height", 0, "c_qorclosebg", "c_button_text", 0, 1, 0, 1, "retrofont")              \
    STYLE(With, btn_dropdown, "generic_btn_h", 2, "c_buttonbg", "c_button_text", 0, 0, 0, 0, "segafont")               \
    STYLE(With, btn_popup, "16", 3, "c_buttonbg", "c_button_text", 0, 0, 0, 1, "retrofontcontour")                     \
    STYLE(With, btn_checkbox, "10", 3, "c_jello", "8388736", 0, 1, 0, 0, "segafont")                                   \
    STYLE(With, btn_palette, "generic_btn_h", 3, "c_jello", "8388736", 0, 1, 0, 1, "segafont")                         \
    STYLE(With, btn_statusbar, "generic_btn_h", 0, "c_darkestbg", "c_button_text", 0, 1, 0, 1, "segafont")             \
    STYLE(With, btn_regular, "generic_btn_h", 0, "c_buttonbg", "c_button_text", 0, 0, 0, 0, "segafont")                \
    STYLE(With, btn_switch, "generic_btn_h", 0, "c_buttonbg", "c_button_text", 0, 0, 0, 0, "segafont")                 \
    STYLE(With, btn_inverted, "generic_btn_h", 0, "c_qorclosebg", "c_darkesttext", 0, 0, 0, 1, "retrofont")
