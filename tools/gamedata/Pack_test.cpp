/*
 * Packs small JSON manifests in memory and reads the resulting bytes back by offset, so a changed
 * field position shows up as a failed comparison. The Pack tests run ParseManifest, then PackGame,
 * then a FileReader over the image, with LoadManifestFiles in between when the manifest names
 * sound files. Two of them share kManifest, so an edit to it affects both. The fixture at the end
 * gives each file-writing test its own folder and removes it afterwards.
 */
#include "Pack.h"
#include "TestReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace gamedata {
namespace {

using test::FileReader;

// What the test reads back from the packed bytes, independently of the writer's structures.
struct ReadEvent {
    uint32_t type;
    int32_t subtype;
    int32_t code;
    // Lets whole event lists be compared with one EXPECT_EQ.
    bool operator==(const ReadEvent&) const = default;
};

// The part of an object record the tests compare, with the name resolved to text and the per-type
// event lists flattened into one, ordered by type.
struct ReadObject {
    std::string name;
    int32_t parent;
    std::vector<ReadEvent> events;
};

// Follows the chunk's offsets from object to event table to action. The fixed positions below
// count the physics fields, so it reads records of format 6 and later only.
std::vector<ReadObject> ReadObjects(const FileReader& file, uint32_t formatVersion)
{
    std::vector<ReadObject> objects;
    for (uint32_t record : file.List(file.Only("OBJT").body)) {
        // Seven words (name, sprite, visible, managed, solid, depth, persistent) come before the
        // parent, which puts it at byte 28.
        ReadObject object{file.Text(file.U32(record)), file.S32(record + 28), {}};
        // Nine words up to the mask and eight physics words come first: 17 * 4 = 68.
        const uint32_t points = file.U32(record + 68);
        // The point count ends at byte 72, and format 9 adds three words, up to 84. A point is two
        // floats, 8 bytes, so a format 15 record with two points has its table at record + 100.
        const uint32_t table = record + (formatVersion >= 9 ? 84 : 72) + 8 * points;
        const std::vector<uint32_t> types = file.List(table);
        // The position in the table is the event type, which the lists themselves do not repeat.
        // In an event record, byte 8 holds the offset of the action, whose word at byte 32 is the
        // code index.
        for (uint32_t type = 0; type < types.size(); ++type)
            for (uint32_t event : file.List(types[type]))
                object.events.push_back({type, file.S32(event), file.S32(file.U32(event + 8) + 32)});
        objects.push_back(object);
    }
    return objects;
}

// Code indices expected by the tests are positions in "code": the base object's create event is 0
// and the instance code is 5. "Vornalt" stands both as project name and as caption, which the
// pooling test needs.
constexpr const char* kManifest = R"({
  "header": {"version": 15, "project_name": "Vornalt", "display_name": "Vornalt Editor", "game_speed": 60},
  "code": ["krl_Object_base_Create_0", "krl_Object_base_Step_0", "krl_Object_child_Create_0",
           "krl_Script_SaveQor", "krl_Room_main_Create", "krl_Instance_Create_1"],
  "objects": [
    {"name": "base", "events": [{"type": "create", "code": "krl_Object_base_Create_0"},
                                {"type": "step", "subtype": 2, "code": "krl_Object_base_Step_0"}]},
    {"name": "child", "parent": "base", "depth": -10,
     "events": [{"type": "create", "code": "krl_Object_child_Create_0"}]}
  ],
  "scripts": [{"name": "SaveQor", "code": "krl_Script_SaveQor"}],
  "rooms": [{"name": "main", "caption": "Vornalt", "width": 1024, "height": 768, "speed": 60,
             "colour": 4210752, "creation_code": "krl_Room_main_Create",
             "instances": [{"object": "base", "x": 10, "y": 20},
                           {"object": "child", "x": 30, "y": 40, "creation_code": "krl_Instance_Create_1"},
                           {"object": "child", "x": -5, "y": 0, "id": 100050}]}],
  "room_order": ["main"]
})";

