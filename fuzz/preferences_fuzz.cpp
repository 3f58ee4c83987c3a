// The preferences reader on the editor started in process: the input is the save area's
// "preferences.dat", its bytes made into the text `SettingsLoad` reads (`TextOfBytes`, as
// `StringLoad` makes it) and taken as `SettingsLoad` takes it (`TakeSettings`), in memory rather
// than through a file written, read and set aside for every input. Whatever the file held, the
// editor ends up with a zoom of 1 or more and within the display, and what it would save reads back
// as current to the same text. A runtime error ends the run with a failure and stops the target.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "EditorFuzz.h"
#include "FuzzCheck.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/ByteText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = qor::shell::TextOfBytes(std::span(data, size));
    PersistentEditor::Run([&] {
        FuzzCheck(g.zoom() >= 1);
        TakeSettings(krl::Value(text));
        FuzzCheck(g.zoom() >= 1 && g.zoom() <= g.zoommax());
        const krl::Value saved = SettingsText();
        FuzzCheck(TakeSettings(saved));
        FuzzCheck(SettingsText().Text() == saved.Text());
    });
    return 0;
}
