/*
 * Reads the manifest's audio groups and sounds into parallel lists, where one index picks both a
 * sound and its file name. The groups come first because their count bounds the group a sound may
 * name. Each sound then gets a load kind from its file's ending and a place among the entries of
 * its group. The files are not opened here, and the audio list is left empty.
 */
#include "ManifestSounds.h"

#include <algorithm>
#include <cmath>

namespace gamedata {

namespace {

// Load kinds of the "SOND" record.
constexpr int32_t KIND_WAVE = 0;
constexpr int32_t KIND_OGG_DECODED_AT_LOAD = 103;

bool EndsWith(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ManifestSounds ReadManifestSounds(JsonFields& top)
{
    ManifestSounds result;
    for (const JsonValue& name : top.Array("audio_groups"))
        result.groups.push_back(name.Text());
    // There is at least one counter, so group 0 is valid even when the manifest names no groups.
    std::vector<int32_t> entriesOfGroup(std::max<size_t>(result.groups.size(), 1), 0);
    for (const JsonValue& entry : top.Array("sounds")) {
        JsonFields fields = entry.Object();
        SoundDefinition sound;
        sound.name = fields.Text("name");
        const std::optional<JsonValue> file = fields.Optional("file");
        if (!file)
            entry.Fail("a sound needs a \"file\"");
        sound.fileName = file->Text();
        if (EndsWith(sound.fileName, ".wav"))
            sound.loadKind = KIND_WAVE;
        else if (EndsWith(sound.fileName, ".ogg"))
            sound.loadKind = KIND_OGG_DECODED_AT_LOAD;
        else
            file->Fail("expected a .wav or .ogg file");
        if (const std::optional<JsonValue> volume = fields.Optional("volume")) {
            const double number = volume->Number();
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // too.
            if (!(number >= 0.0 && number <= 1000.0))
                volume->Fail("expected a volume from 0 to 1000");
            sound.volume = static_cast<float>(number);
        }
        if (const std::optional<JsonValue> group = fields.Optional("group")) {
            sound.group = group->Int32();
            if (sound.group < 0 || static_cast<size_t>(sound.group) >= entriesOfGroup.size())
                group->Fail("expected the index of one of the \"audio_groups\"");
        }
        // Numbers the sounds within their own group, in manifest order: sounds in groups 0, 1, 0
        // get the indexes 0, 0, 1. Reordering the manifest's sounds therefore changes these
        // numbers.
        sound.audioIndex = entriesOfGroup[static_cast<size_t>(sound.group)]++;
        fields.RefuseUnknown();
        result.files.push_back(sound.fileName);
        result.sounds.emplace_back(std::move(sound));
    }
    return result;
}

}  // namespace gamedata
