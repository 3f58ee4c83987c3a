/*
 * Packs the state of the local devices into a bit field and turns every player's bit field back
 * into a struct for game code. The definition fixes the order and width of the fields and thus the
 * bytes per player, so it must be settled before RollbackInput_SetPlayerCount sizes the buffers.
 * In a frame, RollbackInput_PackLocal samples the devices, the caller fills the current block,
 * RollbackInput_SplitFrame cuts it up by player, and RollbackInput_GetStruct decodes one player.
 * All of them share one static InputState. Packing and decoding walk the same sorted definition,
 * which keeps the fields aligned.
 */
#include "Files/Rollback/Rollback_Input.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "Files/Base/Object.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Input/Gamepad.h"
#include "Files/Input/Input_State.h"
#include "Files/Rollback/Rollback_InputCodes.h"
#include "Files/Rollback/Rollback_State.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

using InputList = std::vector<RollbackInputEntry>;

// All state of the rollback input. The byte vectors take their lengths from size and playerCount,
// so a change to either calls for resizing them.
struct InputState {
    InputList definition;
    // Sum of the class widths over the definition; a code may take more than one bit.
    int32_t totalBits = 0;
    // Bytes per player, rounded up: the twelve default keys take 12 bits and so (12 + 7) / 8 = 2
    // bytes.
    int32_t size = 0;
    int32_t playerCount = 0;
    std::vector<std::vector<uint8_t>> current;
    std::vector<std::vector<uint8_t>> previous;
    // Every player's bytes of the frame in one run: with 2 bytes each, player 1 starts at byte 2.
    std::vector<uint8_t> currentBlock;
    std::vector<uint8_t> previousBlock;
    std::vector<uint8_t> local;
    // By player id. The entries keep the order of the struct, as they take up no bits and need no
    // sorting.
    std::map<int32_t, InputList> mocks;
};

InputState& State()
{
    static InputState state;
    return state;
}

// Written in reading order and sorted before use: space (32) then gets bit 0, left (37) bit 1 and
// "a" (65) bit 5.
const RollbackInputEntry DEFAULT_DEFINITION[] = {
    {"w", 87},
    {"a", 65},
    {"s", 83},
    {"d", 68},
    {"z", 90},
    {"x", 88},
    {"c", 67},
    {"space", 32},
    {"up", 38},
    {"left", 37},
    {"down", 40},
    {"right", 39},
};

// A new size frees the old bytes and starts zero-filled; the same size keeps them.
void Resize(std::vector<uint8_t>& bytes, size_t size)
{
    if (bytes.size() != size)
        bytes.assign(size, 0);
}

// The order decides each field's bit position. Sorting by code makes the layout independent of the
// order in which the struct lists its labels.
void Sort(InputList& list)
{
    std::stable_sort(list.begin(), list.end(),
        [](const RollbackInputEntry& a, const RollbackInputEntry& b) { return a.code < b.code; });
}

// Calls visit (name, value) for each used variable of the struct, in the order of its variable map.
template <typename Visit>
bool ForEachMember(WZObjectBase* object, Visit visit)
{
    if (object->variables == nullptr || object->variables->Used() == 0)
        return false;
    for (const VariableMap::Entry entry : *object->variables) {
        // An object may hold its low-numbered variables in a dense array; the value is then there
        // and not in the map entry. The unsigned cast turns a negative key into a large one, which
        // fails the test.
        const bool dense = object->denseSlots != nullptr && static_cast<uint32_t>(entry.key) < object->denseCapacity;
        const RValue* value = dense ? &object->denseSlots[entry.key] : entry.value;
        // A key can be in the map while its slot holds no value; such a variable is passed over.
        if (value->kind != VALUE_UNSET)
            visit(Variable_GetName(entry.key), value);
    }
    return true;
}

// The seen set spans the whole definition, so a code may not return under another label either.
// The size in the message is the running total and not the width of this one code.
void PushEntry(InputState& state, std::set<int32_t>& seen, const char* label, double value)
{
    const int32_t code = Real_ToInt32(value);
    if (!seen.insert(code).second)
        Error_Raise("Input definition contains constant %d twice which is not allowed.", code);
    state.totalBits += InputCode_Class(code).bits;
    DebugConsole->Output(
        "Pushing '%s' with keycode '%d' to input definition, size %d bits.\n", label, code, state.totalBits);
    state.definition.push_back({label, code});
}

