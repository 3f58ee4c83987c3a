// The animation state: mixing two animations over a mix duration, events at their keys, the listener's
// course of an entry, and a listener that changes the tracks while it is told.

#include <string>
#include <vector>

#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Animation/Skeleton_Samples_test.h"
#include "Files/Animation/Skeleton_State.h"

namespace {

using skeleton::StateEvent;

class SkeletonStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample = LoadSkeletonSample("arm");
        ASSERT_NE(sample.data, nullptr);
        mixes = std::make_unique<skeleton::AnimationStateData>(*sample.data);
        state = std::make_unique<skeleton::AnimationState>(*mixes);
        posed = std::make_unique<skeleton::Skeleton>(*sample.data);
        state->listener = [this](skeleton::AnimationState&, StateEvent type, skeleton::TrackEntry* entry,
                              const skeleton::Event* event) {
            std::string line = std::to_string(static_cast<int>(type)) + " " + entry->animation->name;
            if (event != nullptr)
                line += " " + event->data->name + " " + std::to_string(event->intValue) + " " + event->stringValue;
            heard.push_back(line);
        };
    }

    const skeleton::Animation* Find(const char* name) { return sample.data->FindAnimation(name); }

    float UpperRotation()
    {
        state->Apply(*posed);
        return posed->bones[size_t(posed->FindBone("upper"))].rotation;
    }

    SkeletonSample sample;
    std::unique_ptr<skeleton::AnimationStateData> mixes;
    std::unique_ptr<skeleton::AnimationState> state;
    std::unique_ptr<skeleton::Skeleton> posed;
    std::vector<std::string> heard;
};

// "hold" keeps the upper bone at 30, "swing" at 90: over a 0.4 s mix it goes 30, 60, 90.
TEST_F(SkeletonStateTest, ABoneTurnsFromOneAnimationToTheOtherOverTheMix)
{
    ASSERT_TRUE(mixes->SetMix("hold", "swing", 0.4f));
    state->SetAnimation(0, Find("hold"), true);
    state->Update(0.1f);
    EXPECT_NEAR(UpperRotation(), 30, 1e-4f);
    skeleton::TrackEntry* entry = state->SetAnimation(0, Find("swing"), true);
    EXPECT_FLOAT_EQ(entry->mixDuration, 0.4f);
    EXPECT_NEAR(UpperRotation(), 30, 1e-4f);  // start of the mix
    state->Update(0.2f);
    EXPECT_NEAR(UpperRotation(), 60, 1e-4f);  // middle
    state->Update(0.2f);
    EXPECT_NEAR(UpperRotation(), 90, 1e-4f);  // end: the old entry is gone
    EXPECT_EQ(entry->mixingFrom, nullptr);
    // The old entry was interrupted at the switch and ended and disposed when the mix ran out.
    EXPECT_EQ(heard, (std::vector<std::string>{"0 hold", "1 hold", "0 swing", "5 swing step 1 ", "2 hold", "4 hold"}));
}

TEST_F(SkeletonStateTest, WithoutAMixTheNewAnimationTakesOverAtOnce)
{
    state->SetAnimation(0, Find("hold"), true);
    state->Update(0.1f);
    skeleton::TrackEntry* entry = state->SetAnimation(0, Find("swing"), true);
    EXPECT_EQ(entry->mixingFrom, nullptr);
    EXPECT_NEAR(UpperRotation(), 90, 1e-4f);
}

// A property only the old entry drives goes back to its setup value over the mix: "swing" drives the
// lower bone and "hold" does not, so halfway through the mix it is at half its swing value.
TEST_F(SkeletonStateTest, APropertyOnlyTheOldAnimationDrivesMixesBackToItsSetupValue)
{
    ASSERT_TRUE(mixes->SetMix("swing", "hold", 1.0f));
    state->SetAnimation(0, Find("swing"), true);
    state->Update(1.0f);  // lower at -45
    state->SetAnimation(0, Find("hold"), true);
    state->Update(0.5f);  // swing at 1.5 s: lower at -22.5; halfway to setup 0
    state->Apply(*posed);
    EXPECT_NEAR(posed->bones[size_t(posed->FindBone("lower"))].rotation, -11.25f, 1e-3f);
    EXPECT_NEAR(posed->bones[size_t(posed->FindBone("upper"))].rotation, 60, 1e-3f);
}

TEST_F(SkeletonStateTest, AHigherTrackWeighsOverTheOneBelow)
{
    state->SetAnimation(0, Find("hold"), true);
    state->SetAnimation(1, Find("swing"), true);
    EXPECT_NEAR(UpperRotation(), 90, 1e-4f);
    state->ClearTrack(1);
    EXPECT_NEAR(UpperRotation(), 30, 1e-4f);
}

TEST_F(SkeletonStateTest, EventsFireAtTheirKeysOncePerLoop)
{
    state->SetAnimation(0, Find("swing"), true);
    heard.clear();
    std::vector<std::vector<std::string>> steps;
    for (int i = 0; i < 5; ++i) {
        state->Update(0.5f);
        steps.push_back(heard);
        heard.clear();
    }
    const std::vector<std::vector<std::string>> expected = {
        {"5 swing step 1 "},
        {"5 swing step 2 "},
        {"5 swing clap 0 soft"},
        // The key at 1.75, then the next loop's key at 0 (track time 2), then the loop's completion.
        {"5 swing step 3 ", "5 swing step 1 ", "3 swing"},
        {},
    };
    EXPECT_EQ(steps, expected);
    // Back in time fires nothing, and forward again over the same span fires its keys anew.
    state->Update(-1.25f);
    EXPECT_TRUE(heard.empty());
    state->Update(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"5 swing clap 0 soft", "5 swing step 3 "}));
}

TEST_F(SkeletonStateTest, AnAnimationThatDoesNotLoopCompletesOnceAndHoldsItsLastPose)
{
    skeleton::TrackEntry* entry = state->SetAnimation(0, Find("raise"), false);
    heard.clear();
    state->Update(0.75f);
    state->Update(0.75f);
    state->Update(0.75f);
    EXPECT_EQ(heard, (std::vector<std::string>{"5 raise step 1 ", "5 raise clap 0 loud", "3 raise"}));
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_NEAR(UpperRotation(), 90, 1e-4f);
}

TEST_F(SkeletonStateTest, AListenerMaySetTheTrackWhileItIsTold)
{
    state->listener = [this](skeleton::AnimationState& told, StateEvent type, skeleton::TrackEntry*,
                          const skeleton::Event*) {
        if (type == StateEvent::Complete)
            told.SetAnimation(0, Find("hold"), true);
        heard.push_back(std::to_string(static_cast<int>(type)));
    };
    state->SetAnimation(0, Find("raise"), false);
    state->Update(2.0f);
    EXPECT_EQ(state->GetCurrent(0)->animation->name, "hold");
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "5", "5", "3", "2", "4", "0"}));
}

}  // namespace
