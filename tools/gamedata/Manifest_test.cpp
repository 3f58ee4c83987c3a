/*
 * Checks the manifest parser from both sides, using JSON text alone and no files. One test feeds
 * it a table of manifests with a fault in each and expects no manifest and a message that begins
 * with the path of the field at fault. The other parses one larger manifest and checks what the
 * parser works out for itself: names turned into indexes, instance ids, room order, flag bits and
 * defaults. Both go through ParseManifest, whose result holds either a manifest or an error text.
 */
#include "Manifest.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

// A manifest that must be refused and the start of the message expected for it. Only the start is
// compared, so a case may leave off the end of a long message.
struct BadManifest {
    const char* json;
    const char* message;
};

TEST(Manifest, BadManifestsAreRefusedWithAMessageNamingTheField)
{
    // Some cases guard a particular slip. In the three-object parent case the loop is b to c to b
    // and never returns to a, so looking only for the starting object would not end. 4294967296 is
    // 2^32, which would become 0 if cut to 32 bits. 1e300 and 1e39 are valid doubles but beyond a
    // float's range of about 3.4e38. The bytecode words cover a missing prefix, no digits, nine
    // digits, a sign after the prefix and a letter past f.
    const BadManifest cases[] = {
        {"{\"objects\": [", "manifest is not valid JSON (line 1)"},
        {"{} trailing", "manifest is not valid JSON"},
        {"[]", "manifest: expected a JSON object at the top"},
        {R"({"objets": []})", "objets: unknown field"},
        {R"({"objects": {"name": "a"}})", "objects: expected a list"},
        {R"({"objects": [{"parent": "a"}]})", "objects[0].name: missing"},
        {R"({"objects": [{"name": "a"}, {"name": "a"}]})", "objects[1].name: duplicate object name \"a\""},
        {R"({"objects": [{"name": "a", "colour": 1}]})", "objects[0].colour: unknown field"},
        {R"({"objects": [{"name": "a", "parent": "b"}]})", "objects[0].parent: no object named \"b\""},
        {R"({"objects": [{"name": "a", "parent": "a"}]})",
            "objects[0].parent: the parent chain of \"a\" comes back to itself"},
        {R"({"objects": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "b"}]})",
            "objects[0].parent: the parent chain of \"a\" comes back to itself"},
        {R"({"code": ["f"], "objects": [{"name": "a", "events": [{"type": "jump", "code": "f"}]}]})",
            "objects[0].events[0].type: unknown event type \"jump\""},
        {R"({"objects": [{"name": "a", "events": [{"type": "create", "code": "f"}]}]})",
            "objects[0].events[0].code: no code named \"f\""},
        {R"({"code": ["f", "f"]})", "code[1]: duplicate code name \"f\""},
        {R"({"rooms": [{"name": "r", "width": "wide"}]})", "rooms[0].width: expected a whole number"},
        {R"({"rooms": [{"name": "r", "width": 4294967296}]})",
            "rooms[0].width: expected a whole number from -2147483648 to 2147483647"},
        {R"({"rooms": [{"name": "r", "width": 1.5}]})", "rooms[0].width: expected a whole number"},
        {R"({"rooms": [{"name": "r", "sequences": [0, -1]}]})",
            "rooms[0].sequences[1]: expected a whole number from 0 to 2147483647"},
        {R"({"objects": [{"name": "o"}], "rooms": [{"name": "r", "instances": [{"object": "o", "id": 5}]}]})",
            "rooms[0].instances[0].id: expected a whole number from 100000"},
        {R"({"objects": [{"name": "o"}], "rooms": [{"name": "r", "instances": [{"object": "o", "id": 100001},
             {"object": "o", "id": 100001}]}]})",
            "rooms[0].instances[1].id: instance id 100001 is used twice"},
        {R"({"objects": [{"name": "o"}], "rooms": [{"name": "r", "instances": [{"object": "o", "scale_x": 1e300}]}]})",
            "rooms[0].instances[0].scale_x: number too large"},
        {R"({"rooms": [{"name": "r", "instances": [{"x": 1}]}]})", "rooms[0].instances[0].object: missing"},
        {R"({"rooms": [{"name": "r"}], "room_order": ["r", "s"]})", "room_order[1]: no room named \"s\""},
        {R"({"rooms": [{"name": "r", "views": [{"follow": "p"}]}]})", "rooms[0].views[0].follow: no object named \"p\""},
        {R"({"rooms": [{"name": "r", "views": [{"angle": 3}]}]})", "rooms[0].views[0].angle: unknown field"},
        {R"({"header": {"version": 0}})", "header.version: expected a whole number from 1 to 255"},
        {R"({"header": {"window": {"width": -1}}})", "header.window.width: expected a whole number from 0"},
        {R"({"options": {"flags": ["loud"]}})", "options.flags[0]: unknown option flag \"loud\""},
        {R"({"options": {"flags": [64]}})", "options.flags[0]: expected a whole number from 0 to 63"},
        {R"({"options": {"constants": {"VersionMajor": 1}}})", "options.constants.VersionMajor: expected a text"},
        {R"({"extensions": [{"name": "x", "files": [{"name": "x.so", "functions": [{"name": "f", "arguments": ["int"]}]}]}]})",
            "extensions[0].files[0].functions[0].arguments[0]: expected \"text\" or \"number\""},
        {R"({"scripts": [{"name": "s"}]})", "scripts[0].code: missing"},
        {R"({"objects": [{"name": "a\u0000b"}]})", "objects[0].name: text holds a NUL character"},
        {R"({"code": ["f"], "bytecode": [{"code": "g", "words": ["0x1"]}]})", "bytecode[0].code: no code named \"g\""},
        {R"({"code": ["f"], "bytecode": [{"code": "f"}]})", "bytecode[0].words: missing"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": []}]})",
            "bytecode[0].words: a code unit's bytecode needs at least one word"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": [156]}]})", "bytecode[0].words[0]: expected a text"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x1", "9C050000"]}]})",
            "bytecode[0].words[1]: \"9C050000\" is no word: \"0x\" and one to eight hex digits"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x"]}]})", "bytecode[0].words[0]: \"0x\" is no word"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x1FFFFFFFF"]}]})",
            "bytecode[0].words[0]: \"0x1FFFFFFFF\" is no word"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x-1"]}]})",
            "bytecode[0].words[0]: \"0x-1\" is no word"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x1g"]}]})",
            "bytecode[0].words[0]: \"0x1g\" is no word"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x1"], "locals": 65536}]})",
            "bytecode[0].locals: expected a whole number from 0 to 65535"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x1"], "bytes": 4}]})",
            "bytecode[0].bytes: unknown field"},
        {R"({"code": ["f"], "bytecode": [{"code": "f", "words": ["0x1"]}, {"code": "f", "words": ["0x2"]}]})",
            "bytecode[1].code: \"f\" is given bytecode twice"},
        {R"({"paths": [{"points": []}]})", "paths[0].name: missing"},
        {R"({"paths": [{"name": "p", "precision": 9}]})", "paths[0].precision: expected a whole number from 0 to 8"},
        {R"({"paths": [{"name": "p", "points": [[1]]}]})", "paths[0].points[0]: expected [x, y] or [x, y, speed]"},
        {R"({"paths": [{"name": "p", "points": [[1, 1e39]]}]})", "paths[0].points[0][1]: number too large"},
        {R"({"paths": [{"name": "p", "kind": 1}]})", "paths[0].kind: unknown field"},
    };
    for (const BadManifest& bad : cases) {
        // Adds the manifest text to a failure's output, as the cases share the same two checks.
        SCOPED_TRACE(bad.json);
        const ManifestResult result = ParseManifest(bad.json);
        EXPECT_FALSE(result.manifest);
        // rfind with position 0 can match only at the very start, so this asks whether the error
        // begins with the expected text. A match further in gives npos and fails.
        EXPECT_EQ(result.error.rfind(bad.message, 0), 0u) << result.error;
    }
}