// ---- Devices ----

GamepadSlot* Pad() { return Gamepad_GetSlot(0); }

void MouseRoomPosition(int* roomX, int* roomY)
{
    Views_WindowToRoom(IO_DeviceMouseX(0), IO_DeviceMouseY(0), *roomX, *roomY);
}

// The raw field value for one code; WriteField later keeps only the low bits that the class has
// room for. Without a gamepad the gamepad sources give 0.
uint32_t DeviceValue(int32_t code, InputSource source)
{
    int roomX = 0;
    int roomY = 0;
    switch (source) {
    case InputSource::MouseButton:
        return IO_MouseButtonDown(code, 0) ? 1 : 0;
    case InputSource::GamepadButton:
        return Pad() != nullptr && Pad()->IsInputDown(Gamepad_ButtonToInput(0, code)) ? 1 : 0;
    case InputSource::GamepadAnalogue:
        return Pad() != nullptr
            ? static_cast<uint32_t>(Pad()->GetInputValue(Gamepad_ButtonToInput(0, code)) * INPUT_ANALOGUE_SCALE)
            : 0;
    case InputSource::GamepadAxis:
        // Moves the axis range of -1 to 1 onto 0 to INPUT_AXIS_SCALE: -1 becomes 0, the centre
        // half the scale and 1 the full scale. RollbackInput_GetStruct undoes this.
        return Pad() != nullptr
            ? static_cast<uint32_t>((Pad()->GetAxisValue(Gamepad_AxisToInput(0, code)) + 1.0f) * INPUT_AXIS_SCALE * 0.5f)
            : 0;
    case InputSource::MouseRoomX:
        Views_WindowToRoom(IO_DeviceMouseX(0), 0, roomX, roomY);
        return static_cast<uint32_t>(roomX);
    case InputSource::MouseRoomY:
        Views_WindowToRoom(0, IO_DeviceMouseY(0), roomX, roomY);
        return static_cast<uint32_t>(roomY);
    case InputSource::MouseWindowX:
        return static_cast<uint32_t>(IO_DeviceMouseX(0));
    case InputSource::MouseWindowY:
        return static_cast<uint32_t>(IO_DeviceMouseY(0));
    case InputSource::WheelUp:
        return IO_WheelUp(0) ? 1 : 0;
    case InputSource::WheelDown:
        return IO_WheelDown(0) ? 1 : 0;
    case InputSource::Key:
        return IO_KeyDown(code) ? 1 : 0;
    }
    return 0;
}

// Position 10 is bit 2 of byte 1. A position past the end reads as not set.
bool Bit(const std::vector<uint8_t>& bytes, int32_t position)
{
    const auto byte = static_cast<size_t>(position / 8);
    return byte < bytes.size() && ((bytes[byte] >> (position % 8)) & 1) != 0;
}

// Only sets bits and never clears them, so the bytes must be zero beforehand. The value 6 (110) in
// 3 bits at position 7 sets bit 7 of byte 0 and bit 0 of byte 1, and leaves bit 1 of byte 1 at
// zero.
void WriteField(std::vector<uint8_t>& bytes, int32_t position, int32_t bits, uint32_t value)
{
    for (int32_t k = 0; k < bits; ++k) {
        const int32_t at = position + k;
        const auto byte = static_cast<size_t>(at / 8);
        if (byte < bytes.size() && ((value >> (bits - 1 - k)) & 1) != 0)
            bytes[byte] |= static_cast<uint8_t>(1u << (at % 8));
    }
}

// A label keeps the first non-zero value among its entries.
void SetLabelValue(WZObjectBase* out, std::map<std::string, double>& values, const std::string& label, double value)
{
    // With two keys under one label, a first 0 is replaced by the second key's 1, while a first 1
    // stays whatever the second key gives.
    const auto found = values.find(label);
    if (found != values.end() && found->second != 0)
        return;
    out->AddReal(label.c_str(), value, 0);
    values[label] = value;
}

