// Sequences packed by the writer and read back through their script properties; the managers' ids;
// damaged chunks refused with one line.

#include "Files/Sequence/Sequence.h"

#include <gtest/gtest.h>

#include "Files/Base/GCState.h"
#include "Files/Base/GCWorld_test.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence_test.h"
#include "Manifest.h"
#include "Pack.h"
#include "SequenceChunk.h"

namespace {

using namespace gamedata;
namespace keys = gamedata::sequence_keys;
using sequence_test::Get;
using sequence_test::Objects;
using sequence_test::Real;
using sequence_test::Reals;
using sequence_test::Text;

// One shape serves as a curve of the table, a curve owned by a track and a curve embedded in a
// key. Its two channels are what the embedded curve's channel count is compared with later.
CurveDefinition RampCurve(const std::string& name)
{
    return {name, {{"x", 0, 16, {{0, 0}, {1, 10}}}, {"y", 2, 8, {{0, 1, 0, 0, 0.25f, 0}, {1, 3, -0.25f, 0, 0, 0}}}}};
}

SequenceTrackDefinition KeyTrack(const std::string& kind, const std::string& name, SequenceKeyDefinition key)
{
    SequenceTrackDefinition track;
    track.kind = kind;
    track.name = name;
    // Frame 4, length 2, stretched and not disabled. The read-back test expects exactly these
    // numbers from the graphic track's keyframe.
    track.keyframes = {{4, 2, true, false, {std::move(key)}}};
    return track;
}

// One track of every kind with one key of every kind, message events and moments.
SequenceDefinition EveryKind()
{
    SequenceDefinition sequence;
    sequence.name = "seq_every";
    sequence.loopMode = 2;
    sequence.playbackSpeed = 60;
    sequence.playbackSpeedType = 1;
    sequence.length = 10;
    sequence.xorigin = 12;
    sequence.yorigin = -3;
    sequence.volume = 0.5f;
    // Two rules meet in this keyframe: 9.9999 is just short of the length of 10 and must read back
    // as 10, and the length of 5 must read back as 0.
    sequence.messages = {{9.9999f, 5, false, false, {keys::Message(0, {"hello", "there"})}}};
    sequence.moments = {{3, 0, false, false, {keys::Moment(1, "on_three")}}};
    SequenceTrackDefinition real = KeyTrack("RealTrack", "rotation", keys::Real(0, 2.5f, 0));
    real.interpolation = 1;
    real.subType = 8;
    // The first rotation key names curve 0 of the table. This second one passes -1 as its index
    // and brings a curve of its own, so both ways of giving a key a curve are covered.
    real.keyframes.push_back({6, 1, false, false, {keys::Real(0, 7.5f, -1, RampCurve(""))}});
    real.curves = {RampCurve("owned")};
    SequenceTrackDefinition group;
    group.kind = "GroupTrack";
    group.name = "group";
    group.traits = 0x40;
    group.once = true;
    // The two tags are those behind the visible and enabled properties, which is why both read 0
    // for this group.
    group.tags = {{1, -1}, {2, -1}};
    group.subTracks = {KeyTrack("StringTrack", "first", keys::String(0, "words")),
        KeyTrack("BoolTrack", "second", keys::Bool(0, 1))};
    SequenceTrackDefinition clip;
    clip.kind = "ClipMaskTrack";
    clip.name = "clip";
    SequenceTrackDefinition mask, subject;
    mask.kind = "ClipMask_Mask";
    subject.kind = "ClipMask_Subject";
    clip.subTracks = {mask, subject};
    // The test finds these tracks by position in the reversed list: the first one here, rotation,
    // becomes entry 10, and the last, clip, entry 0. Adding or moving a track shifts the indices
    // in keyCases and in the checks after it.
    sequence.tracks = {
        real,
        KeyTrack("GraphicTrack", "graphic", keys::Graphic(0, 3)),
        KeyTrack("InstanceTrack", "instance", keys::Instance(0, 5)),
        KeyTrack("ParticleTrack", "particle", keys::Particle(0, 6)),
        KeyTrack("ColourTrack", "blend_multiply", keys::Colour(0, 0x80FF0000u)),
        KeyTrack("SpriteFramesTrack", "frames", keys::SpriteFrames(0, 9)),
        KeyTrack("SequenceTrack", "nested", keys::Sequence(0, 1)),
        KeyTrack("AudioTrack", "audio", keys::Audio(0, 4, 2, 1)),
        KeyTrack("TextTrack", "text", keys::Text(0, "caption", 2, 0x0102, 7)),
        group,
        clip,
    };
    return sequence;
}

class SequenceChunkTest : public sequence_test::ChunkLoad { };

TEST_F(SequenceChunkTest, EveryTrackAndKeyReadsBackAsWrittenThroughItsProperties)
{
    std::vector<uint8_t> bytes = gamedata_test::Build([](GameDataWriter& writer) {
        // The order gives the ids: seq_every is sequence 0 and seq_inner is sequence 1, the one
        // that the nested track's key names.
        const std::optional<SequenceDefinition> sequences[] = {EveryKind(), SequenceDefinition{.name = "seq_inner"}};
        AddSequenceChunk(writer, sequences);
        const CurveDefinition curves[] = {RampCurve("curve_ramp")};
        AddCurveChunk(writer, curves);
    });
    // Curves are loaded before sequences, so curve_ramp already holds slot 0 of the table when the
    // rotation track's owned curve is registered. That is why the owned curve's id is expected to
    // be at least 1.
    ASSERT_TRUE(Load(bytes, "ACRV"));
    ASSERT_TRUE(Load(bytes, "SEQN"));
    CSequence* sequence = SequenceManager::GetSequence(0);
    ASSERT_NE(sequence, nullptr);
    EXPECT_TRUE(sequence->fromGameData);
    EXPECT_EQ(Text(Get(sequence, "name")), "seq_every");
    EXPECT_EQ(Real(Get(sequence, "loopmode")), 2);
    EXPECT_EQ(Real(Get(sequence, "playbackSpeed")), 60);
    EXPECT_EQ(Real(Get(sequence, "playbackSpeedType")), 1);
    EXPECT_EQ(Real(Get(sequence, "length")), 10);
    EXPECT_EQ(Real(Get(sequence, "xorigin")), 12);
    EXPECT_EQ(Real(Get(sequence, "yorigin")), -3);
    EXPECT_EQ(Real(Get(sequence, "volume")), 0.5);
    EXPECT_EQ(Sequence_FindByName("seq_inner"), 1);

    const std::vector<WZObjectBase*> messages = Objects(Get(sequence, "messageEventKeyframes"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Real(Get(messages[0], "frame")), 10) << "a frame just short of the end is snapped to it";
    EXPECT_EQ(Real(Get(messages[0], "length")), 0) << "event keyframes have no length";
    WZObjectBase* message = Objects(Get(messages[0], "channels"))[0];
    EXPECT_EQ(Text(Get(message, "events", 1)), "there");
    const std::vector<WZObjectBase*> moments = Objects(Get(sequence, "momentKeyframes"));
    ASSERT_EQ(moments.size(), 1u);
    WZObjectBase* moment = Objects(Get(moments[0], "channels"))[0];
    EXPECT_EQ(Real(Get(moment, "channel")), 1);
    EXPECT_EQ(static_cast<CMomentEventKey*>(moment)->eventName.Get(), std::string("on_three"));

    // The top-level list is the reverse of the file's order.
    const std::vector<WZObjectBase*> tracks = Objects(Get(sequence, "tracks"));
    ASSERT_EQ(tracks.size(), 11u);
    const char* names[] = {"clip", "group", "text", "audio", "nested", "frames", "blend_multiply", "particle", "instance",
        "graphic", "rotation"};
    for (size_t i = 0; i < tracks.size(); ++i)
        EXPECT_EQ(Text(Get(tracks[i], "name")), names[i]);
    // Returns the key of the first channel, or null when the track has fewer keyframes than asked
    // for, so a short list shows up as a failed assertion and not as a read past the end.
    const auto keyOf = [](WZObjectBase* track, int keyframe = 0) {
        const std::vector<WZObjectBase*> keyframes = Objects(Get(track, "keyframes"));
        return keyframes.size() > static_cast<size_t>(keyframe) ? Objects(Get(keyframes[keyframe], "channels"))[0] : nullptr;
    };
    struct KeyCase {
        size_t track;
        int32_t type;
        const char* property;
        double value;
    };
    // The track number is an index into the reversed list: audio is at position 7 in the file,
    // counted from 0, and so at 10 - 7 = 3 here. The text key's alignment was packed as 0x0102,
    // whose low byte gives alignmentH 2 and whose next byte gives alignmentV 1.
    const KeyCase keyCases[] = {
        {9, TRACK_GRAPHIC, "spriteIndex", 3},
        {8, TRACK_INSTANCE, "objectIndex", 5},
        {7, TRACK_PARTICLE, "particleSystemIndex", 6},
        {5, TRACK_SPRITE_FRAMES, "imageIndex", 9},
        {3, TRACK_AUDIO, "soundIndex", 4},
        {3, TRACK_AUDIO, "emitterIndex", 2},
        {3, TRACK_AUDIO, "playbackMode", 1},
        {2, TRACK_TEXT, "fontIndex", 7},
        {2, TRACK_TEXT, "alignmentH", 2},
        {2, TRACK_TEXT, "alignmentV", 1},
        {2, TRACK_TEXT, "wrap", 0},
        {10, TRACK_REAL, "value", 2.5},
    };
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(Real(Get(tracks[c.track], "type")), c.type);
        WZObjectBase* key = keyOf(tracks[c.track]);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(Real(Get(key, c.property)), c.value);
    }
    WZObjectBase* firstKeyframe = Objects(Get(tracks[9], "keyframes"))[0];
    EXPECT_EQ(Real(Get(firstKeyframe, "frame")), 4);
    EXPECT_EQ(Real(Get(firstKeyframe, "length")), 2);
    EXPECT_EQ(Real(Get(firstKeyframe, "stretch")), 1);
    EXPECT_EQ(Text(Get(keyOf(tracks[2]), "text")), "caption");
    // The key was written with the number 1 but reads back as the sequence object itself.
    EXPECT_EQ(Get(keyOf(tracks[4]), "sequence").pObj, SequenceManager::GetSequence(1));
    // The colour reads as four reals from 0 to 1. The top byte 0x80 comes first as 128 / 255, and
    // 0xFF, the byte after it in the number, comes last as 1, with the two zero bytes in between.
    EXPECT_EQ(Reals(Get(keyOf(tracks[6]), "colour")), (std::vector<double>{128 / 255.0, 0, 0, 1}));
    EXPECT_EQ(Get(keyOf(tracks[10]), "curve").pObj, AnimCurveManager::GetCurve(0)) << "a curve of the table by index";
    WZObjectBase* embedded = Get(keyOf(tracks[10], 1), "curve").pObj;
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(static_cast<CAnimCurve*>(embedded)->id, -1) << "an embedded curve takes no slot";
    EXPECT_EQ(Objects(Get(embedded, "channels")).size(), 2u);
    EXPECT_EQ(Real(Get(tracks[10], "interpolation")), 1);
    EXPECT_EQ(Real(Get(tracks[10], "subType")), 8);
    const auto* real = static_cast<CSequenceBaseTrack*>(tracks[10]);
    ASSERT_EQ(real->curves.size(), 1u);
    EXPECT_GE(real->curves[0]->id, 1) << "an owned curve is registered";

    // Sub-tracks, tags and the clip mask's parts.
    WZObjectBase* group = tracks[1];
    EXPECT_EQ(Real(Get(group, "traits")), 0x40);
    EXPECT_TRUE(static_cast<CSequenceBaseTrack*>(group)->OnceOnly());
    EXPECT_EQ(Real(Get(group, "visible")), 0);
    EXPECT_EQ(Real(Get(group, "enabled")), 0);
    EXPECT_EQ(Real(Get(group, "keyframes")), -1) << "a group has no keys";
    const std::vector<WZObjectBase*> subTracks = Objects(Get(group, "tracks"));
    ASSERT_EQ(subTracks.size(), 2u);
    // Sub-tracks are reversed just like the top-level list: "first" was written first and is read
    // second.
    EXPECT_EQ(Text(Get(subTracks[0], "name")), "second");
    EXPECT_EQ(Real(Get(keyOf(subTracks[0]), "value")), 1);
    EXPECT_EQ(Text(Get(keyOf(subTracks[1]), "value")), "words");
    EXPECT_EQ(static_cast<CSequenceBaseTrack*>(subTracks[1])->parent, group);
    // The mask and the subject also count as ordinary sub-tracks of the clip mask, besides having
    // properties of their own.
    EXPECT_EQ(Objects(Get(tracks[0], "tracks")).size(), 2u);
    // The class text shows which face Track_InstallFace chose for the type.
    EXPECT_EQ(std::string(tracks[0]->classText), "SequenceClipMaskTrack");
}

TEST_F(SequenceChunkTest, DamagedChunksAreRefusedWithOneLineNamingTheChunk)
{
    // One damaged chunk per case. Either the definition itself is at fault and damage is null, or
    // a sound definition is written first and damage then overwrites a word of the finished bytes,
    // given the offset of the sequence's record.
    struct Case {
        const char* name;
        SequenceDefinition sequence;
        void (*damage)(std::vector<uint8_t>& bytes, size_t record);
        const char* failure;  // a part of the failure text
    };
    SequenceDefinition unknown;
    unknown.tracks = {KeyTrack("GraphicTrack", "graphic", keys::Graphic(0, 3))};
    // The writer takes the kind as text without checking it, so the bad name gets as far as the
    // reader, whose message shows it with the prefix KR.
    unknown.tracks[0].kind = "WobbleTrack";
    SequenceDefinition nests;
    // This is the only sequence in its chunk, so index 0 names the sequence that holds the key.
    nests.tracks = {KeyTrack("SequenceTrack", "self", keys::Sequence(0, 0))};
    SequenceDefinition deep;
    SequenceTrackDefinition* level = &deep.tracks.emplace_back();
    level->kind = "GroupTrack";
    // The loop hangs SEQUENCE_MAX_NESTING + 1 groups below the top one, each inside the one
    // before. The pointer stays valid because every step adds to the new group's own list and
    // never again to the list that holds the group.
    for (int i = 0; i < SEQUENCE_MAX_NESTING + 1; ++i) {
        level->subTracks.emplace_back().kind = "GroupTrack";
        level = &level->subTracks.back();
    }
    SequenceDefinition plain;
    plain.tracks = {KeyTrack("GraphicTrack", "graphic", keys::Graphic(0, 3))};
    // The offsets 0, 32 and 36 used below are places inside the sequence record, so they have to
    // follow any change to the record's layout.
    const Case cases[] = {
        {"an unknown track kind", unknown, nullptr, "unknown kind \"KRWobbleTrack\""},
        {"a sequence that plays itself", nests, nullptr, "sequence 0 plays itself"},
        {"sub-tracks nested too deep", deep, nullptr, "nested more than 64 deep"},
        // The message keyframe count of the record, then the track count.
        {"a keyframe count that lies", plain,
            [](std::vector<uint8_t>& b, size_t record) { gamedata_test::WriteWord(b, record + 32, 0x01000000); },
            "SEQN count"},
        {"a track count that lies", plain,
            [](std::vector<uint8_t>& b, size_t record) { gamedata_test::WriteWord(b, record + 36, 0x7FFFFFFF); },
            "SEQN count"},
        {"a name past the end", plain,
            [](std::vector<uint8_t>& b, size_t record) { gamedata_test::WriteWord(b, record, 0xFFFFFF00u); },
            "SEQN text"},
        {"a record past the end", plain,
            [](std::vector<uint8_t>& b, size_t) {
                gamedata_test::WriteWord(b, gamedata_test::ChunkBody(b, "SEQN") + 8, 0x7FFFFFF0u);
            },
            "SEQN record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        // The writer is used directly because the case needs recordOffsets from the finished image
        // to find the record in the bytes.
        gamedata::GameDataWriter writer;
        const std::optional<SequenceDefinition> sequences[] = {c.sequence};
        const std::vector<RecordHandle> records = AddSequenceChunk(writer, sequences);
        auto image = writer.Write();
        ASSERT_TRUE(image);
        bytes = image->bytes;
        if (c.damage != nullptr)
            c.damage(bytes, image->recordOffsets[records[0].index]);
        // Emptied for each case, so that the text left by the case before can't satisfy this one.
        GameData_State().failure.clear();
        EXPECT_FALSE(Load(bytes, "SEQN"));
        // A refusal can leave its text in either of two places: the chunk view, when it found the
        // bytes damaged, or the shared game data state.
        const std::string failure = view.Damaged() ? view.DamageText() : GameData_State().failure;
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        // Clears the managers, so that anything a refused load had already made is not there when
        // the next case starts.
        Sequences_Shutdown();
    }
}

TEST_F(SequenceChunkTest, TheManifestsSequencesAndCurvesArePackedAndReadBack)
{
    const char* text = R"({
        "animation_curves": [{"name": "curve_ease", "channels": [{"name": "x", "type": 2,
            "points": [[0, 0, 0, 0, 0.5, 0], [1, 1, -0.5, 0, 0, 0]]}]}],
        "sequences": [{"name": "seq_walk", "length": 60, "loop_mode": 1,
            "messages": [{"frame": 10, "keys": [{"channel": 0, "messages": ["step"]}]}],
            "tracks": [{"kind": "GraphicTrack", "name": "body", "visible": false,
                "tracks": [{"kind": "RealTrack", "name": "rotation", "interpolation": 1,
                    "keyframes": [{"frame": 0, "length": 60, "keys": [{"value": 90, "curve": 0}]}]}],
                "keyframes": [{"frame": 5, "length": 55, "keys": [{"sprite": 3}]}]}]}]
    })";
    const gamedata::ManifestResult parsed = gamedata::ParseManifest(text);
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    ASSERT_TRUE(Load(image->bytes, "ACRV"));
    ASSERT_TRUE(Load(image->bytes, "SEQN"));
    EXPECT_EQ(AnimCurve_FindByName("curve_ease"), 0);
    // The handle after the first point (0.5, 0) and the one before the last (-0.5, 0) mirror each
    // other about the middle, so the value halfway from 0 to 1 is 0.5. The comparison allows for
    // float rounding.
    EXPECT_NEAR(AnimCurveManager::GetCurve(0)->channels[0]->Evaluate(0.5f), 0.5f, 1e-5);
    CSequence* walk = SequenceManager::FindSequenceByName("seq_walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->loopMode, 1);
    EXPECT_EQ(walk->messageEvents->GetKeyframeCount(), 1);
    WZObjectBase* body = Objects(Get(walk, "tracks"))[0];
    // The manifest says "visible": false, while the track stores a tag for being invisible, so the
    // 0 here shows that the packer turned the flag into that tag.
    EXPECT_EQ(Real(Get(body, "visible")), 0);
    WZObjectBase* rotation = Objects(Get(body, "tracks"))[0];
    WZObjectBase* key = Objects(Get(Objects(Get(rotation, "keyframes"))[0], "channels"))[0];
    EXPECT_EQ(Real(Get(key, "value")), 90);
    EXPECT_EQ(Get(key, "curve").pObj, AnimCurveManager::GetCurve(0));

    // A manifest with an unknown kind fails while it is parsed, before anything is packed, and the
    // message gives the kind as it was typed. The damaged-chunk test gets past this check by
    // building its definition directly.
    const gamedata::ManifestResult misspelt = gamedata::ParseManifest(R"({"sequences": [{"name": "s",
        "tracks": [{"kind": "WobbleTrack"}]}]})");
    EXPECT_FALSE(misspelt.manifest);
    EXPECT_NE(misspelt.error.find("no track kind \"WobbleTrack\""), std::string::npos) << misspelt.error;
}

