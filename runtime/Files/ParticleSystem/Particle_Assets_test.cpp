// The particle-system assets of packed game data: a second load replaces the first one's records and
// the types they made.

#include <gtest/gtest.h>

#include <optional>

#include "Files/Base/GC.h"
#include "Files/GameData/GameData.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Manifest.h"
#include "Pack.h"

namespace {

TEST(ParticleAssets, ASecondLoadKeepsOnlyItsOwnTypes)
{
    const bool collectorWasEnabled = g_GCEnabled;
    g_GCEnabled = false;
    const gamedata::ManifestResult parsed = gamedata::ParseManifest(R"({"particle_systems": [{"name": "sparks",
        "emitters": [{"mode": "burst", "number": 3, "shape": 1}, {"mode": "stream", "number": 1, "shape": 4}]}]})");
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    ASSERT_TRUE(ParticleAssets_RegisterChunkLoaders());
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(GameData_LoadFromMemory(image->bytes.data(), image->bytes.size())) << GameData_FailureText();
        int32_t last = -1, size = 0;
        EXPECT_EQ(ParticleType_Count(&last, &size), 2);
        EXPECT_EQ(last, 1);
        ASSERT_EQ(ParticleAsset_Count(), 1);
        EXPECT_EQ(ParticleAsset_Get(0)->emitters.size(), 2u);
        EXPECT_EQ(ParticleType_Get(0)->shape, 1) << "the first record's type in the first slot";
    }
    ParticleSystem_Reset();
    ParticleAssets_Clear();
    GameData_ClearChunkLoaders();
    GameData_SetFile(nullptr, 0);
    g_GCEnabled = collectorWasEnabled;
}

}  // namespace
