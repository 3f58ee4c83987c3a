// Effect descriptions from packed "FEDS" entries, from their JSON texts and from names alone.

#include "Files/Graphics/Graphics_Effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EffectChunk.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameDataView.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

class EffectsTest : public ErrorRecorder {
protected:
    void TearDown() override
    {
        // The catalogue outlives a test, so it is emptied here; otherwise a description made by
        // one test would answer lookups in the next.
        Effects_FreeAll();
        ErrorRecorder::TearDown();
    }

    static EffectDescription Parsed(const char* json)
    {
        EffectDescription description;
        ParseEffectDescription(&description, json);
        return description;
    }

    // Copies the raw block into floats, four bytes each. Null and an empty block both give an
    // empty list, so a test that cares about the difference has to check the pointer too.
    static std::vector<float> Floats(const EffectValues* values)
    {
        std::vector<float> floats(values != nullptr ? values->bytes.size() / 4 : 0);
        if (!floats.empty())
            std::memcpy(floats.data(), values->bytes.data(), values->bytes.size());
        return floats;
    }

    ConsoleRecorder m_consoles;
};

TEST_F(EffectsTest, PackedEntriesAreReadUnderTheirNames)
{
    const gamedata::EffectEntry entries[] = {
        {"blur",
            R"({"name": "blur", "type": "filter", "parameters": [{"name": "radius", "type": "float", "elements": 1, "default": 2}]})"},
        {"wave", R"({"name": "wave", "type": "effect"})"}};
    std::vector<uint8_t> bytes
        = gamedata_test::Build([&](gamedata::GameDataWriter& writer) { gamedata::AddEffectChunk(writer, entries); });
    // The body comes after an eight-byte chunk header whose second word is the length. That is why
    // the chunk passed below starts at body - 8 and takes its length from body - 4.
    const size_t body = gamedata_test::ChunkBody(bytes, "FEDS");
    const GameDataView view(bytes.data(), bytes.size());
    ASSERT_TRUE(FEDS_Load(view,
        {0, static_cast<uint32_t>(body - 8), static_cast<uint32_t>(body), gamedata_test::ReadWord(bytes, body - 4)}));
    const EffectDescription* blur = GetEffectDescription("blur");
    EXPECT_EQ(blur->kind, EFFECT_FILTER);
    EXPECT_EQ(blur->targetName, "blur_shader");
    ASSERT_EQ(blur->parameters.size(), 1u);
    // The single "default" is accepted because the parameter has one element and no array size.
    EXPECT_EQ(Floats(blur->parameters[0].defaults.get()), std::vector<float>{2});
    EXPECT_EQ(GetEffectDescription("wave")->targetName, "wave");
}

TEST_F(EffectsTest, DefaultsFillTheirBlockAndSingleValuesOnlyPlainParameters)
{
    struct Case {
        const char* parameter;
        std::vector<float> defaults;
        // Whether a block should exist at all, which the float list alone can't show.
        bool present;
    };
    // The first case has three values for four elements, so the last stays 0. The third declares
    // an array, so a single value is refused and no block is made. The fourth puts an array under
    // "default", which is read like "defaults": 2 x 2 gives room for four values and the 5 is
    // dropped.
    const Case cases[] = {
        {R"({"name": "tint", "type": "float", "elements": 4, "defaults": [1, 0, 0]})", {1, 0, 0, 0}, true},
        {R"({"name": "amount", "type": "float", "elements": 1, "default": 0.5})", {0.5f}, true},
        {R"({"name": "amount", "type": "float", "elements": 1, "arraysize": 3, "default": 0.5})", {}, false},
        {R"({"name": "list", "type": "float", "elements": 2, "arraysize": 2, "default": [1, 2, 3, 4, 5]})",
            {1, 2, 3, 4}, true},
    };
    for (const Case& c : cases) {
        // Wraps the parameter in the smallest description that parses, so each case differs in
        // that one object.
        const EffectDescription description
            = Parsed((std::string(R"({"name": "f", "type": "filter", "parameters": [)") + c.parameter + "]}").c_str());
        ASSERT_EQ(description.parameters.size(), 1u) << c.parameter;
        EXPECT_EQ(description.parameters[0].defaults != nullptr, c.present) << c.parameter;
        EXPECT_EQ(Floats(description.parameters[0].defaults.get()), c.defaults) << c.parameter;
    }
}

TEST_F(EffectsTest, SamplerOptionsAndMalformedParameters)
{
    // The bare 7 is no parameter object: it is reported and skipped, which puts "level" at index 1
    // and leaves two parameters.
    const EffectDescription description = Parsed(R"({"name": "f", "type": "filter", "parameters": [
        {"name": "page", "type": "sampler", "options": "repeat|filter", "elements": 1, "default": "spr_page"},
        7,
        {"name": "level", "type": "float", "options": "repeat|filter"}]})");
    ASSERT_EQ(description.parameters.size(), 2u);
    const EffectParameter& page = description.parameters[0];
    EXPECT_TRUE(page.repeat);
    EXPECT_TRUE(page.filter);
    ASSERT_NE(page.defaults, nullptr);
    // Sampler defaults are kept as names, not in the byte block.
    EXPECT_EQ(page.defaults->names, std::vector<std::string>{"spr_page"});
    // The same options text has no effect here, because options are read for samplers only.
    EXPECT_FALSE(description.parameters[1].repeat);
    EXPECT_EQ(m_consoles.Output(), std::vector<std::string>{"Malformed parameter in filter/effect f\n"});

    // Given a name beforehand, so the check after the failed parse can tell an untouched
    // description from a reset one.
    EffectDescription untouched;
    untouched.name = "kept";
    ParseEffectDescription(&untouched, "{ not json");
    EXPECT_EQ(Reports(), std::vector<std::string>{"JSON parse error"});
    EXPECT_EQ(untouched.name, "kept");
    // A type that is neither "filter" nor "effect" still parses, but leaves the kind at none.
    EXPECT_EQ(Parsed(R"({"name": "odd", "type": "shader"})").kind, EFFECT_NONE);
}

TEST_F(EffectsTest, ANameAloneMakesAFilterUnlessItNamesAnEffect)
{
    struct Case {
        const char* name;
        int kind;
        const char* target;
    };
    // Both effect prefixes make a script whose target is the name itself. "_filter_x" gets no
    // special treatment: like "glow", it is a filter because it lacks those prefixes.
    const Case cases[] = {{"_filter_x", EFFECT_FILTER, "_filter_x_shader"}, {"_effect_y", EFFECT_SCRIPT, "_effect_y"},
        {"effect_z", EFFECT_SCRIPT, "effect_z"}, {"glow", EFFECT_FILTER, "glow_shader"}};
    for (const Case& c : cases) {
        const EffectDescription* description = GetEffectDescription(c.name);
        EXPECT_EQ(description->kind, c.kind) << c.name;
        EXPECT_EQ(description->targetName, c.target) << c.name;
        EXPECT_EQ(description->displayName, c.name);
        // The same address on the second lookup shows that the first one stored what it made.
        EXPECT_EQ(GetEffectDescription(c.name), description);  // kept for the run
    }
}

}  // namespace
