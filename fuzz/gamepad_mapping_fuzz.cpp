// The gamepad mapping reader over any text (a "gamecontrollerdb.txt" or the environment's record):
// every record it takes must write a text form that parses again to the same text, and every layout
// position of every mapping must read inside its range from raw controls at their extremes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Input/Gamepad_Mapping.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (FuzzQuiet_Start(), true);
    static_cast<void>(quiet);
    const std::string text(reinterpret_cast<const char*>(data), size);
    GamepadMappings_Load(text.c_str(), static_cast<int>(text.size()));
    const float axes[3] = {-1.0f, 0.0f, 1.0f};
    const float buttons[2] = {0.0f, 1.0f};
    const int32_t hats[1] = {15};
    for (const GamepadMapping* mapping = GamepadMappings_Head(); mapping != nullptr; mapping = mapping->next) {
        const std::string form = mapping->ToText();
        GamepadMapping* again = GamepadMapping_Parse(form.c_str());
        FuzzCheck(again != nullptr);
        FuzzCheck(again->ToText() == form);
        delete again;
        for (int entry = 0; entry < GAMEPAD_MAPPING_ENTRIES; ++entry) {
            const float value = GamepadMapping_Value(*mapping, entry, axes, 3, buttons, 2, hats, 1);
            FuzzCheck(value >= -1.0f && value <= 1.0f);
        }
    }
    GamepadMappings_Clear();
    return 0;
}
