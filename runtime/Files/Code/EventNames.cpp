#include "Files/Code/EventNames.h"

#include <cstdio>
#include <span>

#include "Files/Services/CodeServices.h"

namespace {

// ---- Tables ----
// A row names the numbers first .. last. A plain row's text is the name itself; a numbered row's
// text is a format given number - base (%d) or the number itself as a character (%c).
enum class RowForm { Plain, Numbered, Character };

struct NameRow {
    int first;
    int last;
    const char* text;
    RowForm form = RowForm::Plain;
    int base = 0;
};

constexpr NameRow KEY_NAMES[] = {
    {0, 0, "<no key>"},
    {1, 1, "<any key>"},
    {8, 8, "<Backspace>"},
    {9, 9, "<Tab>"},
    {13, 13, "<Enter>"},
    {16, 16, "<Shift>"},
    {17, 17, "<Ctrl>"},
    {18, 18, "<Alt>"},
    {27, 27, "<Escape>"},
    {32, 32, "<Space>"},
    {33, 33, "<Page Up>"},
    {34, 34, "<Page Down>"},
    {35, 35, "<End>"},
    {36, 36, "<Home>"},
    {37, 37, "<Left>"},
    {38, 38, "<Up>"},
    {39, 39, "<Right>"},
    {40, 40, "<Down>"},
    {45, 45, "<Insert>"},
    {46, 46, "<Delete>"},
    {48, 57, "%c-key", RowForm::Character},
    {65, 90, "%c-key", RowForm::Character},
    {96, 105, "Keypad-%d", RowForm::Numbered, 96},
    {106, 106, "Keypad *"},
    {107, 107, "Keypad +"},
    {109, 109, "Keypad -"},
    {110, 110, "Keypad ."},
    {111, 111, "Keypad /"},
    {112, 123, "F%d", RowForm::Numbered, 111},
};

constexpr NameRow MOUSE_NAMES[] = {
    {0, 0, "Left Button"},
    {1, 1, "Right Button"},
    {2, 2, "Middle Button"},
    {3, 3, "No Button"},
    {4, 4, "Left Pressed"},
    {5, 5, "Right Pressed"},
    {6, 6, "Middle Pressed"},
    {7, 7, "Left Released"},
    {8, 8, "Right Released"},
    {9, 9, "Middle Released"},
    {10, 10, "Mouse Enter"},
    {11, 11, "Mouse Leave"},
    {16, 16, "Joystick 1 Left"},
    {17, 17, "Joystick 1 Right"},
    {18, 18, "Joystick 1 Up"},
    {19, 19, "Joystick 1 Down"},
    {21, 28, "Joystick 1 Button %d", RowForm::Numbered, 20},
    {31, 31, "Joystick 2 Left"},
    {32, 32, "Joystick 2 Right"},
    {33, 33, "Joystick 2 Up"},
    {34, 34, "Joystick 2 Down"},
    {36, 43, "Joystick 2 Button %d", RowForm::Numbered, 35},
    {50, 50, "Glob Left Button"},
    {51, 51, "Glob Right Button"},
    {52, 52, "Glob Middle Button"},
    {53, 53, "Glob Left Pressed"},
    {54, 54, "Glob Right Pressed"},
    {55, 55, "Glob Middle Pressed"},
    {56, 56, "Glob Left Released"},
    {57, 57, "Glob Right Released"},
    {58, 58, "Glob Middle Released"},
    {60, 60, "Mouse Wheel Up"},
    {61, 61, "Mouse Wheel Down"},
};

constexpr NameRow OTHER_NAMES[] = {
    {0, 0, "Outside Room"},
    {1, 1, "Intersect Boundary"},
    {2, 2, "Game Start"},
    {3, 3, "Game End"},
    {4, 4, "Room Start"},
    {5, 5, "Room End"},
    {6, 6, "No More Lives"},
    {7, 7, "Animation End"},
    {8, 8, "End Of Path"},
    {9, 9, "No More Health"},
    {10, 25, "User Defined %d", RowForm::Numbered, 10},
    {30, 30, "Close Button"},
    {40, 47, "Outside View %d", RowForm::Numbered, 40},
    {50, 57, "Boundary View %d", RowForm::Numbered, 50},
    {58, 58, "Animation Update"},
};

constexpr NameRow ASYNC_NAMES[] = {
    {60, 60, "Image Loaded"},
    {61, 61, "Sound Loaded"},
    {62, 62, "HTTP"},
    {63, 63, "Dialog"},
    {66, 66, "IAP"},
    {67, 67, "Cloud"},
    {68, 68, "Networking"},
    {69, 69, "Steam"},
    {70, 70, "Social"},
    {71, 71, "Push"},
    {72, 72, "Save-Load"},
    {73, 73, "Audio Recording"},
    {74, 74, "Audio Playback"},
    {75, 75, "System Event"},
};

constexpr int NAME_SIZE = 64;
constexpr int EVENT_NAME_SIZE = 512;

// ---- Lookup ----
template <int Size>
const char* LookUp(std::span<const NameRow> rows, int number, char (&buffer)[Size])
{
    for (const NameRow& row : rows) {
        if (number < row.first || number > row.last)
            continue;
        switch (row.form) {
        case RowForm::Plain:
            return row.text;
        case RowForm::Numbered:
            snprintf(buffer, Size, row.text, number - row.base);
            return buffer;
        case RowForm::Character:
            snprintf(buffer, Size, row.text, number);
            return buffer;
        }
    }
    return "<unknown>";
}

}  // namespace

