#pragma once
// Records kept by handle in a flat table: the devices number their objects from 1 up, every kind from
// one count, and never give a number twice, so a look-up (a draw makes several) is one index. A record
// keeps its place for as long as it lives: pointers to it stay good until it is erased.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform::gpu {

template <typename Record>
class HandleTable {
public:
    // Null for a handle with no record.
    Record* Find(uint32_t handle) const { return handle < m_records.size() ? m_records[handle].get() : nullptr; }
    // Puts the record in the handle's place, over any record there.
    Record& Add(uint32_t handle, Record record)
    {
        if (handle >= m_records.size())
            m_records.resize(static_cast<size_t>(handle) + 1);
        m_records[handle] = std::make_unique<Record>(std::move(record));
        return *m_records[handle];
    }
    void Erase(uint32_t handle)
    {
        if (handle < m_records.size())
            m_records[handle].reset();
    }

private:
    std::vector<std::unique_ptr<Record>> m_records;
};

}  // namespace platform::gpu
