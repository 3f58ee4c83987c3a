/*
 * Keeps a script's writes as copies that reads consult before the caller's arguments.
 */
#include "Compiled/ScriptArguments.h"

const RValue& ScriptArguments::Find(int index) const
{
    if (index < 0)
        return g_UndefinedArgument;
    const auto position = static_cast<size_t>(index);
    if (position < m_written.size() && m_written[position].has_value())
        return *m_written[position];
    return index < m_count ? *m_args[index] : g_UndefinedArgument;
}

void ScriptArguments::Set(int index, const RValue& value)
{
    if (index < 0)
        return;
    const auto position = static_cast<size_t>(index);
    // Writing index 2 first makes three entries; 0 and 1 stay empty and still read the caller's
    // arguments.
    if (position >= m_written.size())
        m_written.resize(position + 1);
    m_written[position] = value;
}
