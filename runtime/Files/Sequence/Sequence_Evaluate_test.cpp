// Parameter tracks' samples and values, the key under a head, and the evaluation of a track tree
// into nodes with the parent's values merged in.

#include "Files/Sequence/Sequence_Evaluate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/GCWorld_test.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_ParameterTrack.h"

namespace {

struct Key {
    float frame, length, value;
    bool stretch = false;
};

class SequenceEvaluateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GCWorld_Start();
        sequence = SequenceManager::CreateSequence();
        sequence->length = 60;
        instance = SequenceManager::CreateInstance();
    }
    void TearDown() override
    {
        Sequences_Shutdown();
        GCWorld_End();
    }
    // A real track of one channel (or one key per channel when channels > 1, all with the same value).
    CSequenceBaseTrack* RealTrack(
        const std::vector<Key>& keys, int32_t interpolation, int32_t parameter = 0, int32_t channels = 1)
    {
        CSequenceBaseTrack* track = Track_Create(TRACK_REAL);
        track->interpolation = interpolation;
        track->SetSubType(parameter);
        for (const Key& key : keys) {
            KeyChannelMap map;
            for (int32_t c = 0; c < channels; ++c) {
                auto* real = static_cast<CRealTrackKey*>(TrackKey_Create(TRACK_REAL));
                real->value = key.value;
                real->channel = c;
                map[c] = real;
            }
            EXPECT_TRUE(track->store->AddKeyframe(key.frame, key.length, key.stretch, false, std::move(map)));
        }
        return track;
    }
    CSequenceBaseTrack* ColourTrack(uint32_t colour, int32_t parameter)
    {
        CSequenceBaseTrack* track = Track_Create(TRACK_COLOUR);
        track->SetSubType(parameter);
        auto* key = static_cast<CColorTrackKey*>(TrackKey_Create(TRACK_COLOUR));
        key->colour = colour;
        EXPECT_TRUE(track->store->AddKeyframe(0, 60, false, false, {{0, key}}));
        return track;
    }
    // A keyed track of the type with keyframes at the frames (no key values).
    CSequenceBaseTrack* KeyedTrack(int32_t type, const std::vector<Key>& keys)
    {
        CSequenceBaseTrack* track = Track_Create(type);
        for (const Key& key : keys)
            EXPECT_TRUE(
                track->store->AddKeyframe(key.frame, key.length, key.stretch, false, {{0, TrackKey_Create(type)}}));
        return track;
    }
    void Evaluate(float head, bool force = false) { EvaluateOn(instance, head, force); }
    void EvaluateOn(CSequenceInstance* playing, float head, bool force = false)
    {
        float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Sequence_EvaluateTracks(nullptr, sequence, playing, &playing->firstRootNode, playing, identity, nullptr,
            sequence->firstTrack, head, head, 1, force, 60);
    }

    CSequence* sequence = nullptr;
    CSequenceInstance* instance = nullptr;
};

TEST_F(SequenceEvaluateTest, RealTrackValuesFollowTheKeysSteppedOrLinear)
{
    struct Case {
        float keyLength;
        int32_t interpolation;
        double position;
        double expected;
    };
    const Case cases[] = {
        {1, 1, 5, 50},
        {1, 1, -3, 0},
        {1, 1, 12, 100},
        {1, 0, 5, 0},
        // Keys longer than a frame hold their value to their end, then move on to the next key.
        {4, 0, 3.5, 0},
        {4, 1, 7, 50},
        {4, 1, 4, 0},
        {4, 1, 14.5, 100},
    };
    for (const Case& c : cases) {
        CSequenceBaseTrack* track = RealTrack({{0, c.keyLength, 0}, {10, c.keyLength, 100}}, c.interpolation);
        double value = -1;
        ASSERT_TRUE(ParameterTrack_Evaluate(track, 0, c.position, 60, value));
        EXPECT_DOUBLE_EQ(value, c.expected) << "length " << c.keyLength << " at " << c.position;
    }
}

