/*
 * Turns touches inside on-screen rectangles into keyboard and mouse button state, and keeps the
 * table of those rectangles. An update converts each touching pointer to GUI coordinates, collects
 * the slots it hits in a bit mask, and compares that with the previous mask to find the edges. The
 * results are written into the frame state that the IO_ queries read, so the window-side copy must
 * come first or it would overwrite them. Saving and loading walk the entries through one shared
 * field list, which keeps both in the same order.
 */
#include "Files/Input/Input_VirtualKeys.h"

#include <array>
#include <memory>

#include "Files/Buffer/IBuffer.h"
#include "Files/Input/Input_Gui.h"
#include "Files/Input/Input_State.h"
#include "Files/Value/Value.h"

namespace {

using VirtualKeyTable = std::array<VirtualKey, VIRTUAL_KEY_COUNT>;

// Null until IO_CreateVirtualKeys and again after IO_DestroyVirtualKeys; lookups then give null,
// and updates do nothing.
std::unique_ptr<VirtualKeyTable> s_keys;
// Bit i: slot i was touched at the last update. Slots from 32 on have no bit.
uint32_t s_touched = 0;
// Loops that shift by a slot number stop here and not at VIRTUAL_KEY_COUNT, since shifting a
// 32-bit value by 32 or more is undefined.
constexpr int MASK_BITS = 32;

bool InUse(const VirtualKey& key) { return (key.flags & VIRTUAL_KEY_IN_USE) != 0; }

// Slot i of a new table, free.
VirtualKeyTable FreshTable()
{
    VirtualKeyTable table;
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot)
        table[slot].slot = static_cast<int16_t>(slot);
    return table;
}

// The touched slots of the touch pointers in contact; each pointer is consumed.
uint32_t TouchedSlots(const VirtualKeyTable& table)
{
    uint32_t mask = 0;
    for (TouchPointerSlot& touch : IO_State().touches) {
        // A negative state marks a pointer in contact; the others are left as they are.
        if (touch.state >= 0)
            continue;
        float gx = 0.0f, gy = 0.0f;
        IO_WindowToGui(static_cast<float>(touch.x), static_cast<float>(touch.y), &gx, &gy);
        // Far-off GUI positions convert as the processor does, never past int's range.
        const int x = Real_ToInt32(gx);
        const int y = Real_ToInt32(gy);
        for (int slot = 0; slot < MASK_BITS; ++slot) {
            const VirtualKey& key = table[slot];
            // The right and bottom edges are outside: x 10 with width 5 covers 10 to 14, so keys
            // side by side never share a pixel. Overlapping keys each get their bit. Hidden keys
            // respond too, as only the in-use flag is asked.
            if (InUse(key) && key.x <= x && x < key.right && key.y <= y && y < key.bottom)
                mask |= 1u << slot;
        }
        touch.state = TOUCH_STATE_FREE;
    }
    return mask;
}

// The three edges of one key onto its target row; outside the row nothing happens.
void Drive(uint8_t* down, uint8_t* pressed, uint8_t* released, int index, int count, bool now, bool edge)
{
    if (index < 0 || index >= count)
        return;
    // A touch lasting two frames sets pressed, then down, and released in the frame after. Entries
    // are only ever set to 1, so state from the real keyboard or mouse is not wiped.
    if (now && edge)
        pressed[index] = 1;
    else if (now)
        down[index] = 1;
    else if (edge)
        released[index] = 1;
}

// A double holds every 32-bit integer exactly, so the detour through RValue loses nothing.
void WriteInt(IBuffer* buffer, int type, int32_t value) { buffer->Write(type, RValue(static_cast<double>(value))); }

bool ReadInt(IBuffer* buffer, int type, int32_t* value)
{
    RValue read;
    if (buffer->Read(type, &read) != BUFFER_OK)
        return false;
    *value = static_cast<int32_t>(read.ToReal());
    return true;
}

// The eleven stored fields of an entry, in section order; `Field` is called with (type, value&).
template <typename Entry, typename Field>
bool EachField(Entry& key, Field field)
{
    // These two fields are 16 bits wide and go through 32-bit copies to suit the callback. Only
    // the flags are written back; a stored slot is read past and dropped.
    int32_t flags = key.flags;
    int32_t slot = key.slot;
    // The order is the saved format, so a change here breaks existing sections. The first field
    // that fails ends the chain.
    const bool whole = field(buffer_s16, flags) && field(buffer_s16, slot) && field(buffer_s32, key.x)
        && field(buffer_s32, key.y) && field(buffer_s32, key.right) && field(buffer_s32, key.bottom)
        && field(buffer_s32, key.width) && field(buffer_s32, key.height) && field(buffer_s32, key.reserved[0])
        && field(buffer_s32, key.reserved[1]) && field(buffer_s32, key.key) && field(buffer_s32, key.button);
    key.flags = static_cast<int16_t>(flags);
    return whole;
}

}  // namespace

