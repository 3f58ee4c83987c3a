// Edits an input box's text through the desktop's clipboard, as the editor's boxes do, and prints the
// box's text. Usage:
//   clipboard_probe copy <text> <seconds>   Ctrl+A, Ctrl+C, then keeps the window up while others read
//   clipboard_probe paste <limit>           Ctrl+V into an empty box of that limit; prints its length
//                                           and, up to 64 characters, its text

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "platform/sdl/sdl_window_system.h"
#include "ui/kernels/InputEditing.h"

namespace {

qor::ui::InputEditResult Press(
    const std::string& text, bool selectAll, char letter, const std::optional<std::string>& clipboard, int limit)
{
    qor::ui::InputKeys keys;
    keys.ctrl = true;
    keys.anyKey = true;
    keys.selectAll = letter == 'A';
    keys.copy = letter == 'C';
    keys.paste = letter == 'V';
    keys.lastChar = char32_t(letter - 'A' + 1);
    return qor::ui::EditInput({text, selectAll}, keys, clipboard, limit, qor::ui::InputRestriction::Text);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "copy" && argc == 4) || (mode == "paste" && argc == 3))) {
        std::cerr << "usage: clipboard_probe copy <text> <seconds> | paste <limit>\n";
        return 2;
    }
    platform::sdl::SdlWindowSystem system;
    platform::WindowDescription description;
    description.caption = "clipboard probe";
    description.clientSize = {64, 64};
    // The X clipboard is owned through a window.
    const platform::OpenWindowResult opened = system.OpenWindow(description);
    if (!opened.window) {
        std::cerr << "no window: " << opened.error << "\n";
        return 1;
    }
    if (mode == "copy") {
        const auto selected = Press(argv[2], false, 'A', std::nullopt, 32);
        const auto copied = Press(selected.state.text, selected.state.selectAll, 'C', std::nullopt, 32);
        if (!copied.clipboard || !system.SetClipboardText(*copied.clipboard)) {
            std::cout << "nothing copied" << std::endl;
            return 1;
        }
        std::cout << "copied" << std::endl;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(argv[3]));
        platform::Event event;
        while (std::chrono::steady_clock::now() < end) {
            while (system.PollEvent(event)) { }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }
    const std::string clipboard = system.ClipboardText();
    const auto start = std::chrono::steady_clock::now();
    const auto pasted
        = Press("", false, 'V', clipboard.empty() ? std::nullopt : std::optional(clipboard), std::stoi(argv[2]));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::cerr << "edited in " << took.count() << " ms\n";
    std::cout << pasted.state.text.size() << " " << pasted.state.text.substr(0, 64) << std::endl;
    return 0;
}
