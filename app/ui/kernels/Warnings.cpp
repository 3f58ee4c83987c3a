/*
 * Looks up a warning's fixed properties by kind, tells whether a mouse context closes it, and
 * moves a value to and fro between two limits.
 */
#include "ui/kernels/Warnings.h"

#include <algorithm>

namespace qor::ui {

// Returns a reference into kWarningMembers. The found position is dereferenced unchecked, so every
// kind needs a row there; of two rows the first wins.
const WarningMember& Warning(WarningKind kind)
{
    return *std::find_if(kWarningMembers.begin(), kWarningMembers.end(),
        [kind](const WarningMember& member) { return member.kind == kind; });
}

bool WarningClosesAt(WarningKind kind, int mouseContext)
{
    const WarningMember& member = Warning(kind);
    // Only the first closeContextCount slots are searched, so the slots after them never match.
    const auto contexts = std::span(member.closeContexts).first(static_cast<size_t>(member.closeContextCount));
    return std::find(contexts.begin(), contexts.end(), mouseContext) != contexts.end();
}

// Takes one step and returns the new state, which the caller must store for the next step. Each
// direction other than 1 counts as downward.
DriftChannel Drift(DriftChannel channel, double speed, double high, double low)
{
    if (channel.direction == 1) {
        channel.value += speed;
        // Reaching the limit exactly does not turn the value; passing it does, and puts it one
        // step inside. With high 10 and speed 3, 9 would become 12, so it is set to 7 and heads
        // down.
        if (channel.value > high)
            channel = {high - speed, -1};
    } else {
        channel.value -= speed;
        if (channel.value < low)
            channel = {low + speed, 1};
    }
    return channel;
}

}  // namespace qor::ui
