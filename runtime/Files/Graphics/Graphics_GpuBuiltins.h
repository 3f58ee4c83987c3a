#pragma once
// The gpu_ family: scripts read and change the wanted render and sampler states of the render-state
// manager (nothing reaches the device before the next draw), take the whole state as a map and give
// it back, and push and pop the GPU state stack; draw_flush and draw_texture_flush draw the pending
// batch. Its registration also registers the matrix and light built-ins.

// Registers the gpu_ built-ins, draw_flush, draw_texture_flush, the matrix built-ins (which resets the
// matrix stack) and the light built-ins.
void Gpu_InitFunctions();