// Resolves each cross-reference of the manifest (parent, event code, script code, room code,
// instance object) and checks that it came out as an index.
TEST(Pack, TwoObjectsOneRoomAndAScriptReadBackFromTheChunks)
{
    const ManifestResult parsed = ParseManifest(kManifest);
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    const FileReader file(image->bytes);

    const auto chunks = file.Chunks();
    for (const char* id : {"GEN8", "OPTN", "EXTN", "SCPT", "GLOB", "KREN", "OBJT", "ROOM", "STRG"})
        EXPECT_EQ(chunks.count(id), 1u) << id;
    EXPECT_EQ(chunks.count("CODE"), 0u) << "no code chunk without bytecode";

    const uint32_t header = file.Only("GEN8").body;
    // The format version is the second byte of the first header word, hence the shift by 8.
    EXPECT_EQ(file.U32(header) >> 8 & 0xFF, 15u);
    EXPECT_EQ(file.Text(file.U32(header + 40)), "Vornalt");
    EXPECT_EQ(file.Text(file.U32(header + 100)), "Vornalt Editor");
    // The manifest gives id 100050 to the last instance; the two without an id are numbered after
    // it, 100051 and 100052, in their order.
    EXPECT_EQ(file.S32(header + 12), 100052) << "highest instance id";
    // "main" is room 0, so the room order holds the single index 0.
    EXPECT_EQ(file.List(header + 128), (std::vector<uint32_t>{0}));

    // The version must match the manifest's header, as it decides where ReadObjects looks for the
    // event table.
    const std::vector<ReadObject> objects = ReadObjects(file, 15);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].name, "base");
    EXPECT_EQ(objects[0].parent, -1);
    // Each entry is type, subtype, code: create is type 0 with subtype 0 when none is given, and
    // the step event is type 3 with subtype 2, running code 1.
    EXPECT_EQ(objects[0].events, (std::vector<ReadEvent>{{0, 0, 0}, {3, 2, 1}}));
    EXPECT_EQ(objects[1].name, "child");
    // The parent's name "base" has become its object index; -1 above means no parent.
    EXPECT_EQ(objects[1].parent, 0);
    EXPECT_EQ(objects[1].events, (std::vector<ReadEvent>{{0, 0, 2}}));

    const std::vector<uint32_t> scripts = file.List(file.Only("SCPT").body);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(file.Text(file.U32(scripts[0])), "SaveQor");
    // The script's code is the fourth in the list, so index 3.
    EXPECT_EQ(file.S32(scripts[0] + 4), 3);

    const std::vector<uint32_t> rooms = file.List(file.Only("ROOM").body);
    ASSERT_EQ(rooms.size(), 1u);
    const uint32_t room = rooms[0];
    EXPECT_EQ(file.Text(file.U32(room)), "main");
    EXPECT_EQ(file.Text(file.U32(room + 4)), "Vornalt");
    EXPECT_EQ(file.S32(room + 8), 1024);
    EXPECT_EQ(file.S32(room + 12), 768);
    EXPECT_EQ(file.S32(room + 16), 60);
    EXPECT_EQ(file.S32(room + 24), 4210752);
    // The room's creation code, "krl_Room_main_Create", is at index 4 of the code list.
    EXPECT_EQ(file.S32(room + 32), 4);
    const std::vector<uint32_t> instances = file.List(file.U32(room + 48));
    // An assertion rather than an expectation, because the loop below indexes three instances.
    ASSERT_EQ(instances.size(), 3u);
    struct Expected {
        int32_t x, y, object, id, creationCode;
    };
    // Columns follow the struct: x, y, object index, id, creation code. Only the second instance
    // has creation code; the others read back as -1.
    const Expected expected[] = {{10, 20, 0, 100051, -1}, {30, 40, 1, 100052, 5}, {-5, 0, 1, 100050, -1}};
    for (size_t i = 0; i < 3; ++i) {
        // Adds the instance's index to any failure message from the loop.
        SCOPED_TRACE(i);
        EXPECT_EQ(file.S32(instances[i]), expected[i].x);
        EXPECT_EQ(file.S32(instances[i] + 4), expected[i].y);
        EXPECT_EQ(file.S32(instances[i] + 8), expected[i].object);
        EXPECT_EQ(file.S32(instances[i] + 12), expected[i].id);
        EXPECT_EQ(file.S32(instances[i] + 16), expected[i].creationCode);
        EXPECT_EQ(file.F32(instances[i] + 20), 1.0f);
    }
}