TEST_F(SequenceEvaluateTest, SamplesOfHeldKeysAndTheirChanges)
{
    CSequenceBaseTrack* track = RealTrack({{0, 4, 0}, {10, 4, 100}}, 0);
    double value = 0;
    ASSERT_TRUE(ParameterTrack_Evaluate(track, 0, 0, 60, value));
    const std::vector<CurveSample>& samples = track->channelCache[0].samples;
    ASSERT_EQ(samples.size(), 4u);
    const float expected[4][2] = {{0, 0}, {4, 0}, {10, 100}, {14, 100}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(samples[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(samples[i].y, expected[i][1]);
    }
    // A key edited after the cache was built is seen by the next lookup.
    Keyframe* keyframe = track->store->Keyframes()[1];
    static_cast<CRealTrackKey*>(keyframe->FirstChannelKey())->value = 40;
    keyframe->MarkChanged();
    ++g_SequenceChangeCounter;
    ASSERT_TRUE(ParameterTrack_Evaluate(track, 0, 12, 60, value));
    EXPECT_DOUBLE_EQ(value, 40);
    // A disabled track gives nothing and leaves the value alone.
    track->SetTag(TAG_DISABLE, true);
    EXPECT_FALSE(ParameterTrack_Evaluate(track, 0, 12, 60, value));
}

// A link to a track of another kind gives no values: its keys are read neither as records nor as
// key objects of a real track.
TEST_F(SequenceEvaluateTest, ALinkToKeysOfAnotherKindGivesNoValue)
{
    for (const bool asObjects : {false, true}) {
        CSequenceBaseTrack* graphic = Track_Create(TRACK_GRAPHIC);
        KeyframeRecord record;
        record.frame = 0;
        record.length = 60;
        record.keyCount = 1;
        record.firstKey.channel = 0;
        record.firstKey.values[0] = 0x41200000;  // the bits of 10.0f as a sprite index
        ASSERT_TRUE(graphic->store->AddKeyframeRecord(record, nullptr));
        if (asObjects)
            graphic->store->Keyframes();
        CSequenceBaseTrack* real = RealTrack({{0, 60, 5}}, 0, 14);
        real->SetLink(graphic->id);
        double value = -1;
        EXPECT_FALSE(ParameterTrack_Evaluate(real, 0, 5, 60, value)) << (asObjects ? "objects" : "records");
        EXPECT_EQ(value, -1);
    }
}

TEST_F(SequenceEvaluateTest, ColourTrackGivesItsWordBack)
{
    for (const uint32_t colour : {0xFF0000FFu, 0x80FF4020u, 0u}) {
        double word = -1;
        ASSERT_TRUE(ParameterTrack_Evaluate(ColourTrack(colour, 10), 0, 5, 60, word));
        EXPECT_EQ(static_cast<uint32_t>(word), colour);
    }
}

TEST_F(SequenceEvaluateTest, ACurveShapesItsKeyAndColoursStayInTheirRange)
{
    // One channel running from 1.2 down to -0.1 over the key serves all four colour channels.
    auto* channel = new CAnimCurveChannel();
    std::vector<CCurvePoint*> points;
    for (const auto& [x, value] : {std::pair{0.0f, 1.2f}, std::pair{1.0f, -0.1f}}) {
        points.push_back(new CCurvePoint());
        points.back()->posx = x;
        points.back()->value = value;
    }
    channel->SetPoints(points);
    auto* curve = new CAnimCurve();
    curve->SetChannels({channel});
    CSequenceBaseTrack* track = Track_Create(TRACK_COLOUR);
    track->interpolation = 1;
    auto* key = static_cast<CColorTrackKey*>(TrackKey_Create(TRACK_COLOUR));
    key->AttachCurve(curve);
    ASSERT_TRUE(track->store->AddKeyframe(0, 10, false, false, {{0, key}}));
    struct Case {
        double position;
        uint32_t word;
    };
    for (const Case c : {Case{0, 0xFFFFFFFFu}, Case{10, 0u}, Case{-4, 0xFFFFFFFFu}}) {
        double word = -1;
        ASSERT_TRUE(ParameterTrack_Evaluate(track, 0, c.position, 60, word));
        EXPECT_EQ(static_cast<uint32_t>(word), c.word) << "at " << c.position;
    }
    // Half way the curve gives 0.55 on every channel.
    double word = -1;
    ASSERT_TRUE(ParameterTrack_Evaluate(track, 0, 5, 60, word));
    EXPECT_EQ(static_cast<uint32_t>(word), 0x8C8C8C8Cu);
}

TEST_F(SequenceEvaluateTest, KeyUnderAPosition)
{
    struct Case {
        std::vector<Key> keys;
        float position, length;
        int32_t expected;
    };
    const Case cases[] = {
        {{{0, 5, 0}, {10, 5, 0}}, 7, 60, -1},
        {{{0, 5, 0}, {10, 5, 0}}, 3, 60, 0},
        {{{0, 5, 0}, {10, 5, 0}}, 15, 15, 1},
        {{{0, 5, 0}, {10, 5, 0}}, 15, 20, -1},
        {{{0, 1, 0, true}, {4, 1, 0, true}, {10, 5, 0}}, 7, 60, 1},
        {{{0, 1, 0, true}, {4, 1, 0, true}, {10, 5, 0}}, 11, 60, 2},
        {{{0, 1, 0, true}, {4, 1, 0, true}}, 50, 60, 1},
        {{}, 0, 60, -1},
    };
    for (const Case& c : cases) {
        CSequenceBaseTrack* track = RealTrack(c.keys, 0);
        EXPECT_EQ(track->store->FindKeyAt(c.position, c.length), c.expected) << "at " << c.position;
    }
    CSequenceBaseTrack* stretched = RealTrack({{0, 1, 0, true}, {4, 1, 0, true}}, 0);
    EXPECT_FLOAT_EQ(stretched->store->GetKeyLength(0, 60), 3);
    EXPECT_FLOAT_EQ(stretched->store->GetKeyLength(1, 60), 55);
    EXPECT_FLOAT_EQ(stretched->store->GetKeyLength(2, 60), 0);
}

TEST_F(SequenceEvaluateTest, ChildNodesMergeTheParentsValues)
{
    CSequenceBaseTrack* group = Track_Create(TRACK_GROUP);
    group->AddSubTrackFront(RealTrack({{0, 60, 3}}, 0, 18));
    group->AddSubTrackFront(ColourTrack(0xFF808080u, 10));
    group->AddSubTrackFront(RealTrack({{0, 60, 2}}, 0, 17));
    CSequenceBaseTrack* own = Track_Create(TRACK_GROUP);
    own->AddSubTrackFront(ColourTrack(0xFFFF00FFu, 10));
    own->AddSubTrackFront(RealTrack({{0, 60, 2}}, 0, 18));
    own->AddSubTrackFront(RealTrack({{0, 60, 0.25f}}, 0, 17));
    CSequenceBaseTrack* bare = Track_Create(TRACK_GROUP);
    group->AddSubTrackFront(bare);
    group->AddSubTrackFront(own);
    sequence->AddTrackFront(group);
    Evaluate(5);

    TrackEvalNode* root = instance->firstRootNode;
    ASSERT_NE(root, nullptr);
    TrackEvalNode* ownNode = root->firstChild;
    ASSERT_NE(ownNode, nullptr);
    TrackEvalNode* bareNode = ownNode->nextSibling;
    ASSERT_NE(bareNode, nullptr);
    EXPECT_EQ(ownNode->track, own);
    EXPECT_EQ(ownNode->parent, root);
    const float half = 128.0f / 255.0f;
    EXPECT_FLOAT_EQ(ownNode->colourMultiply[0], half);
    EXPECT_FLOAT_EQ(ownNode->colourMultiply[1], 0);
    EXPECT_FLOAT_EQ(ownNode->colourMultiply[2], half);
    EXPECT_FLOAT_EQ(ownNode->colourMultiply[3], 1);
    EXPECT_FLOAT_EQ(ownNode->imageIndex, 5);
    EXPECT_FLOAT_EQ(ownNode->imageSpeed, 0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(bareNode->colourMultiply[i], half);
    EXPECT_FLOAT_EQ(bareNode->imageIndex, 3);
    EXPECT_FLOAT_EQ(bareNode->imageSpeed, 2);
}

TEST_F(SequenceEvaluateTest, NodesMoveWithTheHeadAndTheirParents)
{
    CSequenceBaseTrack* group = Track_Create(TRACK_GROUP);
    group->AddSubTrackFront(RealTrack({{0, 1, 0}, {10, 1, 100}}, 1, 14, 2));
    group->AddSubTrackFront(RealTrack({{0, 1, 90}}, 0, 8));
    CSequenceBaseTrack* child = Track_Create(TRACK_GROUP);
    child->AddSubTrackFront(RealTrack({{0, 1, 10}}, 0, 14, 2));
    group->AddSubTrackFront(child);
    sequence->AddTrackFront(group);

    Evaluate(5);
    TrackEvalNode* root = instance->firstRootNode;
    EXPECT_FLOAT_EQ(root->posx, 50);
    EXPECT_FLOAT_EQ(root->matrix[12], 50);
    EXPECT_FLOAT_EQ(root->matrix[13], 50);
    EXPECT_NEAR(root->matrix[1], -1, 1e-6);  // turned a quarter, counter-clockwise on the screen
    EXPECT_FLOAT_EQ(root->firstChild->matrix[12], 10);

    // A head that did not move leaves the node as it is; a forced evaluation takes the values again.
    root->posx = -7;
    Evaluate(5);
    EXPECT_FLOAT_EQ(root->posx, -7);
    Evaluate(5, true);
    EXPECT_FLOAT_EQ(root->posx, 50);
    Evaluate(10);
    EXPECT_FLOAT_EQ(root->posx, 100);
}

TEST_F(SequenceEvaluateTest, OnceOnlyTrackKeepsItsFirstValue)
{
    CSequenceBaseTrack* group = Track_Create(TRACK_GROUP);
    CSequenceBaseTrack* once = RealTrack({{0, 1, 0}, {10, 1, 100}}, 1, 8);
    once->SetOnceOnly(true);
    group->AddSubTrackFront(once);
    sequence->AddTrackFront(group);
    Evaluate(5);
    EXPECT_FLOAT_EQ(instance->firstRootNode->rotation, 50);
    Evaluate(10);
    EXPECT_FLOAT_EQ(instance->firstRootNode->rotation, 50);
}

// A node track reads its parameter sub-tracks as it resolved them at an earlier step; each write of
// what that resolution read is seen at the next evaluation. The node's values are reset to -1 before
// it, so that a parameter left unwritten shows.
TEST_F(SequenceEvaluateTest, ParameterTracksAreReadAgainAfterTheirFieldsAreWritten)
{
    constexpr int32_t POSITION = 1 << 14, ROTATION = 1 << 8;
    struct Case {
        const char* write;
        void (*apply)(CSequenceBaseTrack* group, CSequenceBaseTrack* sub, CSequenceBaseTrack* other);
        int32_t mask;
        float posx, rotation;
    };
    const Case cases[] = {
        {"sub type", [](auto*, auto* sub, auto*) { sub->SetSubType(8); }, ROTATION, -1, 10},
        {"disable tag", [](auto*, auto* sub, auto*) { sub->SetTag(TAG_DISABLE, true); }, 0, -1, -1},
        {"link", [](auto*, auto* sub, auto* other) { sub->SetLink(other->id); }, POSITION, 60, -1},
        {"disabled link end",
            [](auto*, auto* sub, auto* other) {
                sub->SetLink(other->id);
                other->SetTag(TAG_DISABLE, true);
            },
            POSITION, -1, -1},
        {"once flag", [](auto*, auto* sub, auto*) { sub->SetOnceOnly(true); }, POSITION, 10, -1},
        {"sub-track list", [](auto* group, auto*, auto* other) { group->SetSubTracks({other}); }, POSITION, 60, -1},
        {"sub-track added",
            [](auto* group, auto*, auto* other) {
                other->SetSubType(8);
                group->AddSubTrackFront(other);
            },
            POSITION | ROTATION, 10, 60},
        {"keys emptied", [](auto*, auto* sub, auto*) { sub->store->SetKeyframes({}); }, POSITION, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        CSequenceBaseTrack* group = Track_Create(TRACK_GROUP);
        CSequenceBaseTrack* sub = RealTrack({{0, 60, 10}}, 0, 14, 2);
        CSequenceBaseTrack* other = RealTrack({{0, 1, 0}, {10, 1, 100}}, 1, 14, 2);
        GC_PushTempRoot(other);
        group->AddSubTrackFront(sub);
        sequence->SetTracks({group});
        instance = SequenceManager::CreateInstance();
        Evaluate(5);
        TrackEvalNode* node = instance->firstRootNode;
        ASSERT_EQ(node->parameterMask, POSITION);
        c.apply(group, sub, other);
        node->posx = node->rotation = -1;
        Evaluate(6);
        EXPECT_EQ(node->parameterMask, c.mask);
        EXPECT_FLOAT_EQ(node->posx, c.posx);
        EXPECT_FLOAT_EQ(node->rotation, c.rotation);
        if (std::strcmp(c.write, "once flag") == 0) {
            node->posx = -1;
            Evaluate(7);
            EXPECT_FLOAT_EQ(node->posx, -1) << "a once-only value is kept";
        }
        GC_PopTempRoots(1);
    }
}

// A link may name a track that is made later: it is found once the track exists, and its own
// interpolation then applies.
TEST_F(SequenceEvaluateTest, ALinkFindsATrackMadeAfterIt)
{
    CSequenceBaseTrack* group = Track_Create(TRACK_GROUP);
    CSequenceBaseTrack* sub = RealTrack({{0, 60, 10}}, 0, 14, 2);
    sub->SetLink(sub->id + 1);
    group->AddSubTrackFront(sub);
    sequence->AddTrackFront(group);
    Evaluate(5);
    EXPECT_EQ(instance->firstRootNode->parameterMask, 1 << 14);
    EXPECT_FLOAT_EQ(instance->firstRootNode->posx, 10) << "a link to no track reads the own keys";
    CSequenceBaseTrack* later = RealTrack({{0, 1, 0}, {10, 1, 100}}, 1, 14, 2);
    ASSERT_EQ(later->id, sub->id + 1);
    Evaluate(6);
    EXPECT_FLOAT_EQ(instance->firstRootNode->posx, 60);
}

// A restart numbers tracks from 0 again while the last run's tracks may still wait for the
// collector: no id finds one of them.
TEST_F(SequenceEvaluateTest, ARestartForgetsTheIdsOfTracksLeftForTheCollector)
{
    CSequenceBaseTrack* old = RealTrack({{0, 60, 10}}, 0, 14);
    GC_PushTempRoot(old);
    ASSERT_EQ(SequenceTrack_Find(old->id), old);
    Sequences_Shutdown();
    EXPECT_EQ(SequenceTrack_Find(old->id), nullptr);
    EXPECT_EQ(SequenceTrack_Find(old->id + 1), nullptr);
    GC_PopTempRoots(1);
}

// Playing instances and their nodes are made while sequences play. Making them moves no change
// counter, so parameter tracks do not look through their keys again for it; a new key still does.
TEST_F(SequenceEvaluateTest, MakingNodesLeavesTheChangeCounter)
{
    CSequenceBaseTrack* group = Track_Create(TRACK_GROUP);
    CSequenceBaseTrack* sub = RealTrack({{0, 60, 10}}, 0, 14, 2);
    group->AddSubTrackFront(sub);
    sequence->AddTrackFront(group);
    Evaluate(5);
    const int32_t counter = g_SequenceChangeCounter;
    CSequenceInstance* other = SequenceManager::CreateInstance();
    EvaluateOn(other, 5);
    ASSERT_NE(other->firstRootNode, nullptr);
    EXPECT_FLOAT_EQ(other->firstRootNode->posx, 10);
    EXPECT_EQ(g_SequenceChangeCounter, counter);
    EXPECT_EQ(sub->channelCheckCounter, counter) << "the keys were not looked through again";
    TrackKey_Create(TRACK_REAL);
    EXPECT_EQ(g_SequenceChangeCounter, counter + 1);
}

// A sub type outside 0-31 (the game data may hold any) drives no parameter, but a once-only track of it
// still takes the bit of its low five bits, negative ones too.
TEST_F(SequenceEvaluateTest, SubTypesOutsideTheParametersTakeTheirLowFiveBits)
{
    const struct {
        int32_t subType;
        uint32_t bit;
    } cases[] = {{-1, 1u << 31}, {-27, 1u << 5}, {33, 1u << 1}, {40, 1u << 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subType);
        CSequenceBaseTrack* group = Track_Create(TRACK_GROUP);
        CSequenceBaseTrack* once = RealTrack({{0, 60, 10}}, 0, c.subType);
        once->SetOnceOnly(true);
        group->AddSubTrackFront(once);
        sequence->SetTracks({group});
        instance = SequenceManager::CreateInstance();
        Evaluate(5);
        EXPECT_EQ(instance->firstRootNode->parameterMask, 0);
        EXPECT_EQ(static_cast<uint32_t>(instance->firstRootNode->onceMask), c.bit);
    }
}

TEST_F(SequenceEvaluateTest, ImageSpeedIsIntegratedOverTheInstanceKey)
{
    CSequenceBaseTrack* track = KeyedTrack(TRACK_INSTANCE, {{10, 40, 0}});
    track->AddSubTrackFront(RealTrack({{0, 60, 0.5f}}, 0, 17));
    sequence->AddTrackFront(track);
    Evaluate(20);
    EXPECT_FLOAT_EQ(instance->firstRootNode->integratedImageIndex, 5);
    Evaluate(5);
    EXPECT_FLOAT_EQ(instance->firstRootNode->integratedImageIndex, -1);
}

TEST_F(SequenceEvaluateTest, IntegralOfALinearRow)
{
    CSequenceBaseTrack* track = RealTrack({{0, 1, 0}, {10, 1, 10}}, 1);
    double value = 0;
    ASSERT_TRUE(ParameterTrack_Evaluate(track, 0, 0, 60, value));
    struct Case {
        float from, to, expected;
    };
    const Case cases[] = {{0, 10, 50}, {5, 10, 37.5f}, {10, 12, 20}, {-2, 0, 0}, {4, 4, 0}, {6, 2, 0}};
    for (const Case& c : cases) {
        float integral = -1;
        ASSERT_TRUE(ParameterTrack_IntegrateChannel(track, 0, c.from, c.to, integral));
        EXPECT_FLOAT_EQ(integral, c.expected) << c.from << ".." << c.to;
    }
}

TEST_F(SequenceEvaluateTest, ANestedSequencePlaysAtItsOwnSpeedFromItsKey)
{
    CSequence* nested = SequenceManager::CreateSequence();
    nested->length = 20;
    nested->playbackSpeed = 30;
    nested->xorigin = 4;
    CSequenceBaseTrack* moving = Track_Create(TRACK_GROUP);
    moving->AddSubTrackFront(RealTrack({{0, 1, 0}, {10, 1, 100}}, 1, 14, 2));
    nested->AddTrackFront(moving);

    sequence->playbackSpeed = 60;
    CSequenceBaseTrack* holder = Track_Create(TRACK_SEQUENCE);
    auto* key = static_cast<CSequenceTrackKey*>(TrackKey_Create(TRACK_SEQUENCE));
    key->sequenceIndex = nested->id;
    ASSERT_TRUE(holder->store->AddKeyframe(20, 30, false, false, {{0, key}}));
    sequence->AddTrackFront(holder);

    Evaluate(30);
    TrackEvalNode* node = instance->firstRootNode;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->sequence, nested);
    EXPECT_EQ(node->sequenceId, nested->id);
    EXPECT_FLOAT_EQ(node->xorigin, 4);  // it turns about the nested sequence's origin
    ASSERT_NE(node->firstChild, nullptr);
    EXPECT_EQ(node->firstChild->track, moving);
    EXPECT_FLOAT_EQ(node->firstChild->posx, 50);  // nested head (30 - 20) x 30 / 60 = 5
    EXPECT_FLOAT_EQ(node->firstChild->lastHead, 5);

    // Before the key nothing plays.
    Evaluate(10);
    EXPECT_EQ(node->sequence, nullptr);
    EXPECT_FLOAT_EQ(node->firstChild->posx, 50);
}

// A node's matrix does not depend on the rotation it was built for before (its cosine and sine are
// kept between builds), down to the sign of a zero.
TEST_F(SequenceEvaluateTest, ANodesMatrixIsTheOneAFreshNodeBuilds)
{
    const struct {
        float before, after;
    } cases[] = {{30, 0}, {0, -0.0f}, {-0.0f, 0}, {45, 45}, {-90, 270}};
    CSequenceBaseTrack* track = Track_Create(TRACK_GROUP);
    GC_PushTempRoot(track);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.after);
        auto* built = new TrackEvalNode(track, nullptr);
        GC_PushTempRoot(built);
        auto* fresh = new TrackEvalNode(track, nullptr);
        GC_PushTempRoot(fresh);
        built->scalex = fresh->scalex = -1;
        built->rotation = c.before;
        built->RebuildMatrix();
        built->rotation = fresh->rotation = c.after;
        built->RebuildMatrix();
        fresh->RebuildMatrix();
        EXPECT_EQ(std::memcmp(built->matrix, fresh->matrix, sizeof built->matrix), 0);
        GC_PopTempRoots(2);
    }
    GC_PopTempRoots(1);
}

}  // namespace