TEST_F(SequenceChunkTest, ALinkedTracksKeysGoToTheTrackItLinksTo)
{
    // Track ids count from 0 again for each run's game data, as its link tags do.
    Sequences_Shutdown();
    SequenceDefinition sequence;
    sequence.tracks = {KeyTrack("GraphicTrack", "first", keys::Graphic(0, 1)),
        KeyTrack("GraphicTrack", "linked", keys::Graphic(0, 2))};
    // The tag's second number is the id of the track to link to. The shutdown above restarts the
    // ids, so 0 is the first track of this sequence.
    sequence.tracks[1].tags = {{0, 0}};
    // Moved away from frame 4, which the first track already uses. In a shared store a second
    // keyframe of the same frame would be refused, and the count of 2 below would not be reached.
    sequence.tracks[1].keyframes[0].frame = 8;
    std::vector<uint8_t> bytes = gamedata_test::Build([&](GameDataWriter& writer) {
        const std::optional<SequenceDefinition> sequences[] = {sequence};
        AddSequenceChunk(writer, sequences);
    });
    ASSERT_TRUE(Load(bytes, "SEQN"));
    const std::vector<WZObjectBase*> tracks = Objects(Get(SequenceManager::GetSequence(0), "tracks"));
    ASSERT_EQ(tracks.size(), 2u);
    // The list is reversed, so entry 0 is the track named "linked" and entry 1 is its target.
    EXPECT_EQ(Real(Get(tracks[0], "linked")), 1);
    EXPECT_EQ(Get(tracks[0], "linkedTrack").pObj, tracks[1]);
    EXPECT_EQ(Objects(Get(tracks[1], "keyframes")).size(), 2u);
    // Compares object pointers, so both tracks must give the very same keyframe objects and not
    // equal copies.
    EXPECT_EQ(Objects(Get(tracks[0], "keyframes")), Objects(Get(tracks[1], "keyframes")));
    EXPECT_EQ(static_cast<CSequenceBaseTrack*>(tracks[0])->store->GetKeyframeCount(), 0);
}

