// The setters' checks and conversions of sequences, playing instances, tracks, keys and evaluation
// nodes, with the messages they log or raise.

#include <gtest/gtest.h>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_test.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

using sequence_test::ArrayOf;
using sequence_test::Get;
using sequence_test::ObjectValue;
using sequence_test::Objects;
using sequence_test::Real;
using sequence_test::Reals;
using sequence_test::Set;

// Records what the setters report in two places: raised errors through the base class, and debug
// console lines through the console recorder. A test checks whichever one the property uses, and
// usually also that a refused write left the old value.
class SequencePropertyTest : public ErrorRecorder {
protected:
    void TearDown() override
    {
        // The sequences are shut down while the error recorder is still in place.
        Sequences_Shutdown();
        ErrorRecorder::TearDown();
    }
    // Returns an empty text when nothing was raised, so a missing error shows as a failed
    // comparison.
    static std::string LastError() { return Reports().empty() ? std::string() : Reports().back(); }
    ConsoleRecorder consoles;
};

TEST_F(SequencePropertyTest, SequenceSettersKeepTheirBounds)
{
    CSequence* sequence = SequenceManager::CreateSequence();
    // The rows run in order on one sequence. A loop mode of 2.7 is cut to 2, and the 2 expected
    // after writing 3 and -1 shows that those writes were refused. Negative lengths and volumes
    // become 0 instead.
    const struct {
        const char* property;
        double written;
        double read;
    } cases[] = {
        {"loopmode", 2.7, 2},
        {"loopmode", 3, 2},
        {"loopmode", -1, 2},
        {"playbackSpeedType", 1, 1},
        {"playbackSpeedType", 2, 1},
        {"length", -5, 0},
        {"length", 60, 60},
        {"volume", -1, 0},
        {"volume", 0.25, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        Set(sequence, c.property, RValue(c.written));
        EXPECT_EQ(Real(Get(sequence, c.property)), c.read);
    }
    // The write of 2.7 is accepted without a message, so the first line logged belongs to the 3.
    ASSERT_FALSE(consoles.Debug().empty());
    EXPECT_EQ(consoles.Debug().front(), "Trying to set loopmode property of sequence to out-of-bounds value 3.000000\n");
    Get(sequence, "name", 0);
    EXPECT_EQ(LastError(), "trying to index a property which is not an array");

    CSequenceBaseTrack* a = Track_Create(TRACK_GROUP);
    CSequenceBaseTrack* b = Track_Create(TRACK_GROUP);
    Set(sequence, "tracks", ArrayOf({ObjectValue(a), ObjectValue(b)}));
    EXPECT_EQ(Objects(Get(sequence, "tracks")), (std::vector<WZObjectBase*>{b, a})) << "the list reverses the array";
    // One wrong entry refuses the whole array, so the two tracks set before are still listed.
    Set(sequence, "tracks", ArrayOf({ObjectValue(a), RValue(5.0)}));
    EXPECT_EQ(LastError(), "Entry 1 in array passed to tracks property is not a track");
    EXPECT_EQ(Objects(Get(sequence, "tracks")).size(), 2u);
    Set(sequence, "tracks", ArrayOf({ObjectValue(a), ObjectValue(a)}));
    EXPECT_EQ(Objects(Get(sequence, "tracks")), (std::vector<WZObjectBase*>{a})) << "a track listed twice is taken once";
    // Earlier errors are cleared so that an empty list speaks for the next write alone.
    Reports().clear();
    RValue text;
    RValue::SetString(&text, "words");
    Set(sequence, "messageEventKeyframes", text);
    EXPECT_TRUE(Reports().empty()) << "a value that is no array does nothing";
}

TEST_F(SequencePropertyTest, InstanceHeadAndDirectionAndTheSequenceItPlays)
{
    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->length = 60;
    CSequenceInstance* instance = SequenceManager::CreateInstance();
    Set(instance, "sequence", RValue(double(sequence->id)));
    EXPECT_EQ(instance->sequenceIndex, sequence->id);
    // A head outside the sequence is clamped to 0 or the length, and the previous head follows it.
    Set(instance, "headPosition", RValue(1000.0));
    EXPECT_EQ(instance->headPosition, 60);
    EXPECT_EQ(instance->previousHeadPosition, 60);
    Set(instance, "headPosition", RValue(-3.0));
    EXPECT_EQ(instance->headPosition, 0);
    // Only the sign of a written direction is kept, so -0.2 becomes -1.
    Set(instance, "headDirection", RValue(-0.2));
    EXPECT_EQ(instance->headDirection, -1);
    Set(instance, "headDirection", RValue(0.0));
    EXPECT_EQ(instance->headDirection, -1) << "0 leaves the direction";
    // Neither an unknown id nor an object of another type replaces the sequence already set.
    Set(instance, "sequence", RValue(99.0));
    EXPECT_EQ(consoles.Debug().back(), "sequence property - specified sequence does not exist\n");
    EXPECT_EQ(instance->sequenceIndex, sequence->id);
    Set(instance, "sequence", ObjectValue(new CCurvePoint()));
    EXPECT_EQ(consoles.Debug().back(), "sequence property - specified object is not a sequence\n");
    EXPECT_EQ(Real(Get(instance, "elementID")), -1) << "no room shows it";
    // The sequence was written as an id but reads back as the object.
    EXPECT_EQ(Get(instance, "sequence").pObj, sequence);
}

TEST_F(SequencePropertyTest, TracksRenameTheirParameterSwitchTagsAndCheckTheirParts)
{
    CSequenceBaseTrack* real = Track_Create(TRACK_REAL);
    const struct {
        const char* name;
        double subType;
    } names[] = {{"IMAGE_ANGLE", 8}, {"frame_size", 20}, {"Position", 14}, {"nothing", 0}};
    // All names go to the same track, so the 0 for the unknown one shows that it resets the 14
    // left by the name before it.
    for (const auto& n : names) {
        RValue name;
        RValue::SetString(&name, n.name);
        Set(real, "name", name);
        EXPECT_EQ(Real(Get(real, "subType")), n.subType) << n.name;
    }
    Set(real, "interpolation", RValue(2.0));
    EXPECT_EQ(consoles.Debug().back(), "Trying to set interpolation property of track to out-of-bounds value 2.000000\n");
    // Hiding twice must leave a single tag, or showing the track once would not clear them all.
    Set(real, "visible", RValue(false));
    Set(real, "visible", RValue(false));
    EXPECT_EQ(real->Tags().size(), 1u);
    Set(real, "visible", RValue(true));
    EXPECT_TRUE(real->Tags().empty());
    real->SetLink(999999);
    EXPECT_EQ(Real(Get(real, "linked")), 0) << "a link to no track";

    CSequenceBaseTrack* clip = Track_Create(TRACK_CLIP_MASK);
    // A clip mask takes only a track of the mask type; a group track is refused.
    Set(clip, "mask", ObjectValue(Track_Create(TRACK_GROUP)));
    EXPECT_EQ(LastError(), "Attempting to set mask track to an invalid value");
    CSequenceBaseTrack* mask = Track_Create(TRACK_CLIP_MASK_MASK);
    Set(clip, "mask", ObjectValue(mask));
    EXPECT_EQ(Get(clip, "mask").pObj, mask);
}

TEST_F(SequencePropertyTest, KeysConvertColoursCurvesAndAlignment)
{
    auto* colour = static_cast<CColorTrackKey*>(TrackKey_Create(TRACK_COLOUR));
    // The number holds alpha, blue, green and red from the highest byte down, while the array
    // lists alpha, red, green and blue. So 0x80FF0000 reads as 128/255, 0, 0, 1.
    colour->colour = 0x80FF0000u;
    EXPECT_EQ(Reals(Get(colour, "colour")), (std::vector<double>{128 / 255.0, 0, 0, 1}));
    Set(colour, "color", ArrayOf({RValue(1.0), RValue(0.5), RValue(0.25), RValue(1.0)}));
    // Fractions are cut, not rounded: 0.5 * 255 = 127.5 gives 0x7F for red and 0.25 * 255 = 63.75
    // gives 0x3F for green.
    EXPECT_EQ(colour->colour, 0xFFFF3F7Fu);
    Set(colour, "colour", ArrayOf({RValue(1.0), RValue(0.5), RValue(0.25)}));
    EXPECT_EQ(LastError(), "Invalid array passed to color property");

    auto* real = static_cast<CRealTrackKey*>(TrackKey_Create(TRACK_REAL));
    CAnimCurve* registered = AnimCurveManager::CreateCurve();
    // A curve known to the manager is held by its id; a loose one is held as an embedded object
    // with the index at -1.
    Set(real, "curve", ObjectValue(registered));
    EXPECT_EQ(real->curveIndex, registered->id);
    EXPECT_EQ(real->embeddedFlag, 0);
    auto* loose = new CAnimCurve();
    Set(real, "curve", ObjectValue(loose));
    EXPECT_EQ(real->embeddedCurve, loose);
    EXPECT_EQ(real->curveIndex, -1);
    Set(real, "curve", RValue(77.0));
    EXPECT_EQ(LastError(), "Invalid curve passed to curve property of keyframe channel");
    Set(real, "value", RValue(3.0));
    EXPECT_EQ(real->Curve(), nullptr) << "a value of its own detaches the curve";

    auto* text = static_cast<CTextTrackKey*>(TrackKey_Create(TRACK_TEXT));
    // The low byte holds the horizontal alignment and the next byte the vertical one, and setting
    // one must keep the other. A vertical 0x1FF is cut to 0xFF, which gives 0xFF05.
    text->alignment = 0x0102;
    Set(text, "alignmentH", RValue(5.0));
    EXPECT_EQ(text->alignment, 0x0105);
    Set(text, "alignmentV", RValue(double(0x1FF)));
    EXPECT_EQ(text->alignment, 0xFF05);

    Keyframe* keyframe = Keyframe_Create(TRACK_GRAPHIC);
    std::vector<RValue> keys;
    // The channels are given out of order to show that the keyframe sorts them.
    for (const int channel : {3, 1, 2}) {
        CTrackKeyBase* key = TrackKey_Create(TRACK_GRAPHIC);
        key->channel = channel;
        keys.push_back(ObjectValue(key));
    }
    Set(keyframe, "channels", ArrayOf(keys));
    std::vector<double> channels;
    for (WZObjectBase* key : Objects(Get(keyframe, "channels")))
        channels.push_back(static_cast<CTrackKeyBase*>(key)->channel);
    EXPECT_EQ(channels, (std::vector<double>{1, 2, 3}));
}

TEST_F(SequencePropertyTest, EvaluationNodesMarkWhatAScriptWrote)
{
    auto* node = new TrackEvalNode(Track_Create(TRACK_GRAPHIC), nullptr);
    // Writing the position rebuilds the matrix but marks no parameter as overridden.
    Set(node, "posx", RValue(10.0));
    EXPECT_EQ(node->matrix[12], 10) << "the matrix is rebuilt from the transform";
    EXPECT_EQ(node->parameterMask, 0);
    Set(node, "xorigin", RValue(4.0));
    EXPECT_EQ(node->overrideFlags, 1);
    // The origin is taken off the position: 10 - 4 = 6.
    EXPECT_EQ(node->matrix[12], 6);
    Set(node, "coloradd", ArrayOf({RValue(0.5), RValue(1.0), RValue(0.0), RValue(0.0)}));
    EXPECT_EQ(Reals(Get(node, "coloradd")), (std::vector<double>{0.5, 1, 0, 0}));
    // Writing this colour marks its own bit in the parameter mask, which the position and origin
    // writes left at 0.
    EXPECT_EQ(node->parameterMask, 1 << 9);
    // A colour may also be written as one number; it reads back as its bytes from the highest
    // down, each divided by 255.
    Set(node, "colourmultiply", RValue(double(0xFF0000FFu)));
    EXPECT_EQ(Reals(Get(node, "colormultiply")), (std::vector<double>{1, 0, 0, 1}));
    // Fifteen numbers are one short of a 4x4 matrix.
    Set(node, "matrix", ArrayOf(std::vector<RValue>(15, RValue(1.0))));
    EXPECT_EQ(LastError(), "Invalid array passed to matrix property");
    EXPECT_EQ(Real(Get(node, "frameSizeX")), -1) << "a graphic track's node has no text";
    // The write is ignored on this kind of node: the field stays 0, although reading the property
    // gives -1.
    Set(node, "frameSizeX", RValue(3.0));
    EXPECT_EQ(node->frameSizeX, 0);
    EXPECT_EQ(Real(Get(node, "spriteIndex")), -1);
    EXPECT_EQ(Real(Get(node, "sequence")), -1);
}

}  // namespace
