/*
 * Checks the code list parser by itself and together with the manifest parser that takes its
 * result. The good case follows names from the list into the indexes of a parsed manifest. The two
 * refusal tests run through tables of bad JSON and compare the start of each error message.
 */
#include "CodeList.h"
#include "Manifest.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

constexpr const char* kCodeList = R"({
  "code": ["krl_Object_ctrl_Create_0", "krl_Script_Load", "krl_Script_Save"],
  "scripts": [{"name": "Load", "code": "krl_Script_Load"}, {"name": "Save", "code": "krl_Script_Save"}]
})";

// A failed parse is reported and gives an empty list, so the calling test goes on without reading
// an empty optional.
CodeList Parsed(const char* json)
{
    CodeListResult result = ParseCodeList(json);
    EXPECT_TRUE(result.codeList) << result.error;
    return result.codeList.value_or(CodeList{});
}

TEST(CodeList, GivesTheManifestItsCodeIndexesAndScripts)
{
    const CodeList codeList = Parsed(kCodeList);
    // This manifest lists no code or scripts of its own. Its code names are looked up in the list,
    // so krl_Script_Save becomes 2, its position there.
    const ManifestResult result = ParseManifest(R"({
      "objects": [{"name": "ctrl", "events": [{"type": "create", "code": "krl_Object_ctrl_Create_0"}]}],
      "game_end_code": ["krl_Script_Save"]
    })",
        &codeList);
    ASSERT_TRUE(result.manifest) << result.error;
    const Manifest& manifest = *result.manifest;
    EXPECT_EQ(manifest.code, codeList.code);
    ASSERT_EQ(manifest.scripts.size(), 2u);
    EXPECT_EQ(manifest.scripts[0]->name, "Load");
    EXPECT_EQ(manifest.scripts[0]->codeIndex, 1);
    EXPECT_EQ(manifest.scripts[1]->name, "Save");
    EXPECT_EQ(manifest.scripts[1]->codeIndex, 2);
    EXPECT_EQ(manifest.objects[0]->events[0].codeIndex, 0);
    EXPECT_EQ(manifest.gameEndCode, (std::vector<int32_t>{2}));
}

// An input that must be refused and the text its error has to begin with.
struct BadInput {
    const char* json;
    const char* message;
};

TEST(CodeList, BadCodeListsAreRefusedWithAMessageNamingTheField)
{
    // Positions in the messages count from 0, so the second "a" is reported at code[2].
    const BadInput cases[] = {
        {R"({"code": [)", "code list is not valid JSON (line 1)"},
        {"[]", "code list: expected a JSON object at the top"},
        {R"({"code": [], "objects": []})", "objects: unknown field"},
        {R"({"code": [7]})", "code[0]: expected a text"},
        {R"({"code": ["a", "b", "a"]})", "code[2]: duplicate code name \"a\""},
        {R"({"code": ["a"], "scripts": [{"code": "a"}]})", "scripts[0].name: missing"},
        {R"({"code": ["a"], "scripts": [{"name": "b", "code": "b"}]})", "scripts[0].code: no code named \"b\""},
        {R"({"code": ["a"], "scripts": [{"name": "a", "code": "a", "line": 3}]})", "scripts[0].line: unknown field"},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.json);
        const CodeListResult result = ParseCodeList(bad.json);
        EXPECT_FALSE(result.codeList);
        // A search from position 0 backward can match only at the start, so a message may carry
        // more detail after the expected text.
        EXPECT_EQ(result.error.rfind(bad.message, 0), 0u) << result.error;
    }
}

TEST(CodeList, AManifestPackedWithACodeListNamesOnlyItsCode)
{
    const CodeList codeList = Parsed(kCodeList);
    // The first two inputs are refused for having the field at all: krl_Script_Load is in the
    // list, and the scripts array is empty.
    const BadInput cases[] = {
        {R"({"code": ["krl_Script_Load"]})", "code: the code list gives it; leave it out of the manifest"},
        {R"({"scripts": []})", "scripts: the code list gives it; leave it out of the manifest"},
        {R"({"objects": [{"name": "ctrl", "events": [{"type": "step", "code": "krl_Object_ctrl_Step_0"}]}]})",
            "objects[0].events[0].code: no code named \"krl_Object_ctrl_Step_0\""},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.json);
        const ManifestResult result = ParseManifest(bad.json, &codeList);
        EXPECT_FALSE(result.manifest);
        EXPECT_EQ(result.error.rfind(bad.message, 0), 0u) << result.error;
    }
}

}  // namespace
}  // namespace gamedata
