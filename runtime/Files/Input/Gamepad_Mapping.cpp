/*
 * Parses controller mapping records into entries, keeps the registered ones in a list, and turns
 * raw pad state into the standard layout. GamepadMapping_Parse builds a mapping that the caller
 * owns; GamepadMappings_Add moves it to the list, where GamepadMapping_Find looks it up by GUID.
 * For a pad with a mapping, GamepadMapping_Apply evaluates the entries through
 * GamepadMapping_Value and passes the result to the slot. The list has no lock, so its users must
 * stay on one thread.
 */
#include "Files/Input/Gamepad_Mapping.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"
#include "Files/Input/Gamepad_Slot.h"
#include "platform/gamepads.h"

namespace {

// The position in this array is the entry number used everywhere else. Entries 0 to 15 are also
// mapped buttons 0 to 15, entries 16 to 27 are the axes in threes (full, "+", "-"), and "back"
// comes last. Changing the order breaks OutputRange, IsFullAxis, FULL_AXES and the button loop in
// GamepadMapping_Apply.
constexpr const char* KEY_NAMES[GAMEPAD_MAPPING_ENTRIES]
    = {"a", "b", "x", "y", "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger", "guide", "start",
        "leftstick", "rightstick", "dpup", "dpdown", "dpleft", "dpright", "leftx", "+leftx", "-leftx", "lefty",
        "+lefty", "-lefty", "rightx", "+rightx", "-rightx", "righty", "+righty", "-righty", "back"};

// The full axes of the layout and their "+" and "-" halves.
constexpr int FULL_AXES[GAMEPAD_MAPPED_AXES] = {16, 19, 22, 25};
constexpr int BACK_ENTRY = 28;

// Newest mapping first, linked through next. The list owns its mappings.
GamepadMapping* s_head = nullptr;

bool IsFullAxis(int entry) { return entry == 16 || entry == 19 || entry == 22 || entry == 25; }

struct Range {
    float low, high;
};

// The range a 0..1 source value is stretched over. Entry 20, "+lefty", gives (20 - 16) % 3 = 1 and
// so 0..1; entry 21, "-lefty", gives 2 and so -1..0. Buttons and triggers use 0..1.
Range OutputRange(int entry)
{
    if (entry >= 16 && entry <= 27) {
        switch ((entry - 16) % 3) {
        case 0:
            return {-1.0f, 1.0f};
        case 1:
            return {0.0f, 1.0f};
        default:
            return {-1.0f, 0.0f};
        }
    }
    return {0.0f, 1.0f};
}

// A decimal number as atoi reads it (sign, digits), held to the int range; *end gets the first
// character after the digits.
int32_t ReadNumber(const char* text, const char** end)
{
    const char* cursor = text;
    bool negative = false;
    if (*cursor == '+' || *cursor == '-')
        negative = *cursor++ == '-';
    int64_t value = 0;
    while (*cursor >= '0' && *cursor <= '9') {
        // Held at INT_MAX + 1 at every digit, so a long run of digits cannot overflow the 64-bit
        // value. The extra one lets "-2147483648" come out exactly; the positive "2147483648" is
        // cut to 2147483647 at the return.
        value = std::min<int64_t>(value * 10 + (*cursor - '0'), int64_t{INT_MAX} + 1);
        ++cursor;
    }
    if (end != nullptr)
        *end = cursor;
    return static_cast<int32_t>(negative ? -value : std::min<int64_t>(value, INT_MAX));
}

int32_t PlatformOf(const char* value)
{
    if (strcasecmp(value, "windows") == 0)
        return GAMEPAD_PLATFORM_WINDOWS;
    if (strcasecmp(value, "mac os x") == 0)
        return GAMEPAD_PLATFORM_MAC;
    if (strcasecmp(value, "linux") == 0)
        return GAMEPAD_PLATFORM_LINUX;
    if (strcasecmp(value, "android") == 0)
        return GAMEPAD_PLATFORM_ANDROID;
    // A platform name not listed above counts as Windows.
    return GAMEPAD_PLATFORM_WINDOWS;
}

const char* PlatformName(int32_t platform)
{
    switch (platform) {
    case GAMEPAD_PLATFORM_MAC:
        return "Mac OS X";
    case GAMEPAD_PLATFORM_ANDROID:
        return "android";
    case GAMEPAD_PLATFORM_LINUX:
        return "linux";
    default:
        return "Windows";
    }
}

int EntryOfKey(const char* key)
{
    for (int entry = 0; entry < GAMEPAD_MAPPING_ENTRIES; ++entry)
        if (strcasecmp(key, KEY_NAMES[entry]) == 0)
            return entry;
    // Callers skip an unknown key, so a record with extra keys still loads.
    return -1;
}

// A half-axis key ("+leftx", "-lefty") reads its raw axis as that half unless the value gives a sign.
void ParseValue(GamepadMappingEntry& entry, const char* key, const char* value)
{
    // "+leftx:a2" reads the upper half of axis 2 because of the key, and "leftx:-a2" the lower
    // half because of the value. A sign on the value replaces the one from the key.
    int32_t flags = *key == '+' ? GAMEPAD_ENTRY_PLUS : *key == '-' ? GAMEPAD_ENTRY_MINUS : 0;
    if (*value == '+' || *value == '-') {
        flags = *value == '+' ? GAMEPAD_ENTRY_PLUS : GAMEPAD_ENTRY_MINUS;
        ++value;
    }
    const char* end = nullptr;
    switch (*value) {
    case 'a':
        entry = {GAMEPAD_ENTRY_AXIS, ReadNumber(value + 1, &end), -1, flags};
        if (*end == '~')
            entry.flags |= GAMEPAD_ENTRY_TILDE;
        return;
    case 'b':
        entry = {GAMEPAD_ENTRY_BUTTON, ReadNumber(value + 1, nullptr), -1, flags};
        return;
    case 'h': {
        // The hat number, ".", then the mask (read after the dot, so a hat of any number of digits
        // reads right); without the dot the mask is 0.
        const int32_t hat = ReadNumber(value + 1, &end);
        const int32_t mask = *end == '.' ? ReadNumber(end + 1, nullptr) : 0;
        entry = {GAMEPAD_ENTRY_HAT, hat, mask, flags};
        return;
    }
    default:
        // The entry keeps what it held, so one bad value does not spoil the rest of the record.
        OutputConsole->Output("Unable to parse gamepad mapping value - %s", value);
    }
}

// The source value of one entry, or false when the entry does not apply. An index outside the raw
// arrays names nothing, so its entry never applies.
bool SourceValue(const GamepadMappingEntry& entry, const float* axes, int axisCount, const float* buttons,
    int buttonCount, const int32_t* hats, int hatCount, float* out)
{
    switch (entry.type) {
    case GAMEPAD_ENTRY_AXIS: {
        if (entry.index < 0 || entry.index >= axisCount)
            return false;
        const float value = axes[entry.index];
        // A half applies only while the axis is on its side, which lets GamepadMapping_Value go on
        // to the next candidate. The lower half is shifted up by one: -0.25 becomes 0.75, and the
        // range -1..0 turns it back into -0.25. Without a sign the whole travel is squeezed into
        // 0..1, so -0.5 becomes 0.25.
        if ((entry.flags & GAMEPAD_ENTRY_PLUS) != 0) {
            *out = value;
            return value >= 0.0f;
        }
        if ((entry.flags & GAMEPAD_ENTRY_MINUS) != 0) {
            *out = value + 1.0f;
            return value <= 0.0f;
        }
        *out = (value + 1.0f) / 2.0f;
        return true;
    }
    case GAMEPAD_ENTRY_BUTTON:
        if (entry.index < 0 || entry.index >= buttonCount)
            return false;
        *out = buttons[entry.index];
        return true;
    case GAMEPAD_ENTRY_HAT:
        if (entry.index < 0 || entry.index >= hatCount)
            return false;
        *out = (hats[entry.index] & entry.hatMask) != 0 ? 1.0f : 0.0f;
        return true;
    default:
        return false;
    }
}

}  // namespace

