// The warning popups: a dark panel over the work area with a centred message whose colour drifts,
// closed by a click in one of the member's mouse contexts. Two members carry an Ok button that
// closes them the same way, with no settings to save.

#include <cmath>
#include <string>
#include <string_view>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/InputBoxes.h"
#include "ui/Ui.h"
#include "ui/kernels/Warnings.h"
#include "ui/kernels/WrapText.h"

namespace {

// One row a variable, with its name and type, from which KRL_INSTANCE makes the accessors used
// below. CreateWarning gives each of them a value, so a variable added here needs its first value
// there before Step or Draw reads it.
#define QOR_WARNING_VARIABLES(X)                                                                                       \
    X(text, Text)                                                                                                      \
    X(textclick, Text)                                                                                                 \
    X(colR, Real)                                                                                                      \
    X(colG, Real)                                                                                                      \
    X(colB, Real)                                                                                                      \
    X(dirR, Real)                                                                                                      \
    X(dirG, Real)                                                                                                      \
    X(dirB, Real)                                                                                                      \
    X(spd, Real)                                                                                                       \
    X(limitH, Real)                                                                                                    \
    X(limitL, Real)                                                                                                    \
    X(col, Real)                                                                                                       \
    X(xcenter, Real)
KRL_INSTANCE(WarningPopup, QOR_WARNING_VARIABLES)

using qor::ui::WarningKind;

constexpr int BUTTON_Y = 240;
// Distance from the bottom edge of the message to the middle line of the hint, since the hint is
// drawn centred on its y.
constexpr double HINT_GAP = 10;
constexpr int POPUP_BUTTON_STYLE = 4;
// The line written to the layer history. The Ok button leaves the same one, because both ways of
// closing go through ConsumeTheClick.
constexpr const char* CLICKED = "obj_warning Step. I was clicked";
// Room kept clear at each side of the surface by a message's lines.
constexpr double TEXT_MARGIN = 8;

// Cuts the three channels to whole numbers for the colour only; colR, colG and colB keep their
// fractions, so a drift slower than one a frame would still add up.
void PackColour(WarningPopup& popup)
{
    popup.set_col(
        krl::make_colour_rgb(std::trunc(popup.colR()), std::trunc(popup.colG()), std::trunc(popup.colB())).Real());
}

// The message broken into lines of the surface's width, as the popup's font draws them: a path in
// it may be of any length.
std::string Wrapped(const std::string& message)
{
    // The widths are measured in the current font, so the font has to be set first, and it must be
    // the one DrawWarning uses or the lines would break at the wrong places.
    krl::draw_set_font(krl::Global<"retrofont">());
    // The margin is taken off both sides: a surface 400 wide leaves 384 for a line.
    return qor::ui::WrapToWidth(message, g.idewidth() - 2 * TEXT_MARGIN,
        [](std::string_view piece) { return krl::string_width(std::string(piece)).Real(); });
}

// Fills in the popup that is running its Create event. A member without a text of its own shows
// warning_txt as it is at this moment; the wrapped copy is kept, so a later change of warning_txt
// does not reach an open popup.
void CreateWarning(WarningKind kind)
{
    const qor::ui::WarningMember& member = qor::ui::Warning(kind);
    WarningPopup popup(krl::Self());
    popup.set_text(Wrapped(member.text == nullptr ? g.warning_txt() : std::string(member.text)));
    popup.set_textclick(qor::ui::kWarningClickHint);
    // The channels start 80 apart and share speed, limits and direction. From equal starts they
    // would stay equal, and the text would drift through greys only.
    popup.set_colR(0);
    popup.set_colG(80);
    popup.set_colB(160);
    popup.set_dirR(1);
    popup.set_dirG(1);
    popup.set_dirB(1);
    popup.set_spd(qor::ui::kDriftSpeed);
    popup.set_limitH(qor::ui::kDriftHigh);
    popup.set_limitL(qor::ui::kDriftLow);
    popup.set_xcenter(g.idewidth() / 2);
    // Packed once here so that col has a value before the first Step.
    PackColour(popup);
    if (member.okButton) {
        const double width = g.generic_btn_w();
        // Centres the button with its border counted in. With the centre at 200, a width of 50 and
        // a border of 1, x is 200 - 52 / 2 = 174, and the button reaches to 226.
        krl::CallScript(CreatePopupButton, popup.xcenter() - (width + 2 * g.btn_border()) / 2, BUTTON_Y, width,
            g.btn_confirm_text()[0], krl::asset_get_index("BtScrWarningOk"), POPUP_BUTTON_STYLE, krl::Value());
    }
}

// The popup's own Ok button and the fixed-text members with it.
void CloseFixedTextWarnings()
{
    const double ok = krl::asset_get_index("BtScrWarningOk").Real();
    // Goes from the last instance to the first, so destroying one does not shift the places of
    // those still to be looked at. Buttons are matched by their script, which leaves other buttons
    // alone; the popups themselves are destroyed by the callers.
    for (int n = krl::instance_number(qor::object::obj_button).Int() - 1; n >= 0; --n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (qor::ui::Button(instance).myscript() == krl::Value(ok))
            krl::instance_destroy(instance);
    }
}

// Marks the press as used before the popup goes. The layer is set to 0 first because DebugContext
// records the layer next to its text, so the entry ends in ": 0".
void ConsumeTheClick()
{
    g.set_contextlayer(0);
    krl::CallScript(DebugContext, CLICKED);
    g.set_btnclicked(true);
    g.set_popupkilled(true);
}

// Moves the colour on by one step, then looks for the closing click. The popup keeps drifting
// whether or not the pointer is where a click would close it.
void StepWarning(WarningKind kind)
{
    WarningPopup popup(krl::Self());
    const auto drift = [&](double value, double direction) {
        return qor::ui::Drift({value, direction}, popup.spd(), popup.limitH(), popup.limitL());
    };
    const qor::ui::DriftChannel red = drift(popup.colR(), popup.dirR());
    const qor::ui::DriftChannel green = drift(popup.colG(), popup.dirG());
    const qor::ui::DriftChannel blue = drift(popup.colB(), popup.dirB());
    // The direction is stored along with the value: the next step starts from both, and without it
    // a channel could not keep a turn made at a limit.
    popup.set_colR(red.value);
    popup.set_dirR(red.direction);
    popup.set_colG(green.value);
    popup.set_dirG(green.direction);
    popup.set_colB(blue.value);
    popup.set_dirB(blue.direction);
    PackColour(popup);
    // Needs both the right mouse context for this kind and a press in this frame. A click
    // elsewhere leaves the popup open.
    if (!qor::ui::WarningClosesAt(kind, g.mousecontext()) || !krl::Global<"MouseCheckPressL">().Truthy())
        return;
    ConsumeTheClick();
    // The Ok button is an instance of its own and would outlive the popup, so it is removed with
    // it.
    if (qor::ui::Warning(kind).okButton)
        CloseFixedTextWarnings();
    krl::instance_destroy();
}

// Shared by the three popups, as what differs between them was put in the instance by
// CreateWarning.
void DrawWarning()
{
    const WarningPopup popup(krl::Self());
    krl::draw_set_colour(g.c_darkestbg());
    // Starts below the handle row and the menu titles, so those stay visible: with heights of 12
    // and 13 the panel's top is at 25.
    krl::draw_rectangle(1, g.handle_height() + g.topbar_height(), g.idewidth() - 2, g.ideheight() - 2, false);
    krl::draw_set_colour(popup.col());
    krl::draw_set_halign(1);
    krl::draw_set_valign(1);
    krl::draw_set_font(krl::Global<"retrofont">());
    krl::draw_text(g.idewidth() / 2, g.ideheight() / 2, popup.text());
    // Under the text however many lines it has, the text being centred on the middle.
    const double below = g.ideheight() / 2 + krl::string_height(popup.text()).Real() / 2 + HINT_GAP;
    krl::draw_text(g.idewidth() / 2, below, popup.textclick());
    // The vertical alignment is shared drawing state; it goes back to the top for what is drawn
    // next.
    krl::draw_set_valign(0);
}

}  // namespace

