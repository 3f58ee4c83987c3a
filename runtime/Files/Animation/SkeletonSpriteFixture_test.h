#pragma once
// A sandbox with the sprite table for skeleton sprites added from files: the arm sample saved as
// "hero" with its page image, and one instance to pose it on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/Skeleton_Samples_test.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_WritePNG.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Instance/Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

class SkeletonSpriteTest : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        DS_InitLock();
        Sprite_Init();
    }

    void TearDown() override
    {
        delete instance.skeleton;
        instance.skeleton = nullptr;
        Sprite_Free();
        GR_Texture_Free_All();
        SandboxTestAreas::TearDown();
    }

    void Save(const std::string& name, const std::string& text)
    {
        std::ofstream(root + "/save/" + name, std::ios::binary) << text;
    }

    // The arm sample as "hero" with its page image.
    void SaveArm(const std::string& json)
    {
        Save("hero.json", json);
        Save("hero.atlas", SkeletonSampleText("arm.atlas"));
        std::vector<uint8_t> page(64 * 32 * 4, 200);
        ASSERT_TRUE(write_png_file((root + "/save/arm.png").c_str(), page.data(), 64, 32));
    }

    int AddHero()
    {
        SaveArm(SkeletonSampleText("arm.json"));
        const int sprite = Sprite_Add("hero.JSON", 1, false, false, false, 0, 0);
        instance.sprite_index = sprite;
        return sprite;
    }

    ConsoleRecorder consoles;
    CInstance instance{0, 0, 100400, 0, false};
};
