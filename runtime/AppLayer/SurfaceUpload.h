#pragma once
// A part of a large image uploaded to its surface: the editor keeps whole pictures in buffers and
// redraws only the cells an edit changed, so it uploads only those.

namespace krl {

// The buffer holds, from its start, the surface's whole image as buffer_set_surface reads it; only the
// rectangle (x, y, width, height) of it, clipped to the surface, is uploaded, and the rest of the
// surface keeps its pixels. A missing buffer or surface reports as buffer_set_surface does; a buffer
// shorter than the image uploads nothing.
void SetSurfaceRect(int buffer, int surface, int x, int y, int width, int height);

}  // namespace krl
