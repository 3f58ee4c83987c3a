/*
 * Runs the body under a frame for each instance the runtime's iterator yields, starting from the
 * current self and other.
 */
#include "AppLayer/With.h"

#include "AppLayer/Context.h"
#include "Files/Code/With.h"

namespace krl {

void With(const Value& target, const std::function<void()>& body)
{
    WithIterator iterator;
    CInstance* self = CurrentSelf();
    CInstance* other = CurrentOther();
    if (WithIterator_Begin(&iterator, &self, &other, &target.Raw()) > 0) {
        try {
            do {
                const Frame frame("with", 0, self, other);
                body();
            } while (WithIterator_Next(&iterator, &self));
        } catch (...) {
            // The rethrow skips the End call below, so an exception releases the iterator here.
            WithIterator_Dispose(&iterator);
            throw;
        }
    }
    WithIterator_End(&iterator, &self, &other);
}

}  // namespace krl
