#include "document/CopyShares.h"

#include "document/kernels/ShareCounts.h"

namespace {

// The shares of the one undo history.
qor::document::ShareCounts s_shares;

}  // namespace

void qor::ShareCopy(double buffer) { s_shares.Share(buffer); }

bool qor::ReleaseCopy(double buffer) { return s_shares.Release(buffer); }

void qor::ForgetCopyShares() { s_shares.Forget(); }
