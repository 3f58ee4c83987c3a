#include "ui/kernels/InputEditing.h"

#include <algorithm>
#include <string_view>

#include "ui/kernels/MarkedText.h"

namespace qor::ui {

namespace {

constexpr std::u32string_view kDigits = U"1234567890";
constexpr std::u32string_view kTextCharacters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 -_";

bool TypesOverSelection(char32_t c, InputRestriction restriction)
{
    return (restriction == InputRestriction::Digits ? kDigits : kTextCharacters).find(c) != std::u32string_view::npos;
}

void RemoveLineBreakPairs(std::u32string& text)
{
    std::u32string kept;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            ++i;
        else
            kept += text[i];
    }
    text = std::move(kept);
}

}  // namespace

InputEditResult EditInput(InputEditState state, const InputKeys& keys, const std::optional<std::string>& clipboard,
    int limit, InputRestriction restriction)
{
    InputEditResult result;
    const size_t maxLength = size_t(std::max(limit, 0));
    std::u32string text = FromUtf8(state.text);
    bool selected = state.selectAll;
    if (state.selectAll) {
        if (keys.erase) {
            text.clear();
            selected = false;
        } else {
            if (keys.ctrl && keys.cut) {
                result.clipboard = ToUtf8(text);
                text.clear();
                selected = false;
            }
            if (keys.ctrl && keys.copy)
                result.clipboard = ToUtf8(text);
            // The runtime has already appended the character; a character of the set replaces the
            // selection, any other stays appended and the selection stays.
            if (keys.anyKey && TypesOverSelection(keys.lastChar, restriction)) {
                text = std::u32string(1, keys.lastChar);
                selected = false;
            }
        }
    }
    if (keys.ctrl && keys.selectAll && !text.empty())
        selected = true;
    if (keys.ctrl && keys.paste && clipboard && !clipboard->empty()) {
        // Cut to the limit once, before the line breaks go; only the characters that fit are read.
        std::u32string pasted = selected ? std::u32string() : text;
        pasted.resize(std::min(pasted.size(), maxLength));
        pasted += FromUtf8(Utf8Prefix(*clipboard, maxLength - pasted.size()));
        RemoveLineBreakPairs(pasted);
        text = std::move(pasted);
        selected = false;
    }
    // Typing past the limit loses one character a step.
    if (text.size() > maxLength)
        text.pop_back();
    if (restriction == InputRestriction::Digits)
        std::erase_if(text, [](char32_t c) { return c < U'0' || c > U'9'; });
    result.state = {ToUtf8(text), selected};
    return result;
}

}  // namespace qor::ui
