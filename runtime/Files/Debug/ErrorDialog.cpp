#include "Files/Debug/ErrorDialog.h"

#include <iostream>
#include <string>

namespace {

constexpr int RULE_LENGTH = 43;
constexpr const char* TAB_AS_SPACES = "       ";

platform::WindowSystem* s_windowSystem = nullptr;
// The dialog's request record: Clear forgets its text, Copy reads it.
platform::ErrorDialogRequest s_request;

std::string LaidOutText(const char* text)
{
    std::string laidOut = "\r\n" + std::string(RULE_LENGTH, '_') + "\r\n";
    for (const char* cursor = text; *cursor != '\0'; ++cursor) {
        switch (*cursor) {
        case '\t':
            laidOut += TAB_AS_SPACES;
            break;
        case '\r':
            if (cursor[1] == '\n')
                ++cursor;
            laidOut += "\r\n";
            break;
        case '\n':
            laidOut += "\r\n";
            break;
        default:
            laidOut += *cursor;
            break;
        }
    }
    return laidOut;
}

}  // namespace

void ErrorDialog_SetWindowSystem(platform::WindowSystem* system) { s_windowSystem = system; }

bool ErrorDialog_Text(const char* text, bool showIgnore)
{
    s_request.text = LaidOutText(text != nullptr ? text : "");
    s_request.showIgnore = showIgnore;
    return ErrorDialog_Show(s_request) == 1;
}

int ErrorDialog_Show(platform::ErrorDialogRequest& request)
{
    if (s_windowSystem == nullptr)
        return request.showIgnore ? 0 : 1;
    const platform::ErrorDialogChoice choice = platform::ShowErrorDialog(*s_windowSystem, request, std::cerr);
    return choice == platform::ErrorDialogChoice::Abort ? 1 : 0;
}
