// Captions with one highlighted span a line, and the colour that cycles with the frame counter.

#include "ui/kernels/MarkedText.h"
#include "base/Controller.h"
#include "ui/Ui.h"
#include "ui/kernels/CycleColor.h"

// (text, colour, highlight colour, open mark, close mark, x, y): drawn with the current font and
// alignment; the colour last used stays set.
KRL_SCRIPT(DrawParsedString)
{
    const std::u32string text = qor::ui::FromUtf8(krl::string(arg(0)).Text());
    const krl::Value colour = arg(1), highlight = arg(2);
    const std::u32string open = qor::ui::FromUtf8(krl::Value(arg(3)).Text());
    const std::u32string close = qor::ui::FromUtf8(krl::Value(arg(4)).Text());
    const double x = krl::Value(arg(5)).Real(), y = krl::Value(arg(6)).Real();
    const double lineHeight = krl::string_height("a").Real();
    double ly = y;
    // Centred: the block of lines centred on y, each line drawn centred on its own height.
    if (krl::draw_get_valign().Real() == 1)
        ly = std::floor(y - krl::string_height(arg(0)).Real() / 2 + lineHeight / 2);
    for (const std::u32string& line : qor::ui::MarkedLines(text)) {
        const std::vector<std::u32string> pieces
            = qor::ui::MarkedPieces(line, open.empty() ? U'\0' : open.front(), close.empty() ? U'\0' : close.front());
        double lx = x;
        krl::draw_set_colour(colour);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const std::string piece = qor::ui::ToUtf8(pieces[i]);
            if (i > 0) {
                krl::draw_set_colour(i == 1 ? highlight : colour);
                lx += krl::string_width(qor::ui::ToUtf8(pieces[i - 1])).Real();
            }
            krl::draw_text(lx, ly, piece);
        }
        ly += lineHeight;
    }
}

// ([speed], [time]): speed 30 and the controller's frame count when not given.
KRL_SCRIPT(CycleColor)
{
    constexpr double DEFAULT_SPEED = 30;
    const krl::Value speed = arg(0), time = arg(1);
    const qor::ui::Rgb rgb = qor::ui::CycleChannels(krl::is_undefined(speed) ? DEFAULT_SPEED : speed.Real(),
        krl::is_undefined(time) ? g.framecount() : time.Real());
    krl::draw_set_colour(krl::make_colour_rgb(rgb.red, rgb.green, rgb.blue));
}