// The chunk read into a collector world, so that a collection in the test frees what nothing holds.
class SequenceChunkCollectTest : public SequenceChunkTest {
protected:
    void SetUp() override
    {
        // The collector world has to exist before the base fixture sets up, and TearDown undoes
        // the two in the opposite order.
        GCWorld_Start();
        SequenceChunkTest::SetUp();
    }
    void TearDown() override
    {
        SequenceChunkTest::TearDown();
        GCWorld_End();
    }
};

TEST_F(SequenceChunkCollectTest, ReadKeysStayPlainRecordsUntilAskedForAndKeepTheirCurvesThroughACollection)
{
    SequenceTrackDefinition real;
    real.kind = "RealTrack";
    real.name = "rotation";
    // Three rules are tried at once: frame 6 is written before frame 2, frame 2 comes twice, and
    // channel 3 comes twice within one keyframe. The duplicates are settled in opposite ways: the
    // first keyframe of a frame stays (4, not 8), but the last key of a channel does (9, not 1.5).
    real.keyframes = {
        {6, 1, false, false, {keys::Real(3, 1.5f), keys::Real(1, 0.5f, -1, RampCurve("")), keys::Real(3, 9)}},
        {2, 1, false, false, {keys::Real(0, 4)}},
        {2, 1, false, false, {keys::Real(0, 8)}},
    };
    SequenceDefinition sequence;
    sequence.tracks = {real};
    std::vector<uint8_t> bytes = gamedata_test::Build([&](GameDataWriter& writer) {
        const std::optional<SequenceDefinition> sequences[] = {sequence};
        AddSequenceChunk(writer, sequences);
    });
    ASSERT_TRUE(Load(bytes, "SEQN"));
    CKeyFrameStore* store = SequenceManager::GetSequence(0)->firstTrack->store;
    EXPECT_EQ(store->GetKeyframeCount(), 2) << "a second keyframe of frame 2 is refused";
    EXPECT_EQ(store->compact.keyframes.size(), 2u) << "no objects until something asks for them";
    ASSERT_EQ(store->compact.Curves().size(), 1u);
    // Remembered so that the curve can be recognised twice: as marked by the collection, and as
    // the same object once the keys have become script objects.
    CAnimCurve* embedded = store->compact.Curve(0);
    GC_SetLoaderRunning(false);
    GC_CollectFull();
    EXPECT_TRUE(GC_IsMarkedThisCycle(embedded)) << "the store marks the curves of its plain keys";

    // Reading the property is what turns the plain records into objects. The next line checks that
    // the records are then gone, so the data is not held twice.
    const std::vector<WZObjectBase*> keyframes = Objects(Get(SequenceManager::GetSequence(0)->firstTrack, "keyframes"));
    EXPECT_TRUE(store->compact.keyframes.empty());
    ASSERT_EQ(keyframes.size(), 2u);
    EXPECT_EQ(Real(Get(keyframes[0], "frame")), 2);
    EXPECT_EQ(Real(Get(Objects(Get(keyframes[0], "channels"))[0], "value")), 4) << "the first keyframe of a frame stays";
    const std::vector<WZObjectBase*> channels = Objects(Get(keyframes[1], "channels"));
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(Real(Get(channels[0], "channel")), 1) << "channels in increasing order";
    EXPECT_EQ(Real(Get(channels[1], "value")), 9) << "a later entry of a channel replaces an earlier";
    EXPECT_EQ(Get(channels[0], "curve").pObj, embedded);
    // A second read must return the same pointers, or a script's change to a keyframe would be
    // lost on the next read.
    EXPECT_EQ(Objects(Get(SequenceManager::GetSequence(0)->firstTrack, "keyframes")), keyframes)
        << "the objects are made once";
}