// Sorting brings equal texts next to each other, so a single pass over neighbours finds a text
// stored twice.
TEST(Pack, EveryTextIsPooledOnceInTheStringTable)
{
    const ManifestResult parsed = ParseManifest(kManifest);
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    const FileReader file(image->bytes);
    std::vector<std::string> texts;
    // A table entry has four bytes ahead of its characters, and Text expects the offset of the
    // characters, so 4 is added.
    for (uint32_t entry : file.List(file.Only("STRG").body))
        texts.push_back(file.Text(entry + 4));
    std::vector<std::string> sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a text is stored twice";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Vornalt"), 1) << "project name and caption share one entry";
}

// One path sets every field and the other only its name, which covers both the written values and
// the defaults.
TEST(Pack, ManifestPathsAreWrittenAsTheirRecords)
{
    const ManifestResult parsed = ParseManifest(R"({"paths": [
        {"name": "pth_walk", "smooth": true, "closed": false, "precision": 6, "points": [[0, 0], [64.5, -8, 50]]},
        {"name": "pth_none"}]})");
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    const FileReader file(image->bytes);
    const std::vector<uint32_t> records = file.List(file.Only("PATH").body);
    ASSERT_EQ(records.size(), 2u);
    const uint32_t walk = records[0];
    EXPECT_EQ(file.Text(file.U32(walk)), "pth_walk");
    // The four words after the name are smooth, closed, precision and the number of points.
    EXPECT_EQ((std::vector<uint32_t>{file.U32(walk + 4), file.U32(walk + 8), file.U32(walk + 12), file.U32(walk + 16)}),
        (std::vector<uint32_t>{1, 0, 6, 2}));
    // Points start at byte 20 with three floats each. The first gives no third number and reads
    // back as 100; the second keeps its 50.
    EXPECT_EQ((std::vector<float>{file.F32(walk + 20), file.F32(walk + 24), file.F32(walk + 28), file.F32(walk + 32),
                  file.F32(walk + 36), file.F32(walk + 40)}),
        (std::vector<float>{0, 0, 100, 64.5f, -8, 50}));
    // Left out: straight, closed, precision 4, no points.
    EXPECT_EQ((std::vector<uint32_t>{file.U32(records[1] + 4), file.U32(records[1] + 8), file.U32(records[1] + 12),
                  file.U32(records[1] + 16)}),
        (std::vector<uint32_t>{0, 1, 4, 0}));
}

// The runtime looks a room's own sequences up as it reads the room: the sequences come first.
TEST(Pack, ARoomsOwnSequencesAreWrittenAsAVersion3RecordAfterTheSequences)
{
    const ManifestResult parsed = ParseManifest(R"({"sequences": [{"name": "seq_a"}],
        "rooms": [{"name": "own", "sequences": [0, 3]}, {"name": "plain"}]})");
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    const FileReader file(image->bytes);
    // Compares the positions of the two chunks in the file, which is the order a loader reading
    // from front to back meets them.
    EXPECT_LT(file.Only("SEQN").body, file.Only("ROOM").body);
    const std::vector<uint32_t> rooms = file.List(file.Only("ROOM").body);
    ASSERT_EQ(rooms.size(), 2u);
    // The version sits in the upper 16 bits of this word; the lower bits are left out of the
    // comparison.
    EXPECT_EQ(file.U32(rooms[0] + 36) >> 16, 3u) << "record version";
    // Byte 92 holds the offset of the room's sequence block, and 0 stands for no block, as the
    // second room shows. The block is a count followed by the indices: 2, then 0 and 3.
    const uint32_t block = file.U32(rooms[0] + 92);
    ASSERT_NE(block, 0u);
    EXPECT_EQ((std::vector<int32_t>{file.S32(block), file.S32(block + 4), file.S32(block + 8)}),
        (std::vector<int32_t>{2, 0, 3}));
    EXPECT_EQ(file.U32(rooms[1] + 36) >> 16, 1u) << "a room without them keeps version 1";
    EXPECT_EQ(file.U32(rooms[1] + 92), 0u);
}

