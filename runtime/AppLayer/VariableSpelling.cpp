#include "AppLayer/VariableSpelling.h"

#include <cstring>
#include <deque>
#include <string>

namespace krl {

const char* ScriptVariableName(const char* cppName)
{
    const size_t length = std::strlen(cppName);
    if (length < 2 || cppName[length - 1] != '_')
        return cppName;
    // Named once per accessor, before main runs; a deque never moves its texts.
    static std::deque<std::string> spelled;
    return spelled.emplace_back(cppName, length - 1).c_str();
}

}  // namespace krl
