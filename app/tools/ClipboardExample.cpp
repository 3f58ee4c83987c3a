// The clipboard library's example, placed in no room: every left press anywhere offers a PNG file to
// put on the clipboard, then, while the clipboard holds a picture, offers to save it as a PNG file.

#include "base/Controller.h"

namespace {

constexpr const char* PNG_FILTER = "Portable Network Graphic (*.png)|*.png";
constexpr const char* DEFAULT_NAME = "Untitled.png";

}  // namespace

// Global left pressed. The library's answers to the load and the dump are its own to report.
KRL_EVENT(obj_example, Mouse_53)
{
    const krl::Value source = krl::get_open_filename(PNG_FILTER, DEFAULT_NAME);
    if (source.Text() != "")
        krl::CallExtension<"clipboard_load_pngfile">(source);
    if (!krl::CallExtension<"clipboard_has_imgdata">().Truthy())
        return;
    const krl::Value target = krl::get_save_filename(PNG_FILTER, DEFAULT_NAME);
    if (target.Text() != "")
        krl::CallExtension<"clipboard_dump_pngfile">(target);
}
