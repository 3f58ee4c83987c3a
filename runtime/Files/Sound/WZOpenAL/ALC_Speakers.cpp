// The speaker set-up: the speaker map and count of a device format, the layout override, and the
// panning table of 512 directions x 9 speaker weights that the 3-D gains read.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "Files/Debug/Console.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// Derives a device's speaker map and panning table from its format. ALCdevice_SetupSpeakers finds
// the row for the format, converts its degrees to radians, lets a configured layout text move
// speakers, and has BuildPanning spread each of the 512 directions over two neighbouring speakers,
// or give all to one in mono. The format must be set beforehand. Angles and map entries are
// parallel arrays that have to be reordered together, and BuildPanning relies on the angles
// ascending.
constexpr float PI = 3.1415927f;

// The map and degrees run side by side, and the first panningCount entries take part in panning.
// In the 5.1 row that is 5 of 6, which leaves out the low-frequency speaker, id 3.
struct Layout {
    int32_t formats[3];
    int speakerCount;
    int mapLength;
    int map[8];
    float degrees[8];
    int panningCount;
    int layoutEntries;    // 0: no override read
    int channelOrder[8];  // replaces the map after the table is built; empty: the map stays
};

constexpr Layout LAYOUTS[] = {
    {{AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_MONO_FLOAT32}, 1, 1, {2}, {0}, 1, 0, {}},
    {{AL_FORMAT_STEREO8, AL_FORMAT_STEREO16, AL_FORMAT_STEREO_FLOAT32}, 2, 2, {0, 1}, {-90, 90}, 2, 2, {}},
    {{AL_FORMAT_QUAD8, AL_FORMAT_QUAD16, AL_FORMAT_QUAD32}, 4, 4, {6, 0, 1, 7}, {-135, -45, 45, 135}, 4, 4, {}},
    {{AL_FORMAT_51CHN8, AL_FORMAT_51CHN16, AL_FORMAT_51CHN32}, 6, 6, {6, 0, 2, 1, 7, 3}, {-110, -30, 0, 30, 110, 0}, 5,
        6, {0, 1, 2, 3, 6, 7}},
    {{AL_FORMAT_61CHN8, AL_FORMAT_61CHN16, AL_FORMAT_61CHN32}, 6, 7, {4, 0, 2, 1, 5, 8, 3},
        {-90, -30, 0, 30, 90, 180, 0}, 7, 6, {0, 1, 2, 3, 4, 5, 8}},
    {{AL_FORMAT_71CHN8, AL_FORMAT_71CHN16, AL_FORMAT_71CHN32}, 8, 8, {6, 4, 0, 2, 1, 5, 7, 3},
        {-150, -90, -30, 0, 30, 90, 150, 0}, 7, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
};

struct SpeakerName {
    const char* shortName;
    const char* longName;
    int id;
};

constexpr SpeakerName SPEAKER_NAMES[] = {
    {"fl", "front-left", 0},
    {"fr", "front-right", 1},
    {"fc", "front-center", 2},
    {"sl", "side-left", 4},
    {"sr", "side-right", 5},
    {"bl", "back-left", 6},
    {"br", "back-right", 7},
    {"bc", "back-center", 8},
};

int SpeakerIdOf(const char* name)
{
    // The comparison is exact, including case. Id 3, the low-frequency speaker, has no name in the
    // table, so a layout text cannot move it by name.
    for (const SpeakerName& speaker : SPEAKER_NAMES) {
        if (std::strcmp(name, speaker.shortName) == 0 || std::strcmp(name, speaker.longName) == 0)
            return speaker.id;
    }
    return -1;
}

// The angle of a panning position, as Pan_LutPosition lays the circle out.
double PositionAngle(int p)
{
    // Each quarter of 128 positions covers 90 degrees: 64 gives atan(64 / 64), 45 degrees, and 192
    // gives 135. From 256 on the angles restart at -180 and climb towards 0. The divisors stay
    // above 0 because p is below each quarter's end.
    if (p < 128)
        return std::atan(p / static_cast<double>(128 - p));
    if (p < 256)
        return PI / 2.0 + std::atan((p - 128) / static_cast<double>(256 - p));
    if (p < 384)
        return std::atan((p - 256) / static_cast<double>(384 - p)) - PI;
    return std::atan((p - 384) / static_cast<double>(512 - p)) - PI / 2.0;
}

void BuildPanning(ALCdevice_struct* device, const float* angles, const int* map, int panningCount)
{
    for (int p = 0; p < PANNING_POSITIONS; ++p) {
        float* weights = device->panning[p];
        std::fill(weights, weights + SPEAKER_ID_COUNT, 0.0f);
        if (panningCount == 1) {
            weights[map[0]] = 1.0f;
            continue;
        }
        double angle = PositionAngle(p);
        bool placed = false;
        for (int s = 0; s + 1 < panningCount && !placed; ++s) {
            // The upper bound is excluded, so a direction right on a speaker belongs to one pair.
            // Two speakers at the same angle form an empty range, which also keeps the division
            // below from meeting a zero width.
            if (angles[s] <= angle && angle < angles[s + 1]) {
                // Alpha runs from 0 at the left speaker to a quarter turn at the right one. The
                // squares of cosine and sine add up to 1, so the power stays even across the pair:
                // halfway, both weights are about 0.707.
                const double alpha = PI / 2.0 * (angle - angles[s]) / (angles[s + 1] - angles[s]);
                weights[map[s]] = static_cast<float>(std::cos(alpha));
                weights[map[s + 1]] = static_cast<float>(std::sin(alpha));
                placed = true;
            }
        }
        if (!placed) {
            const int last = panningCount - 1;
            // The gap behind the listener crosses 180 degrees, so angles left of the first speaker
            // go up a full turn. In stereo, position 256 is -180, becomes 180, lies 90 into a gap
            // of 180, and gives both speakers about 0.707.
            if (angle < angles[0])
                angle += 2.0 * PI;
            const double alpha = PI / 2.0 * (angle - angles[last]) / (angles[0] + 2.0 * PI - angles[last]);
            weights[map[last]] = static_cast<float>(std::cos(alpha));
            weights[map[0]] = static_cast<float>(std::sin(alpha));
        }
    }
}

}  // namespace

