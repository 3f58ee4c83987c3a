#pragma once
// Fixture for the world-model tests: the world of Instance_WorldBuilder_test.h, with errors recorded;
// every test ends clean.

#include <gtest/gtest.h>

#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Services/AssetServices.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace world_test {

class WorldTest : public ErrorRecorder, protected WorldBuilder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        BeginWorld();
    }

    void TearDown() override
    {
        EndWorld();
        ErrorRecorder::TearDown();
    }

    // Sprite 0 as the only sprite: one frame whose mask is a side x side box from the position.
    static void UseBoxSprite(int32_t side)
    {
        BoxSide() = side;
        g_AssetServices.spriteExists = [](int32_t sprite) { return sprite == 0; };
        g_AssetServices.spriteFrameCount = [](int32_t) { return 1; };
        g_AssetServices.spriteCollisionShape = [](int32_t sprite, float, float, SpriteCollisionShape* out) {
            const auto last = static_cast<float>(BoxSide() - 1);
            *out = SpriteCollisionShape{0, 0, last, last, 0, 0, 0, false, {}};
            return sprite == 0;
        };
    }

private:
    static int32_t& BoxSide()
    {
        static int32_t side = 0;
        return side;
    }
};

}  // namespace world_test
