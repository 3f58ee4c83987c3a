// The preferences reader (`SettingsLoad`) on the editor started in process: the input is the save
// area's "preferences.dat", which the start-up reads, and which is read once more in the first frame.
// Whatever the file held, the editor ends up with a zoom of 1 or more, a file it can read back as
// current, and no runtime error (which ends the run with a failure and stops the target).

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FormatReaderFuzz.h"
#include "FuzzCheck.h"
#include "base/Controller.h"
#include "base/Shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The set-aside copies of earlier inputs would only lengthen the search for a free name.
    EditorFuzz_PrepareOnce();
    for (const auto& file : std::filesystem::directory_iterator(FuzzSandbox_PathOf(FuzzArea::Save, ""))) {
        if (file.path().extension() == ".bak")
            std::filesystem::remove(file.path());
    }
    return FormatReaderFuzz(data, size, "preferences.dat", FuzzChoice::None, [](int) {
        FuzzCheck(g.zoom() >= 1);
        krl::CallScript(SettingsLoad);
        FuzzCheck(g.zoom() >= 1 && g.zoom() <= g.zoommax());
        const krl::Value list = krl::ds_list_create();
        krl::ds_list_read(list, krl::CallScript(StringLoad, "preferences.dat"));
        FuzzCheck(krl::ds_list_find_value(list, 0) == g.settingsformatversion());
        krl::ds_list_destroy(list);
    });
}
