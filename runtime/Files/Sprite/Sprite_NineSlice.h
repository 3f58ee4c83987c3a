#pragma once
// Where sprite drawing hands a frame to nine-slice drawing: a bitmap sprite whose nine-slice settings
// are enabled draws through here. Nine-slice data and its drawing are not built yet; until they are, such
// a sprite draws nothing.

class CSprite;

// (x, y) and the size to cover; frame as the caller passes it (DrawSimple leaves the wrapping to this
// drawer); stretched for the stretched form.
void NineSlice_Draw(const CSprite& sprite, float x, float y, float width, float height, float angle, int colour,
    float alpha, int frame, bool stretched);
