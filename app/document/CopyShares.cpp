#include "document/CopyShares.h"

#include <unordered_map>

namespace {

// Levels beyond the first that hold each shared buffer; unshared buffers are absent.
std::unordered_map<double, int> s_extraHolders;

}  // namespace

void qor::ShareCopy(double buffer) { ++s_extraHolders[buffer]; }

bool qor::ReleaseCopy(double buffer)
{
    const auto found = s_extraHolders.find(buffer);
    if (found == s_extraHolders.end())
        return true;
    if (--found->second == 0)
        s_extraHolders.erase(found);
    return false;
}

void qor::ForgetCopyShares() { s_extraHolders.clear(); }
