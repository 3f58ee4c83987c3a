#pragma once
// A compiled script's arguments. Reading past argc gives the shared undefined argument. Arguments
// are values of the script: a write goes to the script's own copy, never to the caller's value nor
// to the shared undefined argument, and later reads of that argument see the copy.

#include <optional>
#include <vector>

#include "Files/Code/CompiledCode.h"

class ScriptArguments {
public:
    ScriptArguments(int argc, RValue** args) : m_count(argc > 0 ? argc : 0), m_args(args) { }
    ScriptArguments(const ScriptArguments&) = delete;
    ScriptArguments& operator=(const ScriptArguments&) = delete;

    int Count() const { return m_count; }
    // A negative index reads as undefined. An argument given and never written inline.
    const RValue& Get(int index) const
    {
        if (m_written.empty() && static_cast<unsigned>(index) < static_cast<unsigned>(m_count))
            return *m_args[index];
        return Find(index);
    }
    // A negative index writes nothing.
    void Set(int index, const RValue& value);

private:
    const RValue& Find(int index) const;

    int m_count;
    RValue** m_args;
    std::vector<std::optional<RValue>> m_written;
};
