#pragma once
// The frame's whole drawing (DrawRoom): Pre-Draw, the room once per visible view (or once when views
// are off) into the application surface or straight into the back buffer, Post-Draw, the copy of the
// application surface to the window, the three GUI events under the GUI projection, the cursor.

void DrawRoom();

// Per frame: the camera updates of the visible views and the port scale between the views' ports
// and the application surface.
void Views_Update();

// Where a sw x sh surface lands in a w x h rectangle: the whole of it, or with keepAspect the
// largest part of its shape, centred. out: left offset, top offset, width, height.
void Draw_ApplicationPlacement(int sw, int sh, int w, int h, bool keepAspect, float out[4]);
// The application surface stretched into the rectangle (flushes before and after).
void GR_Draw_Application_Surface(int surface, int x, int y, int w, int h, bool keepAspect, bool resetStates);
// The screen size the current room wants (its visible views' ports, or the room), within the
// display; set when it differs from the current one. Room start and game load.
void GR_Window_Fit_Room();
// The back buffer's size: 640 x 480 until the device exists.
int Draw_BackBufferWidth();
int Draw_BackBufferHeight();
