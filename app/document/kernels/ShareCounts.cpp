/*
 * Counts only the holders past the first, keyed by buffer id, so an absent entry means a single
 * holder.
 */
#include "document/kernels/ShareCounts.h"

namespace qor::document {

void ShareCounts::Share(double buffer) { ++m_extraHolders[buffer]; }

bool ShareCounts::Release(double buffer)
{
    const auto found = m_extraHolders.find(buffer);
    if (found == m_extraHolders.end())
        return true;
    // No entry stays at zero: the last holder's release must find none and return true.
    if (--found->second == 0)
        m_extraHolders.erase(found);
    return false;
}

void ShareCounts::Forget() { m_extraHolders.clear(); }

}  // namespace qor::document
