// The clipboard export instance: it waits for its picture, exports it in its first draw and leaves
// nothing behind, with or without the clipboard library.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

using ClipboardExport = AppHarness;

constexpr const char* TEMPORARY = "_qor_tempclipboarddata.png";

struct Seen {
    double surfacesBefore = 0, surfacesAfter = 0;
    bool waitingKept = false, gone = false;
};

TEST_F(ClipboardExport, TheFirstDrawExportsAndCleansUp)
{
    static Seen seen;
    seen = {};
    const std::string file = root + "/save/" + TEMPORARY;
    ExpectCleanRun(Run([&](int frame) {
        const int object = qor::object::obj_clipboard;
        // The first frame's drawing makes the views' surfaces; the count starts after it.
        if (frame == 1)
            return true;
        if (frame == 2) {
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
        seen.waitingKept = krl::instance_number(object).Real() == 1;
        seen.surfacesAfter = krl::ds_list_size(g.surfaces()).Real();
        seen.gone = !std::filesystem::exists(file);
        return false;
    }));
    EXPECT_TRUE(seen.waitingKept);
    EXPECT_EQ(seen.surfacesAfter, seen.surfacesBefore);
    EXPECT_TRUE(seen.gone);
}

}  // namespace