// Writes booleans straight to the struct, without the rule of SetLabelValue that a non-zero value
// stays.
void SetEdges(WZObjectBase* out, const std::string& label, bool down, bool pressed, bool released)
{
    out->AddBool(label.c_str(), down, 0);
    out->AddBool((label + "_pressed").c_str(), pressed, 0);
    out->AddBool((label + "_released").c_str(), released, 0);
}

// A mock entry reads the local devices straight into the struct.
void ReadMock(WZObjectBase* out, const RollbackInputEntry& entry)
{
    const InputSource source = InputCode_Class(entry.code).source;
    GamepadSlot* pad = Pad();
    int roomX = 0;
    int roomY = 0;
    switch (source) {
    case InputSource::MouseButton:
        SetEdges(out, entry.label, IO_MouseButtonDown(entry.code, 0), IO_MouseButtonPressed(entry.code, 0),
            IO_MouseButtonReleased(entry.code, 0));
        return;
    case InputSource::GamepadButton:
        // Without a gamepad nothing is written, so the value decoded from the packed input stays
        // in the struct.
        if (pad != nullptr) {
            const int input = Gamepad_ButtonToInput(0, entry.code);
            SetEdges(out, entry.label, pad->IsInputDown(input), pad->IsInputPressed(input), pad->IsInputReleased(input));
        }
        return;
    case InputSource::GamepadAnalogue:
        if (pad != nullptr)
            out->AddReal(entry.label.c_str(), pad->GetInputValue(Gamepad_ButtonToInput(0, entry.code)), 0);
        return;
    case InputSource::GamepadAxis:
        if (pad != nullptr)
            out->AddReal(entry.label.c_str(), pad->GetAxisValue(Gamepad_AxisToInput(0, entry.code)), 0);
        return;
    case InputSource::MouseRoomX:
    case InputSource::MouseRoomY:
        MouseRoomPosition(&roomX, &roomY);
        out->AddInt(entry.label.c_str(), source == InputSource::MouseRoomX ? roomX : roomY, 0);
        return;
    case InputSource::MouseWindowX:
        out->AddInt(entry.label.c_str(), IO_DeviceMouseX(0), 0);
        return;
    case InputSource::MouseWindowY:
        out->AddInt(entry.label.c_str(), IO_DeviceMouseY(0), 0);
        return;
    default:
        // The wheel codes too: read as keys above 255, always false.
        SetEdges(out, entry.label, IO_KeyDown(entry.code), IO_KeyPressed(entry.code), IO_KeyReleased(entry.code));
        return;
    }
}

}  // namespace

void RollbackInput_Define(WZObjectBase* definition)
{
    InputState& state = State();
    // Returns before anything is cleared, so an empty struct leaves the earlier definition in
    // force.
    if (definition->variables == nullptr || definition->variables->Used() == 0) {
        Error_Raise("Empty input definition.");
        return;
    }
    state.definition.clear();
    state.totalBits = 0;
    std::set<int32_t> seen;
    ForEachMember(definition, [&](const char* label, const RValue* value) {
        if (value->Kind() == VALUE_REAL) {
            PushEntry(state, seen, label, value->val);
            return;
        }
        // An array binds several codes to one label: "jump" with 32 and 38 gives two entries, each
        // with its own bits.
        if (value->Kind() == VALUE_ARRAY && value->pRefArray != nullptr) {
            const RefDynamicArrayOfRValue* codes = value->pRefArray;
            for (int32_t i = 0; i < codes->length; ++i) {
                if (codes->items[i].Kind() == VALUE_REAL)
                    PushEntry(state, seen, label, codes->items[i].val);
                else
                    Error_Raise("Input definition with label %s is not a real value or array of reals.", label);
            }
            return;
        }
        Error_Raise("Input definition with label %s is not a real value or array of reals.", label);
    });
    // Sorting has to wait until all entries are in, since the positions follow from the finished
    // order.
    Sort(state.definition);
    state.size = (state.totalBits + 7) / 8;
}

