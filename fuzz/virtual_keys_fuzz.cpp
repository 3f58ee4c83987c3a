// The virtual keys' section of a saved game state (IO_LoadVirtualKeys) over the bytes as a buffer.
// A section that loads then drives the frame state through the hit test, with a touch on the
// top-left corner of each of the first keys: only keys 1..255 and buttons 1..5 may be set, nothing
// beside them. It must then save and load back to the same table.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Input/Input_State.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "FuzzCheck.h"

namespace {

std::vector<VirtualKey> Table()
{
    std::vector<VirtualKey> table;
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot)
        table.push_back(*IO_GetVirtualKey(slot));
    return table;
}

// What the hit test may set: the rows of the codes that the touched keys name, nothing else.
void CheckDriven(const std::vector<VirtualKey>& table)
{
    bool keys[INPUT_KEY_COUNT] = {};
    bool buttons[INPUT_BUTTONS] = {};
    for (const VirtualKey& key : table) {
        if (key.key > 0 && key.key < INPUT_KEY_COUNT)
            keys[key.key] = true;
        else if (key.key == 0 && key.button >= 1 && key.button <= INPUT_BUTTONS)
            buttons[key.button - 1] = true;
    }
    const InputFrameState& frame = IO_State();
    for (int code = 0; code < INPUT_KEY_COUNT; ++code) {
        FuzzCheck(keys[code] || !(frame.keyDown[code] || frame.keyPressed[code] || frame.keyReleased[code]));
    }
    for (int index = 0; index < INPUT_BUTTONS; ++index) {
        const InputMouseDevice& mouse = frame.devices[0];
        FuzzCheck(buttons[index] || !(mouse.down[index] || mouse.pressed[index] || mouse.released[index]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IO_CreateVirtualKeys();
    IO_State() = InputFrameState{};
    std::vector<uint8_t> bytes(data, data + size);
    IBuffer section(bytes.data(), static_cast<int>(bytes.size()), buffer_fixed, 1, false);
    if (!IO_LoadVirtualKeys(&section)) {
        // A section that does not load leaves the new table free.
        for (const VirtualKey& key : Table())
            FuzzCheck(key.flags == 0);
        IO_DestroyVirtualKeys();
        return 0;
    }
    const std::vector<VirtualKey> loaded = Table();
    for (int touch = 0; touch < WINDOW_INPUT_TOUCH_SLOTS; ++touch)
        IO_State().touches[touch] = {TOUCH_STATE_DOWN, loaded[touch].x, loaded[touch].y, 0, touch};
    IO_UpdateVirtualKeys();
    CheckDriven(loaded);

    IBuffer saved(16, buffer_grow, 1);
    IO_SaveVirtualKeys(&saved);
    IO_ClearVirtualKeys();
    saved.Seek(buffer_seek_start, 0);
    FuzzCheck(IO_LoadVirtualKeys(&saved));
    const std::vector<VirtualKey> again = Table();
    FuzzCheck(std::memcmp(again.data(), loaded.data(), again.size() * sizeof(VirtualKey)) == 0);
    IO_DestroyVirtualKeys();
    return 0;
}