// CreateWarning copies the message as the popup is made, so warning_txt has to be set before this
// runs.
KRL_SCRIPT(BtScrWarning) { krl::CallScript(CreatePopup, qor::object::obj_warning); }

// (): the Ok of a fixed-text warning, run by its button: closes it as a close click does.
KRL_SCRIPT(BtScrWarningOk)
{
    // Runs as the button and not as the popup, so the popups below are named by their objects. The
    // button running this script is itself among those CloseFixedTextWarnings destroys.
    ConsumeTheClick();
    CloseFixedTextWarnings();
    krl::instance_destroy(qor::object::obj_not8x8mode);
    krl::instance_destroy(qor::object::obj_misalignedsprite);
}

// The three objects share the same code; the kind passed by Create and Step selects the text, the
// Ok button and the contexts that close the popup.
KRL_EVENT(obj_warning, Create_0) { CreateWarning(WarningKind::Warning); }
KRL_EVENT(obj_warning, Step_0) { StepWarning(WarningKind::Warning); }
KRL_EVENT(obj_warning, Draw_0) { DrawWarning(); }
KRL_EVENT(obj_not8x8mode, Create_0) { CreateWarning(WarningKind::Not8x8Mode); }
KRL_EVENT(obj_not8x8mode, Step_0) { StepWarning(WarningKind::Not8x8Mode); }
KRL_EVENT(obj_not8x8mode, Draw_0) { DrawWarning(); }
KRL_EVENT(obj_misalignedsprite, Create_0) { CreateWarning(WarningKind::MisalignedSprite); }
KRL_EVENT(obj_misalignedsprite, Step_0) { StepWarning(WarningKind::MisalignedSprite); }
KRL_EVENT(obj_misalignedsprite, Draw_0) { DrawWarning(); }