// Keyframes of two channels that break their order twice, one of them a frame already read: the runs
// in order and the keyframes out of order all keep their own keys, and the refused one's are dropped.
TEST_F(SequenceChunkTest, KeyframesOutOfOrderKeepTheirOwnKeysAroundTheRunsInOrder)
{
    SequenceTrackDefinition track;
    track.kind = "RealTrack";
    track.name = "position";
    // The order breaks at 2 and again at 4, and the second 3 repeats a frame already read. Values
    // follow from the frame, so mixed-up keys show at once: frame 4 must hold 40 on channel 0 and
    // 41 on channel 1. Each pair is also written with channel 1 first, so the channels need
    // sorting too.
    for (const float frame : {1.0f, 3.0f, 2.0f, 3.0f, 5.0f, 4.0f, 6.0f})
        track.keyframes.push_back({frame, 1, false, false, {keys::Real(1, frame * 10 + 1), keys::Real(0, frame * 10)}});
    // Replaces the keys of the second keyframe of frame 3. If 99 or 98 turned up anywhere, the
    // refused keyframe's keys would have slipped into another one.
    track.keyframes[3].keys = {keys::Real(0, 99), keys::Real(1, 98)};
    SequenceDefinition sequence;
    sequence.tracks = {track};
    std::vector<uint8_t> bytes = gamedata_test::Build([&](GameDataWriter& writer) {
        const std::optional<SequenceDefinition> sequences[] = {sequence};
        AddSequenceChunk(writer, sequences);
    });
    ASSERT_TRUE(Load(bytes, "SEQN"));
    const std::vector<WZObjectBase*> keyframes = Objects(Get(SequenceManager::GetSequence(0)->firstTrack, "keyframes"));
    ASSERT_EQ(keyframes.size(), 6u) << "the second keyframe of frame 3 is refused";
    for (size_t k = 0; k < keyframes.size(); ++k) {
        // Frames 1 to 6 remain, one of each, so in sorted order entry k holds frame k + 1.
        const double frame = static_cast<double>(k + 1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(Real(Get(keyframes[k], "frame")), frame);
        const std::vector<WZObjectBase*> channels = Objects(Get(keyframes[k], "channels"));
        ASSERT_EQ(channels.size(), 2u);
        EXPECT_EQ(Real(Get(channels[0], "value")), frame * 10);
        EXPECT_EQ(Real(Get(channels[1], "value")), frame * 10 + 1);
    }
}

// ---- Managers ----

class SequenceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { GCWorld_Start(); }
    void TearDown() override
    {
        // The managers let go of their sequences and curves while the collector world they were
        // made in still exists.
        Sequences_Shutdown();
        GCWorld_End();
    }
};

