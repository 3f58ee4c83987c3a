// Start-up fills every services record: a record that no install routine decides on is caught.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Services/Services.h"

namespace {

std::vector<std::string> AllRecords()
{
    std::vector<std::string> names;
#define SERVICES_NAME(Type, global) names.emplace_back(#Type);
    SERVICE_RECORDS(SERVICES_NAME)
#undef SERVICES_NAME
    return names;
}

class ServicesInstallTest : public ::testing::Test {
protected:
    void SetUp() override { Services_Clear(); }
    void TearDown() override { Services_Clear(); }
};

TEST_F(ServicesInstallTest, EveryRecordKnowsItWasNotInstalledYet) { EXPECT_EQ(Services_Missing(), AllRecords()); }

TEST_F(ServicesInstallTest, PreInitialisationInstallsEveryRecord)
{
    ASSERT_TRUE(Runner_PreInit());
    EXPECT_EQ(Services_Missing(), std::vector<std::string>{});
}

TEST_F(ServicesInstallTest, ARecordLeftOutOfTheInstallIsNamed)
{
    const auto routines = Services_InstallRoutines();
    ASSERT_EQ(routines.size(), AllRecords().size());
    for (const ServiceInstall& plantedMissing : routines) {
        Services_Clear();
        for (const ServiceInstall& routine : routines) {
            if (&routine != &plantedMissing)
                routine.install();
        }
        EXPECT_EQ(Services_Missing(), std::vector<std::string>{plantedMissing.record});
    }
}

TEST_F(ServicesInstallTest, NullServicesAnswerTheirDefaults)
{
    Services_Install();
    bool perGameFrame = false;
    EXPECT_EQ(g_AssetServices.spriteSpeed(0, &perGameFrame), 1.0f);
    EXPECT_TRUE(perGameFrame);
    EXPECT_FALSE(g_AssetServices.spriteExists(0));
    EXPECT_EQ(g_AssetServices.spriteFrameCount(0), 0);
    EXPECT_EQ(g_AssetServices.spriteSequence(0), nullptr);
    EXPECT_EQ(g_AssetServices.textWidth("100"), 0.0f);
    EXPECT_FALSE(g_EngineFrameServices.advancePath(nullptr));
    EXPECT_EQ(g_AnimationServices.timelineMomentCount(0), 0);
    EXPECT_EQ(g_AnimationServices.timelineName(0), nullptr);
    bool fragmentStage = true;
    EXPECT_EQ(g_GraphicsServices.failedShaderName(&fragmentStage), nullptr);
    EXPECT_FALSE(fragmentStage);
    float corners[8];
    EXPECT_FALSE(g_GraphicsServices.viewCameraCorners(0, corners));
    CameraMatrices matrices;
    EXPECT_FALSE(g_GraphicsServices.cameraMatrices(0, &matrices));
    float windowToGui[16];
    g_GraphicsServices.windowToGuiMatrix(windowToGui);
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(windowToGui[index], index % 5 == 0 ? 1.0f : 0.0f) << index;
    int guiWidth = 0, guiHeight = 0;
    g_GraphicsServices.guiSize(&guiWidth, &guiHeight);
    EXPECT_EQ(guiWidth, -1);
    EXPECT_EQ(guiHeight, -1);
    float surfaceX = 1.0f, surfaceY = 1.0f;
    g_GraphicsServices.applicationPosition(&surfaceX, &surfaceY);
    EXPECT_EQ(surfaceX, 0.0f);
    EXPECT_EQ(surfaceY, 0.0f);
    int extension = 7;
    EXPECT_FALSE(g_PlatformServices.findExtensionFunction("any", &extension));
    EXPECT_EQ(extension, 7);
    EXPECT_EQ(g_PlatformServices.defineExternal("lib.so", "f", 0, 0, nullptr, false), -1);
    EXPECT_EQ(g_PlatformServices.extensionOptionCount("sorvex"), -1);
}

TEST_F(ServicesInstallTest, TheFrameAdvancesTheTextureLoader)
{
    Services_Install();
    EXPECT_EQ(g_GraphicsServices.advanceTextureLoading, &TextureLoadManager::Update);
}

TEST_F(ServicesInstallTest, ViewsMapThroughTheCameraManager)
{
    Services_Install();
    EXPECT_EQ(g_GraphicsServices.cameraMatrices, &CameraManager_Matrices);
    EXPECT_EQ(g_GraphicsServices.viewCameraCorners, &CameraManager_ViewCorners);
}

}  // namespace
