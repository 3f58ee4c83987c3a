#pragma once
// A run of fixed-size fields read with one check. A record of many small fields (a rollback state
// holds some seventy per instance and is read every frame) then pays the buffer's bookkeeping once a
// run instead of once a field. Where typed fields are not their bytes alone (a padded or wrapping
// buffer), or the run is not all there, each field goes through the checked reader as it comes: the
// values and the reader's stopping point are the same. BufferTypedWriter::Words is the writing side.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Files/Buffer/Buffer_CheckedReader.h"

// Reads a run of fields whose sizes add up to the bytes given at construction; the caller reads
// exactly that many through it.
class BufferFieldRunReader {
public:
    BufferFieldRunReader(BufferCheckedReader& read, size_t bytes) : m_read(read), m_cursor(read.TakeFieldBytes(bytes)) { }
    BufferFieldRunReader(const BufferFieldRunReader&) = delete;
    BufferFieldRunReader& operator=(const BufferFieldRunReader&) = delete;

    int16_t S16() { return Get(&BufferCheckedReader::S16); }
    int32_t S32() { return Get(&BufferCheckedReader::S32); }
    uint32_t U32() { return Get(&BufferCheckedReader::U32); }
    float F32() { return Get(&BufferCheckedReader::F32); }
    double F64() { return Get(&BufferCheckedReader::F64); }
    bool Bool() { return S32() != 0; }

private:
    template <typename T>
    T Get(T (BufferCheckedReader::*eachField)())
    {
        if (m_cursor == nullptr)
            return (m_read.*eachField)();
        T value;
        std::memcpy(&value, m_cursor, sizeof value);
        m_cursor += sizeof value;
        return value;
    }

    BufferCheckedReader& m_read;
    const uint8_t* m_cursor;
};
