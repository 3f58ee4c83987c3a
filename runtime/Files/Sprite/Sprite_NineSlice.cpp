#include "Files/Sprite/Sprite_NineSlice.h"

void NineSlice_Draw(const CSprite&, float, float, float, float, float, int, float, int, bool) { }
