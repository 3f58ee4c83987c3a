#pragma once
// A whole file mapped copy-on-write. Its pages come from the page cache only as they are touched,
// so a large file that is mostly left alone costs little to open; a write changes this process's
// copy alone. Held by shared pointer: whatever views the bytes keeps the mapping alive.

#include <cstddef>
#include <cstdint>
#include <memory>

class MappedFile {
public:
    // Maps length bytes of the open descriptor (which may be closed afterwards); null when the file
    // is empty or the mapping fails.
    static std::shared_ptr<MappedFile> Map(int descriptor, size_t length);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    MappedFile(uint8_t* data, size_t size) : m_data(data), m_size(size) { }

    uint8_t* m_data;
    size_t m_size;
};
