#pragma once
// The cursor sprite, drawn last in the frame over everything at the mouse's window position.

// Draws cursor_sprite's current frame at the raw mouse position in window pixels; nothing when it
// names no sprite. Runs under the GUI projection, which it keeps.
void Draw_Cursor();