void ALCdevice_ApplySpeakerLayout(const char* key, const char* text, float* angles, int* speakerMap, int count)
{
    // A private copy, because the parser cuts it up with NULs. Text beyond 255 characters is
    // dropped, and the zeroed last byte ends the string.
    char layout[256] = {};
    std::strncpy(layout, text != nullptr ? text : "", sizeof(layout) - 1);
    // Returning before the sort leaves the built-in order of angles and map as it was.
    if (layout[0] == '\0')
        return;
    char* cursor = layout;
    while (*cursor != '\0') {
        char* end = std::strchr(cursor, ',');
        // Without a comma, next points at the final NUL, which ends the loop after this entry.
        char* next = end != nullptr ? end + 1 : cursor + std::strlen(cursor);
        if (end != nullptr)
            *end = '\0';
        // An entry without an equals sign is passed over without a message.
        if (char* equals = std::strchr(cursor, '=')) {
            char* nameEnd = equals;
            while (nameEnd > cursor && std::isspace(static_cast<unsigned char>(nameEnd[-1])))
                --nameEnd;
            *nameEnd = '\0';
            const int id = SpeakerIdOf(cursor);
            if (id < 0) {
                DebugConsole->Output("Unknown speaker for %s: \"%s\"\n", key, cursor);
            } else {
                // Text that is not a number reads as 0, which places the speaker straight ahead.
                const long angle = std::strtol(equals + 1, nullptr, 10);  // strtol skips the blanks
                for (int i = 0; i < count; ++i) {
                    if (speakerMap[i] != id)
                        continue;
                    if (angle < -180 || angle > 180)
                        DebugConsole->Output("Invalid angle for speaker \"%s\": %ld\n", cursor, angle);
                    else
                        angles[i] = static_cast<float>(angle) * PI / 180.0f;
                }
            }
        }
        cursor = next;
        while (*cursor == ' ' || *cursor == '\t' || *cursor == ',')
            ++cursor;
    }
    // Sorts by angle for BuildPanning and swaps the ids along, so each speaker keeps its angle. In
    // stereo, "fl=60, fr=-60" ends as angles -60 and 60 with the map 1, 0.
    for (int i = 0; i < count; ++i) {
        int smallest = i;
        for (int j = i + 1; j < count; ++j) {
            if (angles[j] < angles[smallest])
                smallest = j;
        }
        std::swap(angles[i], angles[smallest]);
        std::swap(speakerMap[i], speakerMap[smallest]);
    }
}

void ALCdevice_ParseSpeakerLayout(const char* key, float* angles, int* speakerMap, int count)
{
    ALCdevice_ApplySpeakerLayout(key, ALC_GetConfigText("", key, ""), angles, speakerMap, count);
}

void ALCdevice_SetupSpeakers(ALCdevice_struct* device)
{
    const Layout* layout = std::find_if(std::begin(LAYOUTS), std::end(LAYOUTS), [device](const Layout& row) {
        return std::find(std::begin(row.formats), std::end(row.formats), device->format) != std::end(row.formats);
    });
    // A format without a row gets zero weights for every direction; its speaker count and map stay
    // unchanged.
    if (layout == std::end(LAYOUTS)) {
        for (auto& weights : device->panning)
            std::fill(std::begin(weights), std::end(weights), 0.0f);
        return;
    }
    device->speakerCount = layout->speakerCount;
    float angles[8];
    int map[8];
    for (int i = 0; i < layout->mapLength; ++i) {
        map[i] = layout->map[i];
        angles[i] = layout->degrees[i] * PI / 180.0f;
    }
    if (layout->layoutEntries > 0)
        ALCdevice_ParseSpeakerLayout("layout", angles, map, layout->layoutEntries);
    // Must run before the channel order is applied, since the angles pair with map and not with
    // channelOrder. The weights are stored by speaker id, so they stay valid whatever order the
    // device's map takes.
    BuildPanning(device, angles, map, layout->panningCount);
    // An empty order is all zeros, and a real one cannot start with the same id twice, so two
    // leading zeros mean none was given. For 5.1 the panning order 6, 0, 2, 1, 7, 3 gives way to
    // 0, 1, 2, 3, 6, 7.
    const bool reordered = layout->channelOrder[0] != 0 || layout->channelOrder[1] != 0;
    for (int i = 0; i < layout->mapLength; ++i)
        device->speakerMap[i] = reordered ? layout->channelOrder[i] : map[i];
}