// Nothing here touches the size or the packed layout; a mock only adds to what
// RollbackInput_GetStruct returns.
void RollbackInput_DefineMock(int32_t playerId, WZObjectBase* definition)
{
    if (definition->variables == nullptr || definition->variables->Used() == 0) {
        Error_Raise("Empty mock input definition for player_id %d.", playerId);
        return;
    }
    InputList list;
    ForEachMember(definition, [&](const char* label, const RValue* value) {
        if (value->Kind() != VALUE_REAL)
            Error_Raise("Mock definition contains non-real value.");
        const int32_t code = Real_ToInt32(value->ToReal());
        DebugConsole->Output(
            "Pushing '%s' with keycode '%d' to mock input definition for player_id %d.\n", label, code, playerId);
        list.push_back({label, code});
    });
    // Replaces the player's earlier mock as a whole; the two are not merged.
    State().mocks[playerId] = std::move(list);
}

void RollbackInput_SetDefaults()
{
    InputState& state = State();
    // A definition made by the game wins, so this can be called without asking first.
    if (!state.definition.empty())
        return;
    state.definition.assign(std::begin(DEFAULT_DEFINITION), std::end(DEFAULT_DEFINITION));
    Sort(state.definition);
    // Counts one bit per entry, which holds because the defaults are all plain keys. A wider code
    // in the table would need its class width added here.
    state.totalBits = static_cast<int32_t>(state.definition.size());
    state.size = (state.totalBits + 7) / 8;
}

int32_t RollbackInput_Size() { return State().size; }
const std::vector<RollbackInputEntry>& RollbackInput_Definition() { return State().definition; }

void RollbackInput_SetPlayerCount(int32_t players)
{
    InputState& state = State();
    // A negative count is taken as 0, which keeps the casts to size_t below from turning it into a
    // huge size.
    state.playerCount = std::max(players, 0);
    const auto size = static_cast<size_t>(state.size);
    Resize(state.local, size);
    state.current.resize(static_cast<size_t>(state.playerCount));
    state.previous.resize(static_cast<size_t>(state.playerCount));
    for (auto& bytes : state.current)
        Resize(bytes, size);
    for (auto& bytes : state.previous)
        Resize(bytes, size);
    // The blocks hold all players in a row: 2 players with 2 bytes each need 4 bytes.
    Resize(state.previousBlock, size * static_cast<size_t>(state.playerCount));
    Resize(state.currentBlock, size * static_cast<size_t>(state.playerCount));
}

const std::vector<uint8_t>& RollbackInput_PackLocal()
{
    InputState& state = State();
    // The definition may have changed since the last call, so the buffer is fitted to the present
    // size.
    Resize(state.local, static_cast<size_t>(state.size));
    // WriteField leaves zero bits alone, so without this a released key would keep its bit from
    // the frame before.
    std::fill(state.local.begin(), state.local.end(), 0);
    int32_t position = 0;
    for (const RollbackInputEntry& entry : state.definition) {
        const InputCodeClass codeClass = InputCode_Class(entry.code);
        WriteField(state.local, position, codeClass.bits, DeviceValue(entry.code, codeClass.source));
        position += codeClass.bits;
    }
    return state.local;
}

std::vector<uint8_t>& RollbackInput_CurrentBlock() { return State().currentBlock; }
std::vector<uint8_t>& RollbackInput_PreviousBlock() { return State().previousBlock; }

void RollbackInput_SplitFrame()
{
    InputState& state = State();
    const auto size = static_cast<size_t>(state.size);
    for (size_t player = 0; player < state.current.size(); ++player) {
        const size_t from = player * size;
        // Stops at the first player whose bytes are not wholly in both blocks, so a short block is
        // never read past its end.
        if (from + size > state.currentBlock.size() || from + size > state.previousBlock.size())
            break;
        // The copy lengths rely on RollbackInput_SetPlayerCount having given each player's vector
        // exactly size bytes.
        std::copy_n(state.previousBlock.begin() + static_cast<std::ptrdiff_t>(from), size, state.previous[player].begin());
        std::copy_n(state.currentBlock.begin() + static_cast<std::ptrdiff_t>(from), size, state.current[player].begin());
    }
    // Must come after the copies: this frame's bytes become the previous ones of the next frame. A
    // second call for the same frame would find both equal and lose every press and release.
    state.previousBlock = state.currentBlock;
}

