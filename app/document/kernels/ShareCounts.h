#pragma once
// How many holders beyond the first each shared buffer has, so the buffer is freed only with its
// last holder. Buffers are named by their ids; an id never shared has no count.

#include <unordered_map>

namespace qor::document {

class ShareCounts {
public:
    // One more holder of the buffer.
    void Share(double buffer);
    // One holder lets go of the buffer; true when none holds it any longer.
    bool Release(double buffer);
    // Every count goes.
    void Forget();

private:
    std::unordered_map<double, int> m_extraHolders;
};

}  // namespace qor::document
