// Xlib's error handler is one for the whole process, and the program using this library installs its
// own. The handler installed here once keeps the errors of this library's connections and passes
// every other error to the handler it replaced.
#pragma once

#include <X11/Xlib.h>

namespace sorvex {

// Installs the handler if it is not installed yet and starts keeping errors for `display`.
void TrackErrors(Display* display);
void UntrackErrors(Display* display);

// True when an error arrived for `display` since the last call; clears the record.
bool TakeError(Display* display);

}  // namespace sorvex
