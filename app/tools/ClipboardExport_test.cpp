// The clipboard export instance: it waits for its picture, exports it in its first draw and leaves
// nothing behind, with or without the clipboard library.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "GameNames.h"
#include "Pixels.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/SorvexStandInFixtures.h"

namespace {

using ClipboardExport = AppHarness;

// The tests set up export instances in frame 2, let that frame's drawing run their draw event, and
// look at what remains in frame 3. The first works without the clipboard library and checks that
// the instance, its surface and its file are gone; the second checks the picture that reaches the
// library.
constexpr const char* TEMPORARY = "_qor_tempclipboarddata.png";

struct Seen {
    double surfacesBefore = 0, surfacesAfter = 0;
    bool waitingKept = false, gone = false;
};

TEST_F(ClipboardExport, TheFirstDrawExportsAndCleansUp)
{
    static Seen seen;
    // The record is static and outlives a run, so it is cleared for a repeated one.
    seen = {};
    const std::string file = root + "/save/" + TEMPORARY;
    ExpectCleanRun(Run([&](int frame) {
        const int object = qor::object::obj_clipboard;
        // The first frame's drawing makes the views' surfaces; the count starts after it.
        if (frame == 1)
            return true;
        if (frame == 2) {
            // Counted before the surface below is made, so an export that failed to free it would
            // leave the later count one higher.
            seen.surfacesBefore = krl::ds_list_size(g.surfaces()).Real();
            // One waits for its picture; the other is complete.
            krl::instance_create_depth(0, 0, 0, object);
            const krl::Value ready = krl::instance_create_depth(0, 0, 0, object);
            const krl::Value surface = krl::CallScript(SurfaceCreate, 8, 8);
            krl::variable_instance_set(ready, "filename", TEMPORARY);
            krl::variable_instance_set(ready, "mysurf", surface);
            krl::variable_instance_set(ready, "initialized", true);
            return true;
        }
        // Both instances have been through a draw by now. The one left is the one never marked
        // initialized, whose draw event returns at once.
        seen.waitingKept = krl::instance_number(object).Real() == 1;
        seen.surfacesAfter = krl::ds_list_size(g.surfaces()).Real();
        seen.gone = !std::filesystem::exists(file);
        return false;
    }));
    EXPECT_TRUE(seen.waitingKept);
    EXPECT_EQ(seen.surfacesAfter, seen.surfacesBefore);
    EXPECT_TRUE(seen.gone);
}

using ClipboardExportToTheLibrary = WithTheStandInDrawn;

// The colour of a PNG's top-left pixel.
std::vector<uint8_t> TopLeftColour(const std::string& bytes)
{
    sorvex::Image image;
    // Undecodable bytes give an empty vector, so the comparison fails instead of reading pixels
    // that are not there.
    if (!sorvex::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image))
        return {};
    return {image.rgba.begin(), image.rgba.begin() + 4};
}

TEST_F(ClipboardExportToTheLibrary, TwoExportsInOneFrameLeaveTheOneDrawnLastOnTheClipboard)
{
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1)
            return true;
        if (frame == 2) {
            // Red made first but deeper, so blue draws last.
            const std::pair<int, int> copies[]
                = {{krl::make_color_rgb(255, 0, 0).Int(), 10}, {krl::make_color_rgb(0, 0, 255).Int(), 0}};
            // Both instances use the same temporary name. That works because each draw event
            // saves, loads and deletes the file before the next instance draws.
            for (const auto& [colour, depth] : copies) {
                const krl::Value instance = krl::instance_create_depth(0, 0, depth, qor::object::obj_clipboard);
                const krl::Value surface = krl::CallScript(SurfaceCreate, 4, 4);
                krl::surface_set_target(surface);
                krl::draw_clear(colour);
                krl::surface_reset_target();
                krl::variable_instance_set(instance, "filename", krl::SaveArea() + TEMPORARY);
                krl::variable_instance_set(instance, "mysurf", surface);
                // Set last, once the name and the picture are in place, as the draw event acts on
                // them as soon as this is true.
                krl::variable_instance_set(instance, "initialized", true);
            }
            return true;
        }
        EXPECT_EQ(krl::instance_number(qor::object::obj_clipboard).Real(), 0);
        return false;
    }));
    // Opaque blue, from the instance at depth 0; red at depth 10 was exported first and then
    // replaced.
    EXPECT_EQ(TopLeftColour(ReadFile(clipboard)), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_FALSE(std::filesystem::exists(root + "/save/" + TEMPORARY));
}

}  // namespace