const char* GamepadMapping_KeyName(int entry)
{
    return entry >= 0 && entry < GAMEPAD_MAPPING_ENTRIES ? KEY_NAMES[entry] : "";
}

// Each field ends in a comma, the last one too, and unset entries write nothing. Hat 0 with mask 4
// on entry 13 gives "dpdown:h0.4,".
std::string GamepadMapping::ToText() const
{
    std::string text = guid + "," + name + ",platform:" + PlatformName(platform) + ",";
    for (int index = 0; index < GAMEPAD_MAPPING_ENTRIES; ++index) {
        const GamepadMappingEntry& entry = entries[index];
        switch (entry.type) {
        case GAMEPAD_ENTRY_AXIS:
            text += std::string(KEY_NAMES[index]) + ":a" + std::to_string(entry.index) + ",";
            break;
        case GAMEPAD_ENTRY_BUTTON:
            text += std::string(KEY_NAMES[index]) + ":b" + std::to_string(entry.index) + ",";
            break;
        case GAMEPAD_ENTRY_HAT:
            text += std::string(KEY_NAMES[index]) + ":h" + std::to_string(entry.index) + "."
                + std::to_string(entry.hatMask) + ",";
            break;
        default:
            break;
        }
    }
    return text;
}

GamepadMapping* GamepadMapping_Parse(const char* record)
{
    if (record == nullptr)
        return nullptr;
    std::string copy = record;
    const size_t firstComma = copy.find(',');
    const size_t secondComma = firstComma == std::string::npos ? std::string::npos : copy.find(',', firstComma + 1);
    // Two commas are the least a record needs: "guid,name," gives a mapping without entries, and
    // "guid,name" gives null.
    if (secondComma == std::string::npos)
        return nullptr;
    auto mapping = std::make_unique<GamepadMapping>();
    mapping->guid = copy.substr(0, firstComma);
    mapping->name = copy.substr(firstComma + 1, secondComma - firstComma - 1);

    size_t start = secondComma + 1;
    // A comma at the end leaves start at the size and ends the loop. A doubled comma makes an
    // empty field, which has no colon and ends the parsing there. When a key appears twice, the
    // later value that parses wins.
    while (start < copy.size()) {
        const size_t comma = copy.find(',', start);
        const size_t end = comma == std::string::npos ? copy.size() : comma;
        std::string field = copy.substr(start, end - start);
        const size_t colon = field.find(':');
        // A field without ":" ends the record's fields.
        if (colon == std::string::npos)
            break;
        const std::string key = field.substr(0, colon);
        const std::string value = field.substr(colon + 1);
        if (strcasecmp(key.c_str(), "platform") == 0) {
            mapping->platform = PlatformOf(value.c_str());
        } else if (!value.empty()) {
            const int entry = EntryOfKey(key.c_str());
            if (entry >= 0)
                ParseValue(mapping->entries[entry], key.c_str(), value.c_str());
        }
        start = end + 1;
    }
    // The caller now owns the mapping and must delete it or hand it on.
    return mapping.release();
}

