/*
 * Declares the layout metrics as a macro list, expands the list into the fields of Layout, and
 * offers ComputeLayout to fill them from a LayoutInputs. A new entry in the list becomes a field
 * by itself, but ComputeLayout assigns fields by name, so it also needs an assignment there; until
 * it has one, the field stays 0 or empty. Other code that expands the list sees the same names and
 * kinds in the same order.
 */
#pragma once
// The interface's layout metrics: every position and size the bars, tabs, views and panels are laid
// out by, in pixels of the virtual surface, worked out once from the surface size, the canvas and
// CHR page sizes and the height of the toolbar image.
//
// The one list of the metrics, in the order they are worked out: X(name, kind), kind Real for a
// number, Array for a list of numbers. The controller holds one variable per entry.

#include <vector>

// X is a macro that the code expanding the list supplies. The entries stand side by side with
// nothing between them, so X must bring its own separator, as QOR_LAYOUT_FIELD does with its
// semicolon. Each name becomes an identifier and may appear only once. Every line but the last
// must end in its backslash, and a // comment inside the list would swallow the entries after it,
// because lines are joined before comments are removed.
#define QOR_LAYOUT_METRICS(X)                                                                                          \
    X(topbar_height, Real)                                                                                             \
    X(generic_btn_h, Real)                                                                                             \
    X(tab_height, Real)                                                                                                \
    X(handle_height, Real)                                                                                             \
    X(btn_border, Real)                                                                                                \
    X(btn_topmargin, Real)                                                                                             \
    X(btn_popup_topmargin, Real)                                                                                       \
    X(margin, Real)                                                                                                    \
    X(generic_btn_space, Real)                                                                                         \
    X(status_text_x, Real)                                                                                             \
    X(status_text_y, Real)                                                                                             \
    X(nam_stats_x, Array)                                                                                              \
    X(tooloptions_btn_w, Real)                                                                                         \
    X(brushsize_btn_w, Real)                                                                                           \
    X(brushsize_btn_x, Real)                                                                                           \
    X(dropdownbottom, Real)                                                                                            \
    X(letterdepth, Real)                                                                                               \
    X(nammap_x, Real)                                                                                                  \
    X(nammap_y, Real)                                                                                                  \
    X(chrmap_x, Real)                                                                                                  \
    X(chrmap_y, Real)                                                                                                  \
    X(coord_tab_y, Real)                                                                                               \
    X(toolbar_wid, Real)                                                                                               \
    X(palette_w, Real)                                                                                                 \
    X(palette_h, Real)                                                                                                 \
    X(palette_x, Real)                                                                                                 \
    X(palette_y, Real)                                                                                                 \
    X(palette_sep, Real)                                                                                               \
    X(palsL, Array)                                                                                                    \
    X(palcolsx, Array)                                                                                                 \
    X(subpalsx, Array)                                                                                                 \
    X(nespal_w, Real)                                                                                                  \
    X(nespal_margin, Real)                                                                                             \
    X(nespal_x, Real)                                                                                                  \
    X(oamp_x, Real)                                                                                                    \
    X(workspace_x, Real)                                                                                               \
    X(workspace_y, Real)                                                                                               \
    X(workspace_d, Real)                                                                                               \
    X(middle_area_x, Real)                                                                                             \
    X(middle_area_r, Real)                                                                                             \
    X(nam_map_w, Real)                                                                                                 \
    X(nam_map_h, Real)                                                                                                 \
    X(tooloptions_y, Real)                                                                                             \
    X(generic_btn_w, Real)                                                                                             \
    X(right_area_x, Real)                                                                                              \
    X(viz_x, Real)                                                                                                     \
    X(viz_y, Real)                                                                                                     \
    X(viz_chr0_L, Real)                                                                                                \
    X(viz_chr0_R, Real)                                                                                                \
    X(viz_chr0_U, Real)                                                                                                \
    X(viz_chr0_D, Real)                                                                                                \
    X(viz_chr1_L, Real)                                                                                                \
    X(viz_chr1_R, Real)                                                                                                \
    X(viz_chr1_U, Real)                                                                                                \
    X(viz_chr1_D, Real)                                                                                                \
    X(logmsg_x, Real)                                                                                                  \
    X(logmsg_y, Real)                                                                                                  \
    X(chr_chr0, Array)                                                                                                 \
    X(chr_chr1, Array)                                                                                                 \
    X(chr_chr2, Array)                                                                                                 \
    X(libheaderh, Real)                                                                                                \
    X(libscrollw, Real)                                                                                                \
    X(liblistw, Real)                                                                                                  \
    X(libpropw, Real)                                                                                                  \
    X(libx, Real)                                                                                                      \
    X(liby, Real)                                                                                                      \
    X(libbtnw, Real)                                                                                                   \
    X(libbtnx, Real)                                                                                                   \
    X(libbtny, Real)                                                                                                   \
    X(libcontentx, Real)                                                                                               \
    X(rgb_area_w, Real)                                                                                                \
    X(rgb_bar_H_l, Real)                                                                                               \
    X(rgb_bar_S_l, Real)                                                                                               \
    X(rgb_bar_V_l, Real)                                                                                               \
    X(rgb_bar_R_l, Real)                                                                                               \
    X(rgb_bar_G_l, Real)                                                                                               \
    X(rgb_bar_B_l, Real)                                                                                               \
    X(rgb_bar_w, Real)                                                                                                 \
    X(rgb_bar_h, Real)