const char* Event_GetKeyName(int code)
{
    static char buffer[NAME_SIZE];
    return LookUp(KEY_NAMES, code, buffer);
}

const char* Event_GetMouseName(int number)
{
    static char buffer[NAME_SIZE];
    return LookUp(MOUSE_NAMES, number, buffer);
}

const char* Event_GetOtherName(int number)
{
    static char buffer[NAME_SIZE];
    return LookUp(OTHER_NAMES, number, buffer);
}

const char* Event_GetAsyncName(int number)
{
    static char buffer[NAME_SIZE];
    return LookUp(ASYNC_NAMES, number, buffer);
}

const char* Event_GetName(int type, int number)
{
    static char buffer[EVENT_NAME_SIZE];
    constexpr int LAST_OTHER_EVENT = 59;
    switch (type) {
    case 0:
        return "Create Event";
    case 1:
        return "Destroy Event";
    case 2:
        snprintf(buffer, sizeof buffer, "Alarm Event for alarm %d", number);
        return buffer;
    case 3:
        snprintf(buffer, sizeof buffer, " Step Event%d", number);
        return buffer;
    case 4: {
        const char* objectName = g_CodeServices.objectName(number);
        snprintf(buffer, sizeof buffer, " Step Event%s", objectName != nullptr ? objectName : "");
        return buffer;
    }
    case 5:
        snprintf(buffer, sizeof buffer, "Keyboard Event for %s Key", Event_GetKeyName(number));
        return buffer;
    case 6:
        snprintf(buffer, sizeof buffer, "Mouse Event for %s", Event_GetMouseName(number));
        return buffer;
    case 7:
        if (number > LAST_OTHER_EVENT)
            snprintf(buffer, sizeof buffer, "Async Event: %s", Event_GetAsyncName(number));
        else
            snprintf(buffer, sizeof buffer, "Other Event: %s", Event_GetOtherName(number));
        return buffer;
    case 8:
        return "Draw Event";
    case 9:
        snprintf(buffer, sizeof buffer, "Key Press Event for %s Key", Event_GetKeyName(number));
        return buffer;
    case 10:
        snprintf(buffer, sizeof buffer, "Key Release Event for %s Key", Event_GetKeyName(number));
        return buffer;
    case 14:
        return "PreCreate Event";
    default:
        return "<Unknown Event>";
    }
}
