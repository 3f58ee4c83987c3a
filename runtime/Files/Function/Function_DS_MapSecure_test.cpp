/*
 * Checks the secure map built-ins end to end by saving through them into a sandbox test area,
 * inspecting or altering the bytes on disk, and loading them back. The fixture sets up the sandbox
 * and the container lock for each test and frees the containers afterwards. Maps and lists live in
 * the global tables, so the tests pass ids between calls and look the containers up again to
 * examine them.
 */
#include <cstring>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/Function/Function_DS_Common.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Value/String.h"

using namespace builtin_calls;

namespace {

class DsSecureMapTest : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        // The lock must exist before a test runs, since the map conversions behind save and load
        // take it.
        DS_InitLock();
    }

    void TearDown() override
    {
        // Tests leave their maps and lists in the global tables; freeing them here keeps one
        // test's ids and contents from reaching the next.
        DS_FreeAll();
        SandboxTestAreas::TearDown();
    }

    std::string SavedFile(const char* name)
    {
        // Binary mode keeps the bytes exactly as saved, which the tag and Base64 comparisons
        // depend on. A file that cannot be opened reads as an empty string.
        std::ifstream file(root + "/save/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // A map {"name": "nes", "inner": {"tiles": [1, 2]}} with the inner map and list marked.
    static int NestedMap()
    {
        // Containers refer to each other by id, so they are built from the inside out: the list,
        // then the map that holds it, then the outer map.
        const int list = g_DsLists.Add(new CDS_List);
        for (double number : {1.0, 2.0}) {
            RValue element(number);
            g_DsLists.Get(list)->Add(&element);
        }
        auto* inner = new CDS_Map;
        RValue tiles = Text("tiles");
        RValue listValue(static_cast<double>(list));
        // Without the mark the entry would be an ordinary number that happens to equal a list id.
        listValue.kind |= DS_MARK_LIST;
        inner->Add(&tiles, &listValue);
        const int innerId = g_DsMaps.Add(inner);
        auto* outer = new CDS_Map;
        RValue name = Text("name");
        RValue nes = Text("nes");
        outer->Add(&name, &nes);
        RValue innerKey = Text("inner");
        RValue innerValue(static_cast<double>(innerId));
        innerValue.kind |= DS_MARK_MAP;
        outer->Add(&innerKey, &innerValue);
        return g_DsMaps.Add(outer);
    }
};

TEST_F(DsSecureMapTest, FileIsTheMachineTagThenTheBase64OfTheJsonWithItsZeroByte)
{
    // No map has the id -5, so the save falls back to the text "{ }" and still succeeds.
    EXPECT_EQ(Call(ds_map_secure_save, {RValue(-5.0), Text("empty.dat")}).val, 0.0);
    std::string saved = SavedFile("empty.dat");
    // This has to be an ASSERT: the loop and substr below need at least 80 characters.
    ASSERT_GT(saved.size(), 80u);
    for (int i = 0; i < 80; ++i)
        EXPECT_TRUE(std::strchr("0123456789abcdef", saved[i]) != nullptr) << i;
    const std::string json = "{ }";
    char encoded[64];
    // The added 1 takes in the zero byte: three characters and the zero make 4 bytes, which encode
    // to 8 Base64 characters, so the whole file is 88 bytes long.
    Base64_EncodeToBuffer(json.c_str(), static_cast<int>(json.size()) + 1, encoded, sizeof encoded);
    EXPECT_EQ(saved.substr(80), encoded) << "no map saves an empty object";
    const int loaded = static_cast<int>(Call(ds_map_secure_load, {Text("empty.dat")}).val);
    ASSERT_NE(g_DsMaps.Get(loaded), nullptr);
    EXPECT_EQ(g_DsMaps.Get(loaded)->Size(), 0);

    // A save that cannot happen says so.
    std::filesystem::create_directory(root + "/save/taken.dat");
    // The two names fail for different reasons: one path lies outside the save folder, the other
    // is already taken by a directory.
    const std::string outside = root + "/outside/secure.dat";
    for (const std::string& name : {outside, std::string("taken.dat")})
        EXPECT_EQ(Call(ds_map_secure_save, {RValue(-5.0), Text(name)}).val, -1.0) << name;
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(DsSecureMapTest, NestedMapSurvivesSaveAndLoad)
{
    Call(ds_map_secure_save, {RValue(static_cast<double>(NestedMap())), Text("prefs.dat")});
    const int loaded = static_cast<int>(Call(ds_map_secure_load, {Text("prefs.dat")}).val);
    const CDS_Map* map = g_DsMaps.Get(loaded);
    ASSERT_NE(map, nullptr);
    RValue innerKey = Text("inner");
    const DsMapNode* inner = map->Find(&innerKey);
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(inner->value.kind & DS_MARK_MAP);
    // Loading builds new containers, so the inner map is reached through the id stored in the
    // loaded entry, not through one remembered from NestedMap.
    const CDS_Map* innerMap = g_DsMaps.Get(static_cast<int>(inner->value.val));
    ASSERT_NE(innerMap, nullptr);
    RValue tiles = Text("tiles");
    const DsMapNode* list = innerMap->Find(&tiles);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->value.kind & DS_MARK_LIST);
    const CDS_List* loadedList = g_DsLists.Get(static_cast<int>(list->value.val));
    ASSERT_NE(loadedList, nullptr);
    // The count is asserted first because items[1] is read straight from the storage.
    ASSERT_EQ(loadedList->count, 2);
    EXPECT_EQ(loadedList->items[1].val, 2.0);
}

TEST_F(DsSecureMapTest, ForeignShortOrMissingFilesDoNotLoad)
{
    Call(ds_map_secure_save, {RValue(-5.0), Text("empty.dat")});
    std::string foreign = SavedFile("empty.dat");
    // One tag character changes to another hex digit, so length and format stay valid and only the
    // comparison with this machine's tag can reject the file.
    foreign[0] = foreign[0] == 'a' ? 'b' : 'a';
    std::ofstream(root + "/save/foreign.dat", std::ios::binary) << foreign;
    // Three bytes are fewer than the 80 of a tag, so the load stops at the length test.
    std::ofstream(root + "/save/short.dat", std::ios::binary) << "abc";
    EXPECT_EQ(Call(ds_map_secure_load, {Text("foreign.dat")}).val, -1.0);
    EXPECT_EQ(Call(ds_map_secure_load, {Text("short.dat")}).val, -1.0);
    EXPECT_EQ(Call(ds_map_secure_load, {Text("missing.dat")}).val, -1.0);
    EXPECT_EQ(Call(ds_map_secure_load_buffer, {RValue(99.0)}).val, -1.0);
}

}  // namespace