TEST(Manifest, ResolvesNamesAndFillsWhatItWasNotGiven)
{
    // The gaps here are deliberate: no "room_order", no instance id, an empty second view and a
    // first view without a height, so that the parser has to supply them.
    const ManifestResult result = ParseManifest(R"({
      "code": ["a", "b"],
      "global_code": ["b"],
      "game_end_code": ["a", "b"],
      "objects": [{"name": "o"}],
      "rooms": [{"name": "first"}, {"name": "second", "instances": [{"object": "o"}],
                 "views_enabled": true, "clear_display": false,
                 "views": [{"visible": true, "width": 320, "port_width": 960, "border_horizontal": 200,
                            "horizontal_speed": 4, "follow": "o"}, {}]}],
      "options": {"flags": ["show_cursor", 40], "constants": {"b": "2", "a": "1"}},
      "extensions": [{"name": "p", "files": [{"name": "p.so", "functions": [{"name": "f"}, {"name": "g"}]}]},
                     {"name": "q", "files": [{"name": "q.so", "functions": [{"name": "h"}]}],
                      "options": {"on": true, "scale": 0.1, "count": 3, "label": "x"}}]
    })");
    ASSERT_TRUE(result.manifest) << result.error;
    const Manifest& manifest = *result.manifest;
    // Names become places in "code", where a is 0 and b is 1.
    EXPECT_EQ(manifest.globalCode, (std::vector<int32_t>{1}));
    EXPECT_EQ(manifest.gameEndCode, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(manifest.header.roomOrder, (std::vector<int32_t>{0, 1})) << "all rooms in manifest order";
    // The instance gave no id, so it gets the first one handed out, 100001. An id written in the
    // manifest may be as low as 100000.
    EXPECT_EQ(manifest.rooms[1]->instances[0].id, 100001);
    // This is the highest id in use, not the next free one.
    EXPECT_EQ(manifest.header.lastInstanceId, 100001);
    EXPECT_EQ(manifest.rooms[0]->flags, 0) << "views off, display cleared";
    // The two settings in which this room differs from the first each set one bit, 1 + 4 = 5. The
    // bit for the display is set when it is not cleared, so a room with neither setting has 0.
    EXPECT_EQ(manifest.rooms[1]->flags, 1 | 4);
    ASSERT_EQ(manifest.rooms[1]->views.size(), 2u);
    const RoomView& view = manifest.rooms[1]->views[0];
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.width, 320);
    // The view gives a width but no height; setting one does not disturb the other.
    EXPECT_EQ(view.height, 480) << "what is not given keeps its default";
    EXPECT_EQ(view.portWidth, 960);
    EXPECT_EQ(view.borderHorizontal, 200);
    EXPECT_EQ(view.horizontalSpeed, 4);
    // Only the horizontal speed was given, so the vertical one keeps its default of -1.
    EXPECT_EQ(view.verticalSpeed, -1);
    // 0 is the index of object o and so a real target; a view that follows nothing has -1, as the
    // empty view below shows.
    EXPECT_EQ(view.followObject, 0);
    EXPECT_EQ(manifest.rooms[1]->views[1].followObject, -1);
    // A flag may be given by name or by bit number: "show_cursor" is bit 4, and 40 is taken as it
    // stands. The shifts are done in 64 bits because shifting an int by 40 is undefined.
    EXPECT_EQ(manifest.options.flags, (uint64_t{1} << 4) | (uint64_t{1} << 40));
    ASSERT_EQ(manifest.options.constants.size(), 2u);
    // b was written before a and must stay first, so the constants cannot go through a sorted map.
    EXPECT_EQ(manifest.options.constants[0].first, "b") << "constants keep their order";

    ASSERT_EQ(manifest.extensions.size(), 2u);
    // f and g in the first extension take 0 and 1, so h is 2. Starting again in each extension
    // would give it 0.
    EXPECT_EQ(manifest.extensions[1]->files[0].functions[0].index, 2) << "indexes run on across packages";
    const std::vector<ExtensionOption>& options = manifest.extensions[1]->options;
    ASSERT_EQ(options.size(), 4u);
    // Option values are stored as text with the type beside them, and a JSON true becomes "True"
    // with a capital.
    EXPECT_EQ(options[0].value, "True");
    EXPECT_EQ(options[0].type, ExtensionOptionType::Bool);
    // The number must come back in its short form, not with the extra digits of the nearest
    // double.
    EXPECT_EQ(options[1].value, "0.1");
    EXPECT_EQ(options[1].type, ExtensionOptionType::Number);
    // A whole number gets no decimal point.
    EXPECT_EQ(options[2].value, "3");
    EXPECT_EQ(options[3].type, ExtensionOptionType::Text);
}

}  // namespace
}  // namespace gamedata
