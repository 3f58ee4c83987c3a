#pragma once
// One step of an input box's editing: the typed text arrives in the shared keyboard buffer, the only
// selection is the whole text, and the clipboard shortcuts act on the whole text. The caret stays at
// the end. Texts are UTF-8; the limit counts characters.

#include <optional>
#include <string>

namespace qor::ui {

enum class InputRestriction { Digits, Text };

// The keys of this step: the shortcuts count when Ctrl is held and the letter went down this step.
struct InputKeys {
    bool erase = false;  // Backspace or Delete went down
    bool ctrl = false;
    bool selectAll = false, copy = false, paste = false, cut = false;  // A, C, V, X went down
    bool anyKey = false;
    char32_t lastChar = 0;
};

struct InputEditState {
    std::string text;  // the keyboard buffer, with this step's typing already in it
    bool selectAll = false;
};

struct InputEditResult {
    InputEditState state;                  // the box's new text, which the buffer takes back
    std::optional<std::string> clipboard;  // text to put on the clipboard
};

// `clipboard` is the clipboard's text, or nothing when it holds none; an empty text counts as none.
InputEditResult EditInput(InputEditState state, const InputKeys& keys, const std::optional<std::string>& clipboard,
    int limit, InputRestriction restriction);

}  // namespace qor::ui
