/*
 * Reads sequences and animation curves from the manifest into definitions. A sequence holds
 * message and moment keyframes and a tree of tracks; ReadKeyframes serves all of these and hands
 * the track kind down to ReadKey, which picks the fields of a key by it. ReadCurve is shared by
 * the top-level curves, the curves of a track and those embedded in a key. Each reader ends by
 * refusing fields that it did not ask for, so a new field has to be read before that call.
 */
#include "ManifestSequences.h"

#include <algorithm>

namespace gamedata {

namespace {

namespace keys = sequence_keys;

CurveDefinition ReadCurve(const JsonValue& value)
{
    JsonFields fields = value.Object();
    CurveDefinition curve;
    curve.name = fields.OptionalText("name").value_or("");
    for (const JsonValue& entry : fields.Array("channels")) {
        JsonFields channelFields = entry.Object();
        // The reference stays valid while the channel is filled, since nothing is added to
        // curve.channels until the next round.
        CurveChannelDefinition& channel = curve.channels.emplace_back();
        channel.name = channelFields.OptionalText("name").value_or("");
        channel.type = channelFields.Int32("type", 0);
        channel.iterations = channelFields.Int32("iterations", 16);
        for (const JsonValue& point : channelFields.Array("points")) {
            const std::vector<JsonValue> numbers = point.Array();
            // A point has either no handles or both of them, which is why lengths between 2 and 6
            // are refused.
            if (numbers.size() != 2 && numbers.size() != 6)
                point.Fail("expected [posx, value] or [posx, value, in x, in y, out x, out y]");
            // Starts at zero so that a short point gets zero handles: [0.5, 1] becomes 0.5, 1, 0,
            // 0, 0, 0.
            float words[6] = {};
            for (size_t i = 0; i < numbers.size(); ++i)
                words[i] = static_cast<float>(numbers[i].Number());
            channel.points.push_back({words[0], words[1], words[2], words[3], words[4], words[5]});
        }
        channelFields.RefuseUnknown();
    }
    fields.RefuseUnknown();
    return curve;
}

// A key of the track kind; kind "" reads a message key and "moment" a moment key.
SequenceKeyDefinition ReadKey(const std::string& kind, const JsonValue& value)
{
    JsonFields fields = value.Object();
    const int32_t channel = fields.Int32("channel", 0);
    // Kept as a function so that "embedded_curve" is asked for by the real and colour branches
    // alone. On a key of another kind the field stays unread and is refused as unknown.
    const auto curveOf = [&fields]() -> std::optional<CurveDefinition> {
        const std::optional<JsonValue> embedded = fields.Optional("embedded_curve");
        return embedded ? std::optional<CurveDefinition>(ReadCurve(*embedded)) : std::nullopt;
    };
    SequenceKeyDefinition key;
    // Index fields such as "sprite" or "sound" become -1 when left out, and are taken as written
    // without a check against the asset lists.
    if (kind == "GraphicTrack") {
        key = keys::Graphic(channel, fields.Int32("sprite", -1));
    } else if (kind == "AudioTrack") {
        key = keys::Audio(channel, fields.Int32("sound", -1), fields.Int32("emitter", -1), fields.Int32("mode", 0));
    } else if (kind == "RealTrack") {
        key = keys::Real(channel, fields.Float("value", 0), fields.Int32("curve", -1), curveOf());
    } else if (kind == "ColourTrack") {
        // Read as unsigned because the default, opaque white, does not fit a signed 32-bit
        // integer.
        key = keys::Colour(channel, fields.UInt32("colour", 0xFFFFFFFFu), fields.Int32("curve", -1), curveOf());
    } else if (kind == "BoolTrack") {
        key = keys::Bool(channel, fields.Bool("value", false) ? 1 : 0);
    } else if (kind == "StringTrack") {
        key = keys::String(channel, fields.OptionalText("value").value_or(""));
    } else if (kind == "SequenceTrack") {
        key = keys::Sequence(channel, fields.Int32("sequence", -1));
    } else if (kind == "SpriteFramesTrack") {
        key = keys::SpriteFrames(channel, fields.Int32("image", 0));
    } else if (kind == "InstanceTrack") {
        key = keys::Instance(channel, fields.Int32("object", -1));
    } else if (kind == "TextTrack") {
        key = keys::Text(channel, fields.OptionalText("text").value_or(""), fields.Bool("wrap", false) ? 1 : 0,
            fields.Int32("alignment", 0), fields.Int32("font", -1));
    } else if (kind == "ParticleTrack") {
        key = keys::Particle(channel, fields.Int32("system", -1));
    } else if (kind == "moment") {
        // The event is passed on as an optional, so a moment without one stays distinct from one
        // with an empty name.
        key = keys::Moment(channel, fields.OptionalText("event"));
    } else {
        // The empty kind of a sequence's messages ends up here, as does any kind without a branch
        // above, so a new kind with key fields of its own needs its own branch.
        std::vector<std::string> messages;
        for (const JsonValue& message : fields.Array("messages"))
            messages.push_back(message.Text());
        key = keys::Message(channel, messages);
    }
    fields.RefuseUnknown();
    return key;
}

// The field name and the kind are separate because "messages" and "moments" have the same keyframe
// layout as a track and differ just in their keys. A missing frame or length counts as 0.
std::vector<SequenceKeyframeDefinition> ReadKeyframes(JsonFields& fields, const char* field, const std::string& kind)
{
    std::vector<SequenceKeyframeDefinition> keyframes;
    for (const JsonValue& entry : fields.Array(field)) {
        JsonFields keyframeFields = entry.Object();
        SequenceKeyframeDefinition& keyframe = keyframes.emplace_back();
        keyframe.frame = keyframeFields.Float("frame", 0);
        keyframe.length = keyframeFields.Float("length", 0);
        keyframe.stretch = keyframeFields.Bool("stretch", false);
        keyframe.disabled = keyframeFields.Bool("disabled", false);
        for (const JsonValue& key : keyframeFields.Array("keys"))
            keyframe.keys.push_back(ReadKey(kind, key));
        keyframeFields.RefuseUnknown();
    }
    return keyframes;
}

// The spelling must match the strings compared in ReadKey. A kind missing from this list is
// refused before its keys are read.
constexpr const char* TRACK_KINDS[] = {"RealTrack", "GraphicTrack", "InstanceTrack", "ParticleTrack", "ColourTrack",
    "SpriteFramesTrack", "SequenceTrack", "AudioTrack", "TextTrack", "GroupTrack", "ClipMaskTrack", "ClipMask_Mask",
    "ClipMask_Subject", "StringTrack", "BoolTrack"};

// Calls itself for nested "tracks", so the depth of the tree follows the manifest. The kind is
// read first because the keyframes depend on it.
SequenceTrackDefinition ReadTrack(const JsonValue& value)
{
    JsonFields fields = value.Object();
    SequenceTrackDefinition track;
    const JsonValue kind = fields.Required("kind");
    track.kind = kind.Text();
    // The search compares text, not pointers, since one side is a std::string.
    if (std::find(std::begin(TRACK_KINDS), std::end(TRACK_KINDS), track.kind) == std::end(TRACK_KINDS))
        kind.Fail("no track kind \"" + track.kind + "\"");
    track.name = fields.OptionalText("name").value_or("");
    track.subType = fields.Int32("sub_type", 0);
    track.traits = fields.Int32("traits", 0);
    track.once = fields.Bool("once", false);
    track.interpolation = fields.Int32("interpolation", 0);
    // Visibility and the enabled state are stored as tags, and just when they differ from the
    // default: a hidden track gets {1, -1} and a disabled one {2, -1}. A visible, enabled track
    // without a link has no tags at all.
    if (!fields.Bool("visible", true))
        track.tags.push_back({1, -1});
    if (!fields.Bool("enabled", true))
        track.tags.push_back({2, -1});
    // The link is the one tag with a real second number: "linked_track": 4 adds {0, 4}, after any
    // tags from above.
    if (const std::optional<JsonValue> linked = fields.Optional("linked_track"))
        track.tags.push_back({0, linked->Int32()});
    for (const JsonValue& curve : fields.Array("curves"))
        track.curves.push_back(ReadCurve(curve));
    for (const JsonValue& sub : fields.Array("tracks"))
        track.subTracks.push_back(ReadTrack(sub));
    track.keyframes = ReadKeyframes(fields, "keyframes", track.kind);
    fields.RefuseUnknown();
    return track;
}

// The name is required. The other settings have defaults: a playback speed of 30, a volume of 1
// and 0 for the rest.
SequenceDefinition ReadSequence(const JsonValue& value)
{
    JsonFields fields = value.Object();
    SequenceDefinition sequence;
    sequence.name = fields.Text("name");
    sequence.loopMode = fields.Int32("loop_mode", 0);
    sequence.playbackSpeed = fields.Float("playback_speed", 30);
    sequence.playbackSpeedType = fields.Int32("playback_speed_type", 0);
    sequence.length = fields.Float("length", 0);
    sequence.xorigin = fields.Int32("xorigin", 0);
    sequence.yorigin = fields.Int32("yorigin", 0);
    sequence.volume = fields.Float("volume", 1);
    // These two kinds are not track kinds; they tell ReadKey which key fields to expect.
    sequence.messages = ReadKeyframes(fields, "messages", "");
    sequence.moments = ReadKeyframes(fields, "moments", "moment");
    for (const JsonValue& track : fields.Array("tracks"))
        sequence.tracks.push_back(ReadTrack(track));
    for (const JsonValue& entry : fields.Array("event_functions")) {
        JsonFields function = entry.Object();
        // "function" is required, while a left-out "number" becomes 0. Repeated numbers are kept
        // as separate entries in list order.
        sequence.eventFunctions.push_back({function.Int32("number", 0), function.Text("function")});
        function.RefuseUnknown();
    }
    fields.RefuseUnknown();
    return sequence;
}

}  // namespace

// Entries are added in list order without gaps, so an element's position is the sequence's index
// and each optional holds a value.
std::vector<std::optional<SequenceDefinition>> ReadManifestSequences(JsonFields& top)
{
    std::vector<std::optional<SequenceDefinition>> sequences;
    for (const JsonValue& entry : top.Array("sequences"))
        sequences.emplace_back(ReadSequence(entry));
    return sequences;
}

// Positions in the result follow the manifest's order, so inserting a curve in the middle shifts
// the index of those after it.
std::vector<CurveDefinition> ReadManifestCurves(JsonFields& top)
{
    std::vector<CurveDefinition> curves;
    for (const JsonValue& entry : top.Array("animation_curves"))
        curves.push_back(ReadCurve(entry));
    return curves;
}

}  // namespace gamedata
