/*
 * Fills a Layout in one pass from fixed sizes and the inputs. The order of the assignments
 * matters: later metrics read earlier ones back from the struct, and one read too early would
 * count as 0 without any error. The palette helpers turn columns and entries into lists, and
 * Thumbnail places the small CHR pages beside the middle area.
 */
#include "shell/kernels/Layout.h"

#include <cmath>

#include "document/Nes.h"

namespace qor::shell {

namespace {

constexpr int PALETTE_COLUMNS = 13;
constexpr int PALETTE_ENTRIES = 32;
constexpr double THUMBNAIL = 64;
constexpr double THUMBNAIL_STEP = 85;

// Column 0 is the shared background colour, two boxes wide; a gap opens before each group of three.
std::vector<double> PaletteColumns(double w, double s)
{
    std::vector<double> columns(PALETTE_COLUMNS, 0);
    // With w 15 and s 7, column 1 starts at 2 * 15 + 7 = 37, column 3 at 67, and column 4, after a
    // second gap, at 5 * 15 + 14 = 89.
    for (int c = 1; c < PALETTE_COLUMNS; ++c)
        columns[c] = (c + 1) * w + ((c - 1) / 3 + 1) * s;
    return columns;
}

// Entry i's column, or with `first` the first column of its sub-palette; every fourth entry is the
// shared background colour.
std::vector<double> EntryColumns(bool first)
{
    std::vector<double> columns(PALETTE_ENTRIES, 0);
    for (int i = 0; i < PALETTE_ENTRIES; ++i) {
        // Sub-palette g of a half owns columns 3g + 1 to 3g + 3, so for g = 1 an entry with i % 4
        // = 2 gets column 5, or 4 with `first`. Skipped entries keep column 0.
        if (i % 4 != 0)
            columns[i] = 3 * nes::SubpaletteInHalf(i) + (first ? 1 : i % 4);
    }
    return columns;
}

// Gives left, top, right and bottom of a 64-pixel square. It reads workspace_y, middle_area_x and
// margin, so those must be set before it is called.
std::vector<double> Thumbnail(const Layout& m, int page)
{
    const double top = m.workspace_y + page * THUMBNAIL_STEP;
    return {m.middle_area_x - m.margin - THUMBNAIL, top, m.middle_area_x - m.margin, top + THUMBNAIL};
}

}  // namespace

Layout ComputeLayout(const LayoutInputs& in)
{
    Layout m;
    m.topbar_height = 13;
    m.generic_btn_h = 13;
    m.tab_height = 11;
    m.handle_height = 13;
    m.btn_border = 6;
    m.btn_topmargin = 1;
    m.btn_popup_topmargin = 3;
    m.margin = 1;
    m.generic_btn_space = 13 + 2 * m.margin;

    m.status_text_x = m.margin + 4;
    m.status_text_y = in.ideheight - 12;
    m.nam_stats_x = {m.status_text_x, 91, 124, 161, 189, 235, 263, 309, 351, 397, 439, 485, 520};

    m.tooloptions_btn_w = 84;
    m.brushsize_btn_w = 5;
    m.brushsize_btn_x = m.margin;
    m.dropdownbottom = 0;
    m.letterdepth = 1;
    m.nammap_x = 0;
    m.nammap_y = 0;
    m.chrmap_x = 0;
    m.chrmap_y = 0;
    m.coord_tab_y = m.topbar_height + 3 + m.handle_height;
    m.toolbar_wid = 34;

    m.palette_w = 15;
    m.palette_h = 16;
    m.palette_x = m.margin;
    // Leaves room for two rows of boxes, a strip as high as the top bar and the margin: a height
    // of 600 gives 600 - 1 - 32 - 13 = 554.
    m.palette_y = in.ideheight - m.margin - 2 * m.palette_h - m.topbar_height;
    // Half of 15 is floored to 7 so that the columns stay on whole pixels.
    m.palette_sep = std::floor(m.palette_w / 2);
    m.palsL = PaletteColumns(m.palette_w, m.palette_sep);
    m.palcolsx = EntryColumns(false);
    m.subpalsx = EntryColumns(true);
    m.nespal_w = 8;
    m.nespal_margin = 8;
    m.nespal_x = 16 * m.palette_w + m.nespal_margin;
    m.oamp_x = 383;

    m.workspace_x = m.margin + m.toolbar_wid;
    m.workspace_y = m.coord_tab_y + m.tab_height + 2;
    m.workspace_d = m.workspace_y + in.canvaswid;
    m.middle_area_x = m.workspace_x + in.canvaswid + m.margin;
    m.middle_area_r = m.middle_area_x + in.canvaswid;
    m.nam_map_w = 128;
    m.nam_map_h = 120;
    m.tooloptions_y = m.workspace_y + in.toolbarHeight + m.margin + 32 + m.margin;
    m.generic_btn_w = 90;
    m.right_area_x = in.idewidth - m.margin - m.generic_btn_w;
    m.viz_x = m.workspace_x;
    m.viz_y = m.coord_tab_y + m.tab_height + 2;
    m.viz_chr0_L = m.viz_x + m.margin + in.canvaswid;
    // Right and lower edges here are the last pixel inside the page, hence the 1 taken off.
    m.viz_chr0_R = m.viz_chr0_L + in.chrwid - 1;
    m.viz_chr0_U = m.viz_y;
    m.viz_chr0_D = m.viz_chr0_U + in.chrhei - 1;
    m.viz_chr1_L = m.viz_chr0_L;
    m.viz_chr1_R = m.viz_chr1_L + in.chrwid - 1;
    // The edge above is inclusive and the margin is 1, so the second page starts on the very next
    // pixel row.
    m.viz_chr1_U = m.viz_chr0_D + m.margin;
    m.viz_chr1_D = m.viz_chr1_U + in.chrhei - 1;
    m.logmsg_x = 0;
    m.logmsg_y = m.coord_tab_y;
    m.chr_chr0 = Thumbnail(m, 0);
    m.chr_chr1 = Thumbnail(m, 1);
    m.chr_chr2 = Thumbnail(m, 2);

    m.libheaderh = 12;
    m.libscrollw = 11;
    m.liblistw = 143;
    m.libpropw = 30;
    m.libx = m.workspace_x + m.libscrollw;
    m.liby = m.workspace_y + m.libheaderh;
    m.libbtnw = 103;
    m.libbtnx = in.idewidth - m.libbtnw - m.margin - 1;
    m.libbtny = m.workspace_y - m.topbar_height - 5;
    m.libcontentx = m.libx + m.liblistw;

    m.rgb_area_w = 184;
    m.rgb_bar_H_l = 483;
    m.rgb_bar_S_l = 510;
    m.rgb_bar_V_l = 536;
    m.rgb_bar_R_l = 562;
    m.rgb_bar_G_l = 588;
    m.rgb_bar_B_l = 614;
    m.rgb_bar_w = 21;
    m.rgb_bar_h = 256;
    return m;
}

}  // namespace qor::shell
