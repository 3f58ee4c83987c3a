// The developer's overlay, outside the release build only: the stamp's numbers by the pointer, the
// last keys typed, and a column of the controller's state at the right edge.

#include "ui/DebugOverlay.h"

#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/Ui.h"
#include "ui/kernels/DebugClock.h"

namespace {

// Shows live controller state over the interface while g.debug() is set. ControlDrawGUI refreshes
// the stamp's numbers and draws them by the pointer, puts g.teststr() near the top left corner,
// then walks the rows of DebugOverlayRows down the right edge. The rows are built anew on every
// call, so each shows its value as it stands at that moment. Building them is kept apart from
// drawing, so they can be read without a draw event. Colours hold red in the low byte: 255 is red,
// 65280 green, and their sum 65535 yellow.
constexpr double LIME = 65280;
constexpr double WHITE = 16777215;
constexpr double YELLOW = 65535;
constexpr double RED = 255;
constexpr double TEAL = 8421376;
// Not a rate but the selector handed to game_get_speed, which then answers in frames per second.
constexpr double FRAMES_PER_SECOND = 0;

std::string Text(const krl::Value& value) { return krl::string(value).Text(); }

// Reads the first count elements without looking at the array's length, so the caller must know
// how many there are; {-1, 0} with 2 gives "-1, 0".
std::string Elements(const krl::Value& array, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "" : ", ") + Text(array[i]);
    return text;
}

// Red while a selection has no first element (-1), yellow with one.
double SelectionColour(const krl::Value& selection) { return selection[0] == krl::Value(-1) ? RED : YELLOW; }

}  // namespace

// A row's place in this list is also its place on screen, and readers pick rows by index, so a row
// put in the middle shifts all those after it.
std::vector<qor::ui::DebugRow> qor::ui::DebugOverlayRows()
{
    // Used by two rows: one prints the number as it is, the other looks up its name and so has to
    // keep -1 away from contextnames.
    const krl::Value last = g.lastcontextselection();
    const krl::Value chrTiles = g.chrtileselection(), chrPixels = g.chrpixelselection();
    const krl::Value namTiles = g.namtileselection(), namPixels = g.nampixelselection();
    return std::vector<qor::ui::DebugRow>{
        {g.qorunsaved() ? RED : TEAL, "projformat: " + Text(g.savedprojformat())},
        {YELLOW, "qorunsaved: " + Text(g.qorunsaved())},
        {WHITE, "autosave: " + Text(g.autosave()) + " seconds"},
        {LIME, "autosavetimer: " + DebugClockText(g.autosavetimer())},
        {WHITE, "fps: " + Text(krl::BuiltinGlobal<"fps">())},
        {LIME, "current ui layer: " + Text(g.contextlayer())},
        {WHITE, "autotileplacer: " + Text(g.autotileplacer())},
        {LIME, "emptytile: " + Text(g.emptytilenam())},
        {WHITE, "undo levels: " + Text(g.historypos())},
        {WHITE, "repeatmax: " + Text(g.repeatmax())},
        {LIME, "repeatcounter: " + Text(g.repeatcounter())},
        {WHITE, Text(g.contextnames()[g.mousecontext()])},
        {LIME,
            last == krl::Value(-1) ? std::string("last context: -1") : "last context: " + Text(g.contextnames()[last])},
        {LIME, Text(g.wherenames()[g.drawwhere()])},
        {WHITE, "popup: " + Text(g.popup())},
        {WHITE, "activetool: " + Text(g.activetool())},
        {LIME, "temptool: " + Text(g.temptool())},
        {WHITE, "activecolindex: " + Text(g.activecolindex())},
        {LIME, "nampixelx: " + Text(g.nampixelx())},
        {WHITE, "nampixely: " + Text(g.nampixely())},
        {LIME, "qorspeed: " + Text(krl::game_get_speed(FRAMES_PER_SECOND, krl::Value()))},
        {WHITE, "lastcontextselection: " + Text(last)},
        {SelectionColour(chrTiles), "chrtileselection: " + Elements(chrTiles, 2)},
        {SelectionColour(chrPixels), "chrpixelselection: " + Elements(chrPixels, 4)},
        {SelectionColour(namTiles), "namtileselection: " + Elements(namTiles, 4)},
        {SelectionColour(namPixels), "nampixelselection: " + Elements(namPixels, 4)},
        {SelectionColour(namPixels), "namsell/u: " + Text(g.namsell()) + ", " + Text(g.namselu())},
    };
}

KRL_SCRIPT(ControlDrawGUI)
{
    if (!g.debug())
        return;
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_colour(LIME);
    krl::draw_set_halign(0);
    // Must run before the stamp values are read below, or the text would show the numbers of an
    // earlier update.
    krl::CallScript(UpdateStampCoords);
    krl::draw_text(krl::device_mouse_x(0).Real() + 20, krl::device_mouse_y(0).Real() + 20,
        krl::CallScript(StringConcat, g.stampL(), g.stampR(), g.stampU(), g.stampD(), g.stampW(), g.stampH()));
    krl::draw_text(20, 20, g.teststr());
    krl::draw_set_halign(2);
    const std::vector<qor::ui::DebugRow> rows = qor::ui::DebugOverlayRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        krl::draw_set_colour(rows[i].colour);
        // Rows count from 1 here, so index 0 asks DebugRowY for row 1. With right alignment the
        // text ends two pixels short of the edge.
        krl::draw_text(g.idewidth() - 2, qor::ui::DebugRowY(g.workspace_y(), static_cast<int>(i) + 1), rows[i].text);
    }
}
