// The full-screen help pages and the interface overview picture: each opens on a layer of its own
// and closes with the first left click anywhere, which it consumes. They are no popup windows, yet
// their click closes any popup window left open.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ScreenClose.h"
#include "ui/Ui.h"
#include "ui/kernels/HelpPages.h"

namespace {

// The overview picture's object is read through this same list, though it fills in only
// mycontextlayer, as its drawing uses neither text.
#define QOR_HELP_VARIABLES(X)                                                                                          \
    X(text, Text)                                                                                                      \
    X(text2, Text)                                                                                                     \
    X(mycontextlayer, Real)
KRL_INSTANCE(HelpScreen, QOR_HELP_VARIABLES)

constexpr double MARGIN = 16;
constexpr double LINE_SEPARATION = 12;
constexpr const char* OVERVIEW = "spr_helpui";

// Writes to the instance whose event is running, so it must be called from a page's own event.
// text2 is set even though it stays empty, because the page's drawing reads both texts.
void SetPage(std::span<const char* const> lines)
{
    HelpScreen screen(krl::Self());
    screen.set_text(qor::ui::JoinLines(lines));
    screen.set_text2("");
}

}  // namespace

namespace qor::ui {

// Returns true only in a step that sees a left click. It destroys obj_popup instances but not the
// screen itself, so the caller must destroy its own instance on true. A null label just skips the
// DebugContext call.
bool CloseScreenOnClick(const char* label)
{
    if (!krl::Global<"MouseCheckPressL">().Truthy())
        return false;
    g.set_popupkilled(true);
    // The layer goes to 0 outright, not back to a remembered one.
    g.set_contextlayer(0);
    if (label != nullptr)
        krl::CallScript(DebugContext, label);
    krl::instance_destroy(qor::object::obj_popup);
    return true;
}

}  // namespace qor::ui

// These scripts choose only the object to open; its Create event picks the text.
KRL_SCRIPT(BtScrHelp) { krl::CallScript(CreatePopup, qor::object::obj_help); }
KRL_SCRIPT(BtScrHelpNam) { krl::CallScript(CreatePopup, qor::object::obj_helpnam); }
KRL_SCRIPT(BtScrHelpOam) { krl::CallScript(CreatePopup, qor::object::obj_helpoam); }
KRL_SCRIPT(BtScrHelpChr) { krl::CallScript(CreatePopup, qor::object::obj_helpchr); }
KRL_SCRIPT(BtScrHelpMtt) { krl::CallScript(CreatePopup, qor::object::obj_helpmtt); }
KRL_SCRIPT(BtScrHelpUI) { krl::CallScript(CreatePopup, qor::object::obj_helpui); }

KRL_EVENT(obj_help, Create_0)
{
    SetPage(qor::ui::kHelpGeneral);
    HelpScreen(krl::Self()).set_mycontextlayer(g.contextlayer());
}

KRL_EVENT(obj_helpnam, Create_0)
{
    // The inherited event must come first, so that the page set next replaces any text it stored.
    krl::event_inherited();
    SetPage(qor::ui::kHelpNam);
}

KRL_EVENT(obj_helpoam, Create_0)
{
    krl::event_inherited();
    SetPage(qor::ui::kHelpOam);
}

KRL_EVENT(obj_helpchr, Create_0)
{
    krl::event_inherited();
    SetPage(qor::ui::kHelpChr);
}

KRL_EVENT(obj_helpmtt, Create_0)
{
    krl::event_inherited();
    SetPage(qor::ui::kHelpMtt);
}

KRL_EVENT(obj_help, Step_0)
{
    if (qor::ui::CloseScreenOnClick())
        krl::instance_destroy();
}

// The page over the whole surface; with a letter depth each text is drawn again one pixel down and
// to the left per level, which thickens the letters.
KRL_EVENT(obj_help, Draw_0)
{
    const HelpScreen screen(krl::Self());
    krl::draw_set_halign(0);
    krl::draw_set_valign(1);
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    // Measured after the font is set, since the height depends on the current font.
    const double textHeight = krl::string_height(screen.text()).Real();
    krl::draw_set_colour(g.c_qorfarbg());
    krl::draw_rectangle(0, 0, g.idewidth() - 1, g.ideheight() - 2, false);
    const double middle = g.ideheight() / 2, wrap = g.idewidth() - 2 * MARGIN;
    // Counts down so that the unshifted copy is drawn last and lies on top. A depth of 2 gives
    // shifts of 2, 1 and 0 pixels, and a depth of 0 draws each text once.
    for (double i = g.letterdepth(); i >= 0; --i) {
        krl::draw_set_halign(2);
        krl::draw_set_colour(g.c_jello());
        krl::draw_text(g.idewidth() - MARGIN - i, g.ideheight() - MARGIN + i, g.UITitle());
        krl::draw_set_halign(0);
        krl::draw_set_colour(g.c_brightesttext());
        krl::draw_text_ext(MARGIN - i, middle + i, screen.text(), LINE_SEPARATION, wrap);
        // The vertical alignment is centred, so these are middle lines: with a height of 480 and a
        // text 200 high, text is centred on 240 and text2 on 240 + 200 + 16 = 456.
        krl::draw_text_ext(MARGIN - i, middle + textHeight + MARGIN + i, screen.text2(), LINE_SEPARATION, wrap);
    }
    // Alignment is drawing state that outlasts this event, so it is put back for whatever draws
    // next.
    krl::draw_set_valign(0);
}

KRL_EVENT(obj_helpui, Create_0) { HelpScreen(krl::Self()).set_mycontextlayer(g.contextlayer()); }

KRL_EVENT(obj_helpui, Step_0)
{
    if (qor::ui::CloseScreenOnClick())
        krl::instance_destroy();
}

KRL_EVENT(obj_helpui, Draw_0)
{
    // The sprite is looked up by name, and a missing one gives a negative index: nothing is drawn
    // then, but a click still closes the screen.
    const krl::Value overview = krl::asset_get_index(OVERVIEW);
    if (overview >= 0)
        krl::draw_sprite(overview, 0, 0, 0);
}
