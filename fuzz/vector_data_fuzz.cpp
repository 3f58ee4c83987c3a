// The vector-data reader (CSprite::LoadVector). Data that reads must give a sprite whose frames are the
// timeline's, whose masks cover its size, and whose display lists a walk leaves with no mask active;
// data that is refused must leave the sprite as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"

namespace {

// Checks that mask levels rise and fall one at a time and end at 0.
class LevelCheck : public VectorListDrawer {
public:
    void BeginMask(const VectorDisplayObject&, int next) override { Step(next, level + 1); }
    void EndMask(const VectorDisplayObject&, int next) override { Step(next, level - 1); }
    void DrawObject(const VectorDisplayObject&, bool masked) override
    {
        if (masked != (level > 0))
            std::abort();
    }
    int level = 0;

private:
    void Step(int next, int expected)
    {
        if (next != expected || next < 0)
            std::abort();
        level = next;
    }
};

// The checks of one input; the ramp and bitmap textures it made are released after it.
void Check(const uint8_t* data, size_t size)
{
    CSprite sprite;
    if (!sprite.LoadVector(data, size, 0, 0)) {
        if (sprite.vector != nullptr || sprite.width != 1 || sprite.frameCount != 0)
            std::abort();
        return;
    }
    if (sprite.vector == nullptr || static_cast<size_t>(sprite.frameCount) != sprite.vector->frames.size())
        std::abort();
    const size_t maskBytes = ((static_cast<size_t>(sprite.width) + 7) >> 3) * static_cast<size_t>(sprite.height);
    for (const auto& mask : sprite.masks)
        if (mask.size() != maskBytes)
            std::abort();
    for (const VectorFrame& frame : sprite.vector->frames) {
        LevelCheck check;
        Vector_WalkDisplayList(frame, check);
        if (check.level != 0)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    Check(data, size);
    GR_Texture_Free_All();
    return 0;
}