// Takes ownership of a mapping that must not be null or already listed; adding the head again
// would link it to itself and make every walk of the list endless.
void GamepadMappings_Add(GamepadMapping* mapping)
{
    mapping->registered = true;
    mapping->next = s_head;
    s_head = mapping;
}

int GamepadMappings_Load(const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return 0;
    // Works on a copy, so the text needs no terminating NUL.
    const std::string all(text, static_cast<size_t>(length));
    int count = 0;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = all.size();
        // A NUL ends the line as it would end the text.
        const std::string line(all.c_str() + start, strnlen(all.c_str() + start, end - start));
        // Only a "#" in the first column marks a comment; after a space the line is parsed as a
        // record.
        if (!line.empty() && line[0] != '#') {
            if (GamepadMapping* mapping = GamepadMapping_Parse(line.c_str())) {
                GamepadMappings_Add(mapping);
                ++count;
            } else {
                DebugConsole->Output("Unable to parse mapping string - %s\n", line.c_str());
            }
        }
        // Skips the whole run of line ends, so CR LF pairs and blank lines produce no empty
        // records.
        start = all.find_first_not_of("\r\n", end);
        if (start == std::string::npos)
            break;
    }
    return count;
}

int GamepadMappings_LoadFile(const char* name)
{
    int size = 0;
    // A file in the save area takes the place of a bundled one with the same name; the two are not
    // merged.
    char* data = LoadSave_ReadSaveFile(name, &size);
    if (data == nullptr)
        data = LoadSave_ReadBundleFile(name, &size);
    if (data == nullptr)
        return 0;
    const int count = GamepadMappings_Load(data, size);
    // The mappings hold their own copies of the text, so the buffer can go once it is parsed.
    MemoryManager_Free(data);
    return count;
}

// The first match from the front wins, so a mapping added later overrides an earlier one, also
// within one file. Records for other platforms stay in the list but are passed over.
GamepadMapping* GamepadMapping_Find(const char* guidText)
{
    for (GamepadMapping* mapping = s_head; mapping != nullptr; mapping = mapping->next)
        if (mapping->platform == GAMEPAD_PLATFORM_HERE && strcasecmp(mapping->guid.c_str(), guidText) == 0)
            return mapping;
    return nullptr;
}