void IO_CreateVirtualKeys()
{
    s_keys = std::make_unique<VirtualKeyTable>(FreshTable());
    s_touched = 0;
}

void IO_DestroyVirtualKeys()
{
    s_keys.reset();
    s_touched = 0;
}

VirtualKey* IO_GetVirtualKey(int slot)
{
    if (s_keys == nullptr || slot < 0 || slot >= VIRTUAL_KEY_COUNT)
        return nullptr;
    return &(*s_keys)[slot];
}

VirtualKey* IO_FindFreeVirtualKey()
{
    if (s_keys == nullptr)
        return nullptr;
    for (VirtualKey& key : *s_keys) {
        if (key.flags == 0)
            return &key;
    }
    return nullptr;
}

int IO_AddVirtualKey(int x, int y, int width, int height, int key)
{
    VirtualKey* entry = IO_FindFreeVirtualKey();
    if (entry == nullptr)
        return -1;
    // Kept aside because the reset below sets the slot to 0.
    const int16_t slot = entry->slot;
    *entry = VirtualKey{};
    entry->slot = slot;
    entry->flags = VIRTUAL_KEY_IN_USE;
    entry->x = x;
    entry->y = y;
    entry->width = width;
    entry->height = height;
    entry->right = x + width;
    entry->bottom = y + height;
    entry->key = key;
    return slot + 1;
}

// Takes the slot, not the script's handle, which is one higher. The rectangle stays in the entry
// until it is reused.
void IO_FreeVirtualKey(int slot)
{
    if (VirtualKey* key = IO_GetVirtualKey(slot))
        key->flags = 0;
}

void IO_ClearVirtualKeys()
{
    if (s_keys == nullptr)
        return;
    for (VirtualKey& key : *s_keys)
        key.flags = 0;
}

void IO_UpdateVirtualKeys()
{
    if (s_keys == nullptr)
        return;
    const uint32_t mask = TouchedSlots(*s_keys);
    // With 0011 before and 0110 now, the changed bits are 0101: slot 0 was let go, slot 1 is still
    // held and slot 2 is newly touched.
    const uint32_t changed = mask ^ s_touched;
    s_touched = mask;
    InputFrameState& frame = IO_State();
    InputMouseDevice& mouse = frame.devices[0];
    for (int slot = 0; slot < MASK_BITS; ++slot) {
        const VirtualKey& key = (*s_keys)[slot];
        if (!InUse(key))
            continue;
        const bool now = ((mask >> slot) & 1) != 0;
        const bool edge = ((changed >> slot) & 1) != 0;
        // A key code wins over a button. Buttons 1..5 become indexes 0..4, and button 0 becomes
        // -1, which Drive ignores.
        if (key.key != 0)
            Drive(frame.keyDown, frame.keyPressed, frame.keyReleased, key.key, INPUT_KEY_COUNT, now, edge);
        else
            Drive(mouse.down, mouse.pressed, mouse.released, key.button > 0 ? key.button - 1 : -1, INPUT_BUTTONS, now,
                edge);
    }
}

void IO_SaveVirtualKeys(IBuffer* buffer)
{
    WriteInt(buffer, buffer_s32, VIRTUAL_KEY_SECTION_TAG);
    WriteInt(buffer, buffer_s32, VIRTUAL_KEY_COUNT);
    // Without a table, 128 free entries are written, so the section keeps its shape.
    const VirtualKeyTable& table = s_keys != nullptr ? *s_keys : FreshTable();
    // A copy per entry, because EachField needs an entry it may write to.
    for (VirtualKey key : table) {
        EachField(key, [buffer](int type, int32_t& value) {
            WriteInt(buffer, type, value);
            return true;
        });
    }
}

bool IO_LoadVirtualKeys(IBuffer* buffer)
{
    int32_t tag = 0;
    int32_t count = 0;
    if (!ReadInt(buffer, buffer_s32, &tag) || tag != VIRTUAL_KEY_SECTION_TAG)
        return false;
    if (!ReadInt(buffer, buffer_s32, &count) || count < 0 || count > VIRTUAL_KEY_COUNT)
        return false;
    // Read whole before anything changes; an entry keeps its own slot whatever the section says.
    VirtualKeyTable loaded = FreshTable();
    // A section with fewer entries is accepted; the slots after its last one stay free.
    for (int slot = 0; slot < count; ++slot) {
        if (!EachField(loaded[slot], [buffer](int type, int32_t& value) { return ReadInt(buffer, type, &value); }))
            return false;
        loaded[slot].slot = static_cast<int16_t>(slot);
    }
    // The section has been read to its end by now, so the buffer stands behind it even when there
    // is no table to fill.
    if (s_keys == nullptr)
        return true;
    *s_keys = loaded;
    // A finger resting on a loaded key counts as a new press at the next update.
    s_touched = 0;
    return true;
}
