/*
 * Reads the manifest's particle systems into two lists: one flat list of emitters across the
 * systems, and the systems, which hold indices into it. ReadEmitter fills one emitter and sets
 * aside the emitter indices its "death" and "step" name. ReadManifestParticles checks those at the
 * end, because an emitter may spawn one that is listed later or in another system.
 */
#include "ManifestParticles.h"

#include <cmath>

namespace gamedata {

namespace {

// Shapes run from 0 to 13, so the highest one accepted is this count minus one.
constexpr int32_t SHAPE_COUNT = 14;

// The test comes after narrowing to float: 1e39 is finite as a double but becomes infinite as a
// float.
float Finite(const JsonValue& value)
{
    const auto number = static_cast<float>(value.Number());
    if (!std::isfinite(number))
        value.Fail("number too large");
    return number;
}

// A fixed-length list of numbers, kept as it is when the field is left out.
template <size_t N>
void Numbers(JsonFields& fields, const char* key, float (&out)[N])
{
    // A missing list leaves the caller's values alone, so they must hold the defaults before the
    // call.
    const std::optional<JsonValue> value = fields.Optional(key);
    if (!value)
        return;
    const std::vector<JsonValue> numbers = value->Array();
    // N comes from the caller's array, so the expected length follows the definition. The loop
    // below relies on Fail not returning, as it indexes N entries.
    if (numbers.size() != N)
        value->Fail("expected " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < N; ++i)
        out[i] = Finite(numbers[i]);
}

// Both ends of the range from 0 to highest are allowed, and a field left out gives 0.
int32_t Choice(JsonFields& fields, const char* key, int32_t highest)
{
    const std::optional<JsonValue> value = fields.Optional(key);
    return value ? static_cast<int32_t>(value->Integer(0, highest)) : 0;
}

ParticleEmitterDefinition ReadEmitter(
    const JsonValue& entry, const std::function<int32_t(const JsonValue&)>& sprite, std::vector<JsonValue>& spawnTypes)
{
    JsonFields fields = entry.Object();
    ParticleEmitterDefinition emitter;
    emitter.name = fields.OptionalText("name").value_or("");
    if (const std::optional<JsonValue> mode = fields.Optional("mode")) {
        const std::string text = mode->Text();
        if (text != "stream" && text != "burst")
            mode->Fail("a mode is \"stream\" or \"burst\"");
        emitter.mode = text == "burst" ? 1 : 0;
    }
    // Passing the member as its own fallback keeps the default that the definition sets.
    emitter.number = fields.Int32("number", emitter.number);
    emitter.distribution = Choice(fields, "distribution", 2);
    emitter.regionShape = Choice(fields, "region", 3);
    emitter.x = fields.Float("x", 0);
    emitter.y = fields.Float("y", 0);
    emitter.width = fields.Float("width", 0);
    emitter.height = fields.Float("height", 0);
    if (const std::optional<JsonValue> name = fields.Optional("sprite"))
        emitter.sprite = sprite(*name);
    emitter.shape = Choice(fields, "shape", SHAPE_COUNT - 1);
    emitter.startImage = fields.Float("start_image", 0);
    if (const std::optional<JsonValue> colours = fields.Optional("colours")) {
        const std::vector<JsonValue> words = colours->Array();
        if (words.size() != 3)
            colours->Fail("expected three colours: at the start, the middle and the end of life");
        // The full unsigned range is needed because alpha sits in the top byte: opaque black,
        // 0xFF000000, is already beyond a signed 32-bit integer.
        for (size_t i = 0; i < 3; ++i)
            emitter.colours[i] = static_cast<uint32_t>(words[i].Integer(0, UINT32_MAX));
    }
    emitter.additive = fields.Bool("additive", false);
    // The definition keeps these pairs as separate members, so they pass through small arrays that
    // start out with the defaults. A left-out "gravity" thus gives amount 0 and direction 270.
    float life[2] = {emitter.lifeMin, emitter.lifeMax}, scale[2] = {1, 1}, gravity[2] = {0, 270};
    Numbers(fields, "life", life);
    Numbers(fields, "scale", scale);
    Numbers(fields, "gravity", gravity);
    emitter.lifeMin = life[0], emitter.lifeMax = life[1];
    emitter.scaleX = scale[0], emitter.scaleY = scale[1];
    emitter.gravityAmount = gravity[0], emitter.gravityDirection = gravity[1];
    Numbers(fields, "size", emitter.size);
    Numbers(fields, "speed", emitter.speed);
    Numbers(fields, "direction", emitter.direction);
    Numbers(fields, "orientation", emitter.orientation);
    emitter.relative = fields.Bool("relative", false);
    for (const char* key : {"death", "step"}) {
        const std::optional<JsonValue> value = fields.Optional(key);
        if (!value)
            continue;
        const std::vector<JsonValue> pair = value->Array();
        if (pair.size() != 2)
            value->Fail("expected [number, emitter]");
        // The first letter is enough to tell "death" from "step"; another key in this loop would
        // need a different test.
        const bool death = key[0] == 'd';
        (death ? emitter.deathNumber : emitter.stepNumber) = pair[0].Int32();
        (death ? emitter.deathType : emitter.stepType) = pair[1].Int32();
        // The JSON value is kept rather than the number, so that a bad index can still be reported
        // at its place in the manifest.
        spawnTypes.push_back(pair[1]);
    }
    // Has to follow the reads above, since a field counts as known by having been asked for.
    fields.RefuseUnknown();
    return emitter;
}

}  // namespace

ManifestParticles ReadManifestParticles(JsonFields& top, const std::function<int32_t(const JsonValue&)>& sprite)
{
    ManifestParticles particles;
    std::vector<JsonValue> spawnTypes;
    for (const JsonValue& entry : top.Array("particle_systems")) {
        JsonFields fields = entry.Object();
        ParticleSystemDefinition system;
        system.name = fields.Text("name");
        for (const JsonValue& emitter : fields.Array("emitters")) {
            // The size before the push is the index the new emitter gets. If the first system has
            // two emitters, they are 0 and 1 and the next system starts at 2.
            system.emitters.push_back(static_cast<int32_t>(particles.emitters.size()));
            particles.emitters.push_back(ReadEmitter(emitter, sprite, spawnTypes));
        }
        fields.RefuseUnknown();
        particles.systems.push_back(std::move(system));
    }
    // The emitter list is complete now. With three emitters, 0 to 2 pass and 3 or -1 is refused.
    for (const JsonValue& type : spawnTypes) {
        const int32_t index = type.Int32();
        if (index < 0 || static_cast<size_t>(index) >= particles.emitters.size())
            type.Fail("no emitter " + std::to_string(index) + " among the " + std::to_string(particles.emitters.size())
                + " listed");
    }
    return particles;
}

}  // namespace gamedata
