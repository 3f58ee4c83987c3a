// The popups' costs in the editor: opening a popup of the preferences' size, two columns with four
// input boxes, three switches and Ok (goal: 50 ms), and a frame of that popup with a focused input
// box: every widget's Step and the Draws of the window and its widgets (goal: 2 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using bench::RunEditor;

// Event types handed to event_perform, each with sub-event 0.
constexpr int EV_STEP = 3, EV_DRAW = 8;

// Runs `step` once inside a started editor; the benchmark loop is in `step` itself. If the editor
// does not start, the benchmark is reported as an error instead of giving a time.
void Run(benchmark::State& state, const std::function<void()>& step, bool drawn)
{
    if (!RunEditor(step, drawn))
        state.SkipWithError("the editor did not start");
}

// A box is four parallel parts: caption, row labels, row kinds and row values, so entry n of the
// last three describes one row. Here that is a single unlabelled row, whose value pairs the
// switch's definition with 1.
krl::Value SwitchBox(const char* caption)
{
    const krl::Value definition = krl::Value::Array({"DEFAULT", krl::asset_get_index("BtScrDefault"), "Off", "On"});
    return krl::Value::Array({caption, krl::Value::Array({""}), krl::Value::Array({9}),
        krl::Value::Array({krl::Value::Array({definition, 1})})});
}

// The preferences' table: three extension lists over the autosave interval; three switch boxes.
krl::Value PreferencesTable()
{
    const krl::Value extensions
        = krl::Value::Array({"File extensions", krl::Value::Array({"Indexed palettes", "System palettes", "OAM dumps"}),
            krl::Value::Array({2, 3, 4}), krl::Value::Array({"datpal", "pal", "oam"})});
    const krl::Value interval = krl::Value::Array(
        {"Autosave", krl::Value::Array({"Interval"}), krl::Value::Array({5}), krl::Value::Array({300})});
    // The outer array holds the columns and each column its boxes: 3 + 1 input rows on the left,
    // three one-row switch boxes on the right.
    return krl::Value::Array({krl::Value::Array({extensions, interval}),
        krl::Value::Array({SwitchBox("One"), SwitchBox("Two"), SwitchBox("Three")})});
}

krl::Value OpenPopup(const krl::Value& table)
{
    krl::CallScript(CreatePopup, qor::object::obj_popup);
    // Index 0 is the new popup only while no other is open, so a caller that opens repeatedly must
    // close each one first.
    const krl::Value window = krl::instance_find(qor::object::obj_popup, 0);
    krl::With(window, [&] { krl::CallScript(PopupBuild, "Preferences", 340, 250, table); });
    return window;
}

void OpenPreferencesSized(benchmark::State& state, bool drawn)
{
    Run(
        state,
        [&] {
            // Built once before the loop, so the table's own cost stays out of the time.
            const krl::Value table = PreferencesTable();
            for (auto _ : state) {
                const krl::Value window = OpenPopup(table);
                state.PauseTiming();
                // Closed with the clock stopped: only the opening is measured, and the next
                // OpenPopup finds its own window at index 0.
                krl::With(window, [] { krl::CallScript(BtScrCancel); });
                state.ResumeTiming();
            }
        },
        drawn);
}
void OpenPreferencesSizedNull(benchmark::State& state) { OpenPreferencesSized(state, false); }
void OpenPreferencesSizedGl(benchmark::State& state) { OpenPreferencesSized(state, true); }
BENCHMARK(OpenPreferencesSizedNull)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenPreferencesSizedGl)->Unit(benchmark::kMillisecond);

// The popup's input boxes and its buttons and switches.
std::vector<krl::Value> PopupWidgets()
{
    // Input boxes come first, then buttons. The `popupbtn` test keeps out buttons that do not
    // belong to a popup.
    std::vector<krl::Value> found;
    for (int n = 0; n < krl::instance_number(qor::object::obj_input_box).Int(); ++n)
        found.push_back(krl::instance_find(qor::object::obj_input_box, n));
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (button.Member("popupbtn").Truthy())
            found.push_back(button);
    }
    return found;
}

void FrameWithFocusedBox(benchmark::State& state)
{
    Run(
        state,
        [&] {
            const krl::Value window = OpenPopup(PreferencesTable());
            const krl::Value box = krl::instance_find(qor::object::obj_input_box, 0);
            // Focus is set directly on the first input box, with no click to simulate.
            box.SetMember("boxfocus", true);
            // Gathered once, after the popup is built, so the instance lookups are not counted in
            // the frame.
            const std::vector<krl::Value> widgets = PopupWidgets();
            const krl::Value surface = krl::surface_create(640, 360);
            krl::surface_set_target(surface);
            for (auto _ : state) {
                // All Steps run before the first Draw, and the window is drawn before its widgets
                // so that it does not cover them.
                for (const krl::Value& widget : widgets)
                    krl::With(widget, [] { krl::event_perform(EV_STEP, 0); });
                krl::With(window, [] { krl::event_perform(EV_DRAW, 0); });
                for (const krl::Value& widget : widgets)
                    krl::With(widget, [] { krl::event_perform(EV_DRAW, 0); });
            }
            krl::surface_reset_target();
            krl::surface_free(surface);
            // Reported beside the time, since the frame's cost grows with the number of widgets
            // stepped and drawn.
            state.counters["widgets"] = static_cast<double>(widgets.size());
        },
        true);
}
BENCHMARK(FrameWithFocusedBox)->Unit(benchmark::kMicrosecond);

}  // namespace
