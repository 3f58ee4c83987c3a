// What the window system hands over as text, over any bytes: text input events through the event
// translator (`EventTranslator::Translate`), dropped files and texts, and the clipboard text as
// `clipboard_get_text` and `clipboard_has_text` read it. A typed character is a code point
// (at most U+10FFFF, no surrogate), and the characters, written back as UTF-8, are the text with its
// malformed bytes left out, the whole text when it is plain ASCII; a drop gives nothing and its text is
// freed (the leak check sees one that is not); the clipboard text comes back whole.
//
// Input: records, each a kind byte (modulo 3: text input, drop, clipboard), a length byte, then that
// many bytes of text (cut at a NUL, as SDL's texts are; a text input at 31 bytes).

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Window/Run_Window.h"
#include "FuzzCheck.h"
#include "platform/null/null_window_system.h"
#include "platform/sdl/events.h"

using builtin_calls::Call;

namespace {

bool IsSubsequence(const std::string& part, const std::string& whole)
{
    size_t at = 0;
    for (const char byte : whole) {
        if (at < part.size() && part[at] == byte)
            ++at;
    }
    return at == part.size();
}

void CheckTextInput(platform::sdl::EventTranslator& translator, const std::string& text)
{
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    std::copy_n(text.begin(), std::min(text.size(), sizeof event.text.text - 1), event.text.text);
    const std::string sent = event.text.text;
    std::deque<platform::Event> out;
    translator.Translate(event, out);
    std::string typed;
    for (const platform::Event& character : out) {
        FuzzCheck(character.kind == platform::EventKind::Character);
        FuzzCheck(character.character <= 0x10FFFF && (character.character < 0xD800 || character.character > 0xDFFF));
        char bytes[4];
        char* end = bytes;
        UTF8_PutChar(&end, character.character);
        typed.append(bytes, end);
    }
    FuzzCheck(IsSubsequence(typed, sent));
    if (std::all_of(sent.begin(), sent.end(), [](char byte) { return (byte & 0x80) == 0; }))
        FuzzCheck(typed == sent);
}

void CheckDrop(platform::sdl::EventTranslator& translator, const std::string& text, bool isFile)
{
    SDL_Event event{};
    event.drop.type = isFile ? SDL_DROPFILE : SDL_DROPTEXT;
    event.drop.file = SDL_strdup(text.c_str());
    std::deque<platform::Event> out;
    translator.Translate(event, out);
    FuzzCheck(out.empty());
}

void CheckClipboard(platform::NullWindowSystem& system, const std::string& text)
{
    system.SetClipboardText(text);
    FuzzCheck(Call(F_ClipboardHasText).val == (text.empty() ? 0.0 : 1.0));
    const RValue read = Call(F_ClipboardGetText);
    FuzzCheck(read.Kind() == VALUE_STRING && RValue::GetText(&read) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::NullWindowSystem system;
    Window_SetSystem(&system);
    platform::sdl::EventTranslator translator{[](bool) {}, [](Uint32) { return std::optional<platform::Size>{}; }};
    for (size_t at = 0; at + 2 <= size;) {
        const int kind = data[at] % 3;
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        std::string text(reinterpret_cast<const char*>(data) + at + 2, length);
        text = text.c_str();
        at += 2 + length;
        if (kind == 0)
            CheckTextInput(translator, text);
        else if (kind == 1)
            CheckDrop(translator, text, (length & 1) != 0);
        else
            CheckClipboard(system, text);
    }
    Window_SetSystem(nullptr);
    return 0;
}