// With the player count at 0, RollbackInput_GetStruct reports any id as out of range until the
// count is set again.
void RollbackInput_Clear()
{
    InputState& state = State();
    state.mocks.clear();
    state.current.clear();
    state.previous.clear();
    state.playerCount = 0;
}

void RollbackInput_Forget() { State() = InputState{}; }

// The reverse of WriteField: from position 7, the bits 1, 1, 0 build up to 6 and the position ends
// at 10. There is no check of the length, so the caller makes sure that the field lies inside the
// bytes.
uint32_t RollbackInput_ReadField(const uint8_t* bytes, int32_t code, int32_t* bitPosition)
{
    const int32_t bits = InputCode_Class(code).bits;
    uint32_t value = 0;
    for (int32_t k = 0; k < bits; ++k) {
        const int32_t at = *bitPosition + k;
        value = (value << 1) | ((bytes[at / 8] >> (at % 8)) & 1u);
    }
    *bitPosition += bits;
    return value;
}

WZObjectBase* RollbackInput_GetStruct(int32_t playerId, bool syncTest)
{
    InputState& state = State();
    // Made before the range check, so that a bad id still gives the caller a struct, only an empty
    // one.
    WZObjectBase* out = Rollback_NewStruct();
    if (playerId < 0 || playerId >= state.playerCount) {
        Error_Raise("Input player_id %d is out of range.", playerId);
        return out;
    }
    const std::vector<uint8_t>& current = state.current[static_cast<size_t>(playerId)];
    const std::vector<uint8_t>& previous = state.previous[static_cast<size_t>(playerId)];
    std::map<std::string, double> values;
    int32_t position = 0;
    for (const RollbackInputEntry& entry : state.definition) {
        const InputSource source = InputCode_Class(entry.code).source;
        // Keeps RollbackInput_ReadField inside the buffer. With 2 bytes, a 2-bit field at position
        // 15 would end at 17, past 16, and decoding stops.
        if (position + InputCode_Class(entry.code).bits > static_cast<int32_t>(current.size()) * 8)
            break;
        switch (source) {
        case InputSource::MouseRoomX:
        case InputSource::MouseRoomY:
        case InputSource::MouseWindowX:
        case InputSource::MouseWindowY:
            SetLabelValue(out, values, entry.label,
                static_cast<int32_t>(RollbackInput_ReadField(current.data(), entry.code, &position)));
            break;
        case InputSource::GamepadAnalogue:
            SetLabelValue(out, values, entry.label,
                static_cast<float>(RollbackInput_ReadField(current.data(), entry.code, &position))
                    / INPUT_ANALOGUE_SCALE);
            break;
        case InputSource::GamepadAxis:
            // Undoes the packing of the axis: 0 gives -1, half the scale gives 0 and the full
            // scale gives 1.
            SetLabelValue(out, values, entry.label,
                static_cast<float>(RollbackInput_ReadField(current.data(), entry.code, &position)) / INPUT_AXIS_SCALE
                        * 2.0f
                    - 1.0f);
            break;
        // Buttons, keys and the wheel take one bit each, so the position moves by one. Down now
        // and not before is a press; up now and down before is a release.
        default: {
            const bool down = Bit(current, position);
            const bool before = Bit(previous, position);
            ++position;
            SetLabelValue(out, values, entry.label, down ? 1 : 0);
            SetLabelValue(out, values, entry.label + "_pressed", down && !before ? 1 : 0);
            SetLabelValue(out, values, entry.label + "_released", !down && before ? 1 : 0);
            break;
        }
        }
    }
    const auto mock = state.mocks.find(playerId);
    // Mocks come last and write over decoded members of the same name. They read the devices at
    // the moment of the call, and only in the sync test.
    if (syncTest && mock != state.mocks.end()) {
        for (const RollbackInputEntry& entry : mock->second)
            ReadMock(out, entry);
    }
    return out;
}
