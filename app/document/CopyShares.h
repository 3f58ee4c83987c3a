#pragma once
// Undo levels share a document copy that did not change since the level before: the newer level's
// list entry names the same buffer, and a count per shared buffer says how many levels hold it
// beyond the first (kernels/ShareCounts.h), so the buffer is freed only with the last level that
// holds it.

namespace qor {

// One more level holds the buffer.
void ShareCopy(double buffer);
// One level lets go of the buffer; true when no level holds it any longer (the caller frees it).
bool ReleaseCopy(double buffer);
// Every count goes, as the history's lists start anew.
void ForgetCopyShares();

}  // namespace qor
