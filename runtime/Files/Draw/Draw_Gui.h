#pragma once
// GUI space: the view matrix the three GUI events draw under (the GUI size set by display_set_gui_size
// stretched over the application surface's place in the window, or display_set_gui_maximise's scale
// and offset) and its inverse, which maps window pixels to GUI coordinates for the mouse.

struct GuiTransform {
    float view[16];
    float inverse[16];
    float scaleX, scaleY, offsetX, offsetY;
};

GuiTransform GR_GUI_Build_Matrix();
// The GUI view matrix and view bounds alone (a GUI size changed during the GUI events).
void GR_GUI_Apply_Matrix();
// The GUI viewport, projection, view matrix and view bounds (the window in GUI coordinates).
void GR_GUI_Set_Projection();
// The window-to-GUI matrix alone, from the GUI settings now (a GUI size changed outside the GUI
// events: the mouse follows it at once, the drawing at the next GUI set-up).
void GR_GUI_Rebuild_Inverse();
// The window-to-GUI matrix of the last GUI set-up or rebuild (the identity before the first).
void GR_GUI_Inverse(float out[16]);
