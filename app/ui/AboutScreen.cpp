// The credits screen: the credit lines with their highlights on the surface, and the three logos
// beside them in window pixels, spread from the text's top to its bottom. Closed by any left click.

#include <cmath>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ScreenClose.h"
#include "ui/Ui.h"
#include "ui/kernels/HelpPages.h"

namespace {

// One row per instance variable, name and type. KRL_INSTANCE turns the list into the accessors
// used below, such as textx() and set_textx(), so a variable has to be listed here before an event
// can use it.
#define QOR_ABOUT_VARIABLES(X)                                                                                         \
    X(text, Text)                                                                                                      \
    X(textx, Real)                                                                                                     \
    X(texty, Real)                                                                                                     \
    X(logox, Real)                                                                                                     \
    X(logoy, Real)                                                                                                     \
    X(logos, Array)                                                                                                    \
    X(mycontextlayer, Real)
KRL_INSTANCE(AboutScreen, QOR_ABOUT_VARIABLES)

constexpr double TEXT_X = 180;
// Measured leftwards from the text: 180 - 52 puts the logos at x 128, and with a width of 32 they
// end 20 pixels before the text.
constexpr double LOGO_COLUMN = 52;
constexpr double LOGO_SIZE = 32;
constexpr double WHITE = 16777215;
// Red is the lowest byte: 4235519 is 64 * 65536 + 160 * 256 + 255, so red 255, green 160, blue 64.
constexpr double HIGHLIGHT = 4235519;

// The names, sites and year are the build's settings (app/CMakeLists.txt).
std::string CreditsText()
{
    // Braces enclose the highlighted parts and have to come in pairs, as Draw_0 passes them on as
    // the markers. The settings are joined to their neighbours by the compiler, so each must be a
    // string literal. Adding a line also moves the logos apart, since they are spread over the
    // text's height.
    const char* lines[] = {
        "Vornaltskeppingrove (Qor)",
        "Created by " VORNALT_CREDIT_AUTHOR " - {" VORNALT_CREDIT_NICKNAME "}",
        VORNALT_CREDIT_COMPANY " " VORNALT_CREDIT_YEAR,
        "",
        "Overscan bezel Image by {@" VORNALT_CREDIT_ARTIST "}",
        "",
        "",
        "A huge thank you to our artist and supporter {patrons}",
        "and everyone who made a donation on {" VORNALT_CREDIT_DONATION_SITE "}!",
        "",
        "Qor updates wouldn't be possible without you!!",
        "",
        "Last but not least, infinite thanks to the people hard",
        "at work on {" VORNALT_CREDIT_COMMUNITY_SITE "} for maintaining a website full of",
        "outstanding information about the NES.",
    };
    return qor::ui::JoinLines(lines);
}

}  // namespace

KRL_SCRIPT(BtScrAbout) { krl::CallScript(CreatePopup, qor::object::obj_about); }

KRL_EVENT(obj_about, Create_0)
{
    AboutScreen about(krl::Self());
    about.set_text(CreditsText());
    about.set_textx(TEXT_X);
    // Rounded down to a whole pixel: a height of 360 gives 119.9988 and so 119.
    about.set_texty(std::floor(g.ideheight() * 0.33333));
    // The logo position is read back from the text's, so textx and texty have to be set before
    // these two lines.
    about.set_logox(about.textx() - LOGO_COLUMN);
    about.set_logoy(about.texty());
    about.set_mycontextlayer(g.contextlayer());
    // The array's order is the order from top to bottom in Draw_75.
    about.set_logos(krl::Value::Array({krl::asset_get_index("spr_logo"), krl::asset_get_index("spr_about_chr"),
        krl::asset_get_index("spr_about_palette")}));
}

KRL_EVENT(obj_about, Step_0)
{
    if (qor::ui::CloseScreenOnClick("About finished"))
        krl::instance_destroy();
}

KRL_EVENT(obj_about, Draw_0)
{
    const AboutScreen about(krl::Self());
    krl::draw_set_colour(krl::make_colour_rgb(0, 120, 248));
    // The rectangle includes its far corner, hence the - 1. It is painted first because it covers
    // the whole surface.
    krl::draw_rectangle(0, 0, g.idewidth() - 1, g.ideheight() - 1, false);
    // Alignment and font are shared drawing state that keeps whatever the last drawing set, so
    // they are set before the text.
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::CallScript(DrawParsedString, about.text(), WHITE, HIGHLIGHT, "{", "}", about.textx(), about.texty());
}

// In window pixels over the scaled surface, lined up with the text drawn on it.
KRL_EVENT(obj_about, Draw_75)
{
    const AboutScreen about(krl::Self());
    const krl::Value logos = about.logos();
    const int count = logos.ArrayLength();
    // string_height measures in the current font, so this must be the font that Draw_0 writes the
    // text in.
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    // The height left over by the logos is shared among the spaces between them, so at least two
    // logos are needed. With a text 300 high, (300 - 96) / 2 gives 102: the logos start 0, 134 and
    // 268 below the top, and the last one ends at 300. A text lower than 96 would make them
    // overlap.
    const double gap = (krl::string_height(about.text()).Real() - count * LOGO_SIZE) / (count - 1);
    const double zoom = g.zoom();
    double y = about.logoy();
    for (int i = 0; i < count; ++i) {
        // Positions and sizes stay in surface pixels up to here and are scaled only for the call,
        // so y and the gap must not be multiplied by the zoom as well.
        krl::draw_sprite_stretched(logos[i], 0, about.logox() * zoom, y * zoom, LOGO_SIZE * zoom, LOGO_SIZE * zoom);
        y += LOGO_SIZE + gap;
    }
}
