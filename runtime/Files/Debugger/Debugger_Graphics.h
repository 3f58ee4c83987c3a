#pragma once
// What the debugger link tells of the graphics: the render state and the draw colours, the textures
// and surfaces in use, and the pixels of one of them read back from the device.

class DebugRequest;
class DebugReply;

// Snapshot items: {u32 38, 35 render-state words, draw colour, default colour, u32 0}, or u32 0 when
// not asked for.
void Debug_WriteGraphicsState(DebugReply& out, bool enabled);
// {u32 t, u32 s, t × s32 texture index, s × {s32 surface id, s32 texture index}}, or two zero counts.
void Debug_WriteTexturesAndSurfaces(DebugReply& out, bool enabled);
// Command 18: {s32 n; n × {u32 id, u32 is-texture}} answered {u32 n; n pixel records}. A record is
// {s32 texture, s32 surface id (-1 for a texture), u32 width, u32 height, u32 bytes, RGBA bytes}, or
// s32 -1 when there is no device, no such texture or its pixels are not 8-bit RGBA.
void Debug_WritePixels(DebugReply& out, DebugRequest& request);
