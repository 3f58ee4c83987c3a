#include "Files/Code/EventNames.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/Services/CodeServices.h"

namespace {

struct NameCase {
    int number;
    const char* name;
};

void ExpectNames(const char* (*lookup)(int), std::initializer_list<NameCase> cases)
{
    for (const NameCase& entry : cases)
        EXPECT_STREQ(lookup(entry.number), entry.name) << "number " << entry.number;
}

TEST(EventNames, KeyNamesCoverFixedNamesAndTheNumberedRanges)
{
    ExpectNames(Event_GetKeyName,
        {
            {0, "<no key>"},
            {13, "<Enter>"},
            {46, "<Delete>"},
            {47, "<unknown>"},
            {48, "0-key"},
            {57, "9-key"},
            {64, "<unknown>"},
            {65, "A-key"},
            {90, "Z-key"},
            {91, "<unknown>"},
            {96, "Keypad-0"},
            {100, "Keypad-4"},
            {105, "Keypad-9"},
            {106, "Keypad *"},
            {108, "<unknown>"},
            {111, "Keypad /"},
            {112, "F1"},
            {123, "F12"},
            {124, "<unknown>"},
            {-1, "<unknown>"},
        });
}

TEST(EventNames, MouseOtherAndAsyncNames)
{
    ExpectNames(Event_GetMouseName,
        {
            {0, "Left Button"},
            {11, "Mouse Leave"},
            {12, "<unknown>"},
            {20, "<unknown>"},
            {21, "Joystick 1 Button 1"},
            {28, "Joystick 1 Button 8"},
            {29, "<unknown>"},
            {36, "Joystick 2 Button 1"},
            {43, "Joystick 2 Button 8"},
            {58, "Glob Middle Released"},
            {59, "<unknown>"},
            {61, "Mouse Wheel Down"},
        });
    ExpectNames(Event_GetOtherName,
        {
            {9, "No More Health"},
            {10, "User Defined 0"},
            {25, "User Defined 15"},
            {26, "<unknown>"},
            {30, "Close Button"},
            {40, "Outside View 0"},
            {47, "Outside View 7"},
            {48, "<unknown>"},
            {50, "Boundary View 0"},
            {57, "Boundary View 7"},
            {58, "Animation Update"},
            {59, "<unknown>"},
        });
    ExpectNames(Event_GetAsyncName,
        {
            {59, "<unknown>"},
            {60, "Image Loaded"},
            {62, "HTTP"},
            {64, "<unknown>"},
            {72, "Save-Load"},
            {75, "System Event"},
            {76, "<unknown>"},
        });
}

const char* NameOfObject(int objectIndex) { return objectIndex == 3 ? "obj_player" : nullptr; }

TEST(EventNames, EventNamesByType)
{
    g_CodeServices.objectName = NameOfObject;
    struct Case {
        int type;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "Create Event"},
        {1, 0, "Destroy Event"},
        {2, 4, "Alarm Event for alarm 4"},
        {3, 0, " Step Event0"},
        {4, 3, " Step Eventobj_player"},
        {4, 9, " Step Event"},
        {5, 13, "Keyboard Event for <Enter> Key"},
        {6, 21, "Mouse Event for Joystick 1 Button 1"},
        {7, 62, "Async Event: HTTP"},
        {7, 59, "Other Event: <unknown>"},
        {7, 4, "Other Event: Room Start"},
        {8, 0, "Draw Event"},
        {9, 65, "Key Press Event for A-key Key"},
        {10, 123, "Key Release Event for F12 Key"},
        {12, 0, "<Unknown Event>"},
        {14, 0, "PreCreate Event"},
    };
    for (const Case& entry : cases)
        EXPECT_STREQ(Event_GetName(entry.type, entry.number), entry.name) << entry.type << "," << entry.number;
    g_CodeServices = CodeServices{};
}

}  // namespace
