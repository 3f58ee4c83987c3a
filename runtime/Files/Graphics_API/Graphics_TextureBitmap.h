#pragma once
// Textures made from 32-bit bitmaps (the frames of sprites made at run time). Main thread only.

class CBitmap32;

// An rgba8 texture of the bitmap's pixels (0xAARRGGBB words become red, green, blue, alpha bytes);
// -1 for a null or invalid bitmap.
int GR_Texture_Create_From_Bitmap(const CBitmap32* bitmap);