GamepadMapping* GamepadMappings_Head() { return s_head; }

// Pointers got earlier from GamepadMapping_Find or GamepadMappings_Head dangle after this.
void GamepadMappings_Clear()
{
    while (s_head != nullptr) {
        GamepadMapping* next = s_head->next;
        delete s_head;
        s_head = next;
    }
}

float GamepadMapping_Value(const GamepadMapping& mapping, int entry, const float* axes, int axisCount,
    const float* buttons, int buttonCount, const int32_t* hats, int hatCount)
{
    if (entry < 0 || entry >= GAMEPAD_MAPPING_ENTRIES)
        return 0.0f;
    // A full axis tries its "+" half, then its "-" half, then its own entry. With
    // "+leftx:a0,-leftx:a1", a0 at -0.3 and a1 at -0.6, the first half does not apply and the
    // second gives -0.6. If no candidate applies the axis rests at 0.
    int tried[3] = {entry, -1, -1};
    if (IsFullAxis(entry))
        tried[0] = entry + 1, tried[1] = entry + 2, tried[2] = entry;
    for (int candidate : tried) {
        float source = 0.0f;
        if (candidate < 0
            || !SourceValue(mapping.entries[candidate], axes, axisCount, buttons, buttonCount, hats, hatCount, &source))
            continue;
        const Range range = OutputRange(candidate);
        return range.low + (range.high - range.low) * source;
    }
    return 0.0f;
}

void GamepadMapping_Apply(const GamepadMapping& mapping, GamepadSlot& slot, const float* axes, int axisCount,
    const float* buttons, int buttonCount, const int32_t* hats, int hatCount)
{
    // The local arrays have room for the mapped controls plus these maximums, so the counts must
    // be clamped before anything is copied.
    axisCount = std::clamp(axisCount, 0, platform::PadMaxAxes);
    buttonCount = std::clamp(buttonCount, 0, platform::PadMaxButtons);
    float mappedButtons[GAMEPAD_MAPPED_BUTTONS + platform::PadMaxButtons];
    float mappedAxes[GAMEPAD_MAPPED_AXES + platform::PadMaxAxes];
    for (int button = 0; button < 16; ++button)
        mappedButtons[button]
            = GamepadMapping_Value(mapping, button, axes, axisCount, buttons, buttonCount, hats, hatCount);
    // "back" is entry 28 but mapped button 16, so the loop above cannot cover it.
    mappedButtons[16]
        = GamepadMapping_Value(mapping, BACK_ENTRY, axes, axisCount, buttons, buttonCount, hats, hatCount);
    for (int axis = 0; axis < GAMEPAD_MAPPED_AXES; ++axis)
        mappedAxes[axis]
            = GamepadMapping_Value(mapping, FULL_AXES[axis], axes, axisCount, buttons, buttonCount, hats, hatCount);

    // Raw controls that an entry names are marked; the rest follow the mapped ones in raw order.
    bool axisNamed[platform::PadMaxAxes] = {};
    bool buttonNamed[platform::PadMaxButtons] = {};
    // Every entry counts here, halves included, so an axis used only by "+leftx" does not show up
    // a second time among the extras.
    for (const GamepadMappingEntry& entry : mapping.entries) {
        if (entry.type == GAMEPAD_ENTRY_AXIS && entry.index >= 0 && entry.index < axisCount)
            axisNamed[entry.index] = true;
        else if (entry.type == GAMEPAD_ENTRY_BUTTON && entry.index >= 0 && entry.index < buttonCount)
            buttonNamed[entry.index] = true;
    }
    // The totals depend on the mapping: with 12 raw buttons of which 10 are named, two extras
    // follow the mapped ones.
    int buttonTotal = GAMEPAD_MAPPED_BUTTONS;
    for (int button = 0; button < buttonCount; ++button)
        if (!buttonNamed[button])
            mappedButtons[buttonTotal++] = buttons[button];
    int axisTotal = GAMEPAD_MAPPED_AXES;
    for (int axis = 0; axis < axisCount; ++axis)
        if (!axisNamed[axis])
            mappedAxes[axisTotal++] = axes[axis];
    // The slot has to be resized first, because Update gets only the two arrays and no counts.
    slot.Resize(buttonTotal, axisTotal);
    slot.Update(mappedButtons, mappedAxes);
}
