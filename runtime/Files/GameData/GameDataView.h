#pragma once
// Checked access to the loaded game-data file. Every read names an absolute file offset and is
// checked against the file size before a byte is touched; a read that would leave the file
// answers false and records the first such fault, so a chunk reader can simply stop and let the
// loader refuse the file with one clear message. Texts must end with a NUL inside the file.
//
// The view does not own the bytes; the loader keeps the file in memory for the whole run and
// patches some words in place (function and variable links), hence the writable access.

#include <cstddef>
#include <cstdint>
#include <string>

class GameDataView {
public:
    GameDataView() = default;
    GameDataView(uint8_t* base, size_t size) : m_base(base), m_size(size) { }

    uint8_t* Base() const { return m_base; }
    size_t Size() const { return m_size; }

    // True when [offset, offset + length) lies inside the file.
    bool Contains(uint64_t offset, uint64_t length) const { return offset <= m_size && length <= m_size - offset; }
    // As Contains, but a range outside the file is recorded as damage naming what was read.
    bool Require(uint64_t offset, uint64_t length, const char* what) const;

    bool U32(uint64_t offset, uint32_t* out, const char* what) const;
    bool S32(uint64_t offset, int32_t* out, const char* what) const;
    bool U64(uint64_t offset, uint64_t* out, const char* what) const;
    bool F32(uint64_t offset, float* out, const char* what) const;
    bool WriteU32(uint64_t offset, uint32_t value, const char* what) const;
    // A text at a file offset: 0 gives null and succeeds; otherwise the text must end inside the file.
    bool Text(uint32_t offset, const char** out, const char* what) const;

    // Records a fault found by a reader (a count that cannot fit, a bad table) in the same way.
    void Damage(const char* what, uint64_t offset) const;
    bool Damaged() const { return !m_damage.empty(); }
    // The first fault: what was being read and where.
    const std::string& DamageText() const { return m_damage; }

private:
    uint8_t* m_base = nullptr;
    size_t m_size = 0;
    mutable std::string m_damage;
};
