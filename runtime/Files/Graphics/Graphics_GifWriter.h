#pragma once
// Animated GIF files from surfaces: gif_open starts a writer of a picture size, gif_add_surface adds a
// surface's pixels as a frame with a delay (in hundredths of a second), reduced to 256 colours by the
// fixed 3-3-2 palette or by the quantiser (Graphics_GifQuantiser.h), and gif_save or gif_save_buffer
// encode every frame, each looping for ever, into the writer's buffer and end the writer. Frames stay
// in memory until then. A save that cannot write its file answers -1 and keeps the writer, so nothing
// recorded is lost. Main thread only.

#include <cstdint>

#include "Files/Code/CompiledCode.h"

void F_Gif_Open(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_Gif_Add_Surface(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_Gif_Save(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_Gif_Save_Buffer(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// The fixed palette's index of a colour (red in bits 0-7, green 8-15, blue 16-23).
int Gif_FixedIndex(uint32_t colour);
// Every writer ends (game end).
void Gif_FreeAll();