// Puts one sound in each of two groups, so one file must land in the image and the other in a
// separate audio file.
TEST(Pack, ManifestSoundsAreWrittenAsRecordsAndTheirFilesAsAudioEntries)
{
    ManifestResult parsed = ParseManifest(R"({"audio_groups": ["audiogroup_default", "music"], "sounds": [
        {"name": "snd_beep", "file": "beep.wav", "volume": 0.5}, {"name": "snd_tune", "file": "music/tune.ogg", "group": 1}]})");
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const std::string files[] = {"RIFF-beep", "OggS-tune!"};
    int next = 0;
    // The callback ignores the path and hands out contents by order of call, so it relies on the
    // sounds being loaded in manifest order with one read each.
    ASSERT_EQ(LoadManifestFiles(*parsed.manifest, "game", [&](const std::string&, std::string& text) {
        text = files[next++];
        return true;
    }), "");
    std::vector<PageFile> beside;
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest, &beside);
    ASSERT_TRUE(image);
    const FileReader file(image->bytes);
    const std::vector<uint32_t> groups = file.List(file.Only("AGRP").body);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(file.Text(file.U32(groups[1])), "music");
    const std::vector<uint32_t> records = file.List(file.Only("SOND").body);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(file.Text(file.U32(records[0])), "snd_beep");
    EXPECT_EQ(file.S32(records[0] + 4), 0) << "a WAVE file plays from its samples";
    EXPECT_EQ(file.Text(file.U32(records[0] + 12)), "beep.wav");
    EXPECT_EQ(file.F32(records[0] + 20), 0.5f);
    EXPECT_EQ(file.S32(records[1] + 4), 103) << "an Ogg file is decoded at load";
    EXPECT_EQ(file.F32(records[1] + 20), 1.0f);
    EXPECT_EQ(file.S32(records[1] + 28), 1) << "its group";
    // Entry numbers start again in each group: this is the second sound overall but the first of
    // group 1.
    EXPECT_EQ(file.S32(records[1] + 32), 0) << "the first entry of its group's file";
    // Each group's files are the entries of its own AUDO list.
    const auto expectEntries = [](const std::vector<uint8_t>& bytes, const std::string& only) {
        // The same reader serves the image and the separate file, since both carry an AUDO chunk.
        // A failed ASSERT leaves only this lambda, and the test goes on.
        const FileReader reader(bytes);
        const std::vector<uint32_t> entries = reader.List(reader.Only("AUDO").body);
        ASSERT_EQ(entries.size(), 1u);
        // An entry is a u32 byte count and then the file's bytes. The count is checked before the
        // string is built from that many bytes.
        ASSERT_EQ(reader.U32(entries[0]), only.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + entries[0] + 4, only.size()), only);
    };
    expectEntries(image->bytes, files[0]);
    // Group 0 produces no file of its own, so two groups give one.
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].name, "audiogroup1.dat");
    expectEntries(beside[0].bytes, files[1]);
    // The first chunk's id follows the eight bytes of file header, so AUDO at byte 8 means that
    // nothing comes before it.
    EXPECT_EQ(std::string(beside[0].bytes.begin() + 8, beside[0].bytes.begin() + 12), "AUDO");

    // Three manifests the parser itself refuses: an unsupported file type, a negative volume, and
    // group 1 where no groups are declared.
    EXPECT_EQ(ParseManifest(R"({"sounds": [{"name": "snd_x", "file": "x.mp3"}]})").error.empty(), false);
    EXPECT_EQ(ParseManifest(R"({"sounds": [{"name": "snd_x", "file": "x.wav", "volume": -1}]})").error.empty(), false);
    EXPECT_EQ(ParseManifest(R"({"sounds": [{"name": "snd_x", "file": "x.wav", "group": 1}]})").error.empty(), false);
    // A path leading out of the folder passes the parser and is refused only on loading. The
    // callback reports success for any path, so the message can come only from the path check.
    ManifestResult outside = ParseManifest(R"({"sounds": [{"name": "snd_x", "file": "../x.wav"}]})");
    ASSERT_TRUE(outside.manifest);
    EXPECT_EQ(LoadManifestFiles(*outside.manifest, "game", [](const std::string&, std::string&) { return true; }),
        "sounds[0]: ../x.wav: must be a path inside the manifest's folder");
}

