#pragma once
// The mouse's room position for the buttons of one event pass, read once as the controller's event of
// the pass starts: the controller's Step comes before the buttons' (it is the first object) and its
// Draw Begin before every Draw. The runtime maps the pointer through the view and the window as the
// pass finds them, and nothing between the controller's event and the buttons' moves the pointer, the
// view or the window, so every button sees the same position without mapping it again.

namespace qor::ui {

struct RoomPoint {
    double x = 0, y = 0;
};

// At the start of the controller's Step and of its Draw Begin.
void TakePassPointer();

// The position taken as this pass started.
RoomPoint PassPointer();

}  // namespace qor::ui
