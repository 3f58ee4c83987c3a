#pragma once
// One list of a record's fields serves writing and reading: a field function templated on these two
// takes each field by reference, and the writer stores it while the reader fills it.

#include <cstdint>

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Buffer/Buffer_TypedWriter.h"

struct BufferFieldWriter {
    BufferTypedWriter write;
    void S32(const int32_t& v) { write.S32(v); }
    void U32(const int32_t& v) { write.U32(static_cast<uint32_t>(v)); }
    void F32(const float& v) { write.F32(v); }
    void Bool(const bool& v) { write.Bool(v); }
};

struct BufferFieldReader {
    BufferCheckedReader& read;
    void S32(int32_t& v) { v = read.S32(); }
    void U32(int32_t& v) { v = static_cast<int32_t>(read.U32()); }
    void F32(float& v) { v = read.F32(); }
    void Bool(bool& v) { v = read.Bool(); }
};
