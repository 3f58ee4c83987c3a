#pragma once
// The reference kinds of the rollback state stream (Rollback_Serializer.h describes the stream).

#include <cstdint>

enum RollbackReferenceKind : uint8_t {
    REFERENCE_FIRST = 0,
    REFERENCE_WRITTEN = 1,
    REFERENCE_SELF = 2,
    REFERENCE_NEW_UNNAMED = 3,
};
