#pragma once
// Constants and argument helpers shared by the maths and random built-in files.

#include <cstddef>
#include <cstring>
#include <memory>

#include "Files/Value/Value.h"

constexpr double MATH_PI = 3.141592653589793;
// The float nearest to pi, for the single-precision built-ins.
constexpr float MATH_PI_FLOAT = 3.14159265f;

// Bit copies of argument pointers laid out contiguously, as built-ins receive their arguments; no
// reference is taken or released.
class ContiguousArguments {
public:
    ContiguousArguments(int count, RValue** pointers)
        : m_storage(count > 0 ? new unsigned char[sizeof(RValue) * static_cast<size_t>(count)] : nullptr)
    {
        for (int i = 0; i < count; ++i)
            std::memcpy(m_storage.get() + sizeof(RValue) * static_cast<size_t>(i), pointers[i], sizeof(RValue));
    }

    RValue* Values() { return reinterpret_cast<RValue*>(m_storage.get()); }

private:
    std::unique_ptr<unsigned char[]> m_storage;
};