namespace qor::shell {

// The kind in an entry is pasted onto this prefix to find the C++ type, so a new kind in the list
// needs a macro of the same form. Numbers are double even where they hold whole pixels, like the
// inputs they are worked out from.
#define QOR_LAYOUT_TYPE_Real double
// The type does not fix a length; a list is empty until ComputeLayout gives it its elements.
#define QOR_LAYOUT_TYPE_Array std::vector<double>
// X(margin, Real) becomes QOR_LAYOUT_TYPE_Real margin{}; and then double margin{};. The braces
// start numbers at 0 and lists empty, so a fresh Layout holds no indeterminate values. The kind
// must be written out literally in the list, because an operand of ## is not macro-expanded before
// it is pasted.
#define QOR_LAYOUT_FIELD(name, kind) QOR_LAYOUT_TYPE_##kind name{};

// The lists differ in meaning. nam_stats_x holds 13 x positions and palsL 13 column offsets in
// pixels, counted from the palette's first column. palcolsx and subpalsx hold 32 column numbers,
// one per palette entry, which are indices into palsL and not pixels. chr_chr0 to chr_chr2 are
// rectangles as left, top, right, bottom, whose right is left + 64, unlike the viz_chr edges,
// which name the last pixel inside.
struct Layout {
    // The field macro is needed only for this expansion and is undefined after it. The list and
    // the two type macros stay defined for code that includes this header, so their names must not
    // be reused there.
    QOR_LAYOUT_METRICS(QOR_LAYOUT_FIELD)
};

#undef QOR_LAYOUT_FIELD

// A plain aggregate with no default values: a braced list fills it in this order, all of type
// double, so swapped values compile without complaint. A Layout does not follow later changes to
// its inputs; it has to be computed again when one of them changes.
struct LayoutInputs {
    // Moves only what hangs from the right edge, right_area_x and libbtnx: a width of 640 puts
    // them at 640 - 1 - 90 = 549 and 640 - 103 - 1 - 1 = 535.
    double idewidth;
    // Moves only what hangs from the bottom, the status text and the palette: a height of 600 puts
    // status_text_y at 588.
    double ideheight;
    // Serves as the canvas's height too, since workspace_d adds it to workspace_y. The middle area
    // is given the same width: 256 puts middle_area_x at 35 + 256 + 1 = 292 and middle_area_r at
    // 548.
    double canvaswid;
    // Sets only the right edges of the two viz_chr pages, which share their left edge and so line
    // up.
    double chrwid;
    // Stacks the two viz_chr pages: with 128 the first runs from 42 to 169 and the second from 170
    // to 297.
    double chrhei;
    // The toolbar image's height; the tool options start below it.
    double toolbarHeight;
};

// The result depends on the inputs alone and is returned by value, so equal inputs give equal
// layouts. Positions counted back from the right or bottom edge go below zero on a surface smaller
// than their offsets: a height of 40 gives palette_y 40 - 46 = -6.
Layout ComputeLayout(const LayoutInputs& in);

}  // namespace qor::shell