TEST_F(SequenceManagerTest, IdsAreTheLowestFreeSlotsAndFreedIdsAnswerAsMissing)
{
    CSequence* a = SequenceManager::CreateSequence();
    CSequence* b = SequenceManager::CreateSequence();
    // Capacity counts slots, not sequences: two sequences fill two slots, and the third makes the
    // table grow to four, one of them still empty.
    EXPECT_EQ(SequenceManager::Sequences().Capacity(), 2);
    CSequence* c = SequenceManager::CreateSequence();
    EXPECT_EQ(SequenceManager::Sequences().Capacity(), 4);
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(b->id, 1);
    EXPECT_EQ(c->id, 2);
    // Two sequences share a name on purpose: the search must give the lower id, 0, and not 2.
    a->name.Set("a");
    c->name.Set("a");
    EXPECT_EQ(Sequence_FindByName("a"), 0);
    EXPECT_EQ(SequenceManager::FindSequenceByName("a"), a);
    EXPECT_EQ(Sequence_FindByName("b"), -1) << "a sequence without a name never matches";
    SequenceManager::FreeSequence(b);
    EXPECT_FALSE(Sequence_Exists(1));
    EXPECT_EQ(SequenceManager::GetSequence(1), nullptr);
    EXPECT_EQ(Sequence_GetName(1), nullptr);
    // Ids just outside the table on both sides: -1 below it, and 4, one past the last of the four
    // slots.
    EXPECT_EQ(SequenceManager::GetSequence(-1), nullptr);
    EXPECT_EQ(SequenceManager::GetSequence(4), nullptr);
    EXPECT_EQ(SequenceManager::Sequences().Count(), 2);
    EXPECT_EQ(SequenceManager::CreateSequence()->id, 1) << "a freed id is taken again";

    CAnimCurve* curve = AnimCurveManager::CreateCurve();
    // Built without the manager, so it holds no slot. Freeing it must leave the curve above in
    // place, and the count stays at 1.
    auto* loose = new CAnimCurve();
    AnimCurveManager::FreeCurve(loose);
    EXPECT_EQ(AnimCurveManager::Curves().Count(), 1) << "a curve of no slot changes nothing";
    curve->name.Set("curve");
    EXPECT_EQ(AnimCurve_FindByName("curve"), curve->id);
    EXPECT_STREQ(AnimCurve_GetName(curve->id), "curve");
}

