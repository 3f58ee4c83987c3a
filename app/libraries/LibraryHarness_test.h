#pragma once
// What the libraries' wiring tests share: the libraries' and slots' entries as ints, the bytes of an
// asset, and assets added from bytes the test makes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "harness/AppHarness.h"
#include "libraries/Libraries.h"
#include "libraries/LibraryLists.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace library_test {

using Bytes = std::vector<uint8_t>;

constexpr int CHR = 7;
constexpr int PALETTE = 8;
constexpr int DATA = 34;

inline std::vector<int> Ints(const std::vector<krl::Value>& values)
{
    std::vector<int> ints;
    for (const krl::Value& value : values)
        ints.push_back(value.Int());
    return ints;
}

inline std::vector<int> Slots(int kind) { return Ints(AppHarness::ListEntries(qor::SlotList(kind))); }
inline std::vector<int> Assets(int kind) { return Ints(AppHarness::ListEntries(qor::LibraryList(kind))); }
inline int Asset(int kind, int index) { return Assets(kind).at(static_cast<size_t>(index)); }

// Slot entries all -1 but the (slot, index) pairs given.
inline std::vector<int> Bound(int count, std::initializer_list<std::pair<int, int>> bindings)
{
    std::vector<int> slots(static_cast<size_t>(count), -1);
    for (const auto& [slot, index] : bindings)
        slots[static_cast<size_t>(slot)] = index;
    return slots;
}

inline void SetSlots(int kind, const std::vector<int>& entries) { qor::SetSlotEntries(kind, entries); }

// The bytes of a buffer from `from` on.
inline Bytes BytesFrom(int buffer, int from)
{
    const Bytes all = AppHarness::BufferBytes(buffer);
    return Bytes(all.begin() + std::min<std::ptrdiff_t>(from, static_cast<std::ptrdiff_t>(all.size())), all.end());
}
inline Bytes Data(int kind, int index) { return BytesFrom(Asset(kind, index), DATA); }

inline Bytes Slice(int buffer, int from, int count)
{
    const Bytes all = AppHarness::BufferBytes(buffer);
    return Bytes(all.begin() + from, all.begin() + from + count);
}

// `count` bytes of a pattern that differs for each salt.
inline Bytes Pattern(int count, int salt)
{
    Bytes bytes(static_cast<size_t>(count));
    for (int at = 0; at < count; ++at)
        bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(at * 7 + salt * 31 + at / 251);
    return bytes;
}

// A prepared asset buffer of `size` chunks holding `data`, as the CHR import hands one over.
inline int PreparedAsset(int chunk, int size, const Bytes& data)
{
    const int buffer = krl::CallScript(BufferCreate, DATA + chunk * size, buffer_fast, 1).Int();
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (size_t at = 0; at < data.size() && DATA + static_cast<int>(at) < bytes.Size(); ++at)
        bytes[DATA + static_cast<int>(at)] = data[at];
    return buffer;
}

// Appends an asset holding `data`, bound to no slot; its index.
inline int AddAsset(int kind, const std::string& name, int size, const Bytes& data)
{
    const int chunk = kind == CHR ? 1024 : 4;
    return krl::CallScript(LibraryAdd, kind, PreparedAsset(chunk, size, data), name, size, -1).Int();
}

// Empties both data libraries and frees every slot, as a project's start does.
inline void EmptyLibraries() { krl::CallScript(ClearLibraries); }

inline std::vector<std::string> Names(int kind)
{
    std::vector<std::string> names;
    for (int index = 0; index < static_cast<int>(Assets(kind).size()); ++index)
        names.push_back(krl::CallScript(LibraryGetName, kind, index).Text());
    return names;
}

}  // namespace library_test
