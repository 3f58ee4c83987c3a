#include "Files/Debug/ErrorDialog.h"

#include <cstring>
#include <iostream>

namespace {

constexpr int RULE_LENGTH = 43;
constexpr const char* TAB_AS_SPACES = "       ";
constexpr size_t LIMIT_MARGIN = 255;

platform::WindowSystem* s_windowSystem = nullptr;
// The dialog's request record: Clear forgets its text, Copy reads it.
platform::ErrorDialogRequest s_request;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Backs off over UTF-8 continuation bytes so a cut never splits a character.
void CutAtCharacter(std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return;
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    text.resize(limit);
}

}  // namespace

void ErrorDialog_SetWindowSystem(platform::WindowSystem* system) { s_windowSystem = system; }

std::string ErrorDialog_LayOut(const char* text)
{
    if (text == nullptr)
        text = "";
    std::string laidOut = "\r\n" + std::string(RULE_LENGTH, '_') + "\r\n";
    for (const char* cursor = text; *cursor != '\0'; ++cursor) {
        if (*cursor == '\t') {
            laidOut += TAB_AS_SPACES;
        } else if (IsLineEnd(*cursor)) {
            // The second character of a pair belongs to the same line end.
            if (IsLineEnd(cursor[1]))
                ++cursor;
            laidOut += "\r\n";
        } else {
            laidOut += *cursor;
        }
    }
    CutAtCharacter(laidOut, 2 * std::strlen(text) + LIMIT_MARGIN);
    return laidOut;
}

void ErrorDialog_Text(const char* text)
{
    s_request.text = ErrorDialog_LayOut(text);
    s_request.showIgnore = false;
    ErrorDialog_Show(s_request);
}

int ErrorDialog_Show(platform::ErrorDialogRequest& request)
{
    if (s_windowSystem == nullptr)
        return request.showIgnore ? 0 : 1;
    const platform::ErrorDialogChoice choice = platform::ShowErrorDialog(*s_windowSystem, request, std::cerr);
    return choice == platform::ErrorDialogChoice::Abort ? 1 : 0;
}