TEST_F(SequenceManagerTest, FreedObjectsLeaveTheCollectorsRootsAndGoAtTheNextCollection)
{
    CSequence* sequence = SequenceManager::CreateSequence();
    CSequenceBaseTrack* track = Track_Create(TRACK_REAL);
    sequence->AddTrackFront(track);
    CAnimCurve* curve = AnimCurveManager::CreateCurve();
    track->AddOwnedCurve(curve);
    // Copied now because the track itself may be gone after the second collection; from there on
    // it is looked up by id.
    const int32_t trackId = track->id;
    // This first collection shows that the track survives while its sequence is registered.
    // Without it, the null after the second one would not prove that freeing the sequence made the
    // difference.
    GC_CollectFull();
    ASSERT_EQ(SequenceTrack_Find(trackId), track) << "a registered sequence keeps its tracks";
    SequenceManager::FreeSequence(sequence);
    GC_CollectFull();
    EXPECT_EQ(SequenceTrack_Find(trackId), nullptr) << "the unreachable track left the track map";
    EXPECT_FALSE(AnimCurve_Exists(curve->id)) << "and took its owned curve out of the curve table";
}

TEST_F(SequenceManagerTest, TheObjectsOfASequenceAreDistinctAndNestedOnesCount)
{
    const auto instanceTrack = [](std::vector<int32_t> objects) {
        CSequenceBaseTrack* track = Track_Create(TRACK_INSTANCE);
        float frame = 0;
        for (int32_t object : objects) {
            auto* key = static_cast<CInstanceTrackKey*>(TrackKey_Create(TRACK_INSTANCE));
            key->objectIndex = object;
            // The frame goes up by one for each object, since two keyframes on one frame would not
            // both be kept. Each keyframe has a single key on channel 0.
            track->store->AddKeyframe(frame++, 1, false, false, {{0, key}});
        }
        return track;
    };
    CSequence* inner = SequenceManager::CreateSequence();
    inner->AddTrackFront(instanceTrack({5, 7}));
    CSequence* outer = SequenceManager::CreateSequence();
    CSequenceBaseTrack* nested = Track_Create(TRACK_SEQUENCE);
    auto* key = static_cast<CSequenceTrackKey*>(TrackKey_Create(TRACK_SEQUENCE));
    key->sequenceIndex = inner->id;
    nested->store->AddKeyframe(0, 1, false, false, {{0, key}});
    outer->AddTrackFront(nested);
    // The second 3 is a repeat and -1 names no object, so this track gives 3 and 5. The nested
    // sequence has 5 and 7, of which only 7 is new, which makes 3, 5 and 7 in all.
    outer->AddTrackFront(instanceTrack({3, 5, 3, -1}));
    EXPECT_EQ(Sequence_GetObjects(outer), (std::vector<int32_t>{3, 5, 7}));
    // The nested key now names the sequence that holds it. The inner sequence is no longer
    // reached, so 7 drops out, and the search has to stop instead of following the loop for ever.
    key->sequenceIndex = outer->id;
    EXPECT_EQ(Sequence_GetObjects(outer), (std::vector<int32_t>{3, 5})) << "a sequence that nests itself ends";
}

TEST(SequenceKeyframeTest, KeyframesStayInFrameOrderAndOneFrameHoldsOneKeyframe)
{
    auto* store = new CKeyFrameStore(TRACK_REAL);
    // Taken before any keyframe is added, so that the last check can tell that the additions moved
    // the store's stamp.
    const int32_t before = store->changeStamp;
    // The order 10, 0, 5 covers an empty store, an insertion at the front and one between two
    // keyframes. The channel maps stay empty, as only the frames matter here.
    for (float frame : {10.0f, 0.0f, 5.0f})
        EXPECT_TRUE(store->AddKeyframe(frame, 1, false, false, {}));
    // Frame 5 is taken, so the call returns false and the store still has three keyframes.
    EXPECT_FALSE(store->AddKeyframe(5, 1, false, false, {}));
    ASSERT_EQ(store->Keyframes().size(), 3u);
    EXPECT_EQ(store->Keyframes()[0]->frame, 0);
    EXPECT_EQ(store->Keyframes()[1]->frame, 5);
    EXPECT_EQ(store->Keyframes()[2]->frame, 10);
    EXPECT_TRUE(store->IsChangedSince(before));
}

}  // namespace
