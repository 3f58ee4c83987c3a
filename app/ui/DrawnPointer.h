#pragma once
// The mouse's room position while the room's view is drawn, read once as the view's drawing begins.
// The runtime maps the pointer through the view being drawn; nothing in the draw events moves the
// pointer or the view, so every button drawn after it sees the same position without mapping it again.

namespace qor::ui {

struct RoomPoint {
    double x = 0, y = 0;
};

// At the controller's Draw Begin, before any instance's Draw.
void TakeDrawnPointer();

// The position taken at this view's Draw Begin.
RoomPoint DrawnPointer();

}  // namespace qor::ui