// The words of the "bytecode" section land in the code chunk, one entry per code of the table, ahead
// of the objects whose events the loader gives bytecode as it reads them.
TEST(Pack, TheManifestsBytecodeIsPackedAheadOfTheObjects)
{
    const ManifestResult parsed = ParseManifest(R"({
      "code": ["krl_Object_o_Create_0", "krl_Script_five"],
      "bytecode": [{"code": "krl_Script_five", "words": ["0x84020005", "0x07520000", "0x9C050000"],
                    "locals": 2, "arguments": 1}],
      "objects": [{"name": "o", "events": [{"type": "create", "code": "krl_Object_o_Create_0"}]}]})");
    ASSERT_TRUE(parsed.manifest) << parsed.error;
    const std::optional<GameDataImage> image = PackGame(*parsed.manifest);
    ASSERT_TRUE(image);
    const FileReader file(image->bytes);
    const uint32_t chunk = file.Only("CODE").body;
    EXPECT_LT(chunk, file.Only("OBJT").body);
    const std::vector<uint32_t> entries = file.List(chunk);
    // There is one entry per name in "code", not per bytecode section; the first has none and
    // still takes its place, which keeps code indices valid.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(file.Text(file.U32(entries[0])), "krl_Object_o_Create_0");
    EXPECT_EQ(file.U32(entries[0] + 4), 0u) << "a code unit the section does not name has no bytecode";
    EXPECT_EQ(file.Text(file.U32(entries[1])), "krl_Script_five");
    // The length is in bytes: three words of 4.
    EXPECT_EQ(file.U32(entries[1] + 4), 12u);
    EXPECT_EQ(file.U16(entries[1] + 8), 2u) << "locals";
    EXPECT_EQ(file.U16(entries[1] + 10), 1u) << "arguments";
    // The word at byte 12 is a signed distance counted from its own position. A value of -20, for
    // example, would place the bytecode at entry - 8; the unsigned addition wraps to the right
    // offset.
    const uint32_t bytecode = entries[1] + 12 + static_cast<uint32_t>(file.S32(entries[1] + 12));
    EXPECT_EQ(file.U32(bytecode), 0x84020005u);
    EXPECT_EQ(file.U32(bytecode + 4), 0x07520000u);
    EXPECT_EQ(file.U32(bytecode + 8), 0x9C050000u);
}

// ---- Writing the file ----

class WriteFileReplacingTest : public ::testing::Test {
protected:
    // The process id and test name make the folder unique, so tests running at the same time in
    // separate processes do not count each other's files.
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
            / ("gamedata-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Counts direct entries of the folder, subfolders included, without descending into them.
    size_t FileCount() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder), {}));
    }

    std::filesystem::path m_folder;
};

TEST_F(WriteFileReplacingTest, ReplacesTheTargetAndLeavesNoTemporaryFile)
{
    const std::string target = (m_folder / "game.dat").string();
    // The old text is longer than the new bytes, so a write in place without truncation would
    // leave a tail and fail the comparison. The unnamed stream closes at the end of the statement.
    std::ofstream(target) << "old contents that are longer than the new ones";
    const std::vector<uint8_t> bytes{'F', 'O', 'R', 'M', 0, 0, 0, 0};
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(target, bytes, error)) << error;
    std::ifstream written(target, std::ios::binary);
    const std::vector<uint8_t> contents((std::istreambuf_iterator<char>(written)), {});
    EXPECT_EQ(contents, bytes);
    // Only the target is left; a forgotten temporary file would make this 2.
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(WriteFileReplacingTest, FailureNamesTheFolderAndKeepsTheOldTarget)
{
    std::string error;
    // The folder does not exist, so creating the temporary file already fails, and the message
    // names the folder.
    EXPECT_FALSE(WriteFileReplacing((m_folder / "missing" / "game.dat").string(), std::vector<uint8_t>{1}, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A folder in the way of the rename: the write fails and the temporary file is removed.
    std::filesystem::create_directories(m_folder / "game.dat" / "inside");
    // A plain file cannot be renamed over a directory, so this fails at the last step, after the
    // temporary file was written in full.
    EXPECT_FALSE(WriteFileReplacing((m_folder / "game.dat").string(), std::vector<uint8_t>{1}, error));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "game.dat"));
    // The one entry is the directory "game.dat" itself.
    EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
}  // namespace gamedata
